/*
 * Tests how the map dialog moves values between its controls and a sheet. A test opens the dialog
 * on a fresh sheet, types through TypeAll, clicks a button and reads the sheet back through
 * Stored. kFields and Stored share the exchange order, with the date last, so a refused field's
 * position tells how many values were stored before it.
 */
#include "dialog_test_support.h"

#include "model/map_sheet.h"
#include "res/resource_ids.h"
#include "ui/dialogs/map_dlg.h"

namespace {

using namespace ui_test;

using ui_test::DialogTest;
using MapDlgTest = DialogTest;

constexpr const char* kInteger = "Please enter an integer.";

TEST_F(MapDlgTest, OpensOnTheSheetsValues) {
    CMapSheet sheet(nullptr, ParseDate("2001-02-03"), 1);
    sheet.SetMapDescription("line1\r\nline2");
    CMapDlg dialog(sheet);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("Map Dialog"));
    EXPECT_EQ(Text(dialog, kMapName), QString("Default Name"));
    EXPECT_EQ(Text(dialog, kMapDescription), QString("line1\nline2"));
    EXPECT_EQ(Text(dialog, kMapWidth), QString("1000"));
    EXPECT_EQ(Text(dialog, kMapHeight), QString("800"));
    EXPECT_EQ(Text(dialog, kMapX), QString("0"));
    EXPECT_EQ(Text(dialog, kMapY), QString("0"));
    EXPECT_FALSE(dialog.GetDlgItem(kMapX)->isEnabled());
    EXPECT_FALSE(dialog.GetDlgItem(kMapY)->isEnabled());
    EXPECT_EQ(dialog.Item<QDateEdit>(kMapDateSeen)->date(), QDate(2001, 2, 3));
}

// The fields in exchange order, with the text typed into each and the value it stores.
struct Field {
    int control;
    const char* typed;
};
// The typed text can differ from what is stored: " 900 " is stored as 900, and the line break in
// "a\nb" as "\r\n".
constexpr Field kFields[] = {
    {kMapName, "Волга"}, {kMapDescription, "a\nb"}, {kMapWidth, "1500"},
    {kMapHeight, " 900 "}, {kMapX, "-5"},          {kMapY, "6"},
};

void TypeAll(CMapDlg& dialog) {
    for (const Field& field : kFields) Type(dialog, field.control, QString::fromUtf8(field.typed));
    dialog.Item<QDateEdit>(kMapDateSeen)->setDate(QDate(2004, 5, 6));
}

// Which of the sheet's fields hold the typed values, in exchange order.
std::vector<bool> Stored(const CMapSheet& sheet) {
    // Width and height are compared with right and bottom directly: with x at -5, a typed width of
    // 1500 still gives right 1500, not 1495.
    return {sheet.GetMapName() == "Волга",        sheet.GetMapDescription() == "a\r\nb",
            sheet.GetRect().right == 1500,        sheet.GetRect().bottom == 900,
            sheet.GetRect().left == -5,           sheet.GetRect().top == 6,
            FormatDate(sheet.GetDateSeen()) == "2004-05-06"};
}

TEST_F(MapDlgTest, OkStoresEveryField) {
    CMapSheet sheet(nullptr, ParseDate("2001-02-03"), 1);
    CMapDlg dialog(sheet);
    Open(dialog);
    TypeAll(dialog);
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(Stored(sheet), std::vector<bool>(7, true));
}

TEST_F(MapDlgTest, StopsAtTheFirstEdgeThatIsNoInteger) {
    const struct {
        int control;
        const char* text;
        // The number of fields ahead of the refused one; they stay stored, as nothing is rolled
        // back.
        std::size_t storedBefore;
    } cases[] = {
        {kMapWidth, "15oo", 2},
        {kMapHeight, "", 3},
        {kMapX, "1.5", 4},
        {kMapY, "99999999999", 5},
    };
    for (const auto& c : cases) {
        messageBoxes.asked.clear();
        CMapSheet sheet(nullptr, ParseDate("2001-02-03"), 1);
        CMapDlg dialog(sheet);
        Open(dialog);
        TypeAll(dialog);
        // Typed last, over a full set of changed values, so a field stored after the refused one
        // would show up as true.
        Type(dialog, c.control, c.text);
        Click(dialog, kIdOk);
        SCOPED_TRACE(c.text);
        ExpectRefusedAt(dialog, c.control, kInteger);
        std::vector<bool> expected(7, false);
        // For the empty height, 3 marks name, description and width as stored and leaves the other
        // four false, the date included.
        std::fill_n(expected.begin(), c.storedBefore, true);
        EXPECT_EQ(Stored(sheet), expected);
    }
}

TEST_F(MapDlgTest, CancelWritesNothing) {
    CMapSheet sheet(nullptr, ParseDate("2001-02-03"), 1);
    CMapDlg dialog(sheet);
    Open(dialog);
    TypeAll(dialog);
    Click(dialog, kIdCancel);
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(Stored(sheet), std::vector<bool>(7, false));
    // Stored only tells that the typed values are absent; these checks prove that the original
    // ones are still there.
    EXPECT_EQ(sheet.GetMapName(), "Default Name");
    EXPECT_EQ(sheet.GetRect(), (CRect{0, 0, 1000, 800}));
    EXPECT_EQ(FormatDate(sheet.GetDateSeen()), "2001-02-03");
}

}  // namespace
