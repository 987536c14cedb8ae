/*
 * Exercises the document's map edits: inserting, connecting, editing, resizing and deleting
 * places, pictures, ways and sheets, with a script answering the dialogs. A typical test reads a
 * small travel into the fixture's document, queues answers or callbacks in the prompts, runs an
 * operation, and then checks the objects, the modified mark and the hints collected by the
 * recording view. The mark and the hints both accumulate, so several tests save the document or
 * clear the hints just before the step they measure. Pointers and sheet iterators taken before an
 * operation are used after it to tell which objects survived, moved or went.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <QImage>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "tests/support/saved_point.h"
#include "tests/support/travel_text.h"
#include "model_test_support.h"
#include "scripted_prompts.h"

namespace {

using model_test::CRecordingView;
using model_test::CScriptedPrompts;
using Dialog = CScriptedPrompts::Dialog;
using travel_text::Attribute;
using travel_text::Box;
using travel_text::Map;
using travel_text::Picture;

// Compares addresses and dereferences nothing, so it can be asked about objects the document has
// already removed.
bool Contains(const std::vector<const CMapObject*>& objects, const CMapObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// The text of a place with a name and a box.
std::string NamedPlace(std::int64_t id, const char* name, CRect rect = {0, 0, 60, 30}) {
    return travel_text::Place(id, Attribute("placeName", name) + Box(rect));
}

// A document read from the text a test gives, with a recording view; the view is told
// nothing by the reading.
class MapOpsTest : public ::testing::Test {
protected:
    // The view attaches while the document is still empty; Open fills it later, so a hint sent by
    // the reading would be counted by the tests that check the number of hints without clearing
    // them first.
    MapOpsTest() : doc(nullptr, &prompts), view(doc) {}

    void Open(const std::string& children) { travel_text::ReadTravel(doc, children); }
    const CMapSheet& First() { return *doc.GetSheets().front(); }
    // Needs at least two sheets, because the iterator is not checked against the end.
    CItinerixDoc::SheetEntry Second() { return std::next(doc.GetSheets().begin()); }
    // The index is a slot number and is not range checked. A deletion leaves its slot empty, so
    // the result can be null after one.
    const CPlace* PlaceOf(const CMapSheet& sheet, std::size_t i) { return sheet.GetPlaces()[i]; }
    // Returns the last way of the sheet behind the entry, which relies on ConnectPlaces appending
    // the new way there, even when an end place belongs to another sheet. No answer needs to be
    // queued, since the way stays whatever the dialog returns.
    const CWay* Connect(CItinerixDoc::SheetEntry entry, const CPlace* a, const CPlace* b) {
        EXPECT_EQ(doc.ConnectPlaces(entry, a, b), 0);
        return (*entry)->GetWays().back();
    }

    // The order of these three members matters: the document is given the address of the prompts
    // and the view is given the document, so each must be built after the one it uses. Destruction
    // runs in reverse and detaches nothing too early.
    CScriptedPrompts prompts;
    CItinerixDoc doc;
    CRecordingView view;
};

TEST_F(MapOpsTest, InsertedPlaceTakesThePointTheSheetsDateAndANumberEvenWhenCancelled) {
    Open(Map(1, Attribute("dateSeen", "2003-07-05"), ""));
    ASSERT_NE(First().GetDateSeen(), 0);
    // One answer is used up per dialog: the first insertion is cancelled, the second accepted.
    prompts.answers = {false, true};
    doc.InsertPlace(doc.GetSheets().begin(), 100, 50);
    EXPECT_TRUE(First().GetPlaces().empty());
    EXPECT_FALSE(doc.IsModified());
    doc.InsertPlace(doc.GetSheets().begin(), 100, 50);
    ASSERT_EQ(First().GetPlaces().size(), 1u);
    const CPlace& place = *First().GetPlaces()[0];
    EXPECT_EQ(place.GetId(), 2) << "the cancelled insertion used up 1";
    // The point becomes the top left corner of a box of 60 by 30: 100 + 60 = 160 and 50 + 30 = 80.
    EXPECT_EQ(place.GetRect(), (CRect{100, 50, 160, 80}));
    EXPECT_EQ(place.GetDateSeen(), First().GetDateSeen());
    EXPECT_EQ(place.GetZOrder(), 0);
    EXPECT_EQ(doc.GetNextPlaceId(), 3);
    EXPECT_EQ(prompts.dialogs, (std::vector<Dialog>{Dialog::Place, Dialog::Place}));
    EXPECT_TRUE(doc.IsModified());
    // The single hint comes from the accepted insertion; the cancelled one told the view nothing.
    EXPECT_EQ(view.hints.size(), 1u);
}

TEST_F(MapOpsTest, InsertedPictureTakesItsImageSizeAndItsNumberOnlyOnOk) {
    QTemporaryDir dir;
    const std::string imagePath = dir.filePath("wide.png").toStdString();
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    // If the image could not be written, the first picture would fall back to the size used
    // without an image and the rectangle check below would mislead.
    ASSERT_TRUE(image.save(QString::fromStdString(imagePath)));

    Open(Map(1, ""));
    // Three insertions follow: one cancelled, one accepted with an image, one accepted without.
    prompts.answers = {false, true, true};
    int dialog = 0;
    prompts.onPicture = [&](CPicture& picture) {
        // The counter counts calls of this callback, not insertions. The expected rectangles give
        // the image to the first accepted picture, so they hold only if the callback is not run
        // for the cancelled dialog.
        if (++dialog == 1) {
            picture.SetFileUrl(imagePath);
            // The image has to be loaded inside the dialog, because its size decides the rectangle
            // the inserted picture ends up with.
            picture.ReloadImage();
        }
    };
    doc.InsertPicture(doc.GetSheets().begin(), 10, 10);
    EXPECT_EQ(doc.GetNextPictureId(), 1) << "a cancelled picture does not use up its number";
    doc.InsertPicture(doc.GetSheets().begin(), 10, 10);
    doc.InsertPicture(doc.GetSheets().begin(), 10, 10);
    ASSERT_EQ(First().GetPictures().size(), 2u);
    EXPECT_EQ(First().GetPictures()[0]->GetId(), 1);
    // The corner (10, 10) plus the image's 320 by 200 gives 330 and 210. Without an image the box
    // below is 60 by 30, giving 70 and 40.
    EXPECT_EQ(First().GetPictures()[0]->GetRect(), (CRect{10, 10, 330, 210}));
    EXPECT_EQ(First().GetPictures()[1]->GetId(), 2);
    EXPECT_EQ(First().GetPictures()[1]->GetRect(), (CRect{10, 10, 70, 40})) << "without an image";
    EXPECT_EQ(First().GetPictures()[1]->GetDateSeen(), 0);
    EXPECT_EQ(doc.GetNextPictureId(), 3);
}

TEST_F(MapOpsTest, ConnectingTwoPlacesMakesANamedWayListedByBothThatStaysWhateverTheDialogSays) {
    Open(Map(1, Attribute("dateSeen", "2003-07-05"),
             NamedPlace(1, "Moscow", {80, 80, 120, 120}) + NamedPlace(2, "Tver", {280, 180, 320, 220})));
    const CPlace* moscow = PlaceOf(First(), 0);
    const CPlace* tver = PlaceOf(First(), 1);
    // Cancelling the dialog does not take the way back: it is created and numbered before the
    // answer counts.
    prompts.answers = {false};
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), moscow, tver), 0);
    ASSERT_EQ(First().GetWays().size(), 1u);
    const CWay* way = First().GetWays()[0];
    EXPECT_EQ(way->GetId(), 1);
    EXPECT_EQ(doc.GetNextWayId(), 2);
    EXPECT_EQ(way->GetName(), "Moscow-Tver");
    EXPECT_EQ(way->GetBegin(), moscow);
    EXPECT_EQ(way->GetEnd(), tver);
    EXPECT_EQ(way->GetDateSeen(), First().GetDateSeen());
    // The label's top left corner is the midpoint between the centres of the places. Moscow's
    // centre is (100, 100) and Tver's is (300, 200), so the midpoint is (200, 150), and a 60 by 30
    // box from there ends at (260, 180).
    EXPECT_EQ(way->GetRect(), (CRect{200, 150, 260, 180}));
    EXPECT_EQ(moscow->GetWays(), std::vector<const CWay*>{way});
    EXPECT_EQ(tver->GetWays(), std::vector<const CWay*>{way});
    EXPECT_EQ(prompts.dialogs, std::vector<Dialog>{Dialog::Way});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MapOpsTest, ConnectingRefusesItselfOtherKindsAndEqualNumbers) {
    // Both places carry the number 1 on purpose. They are different objects, but a way refers to
    // its ends by number in the travel text, so the two could not be told apart there.
    Open(Map(1, NamedPlace(1, "A") + NamedPlace(1, "A again") + Picture("")));
    const CPlace* a = PlaceOf(First(), 0);
    const CPlace* twin = PlaceOf(First(), 1);
    const CPicture* picture = First().GetPictures()[0];

    // Joining a place to itself is refused silently, while the four refusals after it each show a
    // message.
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, a), -1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, picture), -1);
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), picture, a), -1);
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, nullptr), -1);
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, twin), -1);
    ASSERT_EQ(prompts.messages.size(), 4u);
    // The first three messages come from the picture as end, the picture as beginning and the null
    // end; a null counts as something that is not a place.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prompts.messages[i].code, MsgCode::JoinNotPlaces);
    EXPECT_EQ(prompts.messages[3].code, MsgCode::JoinSameNumber);
    for (const auto& message : prompts.messages) {
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
        EXPECT_EQ(message.icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(First().GetWays().empty());
    // A refusal happens before a number is taken or a dialog opened, unlike a cancelled insertion
    // of a place.
    EXPECT_EQ(doc.GetNextWayId(), 1);
    EXPECT_TRUE(prompts.dialogs.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MapOpsTest, DeletingAPlaceTakesItsWaysFromEverySheetAndDetachesTheirSections) {
    // Way 1 from A to B on the first sheet, way 2 from C on the second to A, a route along way 1.
    using travel_text::Way;
    Open(Map(1, NamedPlace(1, "A") + NamedPlace(2, "B") + Way(1, 1, 2)) + Map(2, NamedPlace(3, "C") + Way(2, 3, 1)) +
         travel_text::Route(0, travel_text::Section(1)));
    // Way 2 is stored on this sheet but ends at place 1 of the first one, so deleting from the
    // first sheet has to reach into this one.
    const auto second = Second();
    const CPlace* a = PlaceOf(First(), 0);
    const CPlace* b = PlaceOf(First(), 1);
    const CPlace* c = PlaceOf(**second, 0);
    const CWay* ab = First().GetWays()[0];
    const CWay* ca = (*second)->GetWays()[0];
    const CSection* along = doc.GetRoutes().front()->GetSections()[0];
    // Checks that the numbers in the text were resolved to objects, also across sheets. Otherwise
    // the later checks for null would pass without a deletion having done anything.
    ASSERT_EQ(along->GetWay(), ab);
    ASSERT_EQ(ca->GetEnd(), a);
    // The link source is a way nobody selects; it goes only because its end place goes, and the
    // document must forget it all the same.
    doc.SetLinkSource(ca);
    test_support::SaveToScratch(doc);
    view.hints.clear();

    // The way selected before its place goes with the place; listed again, it is skipped.
    EXPECT_EQ(doc.DeleteObjects(doc.GetSheets().begin(), {b, a, ab}), 0);
    EXPECT_EQ(First().GetPlaces().size(), 2u) << "slots are emptied, not closed";
    // Indexes of the remaining objects stay stable because slots are kept, so code walking these
    // lists has to expect null entries.
    EXPECT_EQ(First().GetPlaces()[0], nullptr);
    EXPECT_EQ(First().GetPlaces()[1], nullptr);
    EXPECT_EQ(First().GetWays()[0], nullptr);
    EXPECT_EQ((*second)->GetWays()[0], nullptr);
    // The place at the other end survives, but its list must drop the way, or it would keep a
    // pointer to a destroyed object.
    EXPECT_TRUE(c->GetWays().empty());
    // The section itself stays in its route, without a way and with all its numbers set to 0.
    EXPECT_EQ(along->GetWay(), nullptr);
    EXPECT_EQ(along->GetWayId(), 0);
    EXPECT_EQ(along->GetStartId(), 0);
    EXPECT_EQ(along->GetEndId(), 0);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(view.hints.size(), 1u);
    const CDocHint& hint = view.hints[0];
    EXPECT_EQ(hint.code, CDocHint::kObjectsDestroyed);
    // The four are both places and both ways. The way between A and B is reachable from either
    // place and was also selected, yet it is reported once.
    EXPECT_EQ(hint.destroyedObjects.size(), 4u);
    // The casts bring places and ways to one type, which a braced list needs in a range loop.
    for (const CMapObject* gone : {static_cast<const CMapObject*>(a), static_cast<const CMapObject*>(b),
                                   static_cast<const CMapObject*>(ab), static_cast<const CMapObject*>(ca)}) {
        EXPECT_TRUE(Contains(hint.destroyedObjects, gone));
    }

    doc.SetEditMode(true);
    const std::string text = doc.BuildFileText();
    // Emptied slots must leave no trace in the written text.
    EXPECT_EQ(text.find("<WAY"), std::string::npos);
    EXPECT_EQ(text.find("placeName=\"A\""), std::string::npos);
    // The search depends on attribute order: the detached section's zero way number has to be
    // followed directly by its starting date.
    EXPECT_NE(text.find("wayId=\"0\" dateStart"), std::string::npos);
}

TEST_F(MapOpsTest, DeletingWaysOnlyOrPlacesOfAnotherSheetChangesNothing) {
    Open(Map(1, NamedPlace(1, "A") + NamedPlace(2, "B") + travel_text::Way(1, 1, 2)) + Map(2, NamedPlace(3, "C")));
    const auto second = Second();
    const CPlace* elsewhere = PlaceOf(**second, 0);
    const CWay* ab = First().GetWays()[0];
    test_support::SaveToScratch(doc);
    view.hints.clear();
    // A way is not deleted by being selected alone, and a place is ignored unless the given sheet
    // stores it. Both calls still return 0, so the return value does not tell whether anything was
    // deleted.
    EXPECT_EQ(doc.DeleteObjects(doc.GetSheets().begin(), {ab, elsewhere}), 0);
    EXPECT_EQ(doc.DeleteObjects(doc.GetSheets().begin(), {}), 0);
    EXPECT_EQ(First().GetWays()[0], ab);
    EXPECT_EQ((*second)->GetPlaces()[0], elsewhere);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(MapOpsTest, DeletingAPictureEmptiesItsSlot) {
    Open(Map(1, Picture(Attribute("pictName", "1")) + Picture(Attribute("pictName", "2"))));
    const CPicture* first = First().GetPictures()[0];
    const CPicture* second = First().GetPictures()[1];
    doc.SetLinkSource(first);
    doc.DeleteObjects(doc.GetSheets().begin(), {first});
    EXPECT_EQ(First().GetPictures()[0], nullptr);
    EXPECT_EQ(First().GetPictures()[1], second);
    EXPECT_EQ(second->GetName(), "2");
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    // The hints were not cleared in this test, so the count also shows that setting the link
    // source sends none.
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].destroyedObjects, std::vector<const CMapObject*>{first});
}

TEST_F(MapOpsTest, DeleteWayFindsTheSheetThatStoresIt) {
    Open(Map(1, NamedPlace(1, "A")) + Map(2, NamedPlace(2, "B")));
    const auto second = Second();
    const CPlace* a = PlaceOf(First(), 0);
    const CPlace* b = PlaceOf(**second, 0);
    // The way begins on the first sheet but is stored on the second. DeleteWay receives no sheet,
    // so it must search for the one holding the way and not rely on the beginning place.
    const CWay* way = Connect(second, a, b);
    doc.SetLinkSource(way);
    view.hints.clear();
    EXPECT_EQ(doc.DeleteWay(way), 0);
    EXPECT_EQ((*second)->GetWays()[0], nullptr);
    EXPECT_TRUE(a->GetWays().empty());
    EXPECT_TRUE(b->GetWays().empty());
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].code, CDocHint::kObjectsDestroyed);
    // The pointer now refers to a removed way, so the search has to compare addresses without
    // looking into the object.
    EXPECT_EQ(doc.DeleteWay(way), -1) << "no sheet stores it any more";
}

TEST_F(MapOpsTest, DeletingASheetTakesWaysOfOtherSheetsToItsPlacesAndTellsTheViews) {
    Open(Map(1, NamedPlace(1, "A")) + Map(2, NamedPlace(2, "B") + NamedPlace(3, "C")));
    const auto second = Second();
    const CPlace* a = PlaceOf(First(), 0);
    const CPlace* b = PlaceOf(**second, 0);
    const CPlace* c = PlaceOf(**second, 1);
    const CWay* foreign = Connect(doc.GetSheets().begin(), b, a);  // stored on the first sheet
    const CWay* own = Connect(second, b, c);
    // Kept as an address to compare with the hint, since the sheet's entry is gone after the
    // deletion.
    const CMapSheet* deleted = *second;
    doc.SetLinkSource(c);
    view.hints.clear();

    EXPECT_EQ(doc.DeleteSheet(second), 0);
    ASSERT_EQ(doc.GetSheets().size(), 1u);
    // This way was stored on the sheet that stays, but it began at a place of the deleted one, so
    // its slot is emptied too.
    EXPECT_EQ(First().GetWays()[0], nullptr);
    EXPECT_TRUE(a->GetWays().empty());
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    ASSERT_EQ(view.hints.size(), 1u);
    const CDocHint& hint = view.hints[0];
    EXPECT_EQ(hint.code, CDocHint::kSheetDeleted);
    EXPECT_EQ(hint.deletedSheet, deleted);
    EXPECT_TRUE(Contains(hint.destroyedObjects, foreign));
    EXPECT_TRUE(Contains(hint.destroyedObjects, own));
    EXPECT_TRUE(Contains(hint.destroyedObjects, b));
    EXPECT_FALSE(Contains(hint.destroyedObjects, a));

    doc.SetLinkSource(a);
    EXPECT_EQ(doc.DeleteSheet(doc.GetSheets().begin()), 0);
    EXPECT_TRUE(doc.GetSheets().empty());
    ASSERT_EQ(view.hints.size(), 2u);
    // Removing the last sheet sends a different hint: the views are told to close the document
    // instead of being told which sheet went.
    EXPECT_EQ(view.hints[1].code, CDocHint::kCloseDocument);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
}

TEST_F(MapOpsTest, NewSheetsTakeConsecutiveNumbersAndACancelledOneUsesItsNumberUp) {
    doc.OnNewDocument();
    CTravelData travel = doc.GetTravelData();
    // Set before any sheet is made, because a new sheet takes its date from the travel.
    travel.m_travelDateSeen = ParseDate("2003-07-05");
    doc.SetTravelData(travel);
    prompts.answers = {true, false, true};
    prompts.onSheet = [](CMapSheet& sheet) { sheet.SetMapName("Лист"); };
    // This iterator is still used after two more calls of NewSheet, so adding sheets must not
    // invalidate it.
    const auto first = doc.NewSheet();
    const auto cancelled = doc.NewSheet();
    const auto third = doc.NewSheet();
    ASSERT_NE(first, doc.GetSheets().end());
    EXPECT_EQ(cancelled, doc.GetSheets().end());
    ASSERT_NE(third, doc.GetSheets().end());
    // The new document already holds one sheet, so numbering goes on at 2. The cancelled call uses
    // up 3, the third sheet gets 4 and the next would be 5.
    EXPECT_EQ((*first)->GetId(), 2);
    EXPECT_EQ((*third)->GetId(), 4);
    EXPECT_EQ((*first)->GetMapName(), "Лист");
    EXPECT_EQ((*first)->GetDateSeen(), doc.GetTravelDateSeen());
    EXPECT_EQ((*first)->GetRect(), (CRect{0, 0, 1000, 800}));
    // The cancelled sheet left nothing between its neighbours; the total of 3 is the initial sheet
    // and the two accepted ones.
    EXPECT_EQ(std::next(first), third);
    EXPECT_EQ(doc.GetSheets().size(), 3u);
    EXPECT_EQ(doc.GetNextSheetId(), 5);
}

TEST_F(MapOpsTest, EditObjectOpensTheDialogOfTheObjectsKind) {
    Open(Map(1, NamedPlace(1, "A") + NamedPlace(2, "B") + travel_text::Way(1, 1, 2) + Picture("")));
    const CPlace* a = PlaceOf(First(), 0);
    const CWay* way = First().GetWays()[0];
    test_support::SaveToScratch(doc);
    prompts.answers = {false, false, false};
    doc.EditObject(a, doc.GetSheets().begin());
    doc.EditObject(First().GetPictures()[0], doc.GetSheets().begin());
    doc.EditObject(way, doc.GetSheets().begin());
    // A sheet passed as the object, like the null after it, opens no dialog; the list below has
    // entries for the first three calls alone.
    doc.EditObject(&First(), doc.GetSheets().begin());
    doc.EditObject(nullptr, doc.GetSheets().begin());
    EXPECT_EQ(prompts.dialogs, (std::vector<Dialog>{Dialog::Place, Dialog::Picture, Dialog::Way}));
    EXPECT_FALSE(doc.IsModified());
}

// OK marks the document only when it changed a value of the object.
TEST_F(MapOpsTest, AnOkThatChangesNothingLeavesTheDocumentUnmodified) {
    Open(Map(1, NamedPlace(1, "A") + NamedPlace(2, "B") + travel_text::Way(1, 1, 2) +
                    Picture(Attribute("fileUrl", "/one/x.png"))));
    const CPlace* a = PlaceOf(First(), 0);
    const CWay* way = First().GetWays()[0];
    const CPicture* picture = First().GetPictures()[0];
    const auto sheet = doc.GetSheets().begin();
    // In each row, edit opens the dialog and change installs a callback that alters one value
    // during the next one. The lambdas refer to the locals above and must not outlive this test.
    const struct {
        const char* name;
        std::function<void()> edit;
        std::function<void()> change;
    } cases[] = {
        {"place", [&] { doc.EditObject(a, sheet); }, [&] { prompts.onPlace = [](CPlace& p) { p.SetPlaceLevel(3); }; }},
        {"way", [&] { doc.EditObject(way, sheet); }, [&] { prompts.onWay = [](CWay& w) { w.SetWayLong(2.5); }; }},
        {"picture folder", [&] { doc.EditObject(picture, sheet); },
         [&] { prompts.onPicture = [](CPicture& p) { p.SetFileUrl("/two/x.png"); }; }},
        {"sheet", [&] { doc.EditSheet(sheet); },
         [&] { prompts.onSheet = [](CMapSheet& s) { s.SetMapDescription("d"); }; }},
    };
    // Saving resets the mark for each row. Callbacks from earlier rows stay installed, but each
    // belongs to another kind of dialog and so does not disturb the later rows. The picture row
    // changes only the folder, from /one to /two with the same file name, and that has to count as
    // a change.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::SaveToScratch(doc);
        c.edit();
        EXPECT_FALSE(doc.IsModified());
        c.change();
        c.edit();
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(MapOpsTest, SettingARectMovesAPlacesWayLabelsAndTellsTheViewsOnlyWhenItDiffers) {
    Open(Map(1, NamedPlace(1, "A", {0, 0, 60, 30}) + NamedPlace(2, "B", {200, 100, 260, 130})));
    const CPlace* a = PlaceOf(First(), 0);
    const CWay* way = Connect(doc.GetSheets().begin(), a, PlaceOf(First(), 1));
    test_support::SaveToScratch(doc);
    view.hints.clear();
    // Storing the rectangle the place already has must neither mark the document nor tell the
    // view.
    doc.SetObjectRect(a, a->GetRect());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
    // Resized to 100 by 50: its centre moves to (50, 25).
    doc.SetObjectRect(a, {0, 0, 100, 50});
    EXPECT_EQ(a->GetRect(), (CRect{0, 0, 100, 50}));
    // B's centre is (230, 115) and A's new centre is (50, 25), so the midpoint is (140, 70) and
    // the 60 by 30 label ends at (200, 100).
    EXPECT_EQ(way->GetRect(), (CRect{140, 70, 200, 100}));
    EXPECT_TRUE(doc.IsModified());
    // One hint covers both the resized place and the label that followed it.
    EXPECT_EQ(view.hints.size(), 1u);
}

TEST(MapOpsWithoutPrompts, DialogsCountAsCancelled) {
    // With no prompts object there is nobody to ask, and each operation that needs an answer has
    // to end as if refused, without using the null pointer.
    CItinerixDoc doc(nullptr, nullptr);
    doc.OnNewDocument();
    EXPECT_EQ(doc.NewSheet(), doc.GetSheets().end());
    doc.InsertPlace(doc.GetSheets().begin(), 0, 0);
    doc.InsertPicture(doc.GetSheets().begin(), 0, 0);
    EXPECT_TRUE(doc.GetSheets().front()->GetPlaces().empty());
    EXPECT_TRUE(doc.GetSheets().front()->GetPictures().empty());
    EXPECT_EQ(doc.NewRoute(), doc.GetRoutes().end());
}

}  // namespace
