#include <algorithm>
#include <climits>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "shell_test_support.h"
#include "tests/support/qt_warnings.h"
#include "ui/shell/app_settings.h"
#include "ui/shell/travel_locks.h"

namespace shell_test {
namespace {

// The recovery files an editor has left, by their texts.
QStringList RecoveryTexts() {
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery");
    return folder.entryList({"*.trv"}, QDir::Files);
}

class Recovery : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        CItinerixApp::SetApplicationNames();  // where the recovery folder is
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
        WriteTravel(FilePath("trip.trv"), {"Лист"});
    }

    // Another editor opens the trip, changes its author, writes its recovery files and is
    // killed: nothing is closed and no destructor runs.
    void KilledWithUnsavedWork(const char* mode = "view") { KilledWithUnsavedWorkOn("trip.trv", mode); }
    void KilledWithUnsavedWorkOn(const char* name, const char* mode = "view") {
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", FilePath("config"));  // its settings stay apart
        editor.setProcessEnvironment(environment);
        editor.setWorkingDirectory(folder.path());
        editor.start(ITX_CRASH_HELPER, {FilePath(name), mode});
        ASSERT_TRUE(editor.waitForFinished(30000));
        ASSERT_EQ(editor.exitCode(), 3) << editor.readAllStandardError().toStdString();
    }

    const QString question = "Восстановить несохранённые изменения «trip.trv»?";
};

TEST_F(Recovery, AKilledEditorsUnsavedWorkIsOfferedBackAndYesOpensIt) {
    KilledWithUnsavedWork();
    ASSERT_EQ(RecoveryTexts().size(), 1);

    messageBoxes.answers = {MsgResult::Yes};
    StartEmpty();
    EXPECT_EQ(Boxes(), QStringList{question});
    ASSERT_EQ(app->GetDocuments().size(), 1u);
    const CItinerixDoc& restored = *app->GetDocuments().front();
    EXPECT_EQ(restored.GetAuthor().GetFirstName(), "Восстановленный");
    EXPECT_EQ(restored.GetTitle(), "trip.trv");
    EXPECT_EQ(QString::fromStdString(restored.GetPathName()), FilePath("trip.trv"));
    EXPECT_TRUE(restored.IsModified());
    ASSERT_NE(ActiveFrame(), nullptr);
    EXPECT_TRUE(ActiveFrame()->isWindowModified()) << "the title shows the mark";
    EXPECT_EQ(RecoveryTexts().size(), 1) << "kept until the work is saved or let go";

    // A clean end lets it go: the next start asks nothing.
    app->CloseAllDocuments();
    app.reset();
    Settle();
    messageBoxes.asked.clear();
    StartEmpty();
    EXPECT_TRUE(Boxes().isEmpty());
    EXPECT_TRUE(RecoveryTexts().isEmpty());
}

// Restored work is unsaved work: every title says so, whether its window is maximised
// (as start-up leaves it) or not, and Qt has nothing to complain of.
TEST_F(Recovery, TheMainTitleMarksRestoredWork) {
    KilledWithUnsavedWork();
    messageBoxes.answers = {MsgResult::Yes};
    const test_support::CQtWarnings warnings;
    StartEmpty();
    Main().show();
    Settle();
    ASSERT_NE(ActiveFrame(), nullptr);
    EXPECT_TRUE(ActiveFrame()->isMaximized());
    EXPECT_EQ(ShownTitle(Main()), "Itinerix - [trip.trv* - Лист]");
    ActiveFrame()->showNormal();
    Settle();
    EXPECT_EQ(ShownTitle(Main()), "Itinerix - trip.trv*");
    for (const QString& text : warnings.Texts()) EXPECT_FALSE(text.contains("setWindowModified")) << text.toStdString();
}

TEST_F(Recovery, RecoveredWorkTakesThePlaceOfTheStartUpTravel) {
    QFile::copy(FilePath("trip.trv"), FilePath("default.trv"));
    KilledWithUnsavedWorkOn("default.trv");
    messageBoxes.answers = {MsgResult::Yes};
    StartEmpty();
    Settle();
    EXPECT_EQ(Boxes(), QStringList{"Восстановить несохранённые изменения «default.trv»?"});
    ASSERT_EQ(app->GetDocuments().size(), 1u) << "the start-up travel gives way to its recovered work";
    EXPECT_EQ(app->GetDocuments().front()->GetAuthor().GetFirstName(), "Восстановленный");
    EXPECT_TRUE(app->GetDocuments().front()->IsModified());
    EXPECT_EQ(CTravelLocks::Take(FilePath("default.trv")), nullptr) << "the recovered work holds the travel";
}

// The killed editor's hold on the travel went with it: the travel opens without a
// question and is held again, by this editor, restored or not.
TEST_F(Recovery, AKilledEditorsLockOnTheTravelIsTakenOver) {
    for (const MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
        KilledWithUnsavedWork();
        ASSERT_TRUE(QFile::exists(CTravelLocks::LockFileOf(FilePath("trip.trv")))) << "left behind";
        messageBoxes.answers = {answer};
        StartEmpty();
        if (answer == MsgResult::No) {
            ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
        }
        EXPECT_EQ(Boxes(), QStringList{question});
        ASSERT_EQ(app->GetDocuments().size(), 1u);
        EXPECT_EQ(CTravelLocks::Take(FilePath("trip.trv")), nullptr);
        app->CloseAllDocuments();
        app.reset();
        Settle();
        messageBoxes.asked.clear();
    }
}

TEST_F(Recovery, NoDeletesTheRecoveredWork) {
    KilledWithUnsavedWork();
    messageBoxes.answers = {MsgResult::No};
    StartEmpty();
    EXPECT_EQ(Boxes(), QStringList{question});
    EXPECT_TRUE(app->GetDocuments().empty());
    EXPECT_TRUE(RecoveryTexts().isEmpty());
}

TEST_F(Recovery, SavingOrClosingTakesTheWorkOutOfRecovery) {
    StartEmpty();
    for (const bool save : {true, false}) {
        CItinerixDoc* doc = app->OpenDocumentFile(FilePath("trip.trv"));
        ASSERT_NE(doc, nullptr);
        doc->SetEditMode(true);
        CAuthor author;
        author.SetAge(save ? 40 : 41);
        doc->SetAuthor(author);
        app->GetRecovery().WriteModified();
        app->GetRecovery().WaitForWrites();
        EXPECT_EQ(RecoveryTexts().size(), 1) << save;
        if (save) {
            app->SaveDocument(*doc);
        } else {
            messageBoxes.answers = {MsgResult::No};  // the changes go
            app->CloseDocument(*doc);
            Settle();
        }
        EXPECT_TRUE(RecoveryTexts().isEmpty()) << save;
        app->CloseAllDocuments();
        Settle();
    }
    // A running editor's files are not offered to another one.
    CItinerixDoc* open = app->OpenDocumentFile(FilePath("trip.trv"));
    CAuthor author;
    author.SetAge(7);
    open->SetAuthor(author);
    app->GetRecovery().WriteModified();
    app->GetRecovery().WaitForWrites();
    EXPECT_TRUE(CRecovery::FindLeftBehind().empty());
}

TEST_F(Recovery, RestoringOpensInTheModeTheWorkWasWrittenInAndYesSavesIt) {
    for (const bool edit : {false, true}) {
        SCOPED_TRACE(edit);
        KilledWithUnsavedWork(edit ? "edit" : "view");
        messageBoxes.answers = {MsgResult::Yes};
        StartEmpty();
        ASSERT_EQ(app->GetDocuments().size(), 1u);
        CItinerixDoc& restored = *app->GetDocuments().front();
        EXPECT_EQ(restored.IsEditMode(), edit);
        if (edit) {
            // "Save changes?" Yes: the travel takes the work, the recovery files go.
            messageBoxes.asked.clear();
            messageBoxes.answers = {MsgResult::Yes};
            EXPECT_TRUE(app->SaveAllModified());
            EXPECT_EQ(Boxes(), QStringList{"Save changes to trip.trv?"});
            CItinerixDoc reread(nullptr, nullptr);
            ASSERT_TRUE(reread.OnOpenDocument(FilePath("trip.trv").toStdString()));
            EXPECT_EQ(reread.GetAuthor().GetFirstName(), "Восстановленный");
            EXPECT_TRUE(RecoveryTexts().isEmpty());
        }
        app->CloseAllDocuments();
        app.reset();
        Settle();
        messageBoxes.asked.clear();
    }
}

// The kill trial: the recovery file of a killed editor is cut short; restoring it warns and
// the save over the travel keeps the old travel as its backup.
TEST_F(Recovery, ADamagedRecoveryFileWarnsAndTheSaveKeepsTheOldTravel) {
    QFile travel(FilePath("trip.trv"));
    ASSERT_TRUE(travel.open(QIODevice::ReadOnly));
    const QByteArray oldTravel = travel.readAll();
    travel.close();
    // Cut inside the header, or inside the travel: either way the travel is not all there.
    for (const bool inHeader : {true, false}) {
        SCOPED_TRACE(inHeader);
        KilledWithUnsavedWork("edit");
        ASSERT_EQ(RecoveryTexts().size(), 1);
        const QString text = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery/" +
                             RecoveryTexts().front();
        // Inside the travel: its closing tags are lost.
        ASSERT_TRUE(QFile::resize(text, inHeader ? 200 : QFileInfo(text).size() - 30));
        messageBoxes.answers = {MsgResult::Yes};
        StartEmpty();
        ASSERT_EQ(Boxes().size(), 2);
        EXPECT_EQ(Boxes()[0], question);
        if (inHeader) {
            // Cut before the travel begins, it is no travel: told, kept, and nothing opens.
            EXPECT_TRUE(Boxes()[1].startsWith("Не удалось восстановить «trip.trv»")) << Boxes()[1].toStdString();
            EXPECT_TRUE(app->GetDocuments().empty());
            EXPECT_EQ(RecoveryTexts().size(), 1);
            app.reset();
            Settle();
            messageBoxes.asked.clear();
            QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).removeRecursively();
            continue;
        }
        EXPECT_TRUE(Boxes()[1].contains("\"trip.trv.bak\"")) << Boxes()[1].toStdString();
        ASSERT_EQ(app->GetDocuments().size(), 1u);
        CItinerixDoc& restored = *app->GetDocuments().front();
        EXPECT_TRUE(restored.IsModified());
        app->SaveDocument(restored);
        EXPECT_EQ(Boxes().size(), 2) << "saved without a word";
        QFile backup(FilePath("trip.trv.bak"));
        ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
        EXPECT_EQ(backup.readAll(), oldTravel);
        backup.close();
        app->CloseAllDocuments();
        app.reset();
        Settle();
        // The next trial starts from the old travel.
        QFile::remove(FilePath("trip.trv"));
        QFile::rename(FilePath("trip.trv.bak"), FilePath("trip.trv"));
        messageBoxes.asked.clear();
    }
}

TEST_F(Recovery, TheIntervalIsTheNumberOfMinutesAsWritten) {
    const struct {
        const char* setting;
        int ms;
    } cases[] = {
        {"2", 120000},  {"0.5", 30000}, {"0", 0},          {"-1", 0},
        {"1e9", INT_MAX}, {"many", 120000}, {"0.0001", 6},
    };
    for (const auto& c : cases) {
        AppSettings().setValue("Recovery/interval minutes", c.setting);
        EXPECT_EQ(CRecovery::IntervalMs(), c.ms) << c.setting;
    }
    AppSettings().remove("Recovery/interval minutes");
    EXPECT_EQ(CRecovery::IntervalMs(), 120000) << "unset";
}

TEST_F(Recovery, AWriteHappensOnlyWhenTheDocumentChangedSinceTheLastOne) {
    StartEmpty();
    CItinerixDoc* doc = app->OpenDocumentFile(FilePath("trip.trv"));
    ASSERT_NE(doc, nullptr);
    CRecovery& recovery = app->GetRecovery();
    const auto writtenAnew = [&] {
        // A file taken away comes back only with a write.
        for (const QString& name : RecoveryTexts()) {
            QFile::remove(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery/" + name);
        }
        recovery.WriteModified();
        recovery.WaitForWrites();
        return RecoveryTexts().size() == 1;
    };
    EXPECT_FALSE(writtenAnew()) << "unmodified";
    CAuthor author;
    author.SetAge(30);
    doc->SetAuthor(author);
    EXPECT_TRUE(writtenAnew());
    EXPECT_FALSE(writtenAnew()) << "no change since";
    doc->SetEditMode(true);
    EXPECT_TRUE(writtenAnew()) << "the mode is written too";
    doc->Undo();
    EXPECT_FALSE(writtenAnew()) << "back to the saved travel: nothing to recover";
}

}  // namespace
}  // namespace shell_test
