#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include "framework/color_dialog.h"
#include "framework/file_dialog.h"
#include "framework/message_box.h"
#include "tests/support/message_box_script.h"
#include "tests/support/qt_app.h"

namespace {

TEST(MessageBox, GoesThroughTheHookWithTheApplicationsCaptionAndIcons) {
    EnsureApp();
    QCoreApplication::setApplicationName("Itinerix");
    test_support::CMessageBoxScript script;
    script.otherwise = [](const MessageBoxRequest& request) {
        return request.buttons == MsgButtons::Ok ? MsgResult::Ok : MsgResult::No;
    };
    EXPECT_EQ(ItxMessageBox("Удалить карту. Вы уверены?", MsgButtons::YesNo), MsgResult::No);
    EXPECT_EQ(ItxMessageBox("Не выбран документ. Активируйте окно."), MsgResult::Ok);
    EXPECT_EQ(ItxMessageBox("Вы в режиме просмотра. Сохранение запрещено.", MsgButtons::Ok, MsgIcon::Information),
              MsgResult::Ok);
    EXPECT_EQ(ItxMessageBox("Save?", MsgButtons::YesNoCancel), MsgResult::No);
    const std::vector<MessageBoxRequest>& seen = script.boxes;
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].caption, QString("Itinerix"));
    EXPECT_EQ(seen[0].text, QString("Удалить карту. Вы уверены?"));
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
    EXPECT_EQ(QtNameFilter(travel[1]), QString("All Files (*)"));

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

    FileDialogRequest seen;
    const FileDialogHook previous = SetFileDialogHook([&](const FileDialogRequest& request) {
        seen = request;
        return std::optional<FileDialogResult>(FileDialogResult{chosen, 2});
    });
    FileDialogRequest save;
    save.mode = FileDialogMode::Save;
    save.filters = {{"Travel file(*.trv)", "*.trv"}};
    save.defaultSuffix = "trv";
    ASSERT_TRUE(ChooseFile(save));
    EXPECT_EQ(QDir::currentPath(), start);
    EXPECT_EQ(seen.defaultSuffix, QString("trv"));

    FileDialogRequest open;
    open.filterIndex = 2;
    const auto result = ChooseFile(open);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->path, chosen);
    EXPECT_EQ(result->filterIndex, 2);
    EXPECT_EQ(QDir(QDir::currentPath()).canonicalPath(), QDir(folder.path()).canonicalPath());

    SetFileDialogHook([](const FileDialogRequest&) { return std::optional<FileDialogResult>(); });
    QDir::setCurrent(start);
    EXPECT_FALSE(ChooseFile(open));
    EXPECT_EQ(QDir::currentPath(), start);
    SetFileDialogHook(previous);
}

TEST(ColorDialog, GoesThroughTheHook) {
    std::uint32_t offered = 0;
    const ColorDialogHook previous = SetColorDialogHook([&offered](std::uint32_t initial) {
        offered = initial;
        return std::optional<std::uint32_t>(16711680u);
    });
    EXPECT_EQ(ChooseColorRef(255), 16711680u);
    EXPECT_EQ(offered, 255u);
    SetColorDialogHook([](std::uint32_t) { return std::optional<std::uint32_t>(); });
    EXPECT_FALSE(ChooseColorRef(255));
    SetColorDialogHook(previous);
}

}  // namespace
