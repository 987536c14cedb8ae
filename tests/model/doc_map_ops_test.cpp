#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <QImage>
#include <QTemporaryDir>

#include "model/itinerix_doc.h"
#include "tests/support/saved_point.h"
#include "model/model_access.h"
#include "model_test_support.h"
#include "scripted_prompts.h"

namespace {

using model_test::CRecordingView;
using model_test::CScriptedPrompts;
using Dialog = CScriptedPrompts::Dialog;

bool Contains(const std::vector<const CMapObject*>& objects, const CMapObject* object) {
    return std::find(objects.begin(), objects.end(), object) != objects.end();
}

// A new document in edit mode with a recording view; places are added without dialogs.
class MapOpsTest : public ::testing::Test {
protected:
    MapOpsTest() : doc(nullptr, &prompts), view(doc) { doc.OnNewDocument(); }

    const CMapSheet& First() { return *doc.GetSheets().front(); }
    CItinerixDoc::SheetEntry AddSheet() {
        const auto id = static_cast<std::int32_t>(doc.GetSheets().size()) + 1;
        doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, id));
        return std::prev(doc.GetSheets().end());
    }
    const CPlace* AddPlace(const CMapSheet& sheet, std::int32_t id, std::string name, CRect rect = {0, 0, 60, 30}) {
        auto place = std::make_unique<CPlace>(id);
        CModelAccess::Name(*place) = std::move(name);
        CModelAccess::Rect(*place) = rect;
        CModelAccess::Places(sheet).push_back(std::move(place));
        return sheet.GetPlaces().back();
    }
    const CWay* Connect(CItinerixDoc::SheetEntry entry, const CPlace* a, const CPlace* b) {
        EXPECT_EQ(doc.ConnectPlaces(entry, a, b), 0);
        return (*entry)->GetWays().back();
    }

    CScriptedPrompts prompts;
    CItinerixDoc doc;
    CRecordingView view;
};

TEST_F(MapOpsTest, InsertedPlaceTakesThePointTheSheetsDateAndANumberEvenWhenCancelled) {
    CModelAccess::DateSeen(First()) = ParseDate("2003-07-05");
    prompts.answers = {false, true};
    doc.InsertPlace(doc.GetSheets().begin(), 100, 50);
    EXPECT_TRUE(First().GetPlaces().empty());
    EXPECT_FALSE(doc.IsModified());
    doc.InsertPlace(doc.GetSheets().begin(), 100, 50);
    ASSERT_EQ(First().GetPlaces().size(), 1u);
    const CPlace& place = *First().GetPlaces()[0];
    EXPECT_EQ(place.GetId(), 2) << "the cancelled insertion used up 1";
    EXPECT_EQ(place.GetRect(), (CRect{100, 50, 160, 80}));
    EXPECT_EQ(place.GetDateSeen(), First().GetDateSeen());
    EXPECT_EQ(place.GetZOrder(), 0);
    EXPECT_EQ(doc.GetNextPlaceId(), 3);
    EXPECT_EQ(prompts.dialogs, (std::vector<Dialog>{Dialog::Place, Dialog::Place}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.hints.size(), 1u);
}

TEST_F(MapOpsTest, InsertedPictureTakesItsImageSizeAndItsNumberOnlyOnOk) {
    QTemporaryDir dir;
    const std::string imagePath = dir.filePath("wide.png").toStdString();
    QImage image(320, 200, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    ASSERT_TRUE(image.save(QString::fromStdString(imagePath)));

    prompts.answers = {false, true, true};
    int dialog = 0;
    prompts.onPicture = [&](CPicture& picture) {
        if (++dialog == 1) {
            CModelAccess::FileUrl(picture) = imagePath;
            picture.ReloadImage();
        }
    };
    doc.InsertPicture(doc.GetSheets().begin(), 10, 10);
    EXPECT_EQ(doc.GetNextPictureId(), 1) << "a cancelled picture does not use up its number";
    doc.InsertPicture(doc.GetSheets().begin(), 10, 10);
    doc.InsertPicture(doc.GetSheets().begin(), 10, 10);
    ASSERT_EQ(First().GetPictures().size(), 2u);
    EXPECT_EQ(First().GetPictures()[0]->GetId(), 1);
    EXPECT_EQ(First().GetPictures()[0]->GetRect(), (CRect{10, 10, 330, 210}));
    EXPECT_EQ(First().GetPictures()[1]->GetId(), 2);
    EXPECT_EQ(First().GetPictures()[1]->GetRect(), (CRect{10, 10, 70, 40})) << "without an image";
    EXPECT_EQ(First().GetPictures()[1]->GetDateSeen(), 0);
    EXPECT_EQ(doc.GetNextPictureId(), 3);
}

TEST_F(MapOpsTest, ConnectingTwoPlacesMakesANamedWayListedByBothThatStaysWhateverTheDialogSays) {
    const CPlace* moscow = AddPlace(First(), 1, "Moscow", {80, 80, 120, 120});
    const CPlace* tver = AddPlace(First(), 2, "Tver", {280, 180, 320, 220});
    CModelAccess::DateSeen(First()) = ParseDate("2003-07-05");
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
    EXPECT_EQ(way->GetRect(), (CRect{200, 150, 260, 180}));
    EXPECT_EQ(moscow->GetWays(), std::vector<const CWay*>{way});
    EXPECT_EQ(tver->GetWays(), std::vector<const CWay*>{way});
    EXPECT_EQ(prompts.dialogs, std::vector<Dialog>{Dialog::Way});
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(MapOpsTest, ConnectingRefusesItselfOtherKindsAndEqualNumbers) {
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* twin = AddPlace(First(), 1, "A again");
    CModelAccess::Pictures(First()).push_back(std::make_unique<CPicture>(1));
    const CPicture* picture = First().GetPictures()[0];

    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, a), -1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, picture), -1);
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), picture, a), -1);
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, nullptr), -1);
    EXPECT_EQ(doc.ConnectPlaces(doc.GetSheets().begin(), a, twin), -1);
    ASSERT_EQ(prompts.messages.size(), 4u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(prompts.messages[i].code, MsgCode::JoinNotPlaces);
    EXPECT_EQ(prompts.messages[3].code, MsgCode::JoinSameNumber);
    for (const auto& message : prompts.messages) {
        EXPECT_EQ(message.buttons, MsgButtons::Ok);
        EXPECT_EQ(message.icon, MsgIcon::Warning);
    }
    EXPECT_TRUE(First().GetWays().empty());
    EXPECT_EQ(doc.GetNextWayId(), 1);
    EXPECT_TRUE(prompts.dialogs.empty());
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(MapOpsTest, DeletingAPlaceTakesItsWaysFromEverySheetAndDetachesTheirSections) {
    const auto second = AddSheet();
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* b = AddPlace(First(), 2, "B");
    const CPlace* c = AddPlace(**second, 3, "C");
    const CWay* ab = Connect(doc.GetSheets().begin(), a, b);
    const CWay* ca = Connect(second, c, a);
    auto route = std::make_unique<CRoute>(0);
    const CSection* along = route->AddSection();
    CModelAccess::StartId(*along) = 1;
    CModelAccess::EndId(*along) = 2;
    CModelAccess::WayId(*along) = ab->GetId();
    CModelAccess::Mutable(along)->SetWay(CModelAccess::Mutable(ab));
    doc.AppendRoute(std::move(route));
    doc.SetLinkSource(ca);
    test_support::SaveToScratch(doc);
    view.hints.clear();

    // The way selected before its place goes with the place; listed again, it is skipped.
    EXPECT_EQ(doc.DeleteObjects(doc.GetSheets().begin(), {b, a, ab}), 0);
    EXPECT_EQ(First().GetPlaces().size(), 2u) << "slots are emptied, not closed";
    EXPECT_EQ(First().GetPlaces()[0], nullptr);
    EXPECT_EQ(First().GetPlaces()[1], nullptr);
    EXPECT_EQ(First().GetWays()[0], nullptr);
    EXPECT_EQ((*second)->GetWays()[0], nullptr);
    EXPECT_TRUE(c->GetWays().empty());
    EXPECT_EQ(along->GetWay(), nullptr);
    EXPECT_EQ(along->GetWayId(), 0);
    EXPECT_EQ(along->GetStartId(), 0);
    EXPECT_EQ(along->GetEndId(), 0);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(view.hints.size(), 1u);
    const CDocHint& hint = view.hints[0];
    EXPECT_EQ(hint.code, CDocHint::kObjectsDestroyed);
    EXPECT_EQ(hint.destroyedObjects.size(), 4u);
    for (const CMapObject* gone : {static_cast<const CMapObject*>(a), static_cast<const CMapObject*>(b),
                                   static_cast<const CMapObject*>(ab), static_cast<const CMapObject*>(ca)}) {
        EXPECT_TRUE(Contains(hint.destroyedObjects, gone));
    }

    doc.SetEditMode(true);
    const std::string text = doc.BuildFileText();
    EXPECT_EQ(text.find("<WAY"), std::string::npos);
    EXPECT_EQ(text.find("placeName=\"A\""), std::string::npos);
    EXPECT_NE(text.find("wayId=\"0\" dateStart"), std::string::npos);
}

TEST_F(MapOpsTest, DeletingWaysOnlyOrPlacesOfAnotherSheetChangesNothing) {
    const auto second = AddSheet();
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* b = AddPlace(First(), 2, "B");
    const CPlace* elsewhere = AddPlace(**second, 3, "C");
    const CWay* ab = Connect(doc.GetSheets().begin(), a, b);
    test_support::SaveToScratch(doc);
    view.hints.clear();
    EXPECT_EQ(doc.DeleteObjects(doc.GetSheets().begin(), {ab, elsewhere}), 0);
    EXPECT_EQ(doc.DeleteObjects(doc.GetSheets().begin(), {}), 0);
    EXPECT_EQ(First().GetWays()[0], ab);
    EXPECT_EQ((*second)->GetPlaces()[0], elsewhere);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
}

TEST_F(MapOpsTest, DeletingAPictureEmptiesItsSlot) {
    CModelAccess::Pictures(First()).push_back(std::make_unique<CPicture>(1));
    CModelAccess::Pictures(First()).push_back(std::make_unique<CPicture>(2));
    const CPicture* first = First().GetPictures()[0];
    doc.SetLinkSource(first);
    doc.DeleteObjects(doc.GetSheets().begin(), {first});
    EXPECT_EQ(First().GetPictures()[0], nullptr);
    EXPECT_EQ(First().GetPictures()[1]->GetId(), 2);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].destroyedObjects, std::vector<const CMapObject*>{first});
}

TEST_F(MapOpsTest, DeleteWayFindsTheSheetThatStoresIt) {
    const auto second = AddSheet();
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* b = AddPlace(**second, 2, "B");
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
    EXPECT_EQ(doc.DeleteWay(way), -1) << "no sheet stores it any more";
}

TEST_F(MapOpsTest, DeletingASheetTakesWaysOfOtherSheetsToItsPlacesAndTellsTheViews) {
    const auto second = AddSheet();
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* b = AddPlace(**second, 2, "B");
    const CPlace* c = AddPlace(**second, 3, "C");
    const CWay* foreign = Connect(doc.GetSheets().begin(), b, a);  // stored on the first sheet
    const CWay* own = Connect(second, b, c);
    const CMapSheet* deleted = *second;
    doc.SetLinkSource(c);
    view.hints.clear();

    EXPECT_EQ(doc.DeleteSheet(second), 0);
    ASSERT_EQ(doc.GetSheets().size(), 1u);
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
    EXPECT_EQ(view.hints[1].code, CDocHint::kCloseDocument);
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
}

TEST_F(MapOpsTest, NewSheetsTakeConsecutiveNumbersAndACancelledOneUsesItsNumberUp) {
    CTravelData travel = doc.GetTravelData();
    travel.m_travelDateSeen = ParseDate("2003-07-05");
    doc.SetTravelData(travel);
    prompts.answers = {true, false, true};
    prompts.onSheet = [](CMapSheet& sheet) { CModelAccess::MapName(sheet) = "Лист"; };
    const auto first = doc.NewSheet();
    const auto cancelled = doc.NewSheet();
    const auto third = doc.NewSheet();
    ASSERT_NE(first, doc.GetSheets().end());
    EXPECT_EQ(cancelled, doc.GetSheets().end());
    ASSERT_NE(third, doc.GetSheets().end());
    EXPECT_EQ((*first)->GetId(), 2);
    EXPECT_EQ((*third)->GetId(), 4);
    EXPECT_EQ((*first)->GetMapName(), "Лист");
    EXPECT_EQ((*first)->GetDateSeen(), doc.GetTravelDateSeen());
    EXPECT_EQ((*first)->GetRect(), (CRect{0, 0, 1000, 800}));
    EXPECT_EQ(std::next(first), third);
    EXPECT_EQ(doc.GetSheets().size(), 3u);
    EXPECT_EQ(doc.GetNextSheetId(), 5);
}

TEST_F(MapOpsTest, EditObjectOpensTheDialogOfTheObjectsKind) {
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* b = AddPlace(First(), 2, "B");
    const CWay* way = Connect(doc.GetSheets().begin(), a, b);
    CModelAccess::Pictures(First()).push_back(std::make_unique<CPicture>(1));
    prompts.dialogs.clear();
    test_support::SaveToScratch(doc);
    prompts.answers = {false, false, false};
    doc.EditObject(a, doc.GetSheets().begin());
    doc.EditObject(First().GetPictures()[0], doc.GetSheets().begin());
    doc.EditObject(way, doc.GetSheets().begin());
    doc.EditObject(&First(), doc.GetSheets().begin());
    doc.EditObject(nullptr, doc.GetSheets().begin());
    EXPECT_EQ(prompts.dialogs, (std::vector<Dialog>{Dialog::Place, Dialog::Picture, Dialog::Way}));
    EXPECT_FALSE(doc.IsModified());
}

// OK marks the document only when it changed a value of the object.
TEST_F(MapOpsTest, AnOkThatChangesNothingLeavesTheDocumentUnmodified) {
    const CPlace* a = AddPlace(First(), 1, "A");
    const CPlace* b = AddPlace(First(), 2, "B");
    const CWay* way = Connect(doc.GetSheets().begin(), a, b);
    CModelAccess::Pictures(First()).push_back(std::make_unique<CPicture>(1));
    const CPicture* picture = First().GetPictures()[0];
    CModelAccess::FileUrl(*picture) = "/one/x.png";
    const auto sheet = doc.GetSheets().begin();
    const struct {
        const char* name;
        std::function<void()> edit;
        std::function<void()> change;
    } cases[] = {
        {"place", [&] { doc.EditObject(a, sheet); }, [&] { prompts.onPlace = [](CPlace& p) { CModelAccess::PlaceLevel(p) = 3; }; }},
        {"way", [&] { doc.EditObject(way, sheet); }, [&] { prompts.onWay = [](CWay& w) { CModelAccess::WayLong(w) = 2.5; }; }},
        {"picture folder", [&] { doc.EditObject(picture, sheet); },
         [&] { prompts.onPicture = [](CPicture& p) { CModelAccess::FileUrl(p) = "/two/x.png"; }; }},
        {"sheet", [&] { doc.EditSheet(sheet); },
         [&] { prompts.onSheet = [](CMapSheet& s) { CModelAccess::MapDescription(s) = "d"; }; }},
    };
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
    const CPlace* a = AddPlace(First(), 1, "A", {0, 0, 60, 30});
    const CPlace* b = AddPlace(First(), 2, "B", {200, 100, 260, 130});
    const CWay* way = Connect(doc.GetSheets().begin(), a, b);
    test_support::SaveToScratch(doc);
    view.hints.clear();
    doc.SetObjectRect(a, a->GetRect());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
    // Resized to 100 by 50: its centre moves to (50, 25).
    doc.SetObjectRect(a, {0, 0, 100, 50});
    EXPECT_EQ(a->GetRect(), (CRect{0, 0, 100, 50}));
    EXPECT_EQ(way->GetRect(), (CRect{140, 70, 200, 100}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(view.hints.size(), 1u);
}

TEST(MapOpsWithoutPrompts, DialogsCountAsCancelled) {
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
