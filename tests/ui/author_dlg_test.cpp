/*
 * Drives CAuthorDlg through its controls and checks what reaches the CAuthor it was built on: all
 * five fields after an accepted OK, those ahead of the bad one after a refused OK, none of the
 * typed values after Cancel. TypeAll fills the controls and Stored compares the author with the
 * same values, so the two must change together, in the same field order.
 */
#include "dialog_test_support.h"

#include "model/author.h"
#include "res/resource_ids.h"
#include "ui/dialogs/author_dlg.h"

namespace {

using namespace ui_test;

using AuthorDlgTest = ui_test::DialogTest;

void TypeAll(CAuthorDlg& dialog) {
    Type(dialog, kAuthorSecondName, "Иванов");
    Type(dialog, kAuthorFirstName, "Пётр");
    Type(dialog, kAuthorThirdName, "Ильич");
    Type(dialog, kAuthorAge, "42");
    Type(dialog, kAuthorServerId, "-7");
}

// Which fields hold the typed values, in exchange order.
std::vector<bool> Stored(const CAuthor& author) {
    return {author.GetSecondName() == "Иванов", author.GetFirstName() == "Пётр", author.GetThirdName() == "Ильич",
            author.GetAge() == 42, author.GetServerId() == -7};
}

TEST_F(AuthorDlgTest, OpensOnTheAuthorAndOkStoresEveryField) {
    CAuthor author;
    author.SetSecondName("Old");
    author.SetAge(30);
    author.SetServerId(12);
    CAuthorDlg dialog(author);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("Author"));
    EXPECT_EQ(Text(dialog, kAuthorSecondName), QString("Old"));
    EXPECT_EQ(Text(dialog, kAuthorFirstName), QString());
    EXPECT_EQ(Text(dialog, kAuthorAge), QString("30"));
    EXPECT_EQ(Text(dialog, kAuthorServerId), QString("12"));
    TypeAll(dialog);
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(Stored(author), std::vector<bool>(5, true));
}

TEST_F(AuthorDlgTest, StopsAtAgeOrServerIdThatDoesNotParse) {
    const struct {
        int control;
        const char* text;
        const char* message;
        // How many entries at the front of Stored's list are already true when OK stops. A bad age
        // comes after the three names, so 3; a bad server id also comes after the age, so 4.
        std::size_t storedBefore;
    } cases[] = {
        {kAuthorAge, "", "Please enter a positive integer.", 3},
        {kAuthorAge, "-1", "Please enter a positive integer.", 3},
        {kAuthorServerId, "", "Please enter an integer.", 4},
        {kAuthorServerId, "7x", "Please enter an integer.", 4},
    };
    for (const auto& c : cases) {
        // messageBoxes lives through the whole loop and ExpectRefusedAt wants exactly one message,
        // so the previous case's box must go.
        messageBoxes.asked.clear();
        CAuthor author;
        CAuthorDlg dialog(author);
        Open(dialog);
        TypeAll(dialog);
        Type(dialog, c.control, c.text);
        Click(dialog, kIdOk);
        SCOPED_TRACE(c.text);
        ExpectRefusedAt(dialog, c.control, c.message);
        std::vector<bool> expected(5, false);
        std::fill_n(expected.begin(), c.storedBefore, true);
        EXPECT_EQ(Stored(author), expected);
    }
}

TEST_F(AuthorDlgTest, CancelWritesNothing) {
    CAuthor author;
    // Differs from the name TypeAll enters, so a write during Cancel would show.
    author.SetFirstName("Kept");
    CAuthorDlg dialog(author);
    Open(dialog);
    TypeAll(dialog);
    Click(dialog, kIdCancel);
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(Stored(author), std::vector<bool>(5, false));
    EXPECT_EQ(author.GetFirstName(), "Kept");
}

}  // namespace
