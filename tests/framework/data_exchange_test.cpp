/*
 * Checks the passage of values between a record and a dialog's controls in both directions.
 * OnInitDialog fills the controls from the record, and OK or UpdateData(true) reads them back
 * field by field, stopping with a warning at the first text that does not parse. Both directions
 * run through the one DoDataExchange of the test dialog. A script stands in for the message boxes
 * and keeps what was asked, so the tests can look at texts and counts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/zone_guard.h"
#include "framework/dialog.h"
#include "tests/support/message_box_script.h"
#include "tests/support/qt_app.h"

namespace {

// The defaults differ from the values OpenAndEdit types, so a test can tell a stored field from an
// untouched one: number is 1 before and 42 after.
struct Record {
    std::string name = "old name";
    std::int32_t number = 1;
    std::int32_t age = 2;
    double length = 3.5;
    std::string notes = "old\r\nnotes";
    DateValue date = 0;
    std::int32_t kind = 0;
};

enum { kName = 10, kNumber, kAge, kLength, kNotes, kDate, kKind };

// The notes are an Edit like the fields above them, but their flags make them several lines long;
// the tests reach them as a QPlainTextEdit and the others as QLineEdit.
constexpr ControlTemplate kControls[] = {
    {ControlKind::Edit, kName, "", 7, 7, 100, 14},
    {ControlKind::Edit, kNumber, "", 7, 25, 60, 14},
    {ControlKind::Edit, kAge, "", 7, 43, 60, 14},
    {ControlKind::Edit, kLength, "", 7, 61, 60, 14},
    {ControlKind::Edit, kNotes, "", 7, 79, 150, 40, kMultiLine | kVScroll},
    {ControlKind::DatePicker, kDate, "", 120, 7, 80, 15},
    {ControlKind::ComboBox, kKind, "", 120, 25, 80, 50},
    {ControlKind::DefPushButton, kIdOk, "OK", 220, 7, 50, 16},
    {ControlKind::PushButton, kIdCancel, "Cancel", 220, 26, 50, 16},
};
constexpr DialogTemplate kTemplate = {901, "Record", "MS Sans Serif", 8, 280, 130, kControls};

class RecordDialog : public CDialog {
public:
    // Keeps a reference, so the record must outlive the dialog. The combo box gets its items here,
    // before OnInitDialog selects one of them by its index.
    explicit RecordDialog(Record& record) : CDialog(kTemplate), m_record(record) {
        Item<QComboBox>(kKind)->addItems({"a", "b", "c"});
    }
    QLineEdit* Line(int id) const { return Item<QLineEdit>(id); }

protected:
    // The order of these calls is the order in which fields are stored.
    // StopsAtTheFirstValueThatDoesNotParse counts on it, so moving a line changes which fields
    // hold new values after a failure.
    void DoDataExchange(CDataExchange& dx) override {
        dx.Text(kName, m_record.name);
        dx.Int(kNumber, m_record.number);
        dx.UnsignedInt(kAge, m_record.age);
        dx.Real(kLength, m_record.length);
        dx.Text(kNotes, m_record.notes);
        dx.Date(kDate, m_record.date);
        dx.Index(kKind, m_record.kind);
    }

private:
    Record& m_record;
};

class Exchange : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureApp();
        // The warnings carry this name as their caption, which a test below compares.
        QCoreApplication::setApplicationName("Itinerix");
    }

    // Opens the dialog on record and types a new valid value into every field.
    void OpenAndEdit(RecordDialog& dialog) {
        // Must come before the typing, as it fills the controls from the record and would
        // overwrite what was typed. The dialog is then shown so that the checks of visibility and
        // focus mean something.
        dialog.OnInitDialog();
        dialog.show();
        dialog.Line(kName)->setText("new name");
        dialog.Line(kNumber)->setText("42");
        dialog.Line(kAge)->setText("30");
        dialog.Line(kLength)->setText("12.25");
        dialog.Item<QPlainTextEdit>(kNotes)->setPlainText("line1\nline2");
        dialog.Item<QDateEdit>(kDate)->setDate(QDate(2003, 4, 10));
        // Sets the text, not the index; reading it back must find "c" as the item at index 2.
        dialog.Item<QComboBox>(kKind)->setEditText("c");
    }
    void Click(RecordDialog& dialog, int id) { QTest::mouseClick(dialog.Item<QPushButton>(id), Qt::LeftButton); }

    // GoogleTest makes a new fixture for each test, so the list of boxes asked and the record
    // start afresh.
    test_support::CMessageBoxScript messageBoxes;
    Record record;
};

TEST_F(Exchange, OkStoresEveryFieldInOrderAndCloses) {
    RecordDialog dialog(record);
    OpenAndEdit(dialog);
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(record.name, "new name");
    EXPECT_EQ(record.number, 42);
    EXPECT_EQ(record.age, 30);
    EXPECT_DOUBLE_EQ(record.length, 12.25);
    // The control separates lines with "\n" alone; a typed text is stored with "\r\n".
    EXPECT_EQ(record.notes, "line1\r\nline2");
    EXPECT_EQ(FormatDate(record.date), "2003-04-10");
    EXPECT_EQ(record.kind, 2);
}

TEST_F(Exchange, TheDialogHasACloseButtonOnlyInItsTitleBar) {
    RecordDialog dialog(record);
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowContextHelpButtonHint));
}

TEST_F(Exchange, CancelWritesNothing) {
    // A copy, since the dialog works on the fixture's own record.
    const Record before = record;
    RecordDialog dialog(record);
    OpenAndEdit(dialog);
    Click(dialog, kIdCancel);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(record.name, before.name);
    EXPECT_EQ(record.number, before.number);
    EXPECT_EQ(record.notes, before.notes);
    EXPECT_EQ(record.date, before.date);
    EXPECT_TRUE(messageBoxes.asked.empty());
}

// Storing is not all or nothing: the fields before the bad one keep their new values, the bad one
// and those after it their old ones.
TEST_F(Exchange, StopsAtTheFirstValueThatDoesNotParse) {
    // 2147483648 is one more than a signed 32-bit number holds, and "1,5" shows that a comma is no
    // decimal point.
    const struct {
        int control;
        const char* text;
        const char* message;
        int storedBefore;  // how many fields, in order, already hold their new values
    } cases[] = {
        {kNumber, "12a", "Please enter an integer.", 1},
        {kNumber, "2147483648", "Please enter an integer.", 1},
        {kAge, "", "Please enter a positive integer.", 2},
        {kAge, "-1", "Please enter a positive integer.", 2},
        {kLength, "1,5", "Please enter a number.", 3},
    };
    for (const auto& c : cases) {
        // The row before has stored some fields, so the record goes back to its defaults.
        record = Record{};
        messageBoxes.asked.clear();
        RecordDialog dialog(record);
        OpenAndEdit(dialog);
        dialog.Line(c.control)->setText(c.text);
        Click(dialog, kIdOk);

        ASSERT_EQ(messageBoxes.asked.size(), 1u) << c.text;
        EXPECT_EQ(messageBoxes.asked[0].text, QString(c.message));
        EXPECT_EQ(messageBoxes.asked[0].caption, QString("Itinerix"));
        EXPECT_EQ(messageBoxes.asked[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messageBoxes.asked[0].icon, MsgIcon::Warning);
        EXPECT_TRUE(dialog.isVisible()) << c.text;
        EXPECT_EQ(dialog.focusWidget(), dialog.Line(c.control)) << c.text;
        // The refused text is left selected, so the next key typed replaces it.
        EXPECT_EQ(dialog.Line(c.control)->selectedText(), QString(c.text));

        const Record fresh;
        // With "-1" as the age, two fields are stored: the name is new, the number is 42, and the
        // age stays 2.
        EXPECT_EQ(record.name, c.storedBefore >= 1 ? "new name" : fresh.name) << c.text;
        EXPECT_EQ(record.number, c.storedBefore >= 2 ? 42 : fresh.number) << c.text;
        EXPECT_EQ(record.age, c.storedBefore >= 3 ? 30 : fresh.age) << c.text;
        // No row gets past the length, so it and the fields after it keep their defaults in each
        // case.
        EXPECT_EQ(record.length, fresh.length) << c.text;
        EXPECT_EQ(record.notes, fresh.notes) << c.text;
        EXPECT_EQ(record.kind, fresh.kind) << c.text;
    }
}

TEST_F(Exchange, EnterRunsOkAndEscapeCancels) {
    RecordDialog dialog(record);
    OpenAndEdit(dialog);
    // A bad number makes the OK run visible: Enter in the name field must bring up one warning and
    // leave the dialog open.
    dialog.Line(kNumber)->setText("x");
    QTest::keyClick(dialog.Line(kName), Qt::Key_Return);
    EXPECT_EQ(messageBoxes.asked.size(), 1u);
    EXPECT_TRUE(dialog.isVisible());
    QTest::keyClick(dialog.Line(kName), Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), kIdCancel);
}

TEST_F(Exchange, NumbersParseAsTheFrameworkReadsThem) {
    RecordDialog dialog(record);
    dialog.OnInitDialog();
    // Spaces around a number and a leading plus are accepted, and "007" is decimal 7. The age
    // refuses any minus, even in "-0", and ends at 2147483647 because its field is a signed 32-bit
    // number. "1e999" is beyond the range of a double.
    const struct {
        int control;
        const char* text;
        bool accepted;
        double value;
    } cases[] = {
        {kNumber, " 42 ", true, 42},          {kNumber, "+7", true, 7},
        {kNumber, "-2147483648", true, -2147483648.0}, {kNumber, "007", true, 7},
        {kNumber, "", false, 0},              {kNumber, "4 2", false, 0},
        {kNumber, "--1", false, 0},           {kNumber, "0x10", false, 0},
        {kAge, "2147483647", true, 2147483647.0}, {kAge, "+3", true, 3},
        {kAge, "-0", false, 0},               {kAge, "2147483648", false, 0},
        {kLength, "1e3", true, 1000},         {kLength, " -0.5 ", true, -0.5},
        {kLength, "5.", true, 5},             {kLength, ".5", true, 0.5},
        {kLength, "inf", false, 0},           {kLength, "nan", false, 0},
        {kLength, "1e999", false, 0},         {kLength, "--1", false, 0},
        {kLength, "", false, 0},
    };
    for (const auto& c : cases) {
        record = Record{};
        messageBoxes.asked.clear();
        // Fills the controls again, since a bad text left by the row before would stop the
        // exchange early: an empty number would make the age rows fail at the wrong field.
        dialog.OnInitDialog();
        dialog.Line(c.control)->setText(c.text);
        EXPECT_EQ(dialog.UpdateData(true), c.accepted) << c.text;
        EXPECT_EQ(messageBoxes.asked.size(), c.accepted ? 0u : 1u) << c.text;
        if (!c.accepted) continue;
        // A double holds any 32-bit integer exactly, so one comparison serves the three types.
        const double stored = c.control == kNumber ? record.number : c.control == kAge ? record.age : record.length;
        EXPECT_DOUBLE_EQ(stored, c.value) << c.text;
    }
}

TEST_F(Exchange, NumbersAndTextsAreShownAsStored) {
    // Lengths show up to 15 significant digits without trailing zeros, so 1/3 is cut after fifteen
    // threes and 100 has no decimal point.
    const struct {
        double length;
        const char* shown;
    } cases[] = {{12.5, "12.5"}, {1.0 / 3, "0.333333333333333"}, {1e20, "1e+20"}, {100, "100"}, {0, "0"}};
    for (const auto& c : cases) {
        record.length = c.length;
        RecordDialog dialog(record);
        dialog.OnInitDialog();
        EXPECT_EQ(dialog.Line(kLength)->text(), QString(c.shown));
    }

    record.number = -17;
    record.notes = "a\r\nb\nc";  // a line break of another tool stays as it was
    RecordDialog dialog(record);
    dialog.OnInitDialog();
    EXPECT_EQ(dialog.Line(kNumber)->text(), QString("-17"));
    EXPECT_EQ(dialog.Item<QPlainTextEdit>(kNotes)->toPlainText(), QString("a\nb\nc"));
    ASSERT_TRUE(dialog.UpdateData(true));
    // The control shows both kinds of line break alike, so converting its text would give
    // "a\r\nb\r\nc". Notes nobody edited must therefore keep their stored form.
    EXPECT_EQ(record.notes, "a\r\nb\nc");
}

TEST_F(Exchange, ComboPositions) {
    // Index 7 is beyond the three items: nothing is selected and -1 is read back. A typed text
    // counts by its match, so "c" gives 2 and "zz", which is no item, gives -1.
    const struct {
        std::int32_t stored;
        int selected;
        const char* typed;  // nullptr: leave the selection alone
        std::int32_t read;
    } cases[] = {{1, 1, nullptr, 1}, {7, -1, nullptr, -1}, {-1, -1, "c", 2}, {0, 0, "zz", -1}};
    for (const auto& c : cases) {
        record.kind = c.stored;
        RecordDialog dialog(record);
        dialog.OnInitDialog();
        auto* combo = dialog.Item<QComboBox>(kKind);
        EXPECT_EQ(combo->currentIndex(), c.selected) << c.stored;
        if (c.typed) combo->setEditText(c.typed);
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(record.kind, c.read) << c.stored;
    }
}

TEST_F(Exchange, DatesAreLocalDaysThatKeepTheirTimeOfDay) {
    // Such zone strings count hours west of Greenwich, so the first zone lies three hours east of
    // it and the second five hours west.
    for (const char* zone : {"MSK-3", "EST5EDT,M3.2.0,M11.1.0"}) {
        test_support::ZoneGuard tz(zone);
        // Adds 54000 seconds, which makes it three in the afternoon.
        const DateValue afternoon = ParseDate("2003-04-06") + 15 * 3600;
        record.date = afternoon;
        RecordDialog dialog(record);
        dialog.OnInitDialog();
        auto* picker = dialog.Item<QDateEdit>(kDate);
        EXPECT_EQ(picker->date(), QDate(2003, 4, 6)) << zone;
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(record.date, afternoon) << zone;

        picker->setDate(QDate(2003, 4, 10));
        ASSERT_TRUE(dialog.UpdateData(true));
        // The day changes while the 15 hours after midnight stay.
        EXPECT_EQ(record.date, ParseDate("2003-04-10") + 15 * 3600) << zone;

        // The empty date shows as the local day of the epoch and comes back empty.
        record.date = 0;
        dialog.OnInitDialog();
        // At the epoch it is three in the morning of 1 January in the first zone, and seven in the
        // evening of the day before in the second. The zone's first letter tells the two apart.
        EXPECT_EQ(picker->date(), zone[0] == 'M' ? QDate(1970, 1, 1) : QDate(1969, 12, 31)) << zone;
        ASSERT_TRUE(dialog.UpdateData(true));
        EXPECT_EQ(record.date, 0) << zone;
    }
}

}  // namespace
