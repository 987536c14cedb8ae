#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QStandardPaths>

#include "shell_test_support.h"
#include "ui/shell/travel_locks.h"

namespace shell_test {
namespace {

// Two editors of one user: the test's own and another one, each with its windows.
class TwoEditors : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CItinerixApp::SetApplicationNames();  // where the lock files are
        WriteTravel(FilePath("trip.trv"), {"Лист"});
        StartEmpty();
        other = std::make_unique<CItinerixApp>(&prompts);
        ASSERT_TRUE(other->InitInstance({"itinerix"}));
        Settle();
    }
    void TearDown() override {
        other.reset();
        ShellTest::TearDown();
    }

    QString HeldQuestion() const {
        return QString("«%1» уже открыт в другой копии Itinerix (процесс %2): сохранения обеих копий затёрли бы "
                       "друг друга.\n\nОткрыть его здесь в режиме просмотра?")
            .arg(FilePath("trip.trv"))
            .arg(QCoreApplication::applicationPid());
    }

    std::unique_ptr<CItinerixApp> other;
};

struct HeldCase {
    const char* name;
    MsgResult answer;
    bool opened;
};
void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class OpeningATravelAnotherEditorHolds : public TwoEditors, public ::testing::WithParamInterface<HeldCase> {};

// The warning names the file and the editor; Yes opens it in view mode, No opens nothing
// and keeps the recent-file entry.
TEST_P(OpeningATravelAnotherEditorHolds, WarnsAndOffersViewMode) {
    const HeldCase& c = GetParam();
    // Opened here once, it is on the recent-file list, from which the user comes back to it
    // while the other editor holds it.
    ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    app->CloseAllDocuments();
    Settle();
    ASSERT_NE(other->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    EXPECT_TRUE(Boxes().isEmpty()) << "a free lock is taken without a word";
    other->GetDocuments().front()->SetEditMode(true);

    messageBoxes.answers = {c.answer};
    Main().ExecuteCommand(kCmdFileMruFirst);
    Settle();
    EXPECT_EQ(Boxes(), QStringList{HeldQuestion()});
    ASSERT_EQ(app->GetDocuments().size(), c.opened ? 1u : 0u);
    if (c.opened) {
        EXPECT_FALSE(app->GetDocuments().front()->IsEditMode());
    }
    EXPECT_EQ(app->GetRecentFiles().Paths(), QStringList{FilePath("trip.trv")});
    EXPECT_EQ(other->GetDocuments().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shell, OpeningATravelAnotherEditorHolds,
                         ::testing::Values(HeldCase{"YesOpensInViewMode", MsgResult::Yes, true},
                                           HeldCase{"NoOpensNothing", MsgResult::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A lock lasts while its travel is open in the editor that took it.
TEST_F(TwoEditors, ClosingTheTravelOrEndingTheEditorLetsTheLockGo) {
    ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    messageBoxes.answers = {MsgResult::No};
    EXPECT_EQ(other->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    EXPECT_EQ(Boxes(), QStringList{HeldQuestion()});

    // Closing lets the lock go: the other editor opens the file without a question and holds it.
    app->CloseAllDocuments();
    Settle();
    messageBoxes.asked.clear();
    ASSERT_NE(other->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_EQ(CTravelLocks::Take(FilePath("trip.trv")), nullptr);

    // And so does the end of the editor.
    other.reset();
    Settle();
    EXPECT_NE(CTravelLocks::Take(FilePath("trip.trv")), nullptr);
}

TEST_F(TwoEditors, ALockFollowsItsTravelToTheNameItIsSavedUnder) {
    CItinerixDoc* doc = app->OpenDocumentFile(FilePath("trip.trv"));
    ASSERT_NE(doc, nullptr);
    doc->SetEditMode(true);
    fileAnswers.push_back(FilePath("copy.trv"));
    app->SaveDocumentAs(*doc);
    ASSERT_EQ(doc->GetPathName(), FilePath("copy.trv").toStdString());
    EXPECT_EQ(CTravelLocks::Take(FilePath("copy.trv")), nullptr);
    EXPECT_NE(CTravelLocks::Take(FilePath("trip.trv")), nullptr);
}

TEST_F(TwoEditors, ALinkToATravelIsTheSameTravel) {
    ASSERT_TRUE(QFile::link(FilePath("trip.trv"), FilePath("link.trv")));
    EXPECT_EQ(CTravelLocks::LockFileOf(FilePath("link.trv")), CTravelLocks::LockFileOf(FilePath("trip.trv")));
    EXPECT_NE(CTravelLocks::LockFileOf(FilePath("other.trv")), CTravelLocks::LockFileOf(FilePath("trip.trv")));
    ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    messageBoxes.answers = {MsgResult::No};
    EXPECT_EQ(other->OpenDocumentFile(FilePath("link.trv")), nullptr);
    EXPECT_EQ(Boxes().size(), 1);
}

// Within one editor a travel opened again is the one already open: its window comes to
// the front and nothing is read or asked.
TEST_F(ShellTest, OpeningAnOpenTravelAgainActivatesItsWindow) {
    WriteTravel(FilePath("a.trv"), {"А"});
    WriteTravel(FilePath("b.trv"), {"Б"});
    StartEmpty();
    CItinerixDoc* a = app->OpenDocumentFile(FilePath("a.trv"));
    ASSERT_NE(a, nullptr);
    CChildFrame* aWindow = ActiveFrame();
    ASSERT_NE(app->OpenDocumentFile(FilePath("b.trv")), nullptr);
    ASSERT_NE(ActiveFrame(), aWindow);

    fileAnswers.push_back(FilePath("a.trv"));
    Main().ExecuteCommand(kCmdFileOpen);
    EXPECT_EQ(ActiveFrame(), aWindow);
    EXPECT_EQ(app->OpenDocumentFile(FilePath("./a.trv")), a);
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(app->GetDocuments().size(), 2u);
    EXPECT_TRUE(Boxes().isEmpty());
}

}  // namespace
}  // namespace shell_test
