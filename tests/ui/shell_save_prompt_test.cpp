/*
 * Drives a running shell through closing, saving and sheet deletion, and checks which questions
 * appear and what is left afterwards. A test starts the shell empty, makes or opens a document,
 * and queues its replies in messageBoxes.answers and fileAnswers before the action that will need
 * them. The action then runs through a window's close() or a menu command, and Settle() lets the
 * windows finish going. Last, Boxes(), the document list, the MDI windows and the files on disk
 * are compared with what the replies should lead to.
 */
#include <QFile>
#include <QMdiArea>

#include "shell_test_support.h"
#include "tests/support/saved_point.h"

namespace shell_test {
namespace {

constexpr char kRefusal[] = "Вы в режиме просмотра. Сохранение запрещено.";

// A new document "Travel2" with unsaved changes, shown in one window.
CItinerixDoc& ModifiedDocument(CItinerixApp& app) {
    // OnFileNew() also opens a window and makes it active, so callers can go on with ActiveFrame()
    // or a menu command straight away.
    CItinerixDoc& doc = *app.OnFileNew();
    CAuthor author;
    // Setting an author is enough to make the document count as modified; without it, closing
    // would raise no question.
    author.SetFirstName("Иван");
    doc.SetAuthor(author);
    return doc;
}

// Answers are used in order, one for each box, so they line up with expectedBoxes: in
// YesRefusedInViewMode, Yes goes to the save question and Ok to the refusal after it.
struct CloseCase {
    const char* name;
    bool modified;
    bool editMode;
    std::vector<MsgResult> answers;
    QStringList expectedBoxes;
    bool closed;
    bool written;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in a
// failure, not the raw bytes of the struct.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class ClosingTheLastWindow : public ShellTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingTheLastWindow, AsksBeforeUnsavedChangesGo) {
    const CloseCase& c = GetParam();
    StartEmpty();
    // Both branches are lvalues of the same type, so the reference binds to the application's own
    // document and nothing is copied.
    CItinerixDoc& doc = c.modified ? ModifiedDocument(*app) : *app->OnFileNew();
    doc.SetEditMode(c.editMode);
    messageBoxes.answers.assign(c.answers.begin(), c.answers.end());
    // Queued in each case, though only YesSaves expects the file to appear; the document has no
    // path yet, so saving has to ask for one.
    fileAnswers.push_back(FilePath("saved.trv"));

    ActiveFrame()->close();
    Settle();

    EXPECT_EQ(Boxes(), c.expectedBoxes);
    // The document lives as long as its last window: both lists are empty after a close and both
    // are filled after a refusal or Cancel.
    EXPECT_EQ(app->GetDocuments().empty(), c.closed);
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().isEmpty(), c.closed);
    EXPECT_EQ(QFile::exists(FilePath("saved.trv")), c.written);
    if (c.written) {
        EXPECT_EQ(app->GetRecentFiles().Paths(), QStringList{FilePath("saved.trv")});
    }
}

const QString kQuestion = "Save changes to Travel2?";

// The last argument turns the case name into part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Shell, ClosingTheLastWindow,
    ::testing::Values(
        CloseCase{"Unmodified", false, true, {}, {}, true, false},
        CloseCase{"No", true, true, {MsgResult::No}, {kQuestion}, true, false},
        CloseCase{"Cancel", true, true, {MsgResult::Cancel}, {kQuestion}, false, false},
        CloseCase{"YesSaves", true, true, {MsgResult::Yes}, {kQuestion}, true, true},
        // The save is refused in view mode, so nothing may be lost: the window stays.
        CloseCase{"YesRefusedInViewMode", true, false, {MsgResult::Yes, MsgResult::Ok}, {kQuestion, kRefusal}, false,
                  false}),
    [](const ::testing::TestParamInfo<CloseCase>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, OnlyTheLastWindowOfADocumentAsks) {
    StartEmpty();
    CItinerixDoc& doc = ModifiedDocument(*app);
    // Adds a second window on the same document, not a second document; FramesOf(doc) grows from 1
    // to 2.
    Main().ExecuteCommand(kCmdWindowNew);
    ASSERT_EQ(app->FramesOf(doc).size(), 2u);
    // No answer is queued, because the changes stay reachable through the other window and no box
    // may appear.
    ActiveFrame()->close();
    Settle();
    EXPECT_TRUE(Boxes().isEmpty());
    ASSERT_EQ(app->FramesOf(doc).size(), 1u);

    messageBoxes.answers = {MsgResult::Cancel};
    // The remaining window is taken from the document's own list, so the check doesn't depend on
    // which window is active now.
    app->FramesOf(doc).front()->close();
    Settle();
    EXPECT_EQ(Boxes(), QStringList{kQuestion});
    EXPECT_EQ(app->FramesOf(doc).size(), 1u);
}

TEST_F(ShellTest, TheCloseCommandAsksThenClosesEveryWindowOfTheDocument) {
    StartEmpty();
    ModifiedDocument(*app);
    Main().ExecuteCommand(kCmdWindowNew);
    // One answer for two windows: the command asks once for the document and then closes both,
    // where closing them singly would ask at the second.
    messageBoxes.answers = {MsgResult::No};
    Main().ExecuteCommand(kCmdFileClose);
    Settle();
    EXPECT_EQ(Boxes(), QStringList{kQuestion});
    EXPECT_TRUE(app->GetDocuments().empty());
    EXPECT_TRUE(Main().GetMdiArea()->subWindowList().isEmpty());
}

TEST_F(ShellTest, ClosingTheMainWindowAsksForEveryModifiedDocument) {
    StartEmpty();
    ModifiedDocument(*app);
    app->OnFileNew();  // Travel3, unmodified
    messageBoxes.answers = {MsgResult::Cancel};
    // Cancel must stop the whole close: close() returns false and even the unmodified Travel3
    // stays, giving two documents.
    EXPECT_FALSE(Main().close());
    EXPECT_EQ(Boxes(), QStringList{kQuestion});
    EXPECT_EQ(app->GetDocuments().size(), 2u);

    // Forgets the first question, so that the next Boxes() check covers the exit command alone.
    messageBoxes.asked.clear();
    messageBoxes.answers = {MsgResult::No};
    Main().ExecuteCommand(kCmdAppExit);
    Settle();
    EXPECT_EQ(Boxes(), QStringList{kQuestion});
    EXPECT_FALSE(Main().isVisible());
    EXPECT_TRUE(app->GetDocuments().empty());
}

TEST_F(ShellTest, TheTitlesMarkUnsavedChangesUntilSaved) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    CChildFrame* frame = ActiveFrame();
    // A maximised child would have its title merged into the main window's in brackets, so the
    // plain form needs a normal window.
    frame->showNormal();
    EXPECT_FALSE(frame->isWindowModified());
    // windowTitle() returns the raw text: Qt keeps the [*] placeholder there and shows it as an
    // asterisk only while the window is marked modified.
    EXPECT_EQ(Main().windowTitle(), "Itinerix - Travel2[*]");

    test_support::Touch(doc);
    // The marks are read after the views have been told of the change; Touch() by itself is not
    // expected to refresh the titles.
    doc.UpdateAllViews(nullptr);
    EXPECT_TRUE(frame->isWindowModified());
    EXPECT_TRUE(Main().isWindowModified());

    // Save without a path asks for a name; the document takes it.
    doc.SetEditMode(true);
    fileAnswers.push_back(FilePath("trip.trv"));
    Main().ExecuteCommand(kCmdFileSave);
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].mode, FileDialogMode::Save);
    // The name offered is the untitled document's title with the extension added: Travel2 becomes
    // Travel2.trv.
    EXPECT_EQ(fileDialogs.asked[0].fileName, "Travel2.trv");
    EXPECT_EQ(doc.GetPathName(), FilePath("trip.trv").toStdString());
    EXPECT_FALSE(frame->isWindowModified());
    EXPECT_FALSE(Main().isWindowModified());
    EXPECT_EQ(Main().windowTitle(), "Itinerix - trip.trv[*]");
    EXPECT_EQ(frame->windowTitle(), "trip.trv[*] - Default Name");

    // With a path, Save writes there without asking.
    test_support::Touch(doc);
    // With the old file gone, finding it again proves that the second save really wrote. The
    // dialog count stays at 1, and the missing file raises no warning.
    QFile::remove(FilePath("trip.trv"));
    Main().ExecuteCommand(kCmdFileSave);
    EXPECT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_TRUE(QFile::exists(FilePath("trip.trv")));
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(ShellTest, DeletingTheOnlySheetClosesTheDocumentWithoutAsking) {
    StartEmpty();
    CItinerixDoc& doc = ModifiedDocument(*app);
    Main().ExecuteCommand(kCmdWindowNew);
    // Calls the document directly, below the menu command, so neither the delete question nor the
    // save question comes up although the document is modified.
    doc.DeleteSheet(doc.GetSheets().begin());
    // The windows are still there while the operation returns.
    EXPECT_EQ(app->FramesOf(doc).size(), 2u);
    // The close is deferred, so the windows and the document go only once pending events have run.
    Settle();
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(app->GetDocuments().empty());
    EXPECT_TRUE(Main().GetMdiArea()->subWindowList().isEmpty());
}

TEST_F(ShellTest, TheMainTitleKeepsTheActiveTravelsMarkWhenAnotherTravelCloses) {
    StartEmpty();
    Main().show();
    // Both rounds share one application, so each has to end with its documents closed.
    for (const bool maximised : {false, true}) {
        SCOPED_TRACE(maximised);
        CItinerixDoc& modified = ModifiedDocument(*app);
        if (maximised) ActiveFrame()->showMaximized();
        // Untitled numbers go on counting in the second round, so the title is read from the
        // document and not written out.
        const QString title = QString::fromStdString(modified.GetTitle());
        // The newer document takes over as the active one; closing it hands activity back to the
        // modified travel, whose asterisk must then be shown again.
        CItinerixDoc* other = app->OnFileNew();
        Settle();
        app->CloseDocument(*other);
        Settle();
        const QString expected = maximised ? "Itinerix - [" + title + "* - Default Name]" : "Itinerix - " + title + "*";
        EXPECT_EQ(ShownTitle(Main()), expected);
        // Saving clears the changes, so the round can close this document without leaving an
        // unsaved one behind.
        test_support::SaveToScratch(modified);
        app->CloseDocument(modified);
        Settle();
    }
}

struct LastSheetCase {
    const char* name;
    bool modified;
    std::vector<MsgResult> answers;
    QStringList expectedBoxes;
    bool closed;
    bool written;
};
void PrintTo(const LastSheetCase& c, std::ostream* os) { *os << c.name; }

class DeletingTheLastSheet : public ShellTest, public ::testing::WithParamInterface<LastSheetCase> {};

TEST_P(DeletingTheLastSheet, AsksAboutUnsavedChangesAsClosingDoes) {
    const LastSheetCase& c = GetParam();
    StartEmpty();
    CItinerixDoc& doc = c.modified ? ModifiedDocument(*app) : *app->OnFileNew();
    // The save is refused in view mode, which would spoil the Yes case, so editing is on for all
    // of them.
    doc.SetEditMode(true);
    messageBoxes.answers.assign(c.answers.begin(), c.answers.end());
    fileAnswers.push_back(FilePath("saved.trv"));

    Main().ExecuteCommand(kCmdDeleteSheet);
    Settle();

    EXPECT_EQ(Boxes(), c.expectedBoxes);
    EXPECT_EQ(app->GetDocuments().empty(), c.closed);
    // doc may be used only here: once the last window has closed, the document is gone and the
    // reference dangles.
    if (!c.closed) {
        EXPECT_EQ(doc.GetSheets().size(), 1u);
    }
    // A fatal check, so that a missing file ends the test before it is opened below.
    ASSERT_EQ(QFile::exists(FilePath("saved.trv")), c.written);
    if (c.written) {
        CItinerixDoc saved(nullptr, nullptr);
        ASSERT_TRUE(saved.OnOpenDocument(FilePath("saved.trv").toStdString()));
        EXPECT_EQ(saved.GetSheets().size(), 1u) << "saved before the sheet went";
    }
}

const QString kDeleteSheetQuestion = "Удалить карту. Вы уверены?";

// The delete question comes first and a No there ends the matter, so NotDeleted sees one box.
// After a Yes, only a modified document goes on to the save question, where Cancel keeps the sheet
// as well.
INSTANTIATE_TEST_SUITE_P(
    Shell, DeletingTheLastSheet,
    ::testing::Values(
        LastSheetCase{"Unmodified", false, {MsgResult::Yes}, {kDeleteSheetQuestion}, true, false},
        LastSheetCase{"NotDeleted", true, {MsgResult::No}, {kDeleteSheetQuestion}, false, false},
        LastSheetCase{"Cancel", true, {MsgResult::Yes, MsgResult::Cancel}, {kDeleteSheetQuestion, kQuestion}, false,
                      false},
        LastSheetCase{"No", true, {MsgResult::Yes, MsgResult::No}, {kDeleteSheetQuestion, kQuestion}, true, false},
        LastSheetCase{"Yes", true, {MsgResult::Yes, MsgResult::Yes}, {kDeleteSheetQuestion, kQuestion}, true, true}),
    [](const ::testing::TestParamInfo<LastSheetCase>& info) { return std::string(info.param.name); });


// Two editors on one travel: the second save asks, and "save as" keeps both versions.
TEST_F(ShellTest, SavingOverAnotherEditorsSaveAsksAndSaveAsKeepsBoth) {
    WriteTravel(FilePath("trip.trv"), {"Лист"});
    StartEmpty();
    CItinerixDoc* doc = app->OpenDocumentFile(FilePath("trip.trv"));
    ASSERT_NE(doc, nullptr);
    // Without edit mode the save would be refused before the change on disk could matter.
    doc->SetEditMode(true);
    CAuthor author;
    author.SetFirstName("Первый редактор");
    doc->SetAuthor(author);
    // Stands in for the other editor: the file on disk now has two sheets, while the open document
    // still has the one it read.
    WriteTravel(FilePath("trip.trv"), {"Лист", "Лист другого"});

    messageBoxes.answers = {MsgResult::SaveAs};
    fileAnswers = {FilePath("mine.trv")};
    Main().ExecuteCommand(kCmdFileSave);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes()[0].startsWith("Файл изменён другой программой")) << Boxes()[0].toStdString();
    ASSERT_EQ(fileDialogs.asked.size(), 1u) << "the save-as dialog";
    EXPECT_EQ(doc->GetPathName(), FilePath("mine.trv").toStdString());
    EXPECT_FALSE(doc->IsModified());
    // Reads trip.trv afresh from disk; two sheets there show that the save went to mine.trv and
    // left the other version alone.
    CItinerixDoc other(nullptr, nullptr);
    ASSERT_TRUE(other.OnOpenDocument(FilePath("trip.trv").toStdString()));
    EXPECT_EQ(other.GetSheets().size(), 2u) << "the other editor's save stays";
}

}  // namespace
}  // namespace shell_test
