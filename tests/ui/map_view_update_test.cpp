/*
 * Opens map views on small documents and checks what they show after the document changes: the
 * sheet, the selection, the scroll size and the frame's title. A test builds a document, puts
 * views on it, edits the document or runs a command, and reads the views back. Views on one
 * document share only that document, so a change made through one window has to reach the other by
 * way of it. The expected titles contain [*] because windowTitle() returns Qt's modified-mark
 * placeholder just as it was set.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "framework/frames.h"
#include "map_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "ui/dialogs/map_dlg.h"
#include "view_window.h"

namespace {

using namespace ui_test;

// A child window holding a map view.
struct Window : CViewWindow<CItinerixView> {
    // Without an entry the view picks its own sheet, the document's first if there is one.
    explicit Window(CItinerixDoc& doc, std::optional<CItinerixDoc::SheetEntry> entry = {})
        : CViewWindow(doc, entry, QSize(700, 500)) {}
};

TEST(MapViewUpdate, ShowsTheFirstSheetUnlessGivenOneAndTitlesItsFrame) {
    model_test::CScriptedPrompts prompts;
    // Answers for the sheet dialog when EditSheet runs below, so the rename needs no window.
    prompts.onSheet = [](CMapSheet& sheet) { sheet.SetMapName("Север"); };
    auto doc = ReadDoc(travel_text::Map({.id = 1, .name = "North"}, {}) + travel_text::Map({.id = 2, .name = "South"}, {}),
                       "Trip", &prompts);
    Window first(*doc);
    Window second(*doc, SheetAt(*doc, 1));
    EXPECT_EQ(first.view->GetSheet(), doc->GetSheets().front());
    EXPECT_EQ(first.frame->windowTitle(), QString("Trip[*] - North"));
    EXPECT_EQ(second.view->GetSheet(), doc->GetSheets().back());
    EXPECT_EQ(second.frame->windowTitle(), QString("Trip[*] - South"));
    EXPECT_EQ(first.view->GetTotalSize(), QSize(1000, 800));

    // The second view leaves South for sheet 0 before that sheet is renamed, so its title can
    // become "Север" only if it follows the sheet it shows now, not the one it was opened with.
    second.view->ShowSheet(SheetAt(*doc, 0));
    doc->EditSheet(SheetAt(*doc, 0));
    EXPECT_EQ(second.frame->windowTitle(), QString("Trip[*] - Север"));
    EXPECT_EQ(second.view->GetSheetEntry(), SheetAt(*doc, 0));
}

TEST(MapViewUpdate, ShowSheetEmptiesTheSelection) {
    auto doc = ReadDoc(travel_text::Map({.id = 1, .name = "A"}, PlaceText(1, {10, 10, 70, 40})) +
                       travel_text::Map({.id = 2, .name = "B"}, {}));
    const CPlace& place = *doc->GetSheets().front()->GetPlaces()[0];
    auto view = MakeView(*doc);
    // The selection is filled directly, so the test depends on no click or hit test.
    view->m_selection.push_back(&place);
    EXPECT_TRUE(view->IsSelected(&place));
    view->ShowSheet(SheetAt(*doc, 1));
    EXPECT_TRUE(view->m_selection.empty());
    EXPECT_FALSE(view->IsSelected(&place));
}

// The user types a new width into the sheet dialog of kCmdSheetProperties and presses OK.
TEST(MapViewUpdate, SheetDialogChangesTitleAndScrollSizesOfEveryViewOnTheSheet) {
    auto doc = MakeDoc({"Old"});
    Window edited(*doc);
    Window other(*doc);
    // The timer has to be set before the command: ExecuteCommand blocks in the modal dialog's
    // event loop, and this callback runs inside that loop to fill in the dialog and close it.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CMapDlg*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test body.
        ASSERT_NE(dialog, nullptr);
        dialog->Item<QLineEdit>(kMapWidth)->setText("1500");
        dialog->Item<QLineEdit>(kMapName)->setText("New");
        dialog->Item<QPushButton>(kIdOk)->click();
    });
    ASSERT_TRUE(edited.view->ExecuteCommand(kCmdSheetProperties));
    EXPECT_EQ(doc->GetSheets().front()->GetRect().right, 1500);
    EXPECT_TRUE(doc->IsModified());
    // Both windows show the same sheet, so the one that did not run the command must also go from
    // 1000 to 1500 wide and take the new title.
    for (const Window* window : {&edited, &other}) {
        EXPECT_EQ(window->view->GetTotalSize(), QSize(1500, 800));
        EXPECT_EQ(window->frame->windowTitle(), QString("Trip[*] - New"));
    }
    // The window of the command takes the sheet's new size; the other keeps its own.
    QCoreApplication::processEvents();
    EXPECT_EQ(edited.view->viewport()->size(), QSize(1500, 800));
    EXPECT_EQ(other.frame->size(), QSize(700, 500));
}

TEST(MapViewUpdate, CancelledSheetDialogChangesNothing) {
    auto doc = MakeDoc({"Old"});
    Window window(*doc);
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<CMapDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The typed width must be dropped with the dialog: the view stays at 1000 x 800 and the
        // document unmodified.
        dialog->Item<QLineEdit>(kMapWidth)->setText("1500");
        dialog->Item<QPushButton>(kIdCancel)->click();
    });
    window.view->ExecuteCommand(kCmdSheetProperties);
    EXPECT_EQ(window.view->GetTotalSize(), QSize(1000, 800));
    EXPECT_FALSE(doc->IsModified());
}

TEST(MapViewUpdate, ViewsOfADeletedSheetSwitchToTheFirstWithAnEmptySelection) {
    auto doc = ReadDoc(travel_text::Map({.id = 1, .name = "One"}, {}) +
                       travel_text::Map({.id = 2, .name = "Two"}, PlaceText(1, {10, 10, 70, 40})) +
                       travel_text::Map({.id = 3, .name = "Three"}, PlaceText(2, {10, 10, 70, 40})));
    const CPlace& onTwo = *(*SheetAt(*doc, 1))->GetPlaces()[0];
    const CPlace& onThree = *(*SheetAt(*doc, 2))->GetPlaces()[0];
    Window showingTwo(*doc, SheetAt(*doc, 1));
    Window showingThree(*doc, SheetAt(*doc, 2));
    showingTwo.view->m_selection = {&onTwo};
    showingThree.view->m_selection = {&onThree};

    // The middle one of three sheets goes, so one view loses its sheet while the other's sheet
    // only moves up from index 1 + 1 to 1.
    doc->DeleteSheet(SheetAt(*doc, 1));
    EXPECT_EQ(showingTwo.view->GetSheet(), doc->GetSheets().front());
    EXPECT_EQ(showingTwo.view->GetSheetEntry(), doc->GetSheets().begin());
    EXPECT_TRUE(showingTwo.view->m_selection.empty());
    EXPECT_EQ(showingTwo.frame->windowTitle(), QString("Trip[*] - One"));
    // Three is now the last of two sheets; its view must keep both the sheet and the selection,
    // since nothing it shows was deleted.
    EXPECT_EQ(showingThree.view->GetSheet(), doc->GetSheets().back());
    EXPECT_EQ(showingThree.view->m_selection, std::vector<const CMapObject*>{&onThree});
}

TEST(MapViewUpdate, DestroyedObjectsLeaveTheSelection) {
    auto doc = SheetDoc(PlaceText(1, {10, 10, 70, 40}) + PlaceText(2, {100, 10, 160, 40}) +
                        WayText(1, 1, 2));  // the way goes with its place
    const CMapSheet& sheet = *doc->GetSheets().front();
    const CPlace& kept = *sheet.GetPlaces()[0];
    const CPlace& doomed = *sheet.GetPlaces()[1];
    const CWay& way = *sheet.GetWays()[0];
    auto view = MakeView(*doc);
    // The survivor stands between the two objects that go, so removal has to work on either side
    // of it. Only the second place is deleted by name; the way joins places 1 and 2 and leaves
    // with it.
    view->m_selection = {&way, &kept, &doomed};
    doc->DeleteObjects(doc->GetSheets().begin(), {&doomed});
    EXPECT_EQ(view->m_selection, std::vector<const CMapObject*>{&kept});
}

// A file without MAP elements, and a document whose last sheet was deleted.
TEST(MapViewUpdate, WithoutSheetsTheViewShowsAGreyNote) {
    auto doc = MakeDoc({});
    Window window(*doc);
    EXPECT_EQ(window.view->GetSheet(), nullptr);
    EXPECT_FALSE(window.view->GetSheetEntry().has_value());
    EXPECT_EQ(window.view->GetTotalSize(), QSize(0, 0));
    EXPECT_EQ(window.frame->windowTitle(), QString("Trip[*]"));
    EXPECT_FALSE(window.view->IsCommandEnabled(kCmdFilePrint));
    // The command counts as handled even without a sheet, and no dialog opens that the test would
    // have to close.
    EXPECT_TRUE(window.view->ExecuteCommand(kCmdSheetProperties));  // nothing to edit, nothing happens
    const QImage image = Render(*window.view);
    EXPECT_EQ(image.pixelColor(2, 2), window.view->palette().color(QPalette::Window));

    auto single = MakeDoc({"Only"});
    Window last(*single);
    EXPECT_TRUE(last.view->IsCommandEnabled(kCmdFilePrint));
    single->DeleteSheet(single->GetSheets().begin());
    EXPECT_EQ(last.view->GetSheet(), nullptr);
    EXPECT_EQ(Render(*last.view).pixelColor(2, 2), last.view->palette().color(QPalette::Window));

    // A sheet added later is picked up at the next update.
    single->AppendSheet(std::make_unique<CMapSheet>(single.get(), 0, 9));
    // With no view named as the sender, this view is among those updated and moves from no sheet
    // to the new one.
    single->UpdateAllViews(nullptr);
    EXPECT_EQ(last.view->GetSheet(), single->GetSheets().front());
}

}  // namespace
