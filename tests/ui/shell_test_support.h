#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "framework/menu_builder.h"
#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
#include "res/resource_ids.h"
#include "tests/support/chooser_scripts.h"
#include "tests/support/dialog_script.h"
#include "tests/support/message_box_script.h"
#include "tests/support/qt_app.h"
#include "tests/support/travel_text.h"
#include "ui/shell/child_frame.h"
#include "ui/shell/itinerix_app.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ui_prompts.h"

// Failures print texts as text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace shell_test {

// The settings and the data (recovery files) of every test live in folders of their own,
// never in the home folder.
inline void UseTemporaryUserFolders() {
    static QTemporaryDir folder;
    static const bool set = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
        qputenv("XDG_DATA_HOME", QDir(folder.path()).filePath(QStringLiteral("data")).toLocal8Bit());
        return true;
    }();
    (void)set;
}

// Lets queued closes, deferred deletions and zero timers run, as the event loop would.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// What a title bar shows: the modified mark in place of "[*]".
inline QString ShownTitle(const QWidget& window) {
    QString title = window.windowTitle();
    return title.replace(QStringLiteral("[*]"), window.isWindowModified() ? QStringLiteral("*") : QString());
}

// A travel file holding what the TRAVEL element's text holds, written by the document
// itself once it has read that text.
inline void WriteTravelText(const QString& path, const std::string& travel) {
    travel_text::Loaded written(travel);
    written.doc.SetEditMode(true);
    ASSERT_TRUE(written.doc.OnSaveDocument(path.toStdString()));
}

// A travel file with one sheet per name, nothing on them.
inline void WriteTravel(const QString& path, std::initializer_list<const char*> sheetNames) {
    std::string sheets;
    std::int64_t id = 1;
    for (const char* name : sheetNames) sheets += travel_text::Map({.id = id++, .name = name}, {});
    WriteTravelText(path, sheets);
}

// The real prompts with the sheet, author, travel and route dialogs played from the script
// (the others are the real dialogs). An author confirmed with OK has a new age unless the
// test edits it otherwise, so that the document has a change to mark.
class ScriptedPrompts : public CUiPrompts, public test_support::CDialogScript {
public:
    ScriptedPrompts() {
        onAuthor = [](CAuthor& author) { author.SetAge(author.GetAge() + 1); };
    }

    bool EditSheet(CItinerixDoc&, CMapSheet& sheet) override { return Play(Dialog::Sheet, onSheet, sheet); }
    bool EditAuthor(CItinerixDoc&, CAuthor& author) override { return Play(Dialog::Author, onAuthor, author); }
    bool EditTravel(CItinerixDoc&, CTravelData& travel) override { return Play(Dialog::Travel, onTravel, travel); }
    bool EditRoute(CItinerixDoc&, CRoute& route) override { return Play(Dialog::Route, onRoute, route); }
};

// An application in a temporary current directory, with every message box and file
// dialog answered from a script and recorded.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTemporaryUserFolders();
        QSettings(QStringLiteral("Itinerix"), QStringLiteral("Itinerix")).clear();
        m_oldCurrent = QDir::currentPath();
        QDir::setCurrent(folder.path());
        fileDialogs.otherwise = [this](const FileDialogRequest& request) -> std::optional<FileDialogResult> {
            if (fileAnswers.empty()) return std::nullopt;
            const QString path = fileAnswers.front();
            fileAnswers.pop_front();
            return FileDialogResult{path, request.filterIndex};
        };
    }

    void TearDown() override {
        app.reset();
        Settle();
        QDir::setCurrent(m_oldCurrent);
    }

    // Starts the application as the program does, with these command-line arguments.
    bool Start(const QStringList& arguments = {}) {
        app = std::make_unique<CItinerixApp>(&prompts);
        const bool started = app->InitInstance(QStringList{QStringLiteral("itinerix")} + arguments);
        Settle();
        return started;
    }
    // Started in an empty folder: no document open.
    void StartEmpty() { ASSERT_TRUE(Start()); }

    CMainFrame& Main() { return *app->GetMainFrame(); }
    CChildFrame* ActiveFrame() { return dynamic_cast<CChildFrame*>(Main().MDIGetActive()); }
    std::vector<std::string> DocumentTitles() const {
        std::vector<std::string> titles;
        for (const CItinerixDoc* doc : app->GetDocuments()) titles.push_back(doc->GetTitle());
        return titles;
    }
    QStringList MenuTitles() {
        QStringList titles;
        for (const QAction* action : Main().menuBar()->actions()) titles << action->text();
        return titles;
    }
    // The popup of the menu bar with this title, updated as when it opens.
    QMenu* OpenMenu(const QString& title) {
        for (QAction* action : Main().menuBar()->actions()) {
            if (action->text() == title && action->menu()) {
                UpdateMenu(*action->menu());
                return action->menu();
            }
        }
        ADD_FAILURE() << "no menu " << title.toStdString();
        return nullptr;
    }
    QString FilePath(const QString& name) const { return folder.filePath(name); }
    // The travel's text written to "trip.trv" and opened as the user opens a file; null
    // when it did not open.
    CItinerixDoc* OpenTravel(const std::string& travel) {
        WriteTravelText(FilePath(QStringLiteral("trip.trv")), travel);
        CItinerixDoc* doc = app->OpenDocumentFile(FilePath(QStringLiteral("trip.trv")));
        Settle();
        return doc;
    }
    // The texts of the message boxes shown so far.
    QStringList Boxes() const {
        QStringList texts;
        for (const QString& text : messageBoxes.Texts()) texts << text;
        return texts;
    }

    QApplication& qtApp = EnsureApp();
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    std::unique_ptr<CItinerixApp> app;
    test_support::CMessageBoxScript messageBoxes;
    test_support::CFileDialogScript fileDialogs;
    std::deque<QString> fileAnswers;  // the paths the next file dialogs choose, each with the filter offered
    // No test starts a browser: every hand-over to the desktop is recorded and answered here.
    test_support::CUrlOpenScript urls;

private:
    QString m_oldCurrent;
};

}  // namespace shell_test
