#include <QMdiArea>

#include "shell_test_support.h"
#include "tests/support/qt_warnings.h"
#include "tests/support/saved_point.h"

namespace shell_test {
namespace {

// The Window menu's list of open windows, as it shows when opened.
QStringList WindowList(CMainFrame& main) {
    QStringList listed;
    for (QAction* action : main.menuBar()->actions()) {
        if (action->text() != "&Window") continue;
        QMetaObject::invokeMethod(action->menu(), "aboutToShow");
        for (const QAction* item : action->menu()->actions()) {
            if (item->isCheckable()) listed << item->text();
        }
    }
    return listed;
}

QStringList TitlesOf(const std::vector<CChildFrame*>& frames) {
    QStringList titles;
    for (const CChildFrame* frame : frames) titles << ShownTitle(*frame);
    return titles;
}

// Windows on one travel are told apart by their numbers, in the title bars and in the
// Window list, and numbered again as they close; another travel's only window has none.
TEST_F(ShellTest, WindowsOnOneTravelAreNumbered) {
    const test_support::CQtWarnings warnings;
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    Main().ExecuteCommand(kCmdWindowNew);
    Main().ExecuteCommand(kCmdWindowNew);
    test_support::Touch(doc);
    doc.UpdateAllViews(nullptr);
    EXPECT_EQ(TitlesOf(app->FramesOf(doc)),
              (QStringList{"Travel2:1* - Default Name", "Travel2:2* - Default Name", "Travel2:3* - Default Name"}));

    CItinerixDoc& other = *app->OnFileNew();
    EXPECT_EQ(TitlesOf(app->FramesOf(other)), QStringList{"Travel3 - Default Name"});
    EXPECT_EQ(WindowList(Main()), (QStringList{"&1 Travel2:1* - Default Name", "&2 Travel2:2* - Default Name",
                                               "&3 Travel2:3* - Default Name", "&4 Travel3 - Default Name"}));

    app->FramesOf(doc)[1]->close();
    Settle();
    EXPECT_EQ(TitlesOf(app->FramesOf(doc)), (QStringList{"Travel2:1* - Default Name", "Travel2:2* - Default Name"}));
    app->FramesOf(doc)[0]->close();
    Settle();
    EXPECT_EQ(TitlesOf(app->FramesOf(doc)), QStringList{"Travel2* - Default Name"});
    for (const QString& text : warnings.Texts()) EXPECT_FALSE(text.contains("setWindowModified")) << text.toStdString();
}

}  // namespace
}  // namespace shell_test
