#include <algorithm>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QTest>
#include <QTimer>

#include "shell_test_support.h"
#include "tests/support/when_modal.h"
#include "ui/map/itinerix_view.h"

namespace shell_test {
namespace {

// The first sheet of the document renamed through its dialog, as the script plays it.
void RenameFirstSheet(CItinerixDoc& doc, ScriptedPrompts& prompts, const std::string& name) {
    prompts.onSheet = [name](CMapSheet& sheet) { sheet.SetMapName(name); };
    doc.EditSheet(doc.GetSheets().begin());
    prompts.onSheet = {};
}

// Gives a new document count sheets in all, named "Лист 1", "Лист 2" ... through the
// sheet dialog. The first one stays, as the views hold its entry.
void AddSheets(CItinerixDoc& doc, ScriptedPrompts& prompts, int count) {
    RenameFirstSheet(doc, prompts, "Лист 1");
    for (int i = 2; i <= count; ++i) {
        prompts.onSheet = [i](CMapSheet& sheet) { sheet.SetMapName("Лист " + std::to_string(i)); };
        doc.NewSheet();
    }
    prompts.onSheet = {};
}

QMenu* GoToMenu(QMenu& sheets) {
    for (QAction* action : sheets.actions()) {
        if (action->menu()) return action->menu();
    }
    return nullptr;
}

// The texts of the entries after the first `from` ones; a separator is an empty text.
QStringList TailTexts(QMenu& menu, int from) {
    QStringList texts;
    for (const QAction* action : menu.actions().mid(from)) texts << action->text();
    return texts;
}

// Chooses in the dialog that "Другие листы…" opens, by typing and Enter, and gives the
// caption and entries the dialog listed before the typing.
struct SheetDialogSeen {
    QString caption;
    QStringList entries;
};
SheetDialogSeen ChooseOtherSheet(CMainFrame& main, const QString& typed) {
    SheetDialogSeen seen;
    test_support::WhenModalShows([&seen, typed](QWidget& dialog) {
        seen.caption = dialog.windowTitle();
        auto* list = dialog.findChild<QListView*>();
        for (int row = 0; list && row < list->model()->rowCount(); ++row) {
            seen.entries << list->model()->index(row, 0).data().toString();
        }
        auto* filter = dialog.findChild<QLineEdit*>();
        if (filter != nullptr) filter->setText(typed);
        QTest::keyClick(&dialog, Qt::Key_Return);
        if (dialog.isVisible()) dialog.close();
    });
    main.ExecuteCommand(kCmdGoToOtherSheet);
    return seen;
}

// A window whose view is no map view, as a route window is.
class OtherView : public CView {};

// Opens such a window on the document and makes it the active one.
CChildFrame* ActivateOtherWindow(CItinerixApp& app, CMainFrame& main, CItinerixDoc& doc) {
    auto* other = new CChildFrame(app);
    auto* view = new OtherView;
    view->SetDocument(&doc);
    other->SetView(view);
    main.AddChild(other);
    other->InitialUpdateFrame();
    main.GetMdiArea()->setActiveSubWindow(other);
    return other;
}

class GoToSubmenu : public ShellTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoToSubmenu, IsRebuiltFromTheFirst31Sheets) {
    const int count = GetParam();
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    AddSheets(doc, prompts, count);

    QMenu* sheets = OpenMenu("Листы");
    ASSERT_NE(sheets, nullptr);
    QMenu* goTo = GoToMenu(*sheets);
    ASSERT_NE(goTo, nullptr);
    EXPECT_EQ(goTo->title(), "Перейти");
    EXPECT_TRUE(goTo->menuAction()->isEnabled());
    UpdateMenu(*goTo);
    // The sheets the items do not reach are behind the last entry.
    const QStringList others = count > 31 ? QStringList{"", "Другие листы…"} : QStringList{};
    EXPECT_EQ(TailTexts(*goTo, 31), others);
    const QList<QAction*> items = goTo->actions().mid(0, 31);
    ASSERT_EQ(items.size(), std::min(count, 31));
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->text().toStdString(), "Лист " + std::to_string(i + 1));
        EXPECT_TRUE(items[i]->isEnabled()) << i;
    }

    // The last reachable item shows that sheet in this window.
    items[std::min(count, 31) - 1]->trigger();
    const CMapSheet* shown = ActiveFrame()->GetMapView()->GetSheet();
    EXPECT_EQ(shown->GetMapName(), "Лист " + std::to_string(std::min(count, 31)));
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 1);

    // A renamed and an added sheet show at the next opening; a deleted one goes.
    RenameFirstSheet(doc, prompts, "Новое имя");
    doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, count + 1));
    const QList<QAction*> rebuilt = GoToMenu(*OpenMenu("Листы"))->actions().mid(0, 31);
    ASSERT_EQ(rebuilt.size(), std::min(count + 1, 31));
    EXPECT_EQ(rebuilt.front()->text(), "Новое имя");
    EXPECT_EQ(rebuilt.back()->text().toStdString(), count + 1 <= 31 ? "Default Name" : "Лист 31");
    doc.DeleteSheet(std::prev(doc.GetSheets().end()));
    doc.DeleteSheet(std::prev(doc.GetSheets().end()));
    QMenu* shorter = GoToMenu(*OpenMenu("Листы"));
    EXPECT_EQ(shorter->actions().mid(0, 31).size(), std::min(count - 1, 31));
    EXPECT_EQ(TailTexts(*shorter, 31), others);
}

// Every sheet past those the submenu holds is reached through the dialog, in a map window
// as in a window without a map view (which opens another window, as the items do).
TEST_F(ShellTest, TheSheetsPastTheSubmenuAreReachedThroughTheSheetDialog) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    AddSheets(doc, prompts, 40);
    CChildFrame* mapWindow = ActiveFrame();
    for (int n = 32; n <= 40; ++n) {
        const SheetDialogSeen seen = ChooseOtherSheet(Main(), QString::number(n) + ".");
        EXPECT_EQ(seen.caption, "Перейти к листу");
        ASSERT_EQ(seen.entries.size(), 40);
        EXPECT_EQ(seen.entries.front(), "1. Лист 1");
        EXPECT_EQ(seen.entries.back(), "40. Лист 40");
        EXPECT_EQ(ActiveFrame(), mapWindow);
        EXPECT_EQ(mapWindow->GetMapView()->GetSheet()->GetMapName(), "Лист " + std::to_string(n));
    }

    CChildFrame* other = ActivateOtherWindow(*app, Main(), doc);
    ChooseOtherSheet(Main(), "лист 33");
    ASSERT_NE(ActiveFrame(), other);
    ASSERT_NE(ActiveFrame()->GetMapView(), nullptr);
    EXPECT_EQ(ActiveFrame()->GetMapView()->GetSheet()->GetMapName(), "Лист 33");
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 3);
}

TEST_F(ShellTest, ADocumentWithoutSheetsLeavesTheGoToSubmenuEmptyAndNoSheetToDescribe) {
    WriteTravel(FilePath("bare.trv"), {});
    StartEmpty();
    ASSERT_NE(app->OpenDocumentFile(FilePath("bare.trv")), nullptr);
    QMenu* sheets = OpenMenu("Листы");
    QMenu* goTo = GoToMenu(*sheets);
    EXPECT_TRUE(goTo->actions().isEmpty());
    EXPECT_TRUE(goTo->menuAction()->isEnabled());
    const QList<QAction*> items = sheets->actions();
    const auto describe =
        std::find_if(items.begin(), items.end(), [](const QAction* item) { return item->text() == "Описание текущего"; });
    ASSERT_NE(describe, items.end());
    EXPECT_FALSE((*describe)->isEnabled());
}

TEST_F(ShellTest, LongSheetNamesAreCutInTheMiddleOfTheGoToSubmenu) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    const std::string longName = "Московская, Владимирская и Ярославская области: всё Золотое кольцо";
    const std::string forty = "Ровно сорок знаков в имени этого листа!!";
    ASSERT_EQ(QString::fromStdString(forty).size(), 40);
    RenameFirstSheet(doc, prompts, longName);
    prompts.onSheet = [forty](CMapSheet& sheet) { sheet.SetMapName(forty); };
    doc.NewSheet();
    QMenu* goTo = GoToMenu(*OpenMenu("Листы"));
    UpdateMenu(*goTo);
    const QList<QAction*> items = goTo->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QString("Московская, Владимир… всё Золотое кольцо"));
    EXPECT_EQ(items[0]->text().size(), 40);
    EXPECT_EQ(items[0]->toolTip(), QString::fromStdString(longName));
    EXPECT_EQ(items[0]->statusTip(), QString::fromStdString(longName));
    EXPECT_EQ(items[1]->text(), QString::fromStdString(forty));
}

INSTANTIATE_TEST_SUITE_P(Shell, GoToSubmenu, ::testing::Values(3, 40));

TEST_F(ShellTest, GoingToASheetFromAWindowWithoutAMapViewOpensAnotherWindow) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    AddSheets(doc, prompts, 3);
    CChildFrame* other = ActivateOtherWindow(*app, Main(), doc);

    // Past the end of a shorter list: the last sheet.
    Main().ExecuteCommand(kCmdGoToSheetFirst + 5);
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 3);
    CChildFrame* opened = ActiveFrame();
    ASSERT_NE(opened, other);
    ASSERT_NE(opened->GetMapView(), nullptr);
    EXPECT_EQ(opened->GetMapView()->GetSheet()->GetMapName(), "Лист 3");
    EXPECT_EQ(opened->windowTitle(), "Travel2:3[*] - Лист 3");
    EXPECT_TRUE(other->isVisible());
}

TEST_F(ShellTest, ANewSheetOpensInAWindowOfItsOwnUnlessCancelled) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    prompts.answers = {false, true};
    prompts.onSheet = [](CMapSheet& sheet) { sheet.SetMapName("Новый"); };

    Main().ExecuteCommand(kCmdNewSheet);
    EXPECT_EQ(doc.GetSheets().size(), 1u);
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(doc.IsModified());

    Main().ExecuteCommand(kCmdNewSheet);
    EXPECT_EQ(prompts.dialogs, (std::vector{ScriptedPrompts::Dialog::Sheet, ScriptedPrompts::Dialog::Sheet}));
    ASSERT_EQ(doc.GetSheets().size(), 2u);
    EXPECT_EQ(doc.GetSheets().back()->GetId(), 3);  // the cancelled sheet's number is used up
    ASSERT_EQ(Main().GetMdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(ActiveFrame()->GetMapView()->GetSheet(), doc.GetSheets().back());
    EXPECT_EQ(ActiveFrame()->windowTitle(), "Travel2:2[*] - Новый");
    EXPECT_TRUE(ActiveFrame()->isWindowModified());
}

TEST_F(ShellTest, AuthorAndTravelCommandsOpenTheirDialogs) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    prompts.answers = {false, false, true};
    Main().ExecuteCommand(kCmdAuthor);
    Main().ExecuteCommand(kCmdTravelDescription);
    EXPECT_EQ(prompts.dialogs, (std::vector{ScriptedPrompts::Dialog::Author, ScriptedPrompts::Dialog::Travel}));
    EXPECT_FALSE(doc.IsModified());
    Main().ExecuteCommand(kCmdAuthor);
    EXPECT_TRUE(doc.IsModified());
}

// The real dialogs behind the prompts, each cancelled as soon as it shows.
TEST_F(ShellTest, TheRealDialogsOpenOnTheDocument) {
    app = std::make_unique<CItinerixApp>();
    ASSERT_TRUE(app->InitInstance({"itinerix"}));
    Settle();
    CItinerixDoc& doc = *app->OnFileNew();
    for (const auto& [command, caption] : std::vector<std::pair<int, QString>>{
             {kCmdAuthor, "Author"}, {kCmdTravelDescription, "Описание путешествия"}, {kCmdNewSheet, "Map Dialog"}}) {
        QString shown;
        std::function<void()> cancelWhenShown = [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog == nullptr) {
                QTimer::singleShot(10, cancelWhenShown);
                return;
            }
            shown = dialog->windowTitle();
            dialog->close();
        };
        QTimer::singleShot(0, cancelWhenShown);
        Main().ExecuteCommand(command);
        EXPECT_EQ(shown, caption);
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 1);
}

}  // namespace
}  // namespace shell_test
