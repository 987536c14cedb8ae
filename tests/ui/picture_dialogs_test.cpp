// The picture dialog and the preview and file choice it shares with the place dialog.
#include "dialog_test_support.h"

#include <QComboBox>
#include <QScreen>
#include <QTemporaryDir>

#include "model/picture.h"
#include "res/resource_ids.h"
#include "tests/support/chooser_scripts.h"
#include "ui/dialogs/pict_dlg.h"
#include "ui/dialogs/picture_preview.h"

namespace {

using namespace ui_test;

// The whole text of the message box, the same whether OK or a new choice fails to load the image.
constexpr const char* kLoadFailed = "Load image failed:\n80004005 - Error";

// An image that fits keeps its size at the frame's top-left corner. Otherwise the side that
// overshoots more, in proportion, is set to the frame's and the other follows, rounded down: 300 x
// 101 in 200 x 100 gives width 200 and height 101 * 200 / 300 = 67, while 150 x 300 fits in width
// but is too high, so it becomes 150 * 100 / 300 = 50 wide and 100 high.
TEST(PreviewTarget, FitsAtNaturalSizeElseScalesToTheFramesWidthOrHeight) {
    const QRect frame(10, 20, 200, 100);
    const struct {
        const char* name;
        QSize image;
        QRect expected;
    } cases[] = {
        {"exact fit", {200, 100}, {10, 20, 200, 100}},
        {"smaller", {50, 40}, {10, 20, 50, 40}},
        {"wider", {400, 100}, {10, 20, 200, 50}},
        {"wider, truncated", {300, 101}, {10, 20, 200, 67}},
        {"taller", {100, 200}, {10, 20, 50, 100}},
        {"equal proportions", {400, 200}, {10, 20, 200, 100}},
        {"too high only", {150, 300}, {10, 20, 50, 100}},
    };
    for (const auto& c : cases) EXPECT_EQ(PreviewTarget(frame, c.image), c.expected) << c.name;
}

// Image files in a folder of their own, and the file dialog answered by the test.
class PictureDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The answer is worked out at each request from the fields below, so a test can change
        // them between two clicks. An empty path stands for a cancelled dialog.
        files.otherwise = [this](const FileDialogRequest&) -> std::optional<FileDialogResult> {
            if (chosen.isEmpty()) return std::nullopt;
            return FileDialogResult{chosen, chosenFilter};
        };
    }
    // Writes a one-colour image and returns its path. Tests give their images different sizes, so
    // the loaded width tells which file a picture holds.
    QString Image(const QString& name, QSize size, QColor colour = Qt::red) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.filePath(name);
        image.save(path);
        return path;
    }
    // What the dialog shows at a point of its own.
    static QColor PixelAt(CDialog& dialog, QPoint point) { return dialog.grab().toImage().pixelColor(point); }
    // What the screen shows there once pending paints are done: only what was repainted.
    static QColor OnScreenAt(CDialog& dialog, QPoint point) {
        // Posted repaints must be delivered first. grabWindow then copies what is already on the
        // screen, whereas grab() in PixelAt makes the dialog paint itself anew and would hide a
        // missing repaint.
        QCoreApplication::processEvents();
        return dialog.screen()->grabWindow(dialog.winId()).toImage().pixelColor(point);
    }

    // The folder and its images are removed when the fixture is destroyed, after the test's own
    // dialogs are gone.
    QTemporaryDir folder;
    test_support::CFileDialogScript files;
    QString chosen;
    int chosenFilter = 2;
};

TEST_F(PictureDialogTest, OpensWithTheFileNameAndItsExtensionAndShowsTheImage) {
    const struct {
        std::string fileUrl;
        QString shown;
    } cases[] = {
        {Image("shown.png", {20, 10}).toStdString(), "shown.png"},
        {"C:\\trips\\old.bmp", "old.bmp"},
        {"", ""},
    };
    // The second path names a file that need not exist: opening shows the part after the last
    // separator and reports no error, and the full path stays available from the preview.
    for (const auto& c : cases) {
        CPicture picture(1);
        picture.SetName("Лавра");
        picture.SetZOrder(4);
        picture.SetFileUrl(c.fileUrl);
        CPictDlg dialog(picture, 2);
        Open(dialog);
        EXPECT_EQ(dialog.windowTitle(), QString("Dialog"));
        EXPECT_EQ(Text(dialog, kPictName), QString("Лавра"));
        EXPECT_EQ(Text(dialog, kPictZOrder), QString("4"));
        EXPECT_EQ(Text(dialog, kPreviewPath), c.shown);
        EXPECT_EQ(dialog.Preview().GetPicturePath(), c.fileUrl);
    }
    // The image at its own size in the frame's corner.
    CPicture picture(1);
    picture.SetFileUrl(cases[0].fileUrl);
    CPictDlg dialog(picture, 2);
    Open(dialog);
    const QRect frame = dialog.GetDlgItem(kPreviewFrame)->geometry();
    EXPECT_EQ(PixelAt(dialog, frame.topLeft() + QPoint(5, 5)), QColor(Qt::red));
    // The image is 20 x 10, so (5, 5) lies on it and (30, 30) beyond it; red there would mean it
    // had been stretched.
    EXPECT_NE(PixelAt(dialog, frame.topLeft() + QPoint(30, 30)), QColor(Qt::red));
}

TEST_F(PictureDialogTest, OkNeedsALoadableImageAndARefusedOneKeepsTheDialogsInput) {
    CPicture picture(1);
    picture.SetFileUrl(folder.filePath("missing.png").toStdString());
    CPictDlg dialog(picture, 2);
    Open(dialog);
    Type(dialog, kPictName, "Новое");
    Click(dialog, kIdOk);
    ASSERT_EQ(messageBoxes.asked.size(), 1u);
    EXPECT_EQ(messageBoxes.asked[0].text, QString(kLoadFailed));
    EXPECT_TRUE(dialog.isVisible());
    // The name reaches the picture even though OK was refused, so the caller's object can hold
    // part of the input while the dialog is still open.
    EXPECT_EQ(picture.GetName(), "Новое");
    EXPECT_FALSE(picture.GetImage().HasImage());

    chosen = Image("ok.png", {30, 20});
    Click(dialog, kPreviewChoose);
    EXPECT_EQ(Text(dialog, kPreviewPath), QString("ok")) << "without its extension after a choice";
    // Emptied so that the next check counts only messages from the second OK.
    messageBoxes.asked.clear();
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(picture.GetFileUrl(), chosen.toStdString());
    EXPECT_EQ(picture.GetImage().GetWidth(), 30);
}

TEST_F(PictureDialogTest, CancelAfterAChoiceLeavesThePictureAsItWas) {
    const std::string original = Image("before.png", {8, 8}).toStdString();
    CPicture picture(1);
    picture.SetFileUrl(original);
    // Loads the 8-pixel image now, so the picture has one that a cancelled choice of the 16-pixel
    // file could wrongly replace.
    picture.ReloadImage();
    CPictDlg dialog(picture, 2);
    Open(dialog);
    chosen = Image("after.png", {16, 16});
    Click(dialog, kPreviewChoose);
    Click(dialog, kIdCancel);
    EXPECT_EQ(picture.GetFileUrl(), original);
    EXPECT_EQ(picture.GetImage().GetWidth(), 8);
}

TEST_F(PictureDialogTest, AFailedChoiceIsToldAndKeepsThePathButEmptiesThePreview) {
    const QString good = Image("good.png", {20, 20});
    CPicture picture(1);
    picture.SetFileUrl(good.toStdString());
    CPictDlg dialog(picture, 2);
    Open(dialog);
    const QRect frame = dialog.GetDlgItem(kPreviewFrame)->geometry();
    // Proves that red was on the screen beforehand; without this the last check could pass with no
    // repaint at all.
    ASSERT_EQ(OnScreenAt(dialog, frame.topLeft() + QPoint(5, 5)), QColor(Qt::red));
    // The name ends in .png but the content is plain text, so the failure comes from decoding and
    // not from a missing file.
    QFile text(folder.filePath("notes.png"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not an image");
    // Closing writes the buffered bytes out before the dialog reads the file.
    text.close();
    chosen = text.fileName();
    Click(dialog, kPreviewChoose);
    ASSERT_EQ(messageBoxes.asked.size(), 1u);
    EXPECT_EQ(messageBoxes.asked[0].text, QString(kLoadFailed));
    EXPECT_EQ(Text(dialog, kPreviewPath), QString("good.png"));
    EXPECT_EQ(dialog.Preview().GetPicturePath(), good.toStdString());
    EXPECT_NE(OnScreenAt(dialog, frame.topLeft() + QPoint(5, 5)), QColor(Qt::red)) << "the size text instead";
}

TEST_F(PictureDialogTest, TheFilterIndexCarriesOverWithinOneDialogOnly) {
    CPicture picture(1);
    chosen = Image("a.png", {4, 4});
    // Differs from the 2 that a new dialog asks with, so a carried-over index can be told apart.
    chosenFilter = 5;
    {
        CPictDlg dialog(picture, 2);
        Open(dialog);
        Click(dialog, kPreviewChoose);
        Click(dialog, kPreviewChoose);
        EXPECT_EQ(dialog.Preview().GetFilterIndex(), 5);
    }
    CPictDlg fresh(picture, 2);
    Open(fresh);
    chosen.clear();  // cancelled
    Click(fresh, kPreviewChoose);
    // Two requests come from the first dialog and one from the fresh one: the first asks with 2
    // and is answered 5, the second asks with 5, and the fresh dialog starts at 2 again and keeps
    // it after the cancel.
    ASSERT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.asked[0].filterIndex, 2);
    EXPECT_EQ(files.asked[1].filterIndex, 5);
    EXPECT_EQ(files.asked[2].filterIndex, 2);
    EXPECT_EQ(fresh.Preview().GetFilterIndex(), 2);
    EXPECT_EQ(files.asked[0].mode, FileDialogMode::Open);
    EXPECT_TRUE(files.asked[0].defaultSuffix.isEmpty());
    // Stops the test before filters[1] is read from a list that is too short. Filter indexes count
    // from 1, so index 2 is filters[1], and 5 needs at least five entries.
    ASSERT_GE(files.asked[0].filters.size(), 5u);
    EXPECT_EQ(files.asked[0].filters[1].name, QString("JPEG (*.jpg;*.jpeg)")) << "entry 2 is JPEG";
}

}  // namespace
