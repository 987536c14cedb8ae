/*
 * Operates the modal list dialog as a user would, by typing, pressing keys and double clicking,
 * and checks which index ChooseFromList returns. The call blocks until the dialog closes, so each
 * test first hands WhenModalShows a function that works the dialog from inside. The result is a
 * position in the full list, not a row of the narrowed one, and is empty when nothing was chosen.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include "framework/list_choice.h"
#include "tests/support/qt_app.h"
#include "tests/support/when_modal.h"

namespace {

// The numbers in the names start at 1, while the expected results count from 0.
const QStringList kSheets = {"1. Москва",  "2. Владимир", "3. Суздаль", "4. Ростов",   "5. Ярославль", "6. Кострома",
                             "7. Иваново", "8. Плёс",     "9. Углич",   "10. Калязин", "11. Тверь",    "12. Клин"};

// Key presses that carry the characters, Cyrillic ones included.
void Type(QWidget& widget, const QString& text) {
    // Each character goes out as the text of a key press, with no real key code, because Cyrillic
    // letters have none in Qt::Key that a test could count on from the keyboard layout.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(&widget, &press);
    }
}

struct ChoiceCase {
    const char* name;
    QString typed;
    std::vector<Qt::Key> keys;  // after the typing
    QStringList listed;         // while the typed text narrows the list
    std::optional<int> chosen;
};
// GoogleTest finds this by overload and prints the case name in messages; without it a failing
// case would be shown as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class ListChoiceTyping : public ::testing::TestWithParam<ChoiceCase> {
protected:
    QApplication& app = EnsureApp();
};

TEST_P(ListChoiceTyping, NarrowsTheListAndChoosesTheCurrentEntry) {
    const ChoiceCase& c = GetParam();
    QStringList listed;
    // Runs while ChooseFromList is still waiting below, so capturing the locals by reference is
    // sound.
    test_support::WhenModalShows([&](QWidget& dialog) {
        auto* filter = dialog.findChild<QLineEdit*>();
        auto* list = dialog.findChild<QListView*>();
        ASSERT_TRUE(filter && list);
        EXPECT_EQ(dialog.focusWidget(), filter);
        Type(*filter, c.typed);
        // Read before the keys are sent, since Enter or Escape may close the dialog.
        for (int row = 0; row < list->model()->rowCount(); ++row) listed << list->model()->index(row, 0).data().toString();
        // Keys go to the field, even the arrows, because the focus stays there while the user
        // moves through the list.
        for (const Qt::Key key : c.keys) QTest::keyClick(filter, key);
        // Enter with nothing listed leaves the dialog open.
        if (dialog.isVisible()) QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    // Entry 2, "3. Суздаль", is current at the start. It stays current while the typed text keeps
    // it listed; otherwise the first listed entry takes over.
    const std::optional<int> chosen = ChooseFromList({"Листы", kSheets, 2, "Номер или имя"}, nullptr);
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(chosen, c.chosen);
}

// In the arrow case "1" leaves four rows and row 0 current. Down, down, up, down ends on row 2,
// "11. Тверь", whose index in the full list is 10. For "с" the given entry is still listed, so the
// answer is 2 although "1. Москва" stands first.
INSTANTIATE_TEST_SUITE_P(
    Framework, ListChoiceTyping,
    ::testing::Values(ChoiceCase{"NothingTypedEnterTakesTheGivenEntry", "", {Qt::Key_Return}, kSheets, 2},
                      ChoiceCase{"CaseAside", "ВЛАД", {Qt::Key_Enter}, {"2. Владимир"}, 1},
                      ChoiceCase{"TheFirstListedBecomesCurrent",
                                 "1",
                                 {Qt::Key_Return},
                                 {"1. Москва", "10. Калязин", "11. Тверь", "12. Клин"},
                                 0},
                      ChoiceCase{"ArrowsMoveFromTheField", "1", {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Down,
                                                                 Qt::Key_Return},
                                 {"1. Москва", "10. Калязин", "11. Тверь", "12. Клин"}, 10},
                      ChoiceCase{"TheGivenEntryStaysCurrentWhileListed", "с", {Qt::Key_Return},
                                 {"1. Москва", "3. Суздаль", "4. Ростов", "5. Ярославль", "6. Кострома", "8. Плёс"}, 2},
                      ChoiceCase{"NothingListedChoosesNothing", "Нет такого", {Qt::Key_Return}, {}, std::nullopt},
                      ChoiceCase{"EscapeChoosesNothing", "Тверь", {Qt::Key_Escape}, {"11. Тверь"}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListChoice, ADoubleClickChoosesTheEntryUnderThePointer) {
    QApplication& app = EnsureApp();
    (void)app;
    test_support::WhenModalShows([](QWidget& dialog) {
        auto* list = dialog.findChild<QListView*>();
        ASSERT_NE(list, nullptr);
        // visualRect is in viewport coordinates, so the clicks are sent to the viewport and not to
        // the list widget.
        const QRect row = list->visualRect(list->model()->index(4, 0));
        // As a user's double click comes: a click, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        // Should the double click not close the dialog, Escape does, and the test fails on the
        // result instead of hanging.
        if (dialog.isVisible()) QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(ChooseFromList({"Листы", kSheets, 0, {}}, nullptr), std::optional<int>(4));
}

}  // namespace
