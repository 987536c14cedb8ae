/*
 * Checks that a dialog template turns into real Qt widgets with the right places, styles, tab
 * order and typing rules. Two tests take the unit conversion on its own; the others build the same
 * constant template into a fresh parent widget and look controls up by id through the returned
 * CControls. The expected pixels come from CDialogUnits made from the parent's font, so that font
 * has to be read after the build has set it. Tests that create fonts or widgets call EnsureApp
 * first, because Qt needs an application object for both.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "framework/dialog_builder.h"
#include "tests/support/qt_app.h"

namespace {

// With base sizes 6 and 13, x maps to x * 6 / 4 and y to y * 13 / 8. Both corners are rounded and
// the size is their difference: the box 1,1,1,1 runs from 1.5 to 3 across, giving 2 to 3 and a
// width of 1, whereas rounding the width of 1.5 by itself would give 2.
TEST(DialogUnits, ConvertCornersRoundingToTheNearest) {
    const CDialogUnits units(6, 13);
    const struct {
        int x, y, cx, cy;
        QRect pixels;
    } cases[] = {
        {0, 0, 4, 8, QRect(0, 0, 6, 13)},
        {1, 1, 1, 1, QRect(2, 2, 1, 1)},      // 1.5 -> 2, 1.625 -> 2, 3 -> 3, 3.25 -> 3
        {7, 7, 50, 16, QRect(11, 11, 75, 26)}, // OK button: 10.5 -> 11, 85.5 -> 86
        {-3, -3, 3, 3, QRect(-5, -5, 5, 5)},  // halves away from zero
        {238, 63, 0, 0, QRect(357, 102, 0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(units.Map(c.x, c.y, c.cx, c.cy), c.pixels) << c.x << "," << c.y;
    }
    // Touching in units, touching in pixels.
    EXPECT_EQ(units.Map(7, 7, 50, 16).right() + 1, units.Map(57, 7, 10, 16).left());
}

// Only relations are checked for the width, since the actual pixels depend on the fonts installed
// where the test runs.
TEST(DialogUnits, ComeFromTheFontsAverageCharacterSize) {
    EnsureApp();
    QFont small = QApplication::font();
    small.setPointSize(8);
    QFont large = small;
    large.setPointSize(16);
    const CDialogUnits a(small);
    const CDialogUnits b(large);
    EXPECT_EQ(a.BaseY(), QFontMetrics(small).height());
    EXPECT_GT(a.BaseX(), 2);
    EXPECT_LT(a.BaseX(), a.BaseY());
    EXPECT_GT(b.BaseX(), a.BaseX());
}

// Fields are kind, id, text, x, y, cx, cy and optional style flags. Order matters here: the tab
// order test expects these controls in sequence, and the group box comes first so that it ends up
// beneath the rest.
constexpr ControlTemplate kControls[] = {
    {ControlKind::GroupBox, 50, "Frame", 1, 1, 150, 90},
    {ControlKind::Static, kIdStatic, "Label", 7, 7, 40, 8},
    {ControlKind::Edit, 10, "abc", 50, 7, 60, 14, kReadOnly},
    {ControlKind::Edit, 11, "", 50, 25, 60, 14, kDigitsOnly | kDisabled},
    {ControlKind::Edit, 12, "", 7, 45, 100, 40, kMultiLine | kVScroll},
    {ControlKind::ComboBox, 13, "", 120, 7, 60, 61},
    {ControlKind::DropList, 14, "", 120, 25, 60, 50},
    {ControlKind::ListBox, 15, "", 120, 45, 60, 40},
    {ControlKind::DatePicker, 16, "", 190, 7, 60, 15, kCalendarPopup},
    {ControlKind::DatePicker, 17, "", 190, 25, 60, 15},
    {ControlKind::BlackFrame, 18, "", 190, 45, 40, 30, kHidden},
    {ControlKind::DefPushButton, kIdOk, "OK", 260, 7, 50, 16},
    {ControlKind::PushButton, kIdCancel, "Cancel", 260, 26, 50, 16},
};
constexpr DialogTemplate kTemplate = {900, "Test", "MS Sans Serif", 8, 320, 100, kControls};

TEST(DialogBuilder, MakesEachKindOfControlWhereTheTemplatePutsIt) {
    EnsureApp();
    QWidget parent;
    const CControls controls = BuildDialogControls(kTemplate, parent);
    EXPECT_EQ(parent.font().pointSize(), 8);
    // Made from the parent after the build, when its font is the 8 point one of the template;
    // units from the earlier font could give other pixels.
    const CDialogUnits units(parent.font());
    EXPECT_EQ(parent.size(), units.Map(0, 0, 320, 100).size());

    // A static control can't be looked up by its id and gives null, just as the unused id 99 does.
    // That is why the loop skips it and the label is found by type further down.
    EXPECT_EQ(controls.Get(kIdStatic), nullptr);
    EXPECT_EQ(controls.Get(99), nullptr);
    for (const ControlTemplate& c : kControls) {
        if (c.id == kIdStatic) continue;
        QWidget* w = controls.Get(c.id);
        ASSERT_NE(w, nullptr) << c.id;
        const QRect expected = units.Map(c.x, c.y, c.cx, c.cy);
        EXPECT_EQ(w->pos(), expected.topLeft()) << c.id;
        // For the two combo kinds cy covers the dropped list as well, so 61 units is not the
        // height of the closed control; a later check compares that with the size hint.
        if (c.kind != ControlKind::ComboBox && c.kind != ControlKind::DropList) {
            EXPECT_EQ(w->size(), expected.size()) << c.id;
        }
    }

    EXPECT_EQ(parent.findChild<QLabel*>()->text(), QString("Label"));
    EXPECT_TRUE(controls.Get<QLineEdit>(10)->isReadOnly());
    EXPECT_EQ(controls.Get<QLineEdit>(10)->text(), QString("abc"));
    EXPECT_FALSE(controls.Get<QLineEdit>(11)->isEnabled());
    auto* multi = controls.Get<QPlainTextEdit>(12);
    ASSERT_NE(multi, nullptr);
    EXPECT_EQ(multi->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(multi->tabChangesFocus());
    auto* combo = controls.Get<QComboBox>(13);
    EXPECT_TRUE(combo->isEditable());
    EXPECT_EQ(combo->insertPolicy(), QComboBox::NoInsert);
    EXPECT_EQ(combo->height(), combo->sizeHint().height());  // the list drops below
    EXPECT_FALSE(controls.Get<QComboBox>(14)->isEditable());
    EXPECT_NE(controls.Get<QListWidget>(15), nullptr);
    EXPECT_TRUE(controls.Get<QDateEdit>(16)->calendarPopup());
    EXPECT_FALSE(controls.Get<QDateEdit>(17)->calendarPopup());
    EXPECT_TRUE(controls.Get(18)->isHidden());
    EXPECT_TRUE(controls.Get<QPushButton>(kIdOk)->isDefault());
    EXPECT_FALSE(controls.Get<QPushButton>(kIdCancel)->isDefault());
    // The group box lies below the controls it frames.
    EXPECT_EQ(parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).front(), controls.Get<QGroupBox>(50));
}

TEST(DialogBuilder, TabOrderIsTemplateOrder) {
    EnsureApp();
    QWidget parent;
    const CControls controls = BuildDialogControls(kTemplate, parent);
    std::vector<QWidget*> chain;
    // The focus chain is a ring. The walk starts after control 10 and stops on coming back to it,
    // so 10 itself is missing from the expected list.
    for (QWidget* w = controls.Get(10)->nextInFocusChain(); w != controls.Get(10); w = w->nextInFocusChain()) {
        // The chain also holds the parent and inner widgets, such as the line edit of an editable
        // combo box; only direct children that accept Tab count.
        if (w->parentWidget() == &parent && w->focusPolicy() & Qt::TabFocus) chain.push_back(w);
    }
    // 11 is disabled but stays in the chain; labels and frames take no focus.
    const std::vector<QWidget*> expected = {controls.Get(11), controls.Get(12), controls.Get(13),
                                            controls.Get(14), controls.Get(15), controls.Get(16),
                                            controls.Get(17), controls.Get(kIdOk), controls.Get(kIdCancel)};
    EXPECT_EQ(chain, expected);
}

TEST(DialogBuilder, DigitsOnlyEditsRefuseOtherTypedCharacters) {
    EnsureApp();
    QWidget parent;
    const CControls controls = BuildDialogControls(kTemplate, parent);
    auto* digits = controls.Get<QLineEdit>(11);
    // The template disables this control, and a disabled widget ignores key presses, so it has to
    // be enabled before typing.
    digits->setEnabled(true);
    QTest::keyClicks(digits, "1a2-3.");
    EXPECT_EQ(digits->text(), QString("123"));
    digits->setText("4.5");  // set by the program, not typed
    EXPECT_EQ(digits->text(), QString("4.5"));
}

TEST(DialogBuilder, DatePickersShowFourDigitYears) {
    EnsureApp();
    // Keeps the default locale so that it can be put back. Under the US short format 6 April 2003
    // would read 4/6/03, so a picker that took that format unchanged would fail the test.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));  // short format M/d/yy
    QWidget parent;
    const CControls controls = BuildDialogControls(kTemplate, parent);
    // Put back before the first check, so the changed default doesn't reach later tests. The
    // picker has to settle its format while it is being built.
    QLocale::setDefault(before);
    auto* picker = controls.Get<QDateEdit>(16);
    EXPECT_TRUE(picker->displayFormat().contains("yyyy"));
    picker->setDate(QDate(2003, 4, 6));
    EXPECT_TRUE(picker->text().contains("2003"));
}

}  // namespace
