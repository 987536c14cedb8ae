// The document's history: every operation is one step named for the user, undo gives back
// the saved bytes and the very same objects, redo repeats, and nothing is recorded for a
// dialog that changed nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/itinerix_doc.h"
#include "model/map_fragment.h"
#include "res/text/step_names.h"
#include "scripted_prompts.h"
#include "tests/support/link_check.h"
#include "tests/support/travel_text.h"

namespace {

using model_test::CScriptedPrompts;

// Two sheets, a way stored on the first between places of both, and a route along it.
constexpr const char* kTravel =
    ""
    "<TRAVEL dateSeen=\"2003-07-05\" dateBegin=\"2003-07-05\" dateEnd=\"2003-07-19\"> "
    "<MAP mapId=\"1\" mapName=\"North\" X=\"0\" Y=\"0\" W=\"1000\" H=\"800\">"
    "<PLACE placeId=\"1\" placeName=\"A\" X=\"10\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PLACE placeId=\"2\" placeName=\"B\" X=\"200\" Y=\"10\" W=\"60\" H=\"30\"></PLACE>"
    "<PICTURE pictureId=\"1\" X=\"300\" Y=\"300\" W=\"60\" H=\"30\"></PICTURE>"
    "<WAY wayId=\"1\" wayName=\"A-B\" beginPlaceId=\"1\" endPlaceId=\"2\" X=\"5\" Y=\"5\" W=\"60\" H=\"30\"></WAY>"
    "<WAY wayId=\"2\" wayName=\"A-C\" beginPlaceId=\"1\" endPlaceId=\"3\" X=\"7\" Y=\"7\" W=\"60\" H=\"30\"></WAY>"
    "</MAP>"
    "<MAP mapId=\"2\" mapName=\"South\" X=\"0\" Y=\"0\" W=\"1000\" H=\"800\">"
    "<PLACE placeId=\"3\" placeName=\"C\" X=\"10\" Y=\"300\" W=\"60\" H=\"30\"></PLACE>"
    "</MAP>"
    "<ROUTE routeId=\"1\" routeName=\"R\" color=\"255\">"
    "<SECTION startId=\"1\" endId=\"2\" wayId=\"1\"></SECTION>"
    "<SECTION startId=\"1\" endId=\"3\" wayId=\"2\"></SECTION>"
    "<SECTION startId=\"2\" endId=\"1\" wayId=\"1\"></SECTION>"
    "</ROUTE></TRAVEL>";

class HistoryTest : public ::testing::Test {
public:
    HistoryTest() : doc(nullptr, &prompts) {
        doc.ReadXml({}, kTravel);
        doc.LinkAfterLoad();
        doc.SetEditMode(true);
    }
    const CMapSheet& North() { return *doc.GetSheets().front(); }
    const CMapSheet& South() { return *doc.GetSheets().back(); }
    const CPlace* Place(std::size_t i) { return North().GetPlaces()[i]; }
    const CWay* Way(std::size_t i) { return North().GetWays()[i]; }
    const CRoute* Route() { return doc.GetRoutes().front(); }
    std::string Text() const { return doc.BuildFileText(); }
    std::string Broken() const { return link_check::BrokenLink(doc); }

    CScriptedPrompts prompts;
    CItinerixDoc doc;
};

struct Operation {
    StepKind kind;  // the step's
    std::function<void(HistoryTest&)> run;
    friend void PrintTo(const Operation& operation, std::ostream* out) { *out << StepName(operation.kind); }
};

class HistoryStep : public HistoryTest, public ::testing::WithParamInterface<Operation> {};

// Each operation is one step of its kind; undo gives back the bytes before, redo those after.
TEST_P(HistoryStep, UndoesAndRedoesExactly) {
    const std::string before = Text();
    GetParam().run(*this);
    ASSERT_EQ(doc.GetHistory().count(), 1);
    EXPECT_EQ(doc.GetUndoStep(), GetParam().kind);
    EXPECT_EQ(doc.GetRedoStep(), std::nullopt);
    EXPECT_TRUE(doc.IsModified());
    const std::string after = Text();
    ASSERT_EQ(Broken(), "");

    doc.Undo();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Broken(), "");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetUndoStep(), std::nullopt);
    EXPECT_EQ(doc.GetRedoStep(), GetParam().kind);
    doc.Redo();
    EXPECT_EQ(Text(), after);
    EXPECT_EQ(Broken(), "");
    doc.Undo();
    EXPECT_EQ(Text(), before);
}

const Operation kOperations[] = {
    {StepKind::Move, [](HistoryTest& t) { t.doc.SetObjectRect(t.Place(0), {40, 50, 100, 80}); }},
    {StepKind::Resize, [](HistoryTest& t) { t.doc.SetObjectRect(t.Place(1), {200, 10, 290, 70}); }},
    {StepKind::Move,
     [](HistoryTest& t) {
         // A way selected with its place, and one that follows the place.
         t.doc.NudgeObjects({t.Place(0), t.Way(0), t.North().GetPictures()[0]}, 3, -2);
     }},
    {StepKind::InsertPlace, [](HistoryTest& t) { t.doc.InsertPlace(t.doc.GetSheets().begin(), 500, 500); }},
    {StepKind::InsertPicture, [](HistoryTest& t) { t.doc.InsertPicture(t.doc.GetSheets().begin(), 500, 500); }},
    {StepKind::JoinPlaces,
     [](HistoryTest& t) { t.doc.ConnectPlaces(t.doc.GetSheets().begin(), t.Place(1), t.South().GetPlaces()[0]); }},
    {StepKind::DeleteObjects,
     [](HistoryTest& t) {
         t.doc.DeleteObjects(t.doc.GetSheets().begin(), {t.Place(0), t.North().GetPictures()[0]});
     }},
    {StepKind::DeleteSheet, [](HistoryTest& t) { t.doc.DeleteSheet(std::prev(t.doc.GetSheets().end())); }},
    {StepKind::NewSheet, [](HistoryTest& t) { t.doc.NewSheet(); }},
    {StepKind::PlaceProperties,
     [](HistoryTest& t) {
         t.prompts.onPlace = [](CPlace& place) { place.SetName("Z"); };
         t.doc.EditObject(t.Place(0), t.doc.GetSheets().begin());
     }},
    {StepKind::WayProperties,
     [](HistoryTest& t) {
         t.prompts.onWay = [](CWay& way) { way.SetWayLong(12.5); };
         t.doc.EditObject(t.Way(0), t.doc.GetSheets().begin());
     }},
    {StepKind::PictureProperties,
     [](HistoryTest& t) {
         t.prompts.onPicture = [](CPicture& picture) { picture.SetDescription("view"); };
         t.doc.EditObject(t.North().GetPictures()[0], t.doc.GetSheets().begin());
     }},
    {StepKind::SheetProperties,
     [](HistoryTest& t) {
         t.prompts.onSheet = [](CMapSheet& sheet) { sheet.SetMapName("East"); };
         t.doc.EditSheet(t.doc.GetSheets().begin());
     }},
    {StepKind::TravelProperties,
     [](HistoryTest& t) {
         t.prompts.onTravel = [](CTravelData& travel) { travel.m_description = "long"; };
         t.doc.EditTravel();
     }},
    {StepKind::AuthorProperties,
     [](HistoryTest& t) {
         t.prompts.onAuthor = [](CAuthor& author) { author.SetFirstName("Bob"); };
         t.doc.EditAuthor();
     }},
    {StepKind::DeleteWay, [](HistoryTest& t) { t.doc.DeleteWay(t.Way(1)); }},
    {StepKind::NewRoute, [](HistoryTest& t) { t.doc.NewRoute(); }},
    {StepKind::DeleteRoute, [](HistoryTest& t) { t.doc.DeleteRoute(t.Route()); }},
    {StepKind::RouteProperties,
     [](HistoryTest& t) {
         t.prompts.onRoute = [](CRoute& route) { route.SetName("Q"); };
         t.doc.EditRoute(t.Route());
     }},
    {StepKind::SectionChanges,
     [](HistoryTest& t) {
         CItinerixDoc::CSectionStore store{t.Route()->GetSections()[0], t.Place(0), t.Way(1),
                                           t.South().GetPlaces()[0], 100, 200, std::string("d")};
         t.doc.StoreSection(store, CItinerixDoc::CSectionField::kWay);
     }},
    {StepKind::SectionChanges, [](HistoryTest& t) { t.doc.SetSectionDescription(t.Route()->GetSections()[1], "x"); }},
    {StepKind::AddSection, [](HistoryTest& t) { t.doc.AddRouteSection(t.Route()); }},
    {StepKind::InsertSection,
     [](HistoryTest& t) { t.doc.InsertRouteSection(t.Route(), t.Route()->GetSections()[1]); }},
    {StepKind::DeleteSection,
     [](HistoryTest& t) { t.doc.RemoveRouteSection(t.Route(), t.Route()->GetSections()[0]); }},
    {StepKind::RouteColour, [](HistoryTest& t) { t.doc.SetRouteColor(t.Route(), 0x00FF00); }},
    {StepKind::Paste,
     [](HistoryTest& t) {
         const std::string fragment = WriteFragment(t.North(), {t.Place(0), t.Place(1), t.North().GetPictures()[0]});
         t.doc.PasteObjects(std::prev(t.doc.GetSheets().end()), fragment, std::nullopt);
     }},
};

// What view mode may do: delete, and everything the dialogs do.
const std::set<StepKind> kViewModeSteps{
    StepKind::DeleteObjects,    StepKind::DeleteSheet,       StepKind::NewSheet,       StepKind::PlaceProperties,
    StepKind::WayProperties,    StepKind::PictureProperties, StepKind::SheetProperties, StepKind::TravelProperties,
    StepKind::AuthorProperties, StepKind::DeleteWay,         StepKind::NewRoute,        StepKind::DeleteRoute,
    StepKind::RouteProperties};

// View mode takes back and gives again only what it could have made itself.
TEST_P(HistoryStep, ViewModeReplaysOnlyTheStepsItMayMake) {
    GetParam().run(*this);
    doc.SetEditMode(false);
    const bool mayMake = kViewModeSteps.contains(GetParam().kind);
    EXPECT_EQ(doc.CanUndo(), mayMake);
    doc.Undo();
    EXPECT_EQ(doc.GetHistory().index(), mayMake ? 0 : 1);
    if (!mayMake) {
        doc.SetEditMode(true);
        doc.Undo();
        doc.SetEditMode(false);
    }
    EXPECT_EQ(doc.CanRedo(), mayMake);
    doc.Redo();
    EXPECT_EQ(doc.GetHistory().index(), mayMake ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Operations, HistoryStep, ::testing::ValuesIn(kOperations),
                         [](const ::testing::TestParamInfo<Operation>& info) {
                             std::string name = std::to_string(info.index) + "_";
                             name += StepName(info.param.kind);
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

// Consecutive moves of the very same objects are one step; anything else begins another.
TEST_F(HistoryTest, ARunOfNudgesOfTheSameObjectsIsOneStep) {
    enum Objects { kAll, kReversed, kPart, kDragOfB };
    struct Press {
        Objects objects;
        std::int32_t dx, dy;
    };
    const struct {
        const char* name;
        std::vector<Press> presses;
        int steps;
    } cases[] = {
        {"the same objects, four presses", {{kAll, 1, 0}, {kAll, 1, 0}, {kAll, 0, 10}, {kAll, -1, 0}}, 1},
        {"then only some of them", {{kAll, 1, 0}, {kPart, 1, 0}, {kPart, 0, 1}}, 2},
        {"the same objects in another order", {{kAll, 1, 0}, {kReversed, 1, 0}}, 2},
        {"a drag between", {{kAll, 10, 0}, {kDragOfB, 0, 0}, {kAll, 10, 0}}, 3},
        {"no shift", {{kAll, 0, 0}}, 0},
    };
    const std::string before = Text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (doc.CanUndo()) doc.Undo();  // the first press drops what the last case left to redo
        for (const Press& press : c.presses) {
            std::vector<const CMapObject*> objects{Place(0), Place(1), North().GetPictures()[0]};
            if (press.objects == kReversed) std::reverse(objects.begin(), objects.end());
            if (press.objects == kPart) objects.pop_back();
            if (press.objects == kDragOfB) {
                const CRect r = Place(1)->GetRect();
                doc.SetObjectRect(Place(1), {r.left, r.top + 5, r.right, r.bottom + 5});
            } else {
                doc.NudgeObjects(objects, press.dx, press.dy);
            }
        }
        EXPECT_EQ(doc.GetHistory().index(), c.steps);
        const std::string after = Text();
        while (doc.CanUndo()) doc.Undo();
        EXPECT_EQ(Text(), before);
        while (doc.CanRedo() && doc.GetHistory().index() < c.steps) doc.Redo();
        EXPECT_EQ(Text(), after);
        EXPECT_EQ(Broken(), "");
    }
}

// Undo puts back the very objects: the same pointers in the same slots, the same lists of
// ways in the same order, the sections on their ways again with their numbers.
TEST_F(HistoryTest, UndoPutsBackTheSameObjectsWhereTheyWere) {
    const CPlace* a = Place(0);
    const CPlace* c = South().GetPlaces()[0];
    const CWay* ab = Way(0);
    const CWay* ac = Way(1);
    const std::vector<const CWay*> waysOfA(a->GetWays().begin(), a->GetWays().end());
    const std::vector<const CWay*> waysOfC(c->GetWays().begin(), c->GetWays().end());
    const std::vector<const CSection*> sectionsOfAb(ab->GetSections().begin(), ab->GetSections().end());
    const CSection* first = Route()->GetSections()[0];

    doc.DeleteObjects(doc.GetSheets().begin(), {a});
    EXPECT_EQ(North().GetPlaces()[0], nullptr);
    EXPECT_EQ(North().GetWays()[0], nullptr);
    EXPECT_EQ(first->GetWay(), nullptr);
    EXPECT_EQ(first->GetWayId(), 0);
    EXPECT_TRUE(c->GetWays().empty());

    doc.Undo();
    EXPECT_EQ(North().GetPlaces()[0], a);
    EXPECT_EQ(North().GetWays()[0], ab);
    EXPECT_EQ(North().GetWays()[1], ac);
    EXPECT_EQ(a->GetWays(), waysOfA);
    EXPECT_EQ(c->GetWays(), waysOfC);
    EXPECT_EQ(ab->GetSections(), sectionsOfAb);
    EXPECT_EQ(first->GetWay(), ab);
    EXPECT_EQ(first->GetWayId(), 1);
    EXPECT_EQ(first->GetStartId(), 1);
    EXPECT_EQ(first->GetEndId(), 2);
    EXPECT_EQ(ab->GetBegin(), a);

    // A deleted sheet comes back in its place in the list, as the same entry.
    const auto south = std::prev(doc.GetSheets().end());
    doc.DeleteSheet(south);
    EXPECT_EQ(doc.GetSheets().size(), 1u);
    doc.Undo();
    EXPECT_EQ(std::prev(doc.GetSheets().end()), south);
    EXPECT_EQ(c->GetWays(), waysOfC);
    EXPECT_EQ(Broken(), "");
}

// A hub that loses many of its ways in one step, in an order unlike its list's, and a way
// from the hub to itself: every list of ways comes back in its order on undo, and redo
// takes the same entries again.
TEST(HistoryOfLists, AHubGetsBackEveryWayInItsPlace) {
    using namespace travel_text;
    // Hub 1, spokes 2 to 6; way 6 from the hub to itself comes third in the hub's list.
    Loaded travel(Map(1, Places({1, 2, 3, 4, 5, 6}) + Way(1, 2, 1) + Way(2, 1, 3) + Way(6, 1, 1) + Way(3, 4, 1) +
                             Way(4, 1, 5) + Way(5, 6, 1)) +
                  Route(1, Section(6) + Section(4) + Section(6)));
    CItinerixDoc& doc = travel.doc;
    doc.SetEditMode(true);
    const CMapSheet& sheet = travel.Sheet(0);
    const auto place = [&](std::size_t i) { return sheet.GetPlaces()[i]; };
    const auto lists = [&] {
        std::vector<std::vector<const CWay*>> all;
        for (const CPlace* p : sheet.GetPlaces()) {
            all.emplace_back();
            if (p) all.back().assign(p->GetWays().begin(), p->GetWays().end());
        }
        return all;
    };
    const auto ids = [](const CPlace* p) {
        std::vector<std::int32_t> numbers;
        for (const CWay* way : p->GetWays()) numbers.push_back(way->GetId());
        return numbers;
    };
    ASSERT_EQ(ids(place(0)), (std::vector<std::int32_t>{1, 2, 6, 3, 4, 5}));

    const struct {
        const char* name;
        std::vector<std::size_t> selected;
        std::vector<std::int32_t> hubAfter;  // empty: the hub goes too
    } cases[] = {
        {"spokes in another order", {4, 1, 5}, {2, 6, 3}},
        {"the hub between two spokes", {2, 0, 3}, {}},
        {"every spoke", {5, 4, 3, 2, 1}, {6}},
        // Taken once, by the same place and the way it ends at the hub.
        {"a spoke selected twice", {2, 2}, {1, 6, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = doc.BuildFileText();
        const auto listsBefore = lists();
        std::vector<const CMapObject*> selection;
        for (const std::size_t i : c.selected) selection.push_back(place(i));
        doc.DeleteObjects(travel.Entry(0), selection);
        if (!c.hubAfter.empty()) {
            EXPECT_EQ(ids(place(0)), c.hubAfter);
        }
        EXPECT_EQ(link_check::BrokenLink(doc), "");
        const std::string after = doc.BuildFileText();
        const auto listsAfter = lists();

        doc.Undo();
        EXPECT_EQ(lists(), listsBefore);
        EXPECT_EQ(doc.BuildFileText(), before);
        EXPECT_EQ(link_check::BrokenLink(doc), "");
        doc.Redo();
        EXPECT_EQ(lists(), listsAfter);
        EXPECT_EQ(doc.BuildFileText(), after);
        doc.Undo();
        EXPECT_EQ(lists(), listsBefore);
    }
}

// What views are told: leaving objects are named as destroyed, each way; objects coming back
// are only repainted.
TEST_F(HistoryTest, ViewsHearWhatLeavesOnUndoAndRedo) {
    model_test::CRecordingView view(doc);
    doc.InsertPlace(doc.GetSheets().begin(), 5, 5);
    const CPlace* inserted = North().GetPlaces().back();
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_TRUE(view.hints.back().destroyedObjects.empty());
    doc.SetLinkSource(inserted);
    doc.Undo();
    EXPECT_EQ(view.hints.back().code, CDocHint::kObjectsDestroyed);
    EXPECT_EQ(view.hints.back().destroyedObjects, std::vector<const CMapObject*>{inserted});
    EXPECT_EQ(doc.GetLinkSource(), nullptr);
    EXPECT_EQ(North().GetPlaces().size(), 2u);  // the slot went with the undone insertion

    doc.Redo();
    EXPECT_EQ(North().GetPlaces().back(), inserted);
    doc.DeleteRoute(Route());
    EXPECT_EQ(view.hints.back().code, CDocHint::kRouteDeleted);
    const CRoute* route = view.hints.back().deletedRoute;
    doc.Undo();
    EXPECT_EQ(Route(), route);
    doc.Redo();
    EXPECT_EQ(view.hints.back().deletedRoute, route);
    // Undoing a new sheet tells the views the sheet is gone; only deleting the last one
    // closes the windows.
    doc.NewSheet();
    doc.Undo();
    EXPECT_EQ(view.hints.back().code, CDocHint::kSheetDeleted);
}

// Cancel, and OK with nothing changed, record nothing; numbers taken are not given back.
TEST_F(HistoryTest, DialogsThatChangeNothingRecordNothing) {
    const std::string before = Text();
    prompts.answers = {false, false, false, false, false, false, false, false};
    doc.EditObject(Place(0), doc.GetSheets().begin());
    doc.EditSheet(doc.GetSheets().begin());
    doc.EditRoute(Route());
    doc.EditAuthor();
    doc.EditTravel();
    doc.InsertPlace(doc.GetSheets().begin(), 1, 1);
    doc.NewSheet();
    doc.NewRoute();
    prompts.answers.clear();
    doc.EditObject(Way(0), doc.GetSheets().begin());
    doc.EditObject(North().GetPictures()[0], doc.GetSheets().begin());
    doc.EditRoute(Route());
    doc.EditAuthor();
    doc.SetObjectRect(Place(0), Place(0)->GetRect());
    doc.SetRouteColor(Route(), Route()->GetColor());
    EXPECT_EQ(doc.GetHistory().count(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(Text(), before);

    const std::int32_t next = doc.GetNextPlaceId();
    doc.InsertPlace(doc.GetSheets().begin(), 1, 1);
    doc.Undo();
    EXPECT_EQ(doc.GetNextPlaceId(), next + 1);
}

// The modified mark follows the saved step: undoing back to it clears the mark, and
// undoing past it or redoing beyond it sets the mark again.
TEST_F(HistoryTest, TheModifiedMarkFollowsTheSavedStep) {
    const std::string path = ::testing::TempDir() + "/history_clean.trv";
    doc.SetObjectRect(Place(0), {40, 50, 100, 80});
    doc.SetRouteColor(Route(), 1);
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(doc.IsModified());
    doc.SetRouteColor(Route(), 2);
    EXPECT_TRUE(doc.IsModified());
    doc.Undo();
    EXPECT_FALSE(doc.IsModified());
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());
    // A new step after undoing drops the redo steps: the saved one is gone for good.
    doc.Undo();
    doc.SetRouteColor(Route(), 3);
    EXPECT_FALSE(doc.GetHistory().canRedo());
    while (doc.GetHistory().canUndo()) {
        doc.Undo();
        EXPECT_TRUE(doc.IsModified());
    }
    // A recovered travel stays modified whatever is undone.
    doc.Redo();
    doc.MarkUnsaved();
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
}

}  // namespace
