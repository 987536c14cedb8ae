// "Экспорт листа…" and "Экспорт в HTML…" in the File menu of a document window.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProgressDialog>
#include <QTimer>

#include "shell_test_support.h"

namespace shell_test {
namespace {

// The item that follows the one titled `title` in the menu; null when there is none.
QAction* ItemAfter(QMenu* menu, const QString& title) {
    // The title must match whole, mnemonic included. A separator counts as an item too, so one
    // standing between two entries would be returned. A title found at the very end has nothing
    // after it and gives null.
    const QList<QAction*> items = menu->actions();
    const auto found = std::find_if(items.begin(), items.end(), [&](QAction* a) { return a->text() == title; });
    return found != items.end() && std::next(found) != items.end() ? *std::next(found) : nullptr;
}

TEST_F(ShellTest, TheSheetExportFollowsPrintSetupAndWritesTheFormatTheNameAsksFor) {
    WriteTravel(FilePath("trip.trv"), {"Север"});
    StartEmpty();
    ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    Settle();
    QAction* const item = ItemAfter(OpenMenu("&File"), "P&rint Setup...");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Экспорт листа…");
    EXPECT_TRUE(item->isEnabled());

    // Each command takes one answer in turn. No format is passed, so the ending of the chosen name
    // alone makes the first file an SVG and the second a PNG.
    fileAnswers = {FilePath("north.svg"), FilePath("north.png")};
    Main().ExecuteCommand(kCmdFileExportSheet);
    Main().ExecuteCommand(kCmdFileExportSheet);
    ASSERT_EQ(fileDialogs.asked.size(), 2u);
    const FileDialogRequest& asked = fileDialogs.asked.front();
    EXPECT_EQ(asked.mode, FileDialogMode::Save);
    // The name offered is the sheet's, without an ending.
    EXPECT_EQ(asked.fileName, "Север");
    QStringList patterns;
    for (const FileFilter& filter : asked.filters) patterns << filter.patterns;
    EXPECT_EQ(patterns, (QStringList{"*.png", "*.svg", "*.pdf"}));

    QFile svg(FilePath("north.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));
    const QImage png(FilePath("north.png"));
    EXPECT_EQ(png.size(), QSize(1000, 800));  // the sheet's size
    EXPECT_TRUE(Boxes().isEmpty());

    // A file that cannot be written is said.
    fileAnswers = {FilePath("absent/north.pdf")};
    // The folder "absent" was never made, so the file cannot be created; the successful exports
    // before it showed no box, hence exactly one.
    Main().ExecuteCommand(kCmdFileExportSheet);
    ASSERT_EQ(Boxes().size(), 1);
    EXPECT_TRUE(Boxes().front().startsWith("cannot write " + FilePath("absent/north.pdf"))) << Boxes().front().toStdString();
}

TEST_F(ShellTest, TheSheetExportIsDisabledWithoutASheet) {
    WriteTravel(FilePath("bare.trv"), {});
    StartEmpty();
    ASSERT_NE(app->OpenDocumentFile(FilePath("bare.trv")), nullptr);
    Settle();
    // The travel has no sheet at all, so there is nothing the command could draw.
    EXPECT_FALSE(Main().IsCommandEnabled(kCmdFileExportSheet));
}

TEST_F(ShellTest, TheHtmlExportFollowsTheSheetExportAndItsCancelLeavesNoFolder) {
    WriteTravel(FilePath("trip.trv"), {"Север", "Юг", "Запад"});
    StartEmpty();
    ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    Settle();
    QAction* const item = ItemAfter(OpenMenu("&File"), "Экспорт листа…");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Экспорт в HTML…");
    EXPECT_TRUE(item->isEnabled());

    // Cancel pressed as soon as the progress dialog takes events.
    bool cancelled = false;
    // The export command returns only when it is over, so Cancel must be pressed from a timer that
    // fires while it runs. The function queues itself again until a progress dialog is visible,
    // and stops after one cancel, which leaves the second export alone.
    const std::function<void()> pressCancel = [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* progress = qobject_cast<QProgressDialog*>(window); progress && progress->isVisible()) {
                progress->cancel();
                cancelled = true;
                return;
            }
        }
        QTimer::singleShot(0, pressCancel);
    };
    // Queued before the command starts, because no line below it runs until the export has ended.
    QTimer::singleShot(0, pressCancel);
    fileAnswers = {FilePath("journal")};
    Main().ExecuteCommand(kCmdFileExportHtml);
    EXPECT_TRUE(cancelled);
    // The whole folder is compared, hidden entries included, so neither the journal nor any
    // temporary folder beside it may remain.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"trip.trv"});
    EXPECT_TRUE(Boxes().isEmpty());

    // The same name works now only because the cancelled export left no folder behind.
    fileAnswers = {FilePath("journal")};
    Main().ExecuteCommand(kCmdFileExportHtml);
    // Three sheets are written, so the last one's file carries the number 3.
    EXPECT_TRUE(QFile::exists(FilePath("journal/sheet-3.svg")));
    EXPECT_TRUE(QFile::exists(FilePath("journal/index.html")));
    EXPECT_EQ(Boxes().size(), 1);  // the offer to open it, dismissed

    // A second export into the same, full folder is refused and said.
    fileAnswers = {FilePath("journal")};
    Main().ExecuteCommand(kCmdFileExportHtml);
    // One box is still counted from the export before; the refusal is the second.
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_TRUE(Boxes().back().endsWith("journal already exists and is not an empty folder")) << Boxes().back().toStdString();
    EXPECT_TRUE(urls.asked.empty());
}

TEST_F(ShellTest, AWrittenJournalIsOfferedToTheBrowser) {
    WriteTravel(FilePath("trip.trv"), {"Север"});
    StartEmpty();
    ASSERT_NE(app->OpenDocumentFile(FilePath("trip.trv")), nullptr);
    Settle();
    const QString offer = "Журнал записан в папку\n" + FilePath("journal") + "\n\nОткрыть его в браузере?";
    const QUrl page = QUrl::fromLocalFile(FilePath("journal/index.html"));
    // Each case gives the answer to the offer, whether the browser takes the page, the pages it is
    // asked to open and the boxes shown. In the last, the page is asked for once, refused, and a
    // second box says so.
    const struct {
        MsgResult answer;
        bool browserTakes;
        std::vector<QUrl> opened;
        QStringList boxes;
    } cases[] = {
        {MsgResult::No, true, {}, {offer}},
        {MsgResult::Yes, true, {page}, {offer}},
        {MsgResult::Yes, false, {page}, {offer, "Не удалось открыть журнал в браузере:\n" + page.toLocalFile()}},
    };
    for (const auto& c : cases) {
        // An export into a full folder is refused, so the journal of the previous case has to go.
        // In the first case there is none, and removeRecursively returns true for a missing
        // folder.
        ASSERT_TRUE(QDir(FilePath("journal")).removeRecursively());
        // The records are emptied for each case, or the boxes and pages of earlier ones would be
        // compared too.
        messageBoxes.asked.clear();
        messageBoxes.answers = {c.answer};
        urls.asked.clear();
        urls.answers = {c.browserTakes};
        fileAnswers = {FilePath("journal")};
        Main().ExecuteCommand(kCmdFileExportHtml);
        EXPECT_EQ(Boxes(), c.boxes);
        // Stops the test before front() is called on an empty list.
        ASSERT_FALSE(messageBoxes.asked.empty());
        EXPECT_EQ(messageBoxes.asked.front().buttons, MsgButtons::YesNo);
        EXPECT_EQ(urls.asked, c.opened);
    }
}

}  // namespace
}  // namespace shell_test
