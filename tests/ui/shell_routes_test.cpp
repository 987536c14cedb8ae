/*
 * Drives route commands through a running main window and checks what the document, its windows
 * and the saved file then hold. The first fixture opens a small travel and collects route views
 * from the MDI area; the second builds on it, with one route shown in two windows so that each
 * edit can be checked in the window that did not make it. Commands with modal dialogs block their
 * caller, so the code that answers them is queued on a timer beforehand. Window closing is
 * followed by Settle() before anything is counted.
 */
#include <array>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest/QTest>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QTimer>

#include "res/resource_ids.h"
#include "shell_test_support.h"
#include "tests/support/saved_point.h"
#include "ui/map/itinerix_view.h"
#include "ui/route/route_view.h"
#include "ui/route/routes_dlg.h"
#include "ui/route/section_view.h"

namespace shell_test {
namespace {

// Travel() has to run before a test reads `way`, which is null until then and afterwards points
// into the opened document.
class ShellRoutes : public ShellTest {
protected:
    // A travel whose sheet holds P and Q joined by a way, with two routes along it.
    CItinerixDoc& Travel() {
        StartEmpty();
        using namespace travel_text;
        // Both routes use this same section text, so the one way ends up with two sections, in
        // route order: index 0 belongs to "Туда" and index 1 to "Обратно".
        const std::string along = Section({.startId = 1, .endId = 2, .wayId = 1});
        CItinerixDoc* doc = OpenTravel(
            Map({.id = 1}, Place({.id = 1, .name = "P"}) + Place({.id = 2, .name = "Q"}) + Way({.id = 1, .begin = 1, .end = 2})) +
            Route({.id = 0, .name = "Туда"}, along) + Route({.id = 1, .name = "Обратно"}, along));
        // An ASSERT_ macro returns without a value and so cannot stand in a function that returns
        // a reference; hence EXPECT_.
        EXPECT_NE(doc, nullptr);
        way = doc->GetSheets().front()->GetWays()[0];
        return *doc;
    }
    // No bounds check: i must be below the number of routes. The pointer names the route itself,
    // so tests can compare it with what a view or a section refers to.
    const CRoute* RouteAt(CItinerixDoc& doc, int i) { return *std::next(doc.GetRoutes().begin(), i); }
    // Null when the active view is not a route view, for instance when a map window is in front.
    CRouteView* ActiveRouteView() { return dynamic_cast<CRouteView*>(Main().GetActiveView()); }
    // subWindowList() gives windows in creation order by default, so the views come oldest first.
    // Tests rely on it when they take back() as the window just opened.
    std::vector<CRouteView*> RouteViews() {
        std::vector<CRouteView*> views;
        for (QMdiSubWindow* window : Main().GetMdiArea()->subWindowList()) {
            // The static_cast holds because the subwindows here are child frames; the dynamic_cast
            // then leaves out those whose active view is a map.
            if (auto* view = dynamic_cast<CRouteView*>(static_cast<CChildFrame*>(window)->GetActiveView())) {
                views.push_back(view);
            }
        }
        return views;
    }
    // Runs a command whose modal dialog `act` handles as soon as it shows.
    void WithDialog(int command, const std::function<void(QDialog&)>& act) {
        // Calls itself again every 10 ms until a modal dialog is up. It captures locals of this
        // function by reference, so the command given must really open a dialog: the wait has to
        // end before the function returns.
        std::function<void()> whenShown = [&] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                QTimer::singleShot(10, whenShown);
                return;
            }
            act(*dialog);
        };
        // Queued before the command, because ExecuteCommand does not return while the dialog is
        // open; the timer fires in the dialog's own event loop. For the same reason `act` must
        // accept or reject the dialog.
        QTimer::singleShot(0, whenShown);
        Main().ExecuteCommand(command);
    }

    const CWay* way = nullptr;
};

TEST_F(ShellRoutes, ANewRouteOpensInAWindowOfItsOwnUnlessCancelled) {
    StartEmpty();
    CItinerixDoc& doc = *app->OnFileNew();
    doc.SetTravelData({ParseDate("2003-07-05"), ParseDate("2003-07-19"), doc.GetTravelDateSeen(), ""});
    // Saved after the dates are set, so that the IsModified() check below tells only of the
    // cancelled command.
    test_support::SaveToScratch(doc);
    // One answer for each command below: the first dialog is cancelled, the second accepted.
    prompts.answers = {false, true};
    prompts.onRoute = [](CRoute& route) { route.SetName("Кольцо"); };

    Main().ExecuteCommand(kCmdNewRoute);
    EXPECT_TRUE(doc.GetRoutes().empty());
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 1);
    EXPECT_FALSE(doc.IsModified());

    Main().ExecuteCommand(kCmdNewRoute);
    ASSERT_EQ(doc.GetRoutes().size(), 1u);
    const CRoute& route = *doc.GetRoutes().front();
    EXPECT_EQ(route.GetId(), 1) << "the cancelled route's number is used up";
    EXPECT_EQ(route.GetDateStart(), doc.GetDateBegin());
    EXPECT_EQ(route.GetDateFinish(), doc.GetDateEnd());
    EXPECT_EQ(route.GetColor(), 255u);
    CRouteView* view = ActiveRouteView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetRoute(), &route);
    EXPECT_TRUE(view->GetForms().empty());
    // windowTitle() returns the raw text, in which [*] is Qt's placeholder for the modified mark.
    // The 2 after the colon counts this window after the document's map window.
    EXPECT_EQ(ActiveFrame()->windowTitle(), "Travel2:2[*] - Кольцо");
    EXPECT_TRUE(ActiveFrame()->isWindowModified());
    EXPECT_FALSE(ActiveFrame()->isMaximized());

    // The route's own command is there in a route window.
    EXPECT_TRUE(Main().IsCommandEnabled(kCmdRouteProperties));
}

// Numbering goes on from the highest id read, 7 + 1 = 8. It neither fills the gap after 3 nor
// counts the routes, which would give 2.
TEST_F(ShellRoutes, NewRoutesAfterReadingRoutesThreeAndSevenStartAtEight) {
    {
        CItinerixDoc doc(nullptr, nullptr);
        doc.ReadXml({}, "<TRAVEL> <MAP mapId=\"1\"></MAP><ROUTE routeId=\"3\"></ROUTE><ROUTE routeId=\"7\"></ROUTE></TRAVEL>");
        doc.SetEditMode(true);
        ASSERT_TRUE(doc.OnSaveDocument(FilePath("routes.trv").toStdString()));
    }
    StartEmpty();
    CItinerixDoc* doc = app->OpenDocumentFile(FilePath("routes.trv"));
    ASSERT_NE(doc, nullptr);
    Main().ExecuteCommand(kCmdNewRoute);
    EXPECT_EQ(doc->GetRoutes().back()->GetId(), 8);
}

TEST_F(ShellRoutes, OpenRouteWithoutADocumentSaysSo) {
    StartEmpty();
    Main().ExecuteCommand(kCmdOpenRoute);
    EXPECT_EQ(Boxes(), QStringList{"Не выбран документ. Активируйте окно."});
    // Cleared so that the next check sees only what the delete command asks.
    messageBoxes.asked.clear();
    Main().ExecuteCommand(kCmdDeleteRoute);
    EXPECT_TRUE(Boxes().isEmpty()) << "without a window, deleting does nothing";
}

TEST_F(ShellRoutes, OpenRouteListsTheRoutesAndOpensTheChosenOneEachTimeInANewWindow) {
    CItinerixDoc& doc = Travel();
    // The same route is chosen in both rounds, so a command that merely activated the window
    // already open would leave one view instead of two.
    for (int round = 0; round < 2; ++round) {
        QStringList listed;
        WithDialog(kCmdOpenRoute, [&](QDialog& dialog) {
            auto* list = dialog.findChild<QListWidget*>();
            for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
            list->setCurrentRow(1);
            dialog.accept();
        });
        EXPECT_EQ(listed, (QStringList{"Туда", "Обратно"}));
    }
    const std::vector<CRouteView*> views = RouteViews();
    ASSERT_EQ(views.size(), 2u);
    EXPECT_NE(views[0], views[1]);
    EXPECT_EQ(views[0]->GetRoute(), RouteAt(doc, 1));
    EXPECT_EQ(views[1]->GetRoute(), RouteAt(doc, 1));
    // The map window is the first and the two rounds open the second and the third, hence 3.
    EXPECT_EQ(ActiveFrame()->windowTitle(), "trip.trv:3[*] - Обратно");
}

TEST_F(ShellRoutes, OpenRouteOnADocumentWithoutRoutesShowsAnEmptyListAndOkOpensNothing) {
    StartEmpty();
    app->OnFileNew();
    // Starts at -1 so that a handler that never ran is not mistaken for an empty list.
    int count = -1;
    WithDialog(kCmdOpenRoute, [&](QDialog& dialog) {
        count = dialog.findChild<QListWidget*>()->count();
        dialog.accept();
    });
    EXPECT_EQ(count, 0);
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 1);
}

TEST_F(ShellRoutes, TheWayDialogsRoutesListOpensTheRouteOfTheClickedSection) {
    CItinerixDoc& doc = Travel();
    // What a double click on the second entry of the way's routes list does.
    Main().OpenRouteWindowFor(way->GetSections()[1]->GetRoute());
    ASSERT_NE(ActiveRouteView(), nullptr);
    EXPECT_EQ(ActiveRouteView()->GetRoute(), RouteAt(doc, 1));
    // A route that belongs to no document: asking for its window opens none, and the count stays
    // at 1.
    CRoute stranger(99);
    Main().OpenRouteWindowFor(&stranger);
    EXPECT_EQ(RouteViews().size(), 1u);

    // The real way dialog: a double click on its second route opens that route in a new
    // window while the dialog stays open.
    std::size_t viewsWhileOpen = 0;
    bool stillOpen = false;
    // Queued first, since EditObject below blocks until the way dialog is closed.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* routes = dialog->findChild<QListWidget*>();
        ASSERT_NE(routes, nullptr);
        ASSERT_EQ(routes->count(), 2);
        // The signal is emitted directly, which spares finding the item's place on the screen for
        // a real double click.
        emit routes->itemDoubleClicked(routes->item(1));
        // Counted inside the handler, while the dialog is still open: one window from the direct
        // call above and one from the double click make 2.
        viewsWhileOpen = RouteViews().size();
        stillOpen = dialog->isVisible();
        dialog->reject();
    });
    doc.EditObject(way, doc.GetSheets().begin());
    EXPECT_EQ(viewsWhileOpen, 2u);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(RouteViews().back()->GetRoute(), RouteAt(doc, 1));
}

TEST_F(ShellRoutes, DeleteRouteInAMapWindowOrAnsweredNoDeletesNothing) {
    CItinerixDoc& doc = Travel();
    Main().ExecuteCommand(kCmdDeleteRoute);
    EXPECT_EQ(Boxes(), QStringList{"Активное окно - не маршрут."});

    Main().OpenRouteWindow(doc.GetRoutes().begin());
    messageBoxes.asked.clear();
    messageBoxes.answers = {MsgResult::No};
    Main().ExecuteCommand(kCmdDeleteRoute);
    // Gives a window that was about to close the time to do so; without it the unchanged count
    // would prove little.
    Settle();
    EXPECT_EQ(Boxes(), QStringList{"Вы уверены что хотите удалить маршрут?"});
    EXPECT_EQ(doc.GetRoutes().size(), 2u);
    EXPECT_EQ(RouteViews().size(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ShellRoutes, ADeletedRouteClosesEveryWindowOnItAndLeavesTheWaysAndTheList) {
    CItinerixDoc& doc = Travel();
    // Kept only to compare addresses: once the route is deleted it must not be dereferenced.
    const CRoute* first = RouteAt(doc, 0);
    Main().OpenRouteWindow(doc.GetRoutes().begin());
    Main().OpenRouteWindow(std::next(doc.GetRoutes().begin()));
    // Opened last and so active, which makes the first route the one deleted. It has two windows,
    // with the second route's window between them, so 3 route windows become 1.
    Main().OpenRouteWindow(doc.GetRoutes().begin());
    ASSERT_EQ(RouteViews().size(), 3u);
    messageBoxes.answers = {MsgResult::Yes};
    Main().ExecuteCommand(kCmdDeleteRoute);
    Settle();

    ASSERT_EQ(doc.GetRoutes().size(), 1u);
    EXPECT_NE(doc.GetRoutes().front(), first);
    ASSERT_EQ(RouteViews().size(), 1u);
    EXPECT_EQ(RouteViews()[0]->GetRoute(), doc.GetRoutes().front());
    // The way loses the deleted route's section only, going from 2 to 1.
    EXPECT_EQ(way->GetSections().size(), 1u);
    EXPECT_EQ(way->GetSections()[0]->GetRoute(), doc.GetRoutes().front());
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 2) << "the map window stays";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(Boxes().size() == 1) << "no window asked about saving";
}

TEST_F(ShellRoutes, DeletingTheRouteOfTheDocumentsLastWindowAsksBeforeTheDocumentCloses) {
    CItinerixDoc& doc = Travel();
    CChildFrame* map = ActiveFrame();
    Main().OpenRouteWindow(doc.GetRoutes().begin());
    // The route window keeps the document open, and from here on it is the last one.
    map->close();
    Settle();
    ASSERT_EQ(Main().GetMdiArea()->subWindowList().size(), 1);
    // Yes confirms the deletion, Cancel answers the question about saving that closing the last
    // window brings up.
    messageBoxes.answers = {MsgResult::Yes, MsgResult::Cancel};
    Main().ExecuteCommand(kCmdDeleteRoute);
    Settle();
    ASSERT_EQ(Boxes().size(), 2);
    EXPECT_EQ(Boxes()[1], "Save changes to trip.trv?");
    EXPECT_EQ(doc.GetRoutes().size(), 1u);
    ASSERT_EQ(RouteViews().size(), 1u) << "the window stays when closing is cancelled";
    // Cancel stops the closing but does not bring the route back: the view stays with a null route
    // and no forms, a state the view has to cope with.
    EXPECT_EQ(RouteViews()[0]->GetRoute(), nullptr);
    EXPECT_TRUE(RouteViews()[0]->GetForms().empty());
}

// P, Q and R joined by P-Q and Q-R, and a route of two sections from P along P-Q.
constexpr char kRouteTravel[] =
    "<ROOT><TRAVEL dateSeen=\"2003-07-05\" dateBegin=\"2003-07-05\" dateEnd=\"2003-07-19\"> "
    "<MAP mapId=\"1\" mapName=\"North\">"
    "<PLACE placeId=\"1\" placeName=\"P\" X=\"10\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" placeName=\"Q\" X=\"200\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"3\" placeName=\"R\" X=\"400\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<WAY wayId=\"1\" wayName=\"P-Q\" beginPlaceId=\"1\" endPlaceId=\"2\"></WAY>"
    "<WAY wayId=\"2\" wayName=\"Q-R\" beginPlaceId=\"2\" endPlaceId=\"3\"></WAY></MAP>"
    "<ROUTE routeId=\"1\" routeName=\"Туда\"><SECTION startId=\"1\" endId=\"2\" wayId=\"1\"></SECTION>"
    "<SECTION startId=\"1\" endId=\"2\" wayId=\"1\"></SECTION></ROUTE></TRAVEL></ROOT>";

// OpenTwice() has to run first, as the other helpers index `views`, which holds null pointers
// until then. Window 0 is the one opened first.
class ShellRouteWindows : public ShellRoutes {
protected:
    // The travel above opened from a file, its route in two windows.
    CItinerixDoc& OpenTwice(bool editMode) {
        // Written by the program, so that the file holds every attribute.
        CItinerixDoc written(nullptr, nullptr);
        written.ReadXml({}, kRouteTravel);
        written.LinkAfterLoad();
        written.SetEditMode(true);
        EXPECT_TRUE(written.OnSaveDocument(FilePath("route.trv").toStdString()));
        StartEmpty();
        CItinerixDoc& doc = *app->OpenDocumentFile(FilePath("route.trv"));
        // The travel opens in view mode, so the command is given only when a test wants to edit.
        if (editMode) Main().ExecuteCommand(kCmdEditMode);
        // Taken by reference to pointer, so the loop fills the array itself. Each new window
        // becomes active, which leaves views[1] in front at the end.
        for (CRouteView*& view : views) {
            Main().OpenRouteWindow(doc.GetRoutes().begin());
            view = ActiveRouteView();
        }
        return doc;
    }
    // Looks the form up on each call, so after a section has moved the same index gives the form
    // now in that place. An index out of range throws from at().
    CSectionView& Form(int window, std::size_t i) { return *views[window]->GetForms().at(i); }
    QComboBox& Starts(int window, std::size_t i) { return *Form(window, i).Item<QComboBox>(kSectionStartPlace); }
    void ChooseStart(int window, std::size_t i, const QString& name) {
        QComboBox& list = Starts(window, i);
        list.setCurrentIndex(list.findText(name));
        // QComboBox sends activated() only for a user's choice, not for setCurrentIndex(), so it
        // is emitted by hand to reach the code that stores the choice.
        emit list.activated(list.currentIndex());
    }
    std::string Saved() const {
        QFile file(FilePath("route.trv"));
        // A file that cannot be opened reads as empty text, in which the searches find nothing, so
        // the checks on it fail.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }

    std::array<CRouteView*, 2> views{};
};

// The first section's start, as the file has it.
std::string FirstStart(const std::string& text) {
    const std::size_t at = text.find("startId=\"");
    // startId=" is 9 characters long, and the one character after it is taken: startId="2" gives
    // "2". This suits ids of a single digit only.
    return at == std::string::npos ? std::string() : text.substr(at + 9, 1);
}

TEST_F(ShellRouteWindows, AChoiceInOneWindowIsEveryWindowsAndTheSavedFilesAtOnce) {
    CItinerixDoc& doc = OpenTwice(true);
    ChooseStart(0, 0, "Q");
    EXPECT_EQ(Starts(1, 0).currentText(), "Q") << "the other window shows it";
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(ActiveFrame()->isWindowModified());

    app->SaveDocument(doc);
    // Q has placeId 2 in kRouteTravel.
    EXPECT_EQ(FirstStart(Saved()), "2");
    EXPECT_FALSE(doc.IsModified());

    // Closing either window stores nothing more: the other's old value does not come back.
    for (CRouteView* view : views) {
        // The window the file first opened in remains, so the document outlives both route windows
        // and can be saved again below.
        view->GetParentFrame()->close();
        Settle();
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Boxes().isEmpty());
    app->SaveDocument(doc);
    EXPECT_EQ(FirstStart(Saved()), "2");
}

TEST_F(ShellRouteWindows, UndoTakesBackTheLastChoiceOnlyAndRedoGivesItBack) {
    CItinerixDoc& doc = OpenTwice(true);
    Form(0, 0).OpenEditor();
    // The first of two steps: text in section 0, then a start place in section 1. One undo must
    // turn R back into P and leave the text alone.
    Form(0, 0).GetEditor()->setPlainText("описание");
    views[0]->SelectForm(&Form(0, 1));
    ChooseStart(0, 1, "R");
    Main().ExecuteCommand(kCmdEditUndo);
    EXPECT_EQ(Starts(0, 1).currentText(), "P");
    EXPECT_EQ(Starts(1, 1).currentText(), "P");
    EXPECT_EQ(RouteAt(doc, 0)->GetSections()[0]->GetDescription(), "описание") << "the earlier step stays";
    Main().ExecuteCommand(kCmdEditRedo);
    EXPECT_EQ(Starts(0, 1).currentText(), "R");
    EXPECT_EQ(Starts(1, 1).currentText(), "R");
}

TEST_F(ShellRouteWindows, AltUpAndAltDownMoveTheSelectedSectionInEveryWindowAndUndoTakesItBack) {
    CItinerixDoc& doc = OpenTwice(true);
    const CRoute& route = *RouteAt(doc, 0);
    // Followed by address, since both sections have the same start, end and way in the file and
    // could not be told apart by content.
    const CSection* second = route.GetSections()[1];
    views[1]->SelectForm(&Form(1, 1));
    ASSERT_EQ(ActiveRouteView(), views[1]);
    // The selected section is the last of two, so moving down must change nothing, not even the
    // modified state.
    QTest::keyClick(ActiveFrame(), Qt::Key_Down, Qt::AltModifier);
    EXPECT_EQ(route.GetSections()[1], second) << "the last section goes no further";
    EXPECT_FALSE(doc.IsModified());

    QTest::keyClick(ActiveFrame(), Qt::Key_Up, Qt::AltModifier);
    ASSERT_EQ(route.GetSections()[0], second);
    EXPECT_EQ(Form(0, 0).GetSection(), second) << "the other window follows";
    // The selection goes with the section, from index 1 to index 0, not with the position.
    EXPECT_EQ(views[1]->GetSelectedForm(), &Form(1, 0));
    EXPECT_TRUE(doc.IsModified());

    QTest::keyClick(ActiveFrame(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(route.GetSections()[1], second);
    EXPECT_EQ(Form(0, 1).GetSection(), second);
    // Undoing the only change brings the document back to its saved state, so the modified mark
    // goes too.
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ShellRouteWindows, TextStillInAnEditorIsInTheSaveAndTheRecoveryWrite) {
    CItinerixApp::SetApplicationNames();  // where the recovery folder is
    CItinerixDoc& doc = OpenTwice(true);
    Form(0, 1).OpenEditor();
    Form(0, 1).GetEditor()->setPlainText("пишу");
    ASSERT_TRUE(Form(0, 1).GetEditor() != nullptr);

    app->GetRecovery().WriteModified();
    // The folder is read only after the write has finished.
    app->GetRecovery().WaitForWrites();
    const QDir folder(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + "/recovery");
    const QStringList written = folder.entryList({"*.trv"}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    QFile recovered(folder.filePath(written.front()));
    ASSERT_TRUE(recovered.open(QIODevice::ReadOnly));
    EXPECT_TRUE(recovered.readAll().contains("пишу"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_NE(Form(0, 1).GetEditor(), nullptr) << "the editor stays open";

    // A longer text than the recovery file got, so finding it in the saved file proves that the
    // save took the editor's latest content.
    Form(0, 1).GetEditor()->setPlainText("пишу дальше");
    app->SaveDocument(doc);
    EXPECT_NE(Saved().find("пишу дальше"), std::string::npos);
    app->CloseAllDocuments();
}

TEST_F(ShellRouteWindows, InViewModeTheFormsChangeNothingAndNothingAsksOnClosing) {
    CItinerixDoc& doc = OpenTwice(false);
    EXPECT_FALSE(Starts(0, 0).isEnabled());
    // The emitted signal gets through although the list is disabled, so this also checks that the
    // choice is refused behind the control.
    ChooseStart(0, 0, "Q");
    QTest::mouseClick(&Form(0, 0), Qt::LeftButton, {}, QPoint(Form(0, 0).width() - 20, 40));
    EXPECT_EQ(Form(0, 0).GetEditor(), nullptr);
    for (CRouteView* view : views) {
        view->GetParentFrame()->close();
        Settle();
    }
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(Boxes().isEmpty());
    // Nothing has been saved here, so the text is built from the document in memory; 1 is still P.
    EXPECT_EQ(FirstStart(doc.BuildFileText()), "1");
}

// The frame is laid out before the view takes its width: the window is not shrunk to the
// width a view has before it is shown.
TEST_F(ShellRoutes, ARouteWindowOpensAtTheWidthItIsGivenAndItsFormsNeverNarrower) {
    CItinerixDoc& doc = Travel();
    Main().resize(1600, 1000);
    Settle();
    const QSize area = Main().GetMdiArea()->viewport()->size();
    // Makes the width check below mean something: an area of 1001 gives 1001 * 3 / 4 - 60 = 690,
    // far more than a narrow window would have.
    ASSERT_GT(area.width(), 1000);
    Main().OpenRouteWindow(doc.GetRoutes().begin());
    CChildFrame* frame = ActiveFrame();
    ASSERT_FALSE(frame->isMaximized());
    EXPECT_GE(frame->width(), area.width() * 3 / 4 - 60);

    // Much narrower than a form: the form has to keep room for its description zone and the view
    // has to scroll sideways instead of squeezing it.
    frame->resize(300, 400);
    Settle();
    const CSectionView& form = *ActiveRouteView()->GetForms().at(0);
    EXPECT_GT(form.width(), ActiveRouteView()->viewport()->width());
    EXPECT_GT(form.width(), form.GetDlgItem(kSectionDescriptionZone)->geometry().right());
    EXPECT_TRUE(ActiveRouteView()->horizontalScrollBar()->isVisible());
}

// The real route dialog behind the prompts: a new route typed into it opens in its window.
TEST_F(ShellRoutes, TheRealRouteDialogNamesANewRoute) {
    // The application is started directly here, so the command reaches the real dialog and not the
    // answers of `prompts`.
    app = std::make_unique<CItinerixApp>();
    ASSERT_TRUE(app->InitInstance({"itinerix"}));
    Settle();
    CItinerixDoc& doc = *app->OnFileNew();
    QString caption;
    WithDialog(kCmdNewRoute, [&](QDialog& dialog) {
        caption = dialog.windowTitle();
        // Takes whichever widget has the focus, so the test also requires that the dialog opens
        // with the cursor in its name field.
        auto* name = qobject_cast<QLineEdit*>(dialog.focusWidget());
        ASSERT_NE(name, nullptr);
        name->setText("Кольцо");
        dialog.accept();
    });
    // Read from a copy made in the handler, as the dialog is closed by now.
    EXPECT_EQ(caption, "Свойства маршрута");
    ASSERT_EQ(doc.GetRoutes().size(), 1u);
    EXPECT_EQ(doc.GetRoutes().front()->GetName(), "Кольцо");
    ASSERT_NE(ActiveRouteView(), nullptr);
    EXPECT_EQ(ActiveFrame()->windowTitle(), "Travel2:2[*] - Кольцо");
}

}  // namespace
}  // namespace shell_test
