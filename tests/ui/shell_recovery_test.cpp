#include <QDir>
#include <QProcess>
#include <QStandardPaths>

#include "shell_test_support.h"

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
    void KilledWithUnsavedWork() { KilledWithUnsavedWorkOn("trip.trv"); }
    void KilledWithUnsavedWorkOn(const char* name) {
        QProcess editor;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_CONFIG_HOME", FilePath("config"));  // its settings stay apart
        editor.setProcessEnvironment(environment);
        editor.setWorkingDirectory(folder.path());
        editor.start(ITX_CRASH_HELPER, {FilePath(name)});
        ASSERT_TRUE(editor.waitForFinished(30000));
        ASSERT_EQ(editor.exitCode(), 3) << editor.readAllStandardError().toStdString();
    }

    const QString question = "Восстановить несохранённые изменения «trip.trv»?";
};

TEST_F(Recovery, AKilledEditorsUnsavedWorkIsOfferedBackAndYesOpensIt) {
    KilledWithUnsavedWork();
    ASSERT_EQ(RecoveryTexts().size(), 1);

    boxAnswers = {MsgResult::Yes};
    StartEmpty();
    EXPECT_EQ(boxes, QStringList{question});
    ASSERT_EQ(app->GetDocuments().size(), 1u);
    const CItinerixDoc& restored = *app->GetDocuments().front();
    EXPECT_EQ(restored.GetAuthor().m_firstName, "Восстановленный");
    EXPECT_EQ(restored.GetTitle(), "trip.trv");
    EXPECT_EQ(QString::fromStdString(restored.GetPathName()), FilePath("trip.trv"));
    EXPECT_TRUE(restored.IsModified());
    EXPECT_EQ(RecoveryTexts().size(), 1) << "kept until the work is saved or let go";

    // A clean end lets it go: the next start asks nothing.
    app->CloseAllDocuments();
    app.reset();
    Settle();
    boxes.clear();
    StartEmpty();
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_TRUE(RecoveryTexts().isEmpty());
}

TEST_F(Recovery, RecoveredWorkTakesThePlaceOfTheStartUpTravel) {
    QFile::copy(FilePath("trip.trv"), FilePath("default.trv"));
    KilledWithUnsavedWorkOn("default.trv");
    boxAnswers = {MsgResult::Yes};
    StartEmpty();
    Settle();
    EXPECT_EQ(boxes, QStringList{"Восстановить несохранённые изменения «default.trv»?"});
    ASSERT_EQ(app->GetDocuments().size(), 1u) << "the start-up travel gives way to its recovered work";
    EXPECT_EQ(app->GetDocuments().front()->GetAuthor().m_firstName, "Восстановленный");
    EXPECT_TRUE(app->GetDocuments().front()->IsModified());
}

TEST_F(Recovery, NoDeletesTheRecoveredWork) {
    KilledWithUnsavedWork();
    boxAnswers = {MsgResult::No};
    StartEmpty();
    EXPECT_EQ(boxes, QStringList{question});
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
        author.m_age = save ? 40 : 41;
        doc->SetAuthor(author);
        app->GetRecovery().WriteModified();
        EXPECT_EQ(RecoveryTexts().size(), 1) << save;
        if (save) {
            app->SaveDocument(*doc);
        } else {
            boxAnswers = {MsgResult::No};  // the changes go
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
    author.m_age = 7;
    open->SetAuthor(author);
    app->GetRecovery().WriteModified();
    EXPECT_TRUE(CRecovery::FindLeftBehind().empty());
}

}  // namespace
}  // namespace shell_test
