#include <algorithm>
#include <cerrno>
#include <cstring>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

#include "shell_test_support.h"
#include "ui/map/itinerix_view.h"

namespace shell_test {
namespace {

struct StartupCase {
    const char* name;
    bool defaultPresent;
    QStringList arguments;  // relative to the start-up folder
    bool started;
    std::vector<std::string> documents;
    const char* sheetShown;  // of the active window, or null
    const char* unopened = nullptr;  // the named file reported as not opened, or null
};
void PrintTo(const StartupCase& c, std::ostream* os) { *os << c.name; }

class Startup : public ShellTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(Startup, OpensWhatTheCommandLineAndTheCurrentFolderHold) {
    const StartupCase& c = GetParam();
    if (c.defaultPresent) WriteTravel(FilePath("default.trv"), {"Старт"});
    QDir(folder.path()).mkdir("trips");
    WriteTravel(FilePath("trips/other.trv"), {"Другой"});
    WriteTravel(FilePath("third.trv"), {"Третий"});

    EXPECT_EQ(Start(c.arguments), c.started);
    EXPECT_EQ(DocumentTitles(), c.documents);
    const QStringList reported =
        c.unopened ? QStringList{"Cannot open the document \"" + FilePath(c.unopened) + "\".\n" + std::strerror(ENOENT)}
                   : QStringList{};
    EXPECT_EQ(Boxes(), reported);
    if (!c.started) return;

    EXPECT_TRUE(Main().isMaximized());
    CChildFrame* active = ActiveFrame();
    ASSERT_EQ(active != nullptr, c.sheetShown != nullptr);
    // The untitled document of the command line is gone with its window; every named file
    // that opened has one.
    const qsizetype windows = c.sheetShown ? static_cast<qsizetype>(std::max<std::size_t>(1, c.documents.size())) : 0;
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), windows);
    if (!active) {
        EXPECT_EQ(MenuTitles().size(), 3);
        return;
    }
    EXPECT_TRUE(active->isMaximized());
    ASSERT_NE(active->GetMapView(), nullptr);
    EXPECT_EQ(active->GetMapView()->GetSheet()->GetMapName(), c.sheetShown);
    EXPECT_EQ(app->GetRecentFiles().Paths().size(), windows);
    // The file's folder is the current one, where its pictures are looked up.
    EXPECT_EQ(QDir::currentPath(), QFileInfo(app->GetRecentFiles().Paths().front()).absolutePath());
}

INSTANTIATE_TEST_SUITE_P(
    Shell, Startup,
    ::testing::Values(
        StartupCase{"NoArgumentsWithDefault", true, {}, true, {"default.trv"}, "Старт"},
        StartupCase{"NoArgumentsWithoutDefault", false, {}, true, {}, nullptr},
        // The named file stays open; default.trv is not opened in its place.
        StartupCase{"NamedFileOpens", true, {"trips/other.trv"}, true, {"other.trv"}, "Другой"},
        StartupCase{"NamedFileWithoutDefault", false, {"trips/other.trv"}, true, {"other.trv"}, "Другой"},
        // A named file that cannot be opened is reported; start-up goes on without it.
        StartupCase{"NamedFileMissing", true, {"missing.trv"}, true, {"default.trv"}, "Старт", "missing.trv"},
        // The named file's folder is not where the start-up travel is looked for.
        StartupCase{"NamedFileMissingInAnotherFolder", true, {"trips/missing.trv"}, true, {"default.trv"}, "Старт",
                    "trips/missing.trv"},
        StartupCase{"NamedFileMissingWithoutDefault", false, {"missing.trv"}, true, {}, nullptr, "missing.trv"},
        // Each named file in its own window, the last one active; a relative name is taken
        // from where the program started, not from the folder of the file opened before it.
        StartupCase{"SeveralNamedFiles", true, {"trips/other.trv", "third.trv"}, true, {"other.trv", "third.trv"},
                    "Третий"},
        StartupCase{"SeveralNamedFilesOneMissing", true, {"trips/other.trv", "missing.trv", "third.trv"}, true,
                    {"other.trv", "third.trv"}, "Третий", "missing.trv"}),
    [](const ::testing::TestParamInfo<StartupCase>& info) { return std::string(info.param.name); });

TEST_F(ShellTest, TheMainWindowOpensWhereTheLastRunLeftIt) {
    StartEmpty();
    EXPECT_TRUE(Main().isMaximized()) << "the first run";
    Main().showNormal();
    Main().setGeometry(120, 80, 700, 500);
    Main().GetToolBar()->hide();
    Settle();
    const QRect left = Main().geometry();
    Main().close();
    app.reset();
    Settle();

    StartEmpty();
    EXPECT_FALSE(Main().isMaximized());
    EXPECT_EQ(Main().geometry(), left);
    EXPECT_TRUE(Main().GetToolBar()->isHidden());
}

TEST_F(ShellTest, TheUntitledDocumentsAfterStartUpCountOnFromTheOneClosedAgain) {
    StartEmpty();
    ASSERT_NE(app->OnFileNew(), nullptr);
    ASSERT_NE(app->OnFileNew(), nullptr);
    EXPECT_EQ(DocumentTitles(), (std::vector<std::string>{"Travel2", "Travel3"}));
    EXPECT_EQ(ActiveFrame()->windowTitle(), "Travel3[*] - Default Name");
    EXPECT_FALSE(ActiveFrame()->isWindowModified());
}

TEST_F(ShellTest, OpeningAFileThatIsOpenActivatesItsWindow) {
    WriteTravel(FilePath("a.trv"), {"A"});
    WriteTravel(FilePath("b.trv"), {"B"});
    StartEmpty();
    CItinerixDoc* a = app->OpenDocumentFile(FilePath("a.trv"));
    ASSERT_NE(app->OpenDocumentFile(FilePath("b.trv")), nullptr);
    EXPECT_EQ(app->OpenDocumentFile(FilePath("./a.trv")), a);
    EXPECT_EQ(DocumentTitles(), (std::vector<std::string>{"a.trv", "b.trv"}));
    EXPECT_EQ(Main().GetActiveTravel(), a);
}

TEST_F(ShellTest, TheOpenCommandOffersTravelFilesAndOpensTheChosenOne) {
    WriteTravel(FilePath("chosen.trv"), {"Выбранный"});
    StartEmpty();
    fileAnswers.push_back(FilePath("chosen.trv"));
    Main().ExecuteCommand(kCmdFileOpen);
    ASSERT_EQ(fileDialogs.asked.size(), 1u);
    EXPECT_EQ(fileDialogs.asked[0].mode, FileDialogMode::Open);
    ASSERT_FALSE(fileDialogs.asked[0].filters.empty());
    EXPECT_EQ(fileDialogs.asked[0].filters[0].name, "Travel file(*.trv)");
    EXPECT_EQ(fileDialogs.asked[0].filters[0].patterns, "*.trv");
    EXPECT_EQ(DocumentTitles(), std::vector<std::string>{"chosen.trv"});

    // A file that cannot be read opens nothing and says why.
    QFile empty(FilePath("empty.trv"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    fileAnswers.push_back(FilePath("empty.trv"));
    Main().ExecuteCommand(kCmdFileOpen);
    EXPECT_EQ(DocumentTitles(), std::vector<std::string>{"chosen.trv"});
    EXPECT_EQ(Boxes(), QStringList{"Cannot open the document \"" + FilePath("empty.trv") + "\".\nThe file is empty."});
}

TEST_F(ShellTest, TheAboutBoxShowsOurTextsAndIcon) {
    StartEmpty();
    QString caption;
    QStringList texts;
    bool iconShown = false;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (!label->text().isEmpty()) texts << label->text();
            if (!label->pixmap().isNull()) iconShown = true;
        }
        box->close();
    });
    Main().ExecuteCommand(kCmdAppAbout);
    EXPECT_EQ(caption, "О программе Itinerix");
    EXPECT_TRUE(texts.contains("Itinerix Version 2.0"));
    EXPECT_EQ(texts.size(), 3);
    EXPECT_TRUE(iconShown);
}

}  // namespace
}  // namespace shell_test
