#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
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

#include "framework/file_dialog.h"
#include "framework/menu_builder.h"
#include "framework/message_box.h"
#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
#include "res/resource_ids.h"
#include "tests/support/qt_app.h"
#include "ui/shell/child_frame.h"
#include "ui/shell/itinerix_app.h"
#include "ui/shell/main_frame.h"
#include "ui/shell/ui_prompts.h"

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

// A travel file with one sheet per name, written by the document itself.
inline void WriteTravel(const QString& path, std::initializer_list<const char*> sheetNames) {
    CItinerixDoc doc(nullptr, nullptr);
    std::int32_t id = 1;
    for (const char* name : sheetNames) {
        auto sheet = std::make_unique<CMapSheet>(&doc, 0, id++);
        sheet->m_mapName = name;
        doc.AppendSheet(std::move(sheet));
    }
    doc.SetEditMode(true);
    ASSERT_TRUE(doc.OnSaveDocument(path.toStdString()));
}

// The real prompts with the sheet, author, travel and route dialogs played from a script.
class ScriptedPrompts : public CUiPrompts {
public:
    std::vector<std::string> dialogs;
    std::deque<bool> answers;  // the next dialogs' results; OK once the script runs out
    std::function<void(CMapSheet&)> onSheet;

    bool EditSheet(CItinerixDoc&, CMapSheet& sheet) override {
        const bool ok = Answer("sheet");
        if (ok && onSheet) onSheet(sheet);
        return ok;
    }
    // An author confirmed with OK has a new age, so that the document has a change to mark.
    bool EditAuthor(CItinerixDoc&, CAuthor& author) override {
        const bool ok = Answer("author");
        if (ok) ++author.m_age;
        return ok;
    }
    bool EditTravel(CItinerixDoc&, CTravelData&) override { return Answer("travel"); }
    bool EditRoute(CItinerixDoc&, CRoute& route) override {
        const bool ok = Answer("route");
        if (ok && onRoute) onRoute(route);
        return ok;
    }
    std::function<void(CRoute&)> onRoute;

private:
    bool Answer(const char* dialog) {
        dialogs.emplace_back(dialog);
        if (answers.empty()) return true;
        const bool ok = answers.front();
        answers.pop_front();
        return ok;
    }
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
        m_oldBoxHook = SetMessageBoxHook([this](const MessageBoxRequest& request) {
            boxes.push_back(request.text);
            boxIcons.push_back(request.icon);
            if (onBox) onBox();
            if (boxAnswers.empty()) return request.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::Cancel;
            const MsgResult answer = boxAnswers.front();
            boxAnswers.pop_front();
            return answer;
        });
        m_oldFileHook = SetFileDialogHook([this](const FileDialogRequest& request) -> std::optional<FileDialogResult> {
            fileRequests.push_back(request);
            if (fileAnswers.empty()) return std::nullopt;
            const QString path = fileAnswers.front();
            fileAnswers.pop_front();
            return FileDialogResult{path, request.filterIndex};
        });
    }

    void TearDown() override {
        app.reset();
        Settle();
        SetMessageBoxHook(std::move(m_oldBoxHook));
        SetFileDialogHook(std::move(m_oldFileHook));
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

    QApplication& qtApp = EnsureApp();
    QTemporaryDir folder;
    ScriptedPrompts prompts;
    std::unique_ptr<CItinerixApp> app;
    QStringList boxes;
    std::vector<MsgIcon> boxIcons;
    std::function<void()> onBox;  // while a box shows
    std::deque<MsgResult> boxAnswers;
    std::vector<FileDialogRequest> fileRequests;
    std::deque<QString> fileAnswers;

private:
    QString m_oldCurrent;
    MessageBoxHook m_oldBoxHook;
    FileDialogHook m_oldFileHook;
};

}  // namespace shell_test
