/*
 * Runs the message box, file dialog and color dialog functions with scripts in place of real
 * windows, so no test waits for a user. A script takes the hook slot of its dialog while it lives,
 * logs each request in asked and supplies the reply. The file dialog tests also cover filter texts
 * and the current directory, which belongs to the whole process. The last test checks that scripts
 * give their slot back, which the others depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "framework/color_dialog.h"
#include "framework/file_dialog.h"
#include "framework/hook.h"
#include "framework/message_box.h"
#include "tests/support/chooser_scripts.h"
#include "tests/support/message_box_script.h"
#include "tests/support/qt_app.h"

namespace {

TEST(MessageBox, GoesThroughTheHookWithTheApplicationsCaptionAndIcons) {
    EnsureApp();
    QCoreApplication::setApplicationName("Itinerix");
    test_support::CMessageBoxScript script;
    // Replies by button set, so the four calls below get No, Ok, Ok and No.
    script.otherwise = [](const MessageBoxRequest& request) {
        return request.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    };
    EXPECT_EQ(ItxMessageBox("Удалить карту. Вы уверены?", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(ItxMessageBox("Не выбран документ. Активируйте окно."), MsgResult::Ok);
    EXPECT_EQ(ItxMessageBox("Вы в режиме просмотра. Сохранение запрещено.", MsgButtons::Ok, MsgIcon::Information),
              MsgResult::Ok);
    EXPECT_EQ(ItxMessageBox("Save?", MsgButtons::YesNoCancel), MsgResult::No);
    const std::vector<MessageBoxRequest>& seen = script.asked;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].caption, QString("Itinerix"));
    EXPECT_EQ(seen[0].text, QString("Удалить карту. Вы уверены?"));
    // Only the third call names an icon. The others get one from their buttons: Question for YesNo
    // and YesNoCancel, Warning for a lone Ok.
    EXPECT_EQ(seen[0].icon, MsgIcon::Question);
    EXPECT_EQ(seen[1].icon, MsgIcon::Warning);
    EXPECT_EQ(seen[2].icon, MsgIcon::Information);
    EXPECT_EQ(seen[3].icon, MsgIcon::Question);
    EXPECT_EQ(seen[3].buttons, MsgButtons::YesNoCancel);
}

TEST(FileDialog, FilterTextsAndQtNames) {
    const std::vector<FileFilter> travel = ParseFilterText("Travel file(*.trv)|*.trv|All Files (*.*)|*.*||");
    ASSERT_EQ(travel.size(), 2u);
    EXPECT_EQ(travel[0].name, QString("Travel file(*.trv)"));
    EXPECT_EQ(travel[0].patterns, QString("*.trv"));
    EXPECT_EQ(QtNameFilter(travel[0]), QString("Travel file(*.trv)"));
    // The pattern *.* turns into *, since as a plain wildcard *.* would miss names without a dot.
    EXPECT_EQ(QtNameFilter(travel[1]), QString("All Files (*)"));

    // Semicolons become the spaces Qt expects between patterns, a name without parentheses gets
    // its pattern appended, and the surplus bar at the end adds no filter.
    const std::vector<FileFilter> images = ParseFilterText("JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|PNG|*.png|||");
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(QtNameFilter(images[0]), QString("JPEG (*.jpg *.jpeg)"));
    EXPECT_EQ(QtNameFilter(images[1]), QString("PNG (*.png)"));
    EXPECT_TRUE(ParseFilterText("||").empty());
}

TEST(FileDialog, OpeningMovesTheCurrentDirectoryToTheChosenFile) {
    EnsureApp();
    const QString start = QDir::currentPath();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString chosen = folder.filePath("trip.trv");

    test_support::CFileDialogScript files;
    // Used up one per ChooseFile call: the save takes the first, the open the second, and the
    // third call finds none left.
    files.answers = {FileDialogResult{chosen, 2}, FileDialogResult{chosen, 2}};
    FileDialogRequest save;
    save.mode = FileDialogMode::Save;
    save.filters = {{"Travel file(*.trv)", "*.trv"}};
    save.defaultSuffix = "trv";
    ASSERT_TRUE(ChooseFile(save));
    // Saving leaves the current directory alone although the chosen file lies elsewhere; only
    // opening moves it.
    EXPECT_EQ(QDir::currentPath(), start);
    ASSERT_EQ(files.asked.size(), 1u);
    EXPECT_EQ(files.asked[0].defaultSuffix, QString("trv"));

    FileDialogRequest open;
    open.filterIndex = 2;
    const auto result = ChooseFile(open);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, chosen);
    EXPECT_EQ(result->filterIndex, 2);
    // Both sides are made canonical because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(folder.path()).canonicalPath());

    // Leaves the folder before QTemporaryDir deletes it, and gives the cancelled call below a
    // known directory that it must not change.
    QDir::setCurrent(start);
    EXPECT_FALSE(ChooseFile(open)) << "cancelled once the answers have run out";
    EXPECT_EQ(QDir::currentPath(), start);
}

TEST(ColorDialog, GoesThroughTheHook) {
    test_support::CColorDialogScript colors;
    // One answer for two calls: the second comes back empty, yet both requests are logged.
    colors.answers.push_back(16711680u);
    EXPECT_EQ(ChooseColorRef(255), 16711680u);
    EXPECT_FALSE(ChooseColorRef(65280));
    EXPECT_EQ(colors.asked, (std::vector<std::uint32_t>{255u, 65280u}));
}

// A script answers while it lives and then gives back the hook it replaced, also when
// scripts nest.
template <class Script, class Hook>
void CheckScriptRestores(const std::function<void()>& ask) {
    // A hook left over from an earlier test would be taken for the one to restore, so the check
    // stops here.
    ASSERT_FALSE(HookSlot<Hook>()) << "no hook before";
    {
        Script outer;
        ask();
        {
            Script inner;
            ask();
            ask();
            EXPECT_EQ(inner.asked.size(), 2u);
        }
        // Asking with no hook would show the real window and wait for a user.
        ASSERT_TRUE(HookSlot<Hook>()) << "the outer script's hook is back";
        ask();
        // One request before the inner script and one after it; the two in between went to the
        // inner one alone.
        EXPECT_EQ(outer.asked.size(), 2u) << "the outer script answers again once the inner one is gone";
    }
    EXPECT_FALSE(HookSlot<Hook>()) << "the real window is back";
}

TEST(HookScripts, EachScriptRestoresTheHookItReplaced) {
    EnsureApp();
    CheckScriptRestores<test_support::CMessageBoxScript, MessageBoxHook>([] { ItxMessageBox("?"); });
    CheckScriptRestores<test_support::CFileDialogScript, FileDialogHook>([] { ChooseFile({}); });
    CheckScriptRestores<test_support::CColorDialogScript, ColorDialogHook>([] { ChooseColorRef(0); });
}

}  // namespace
