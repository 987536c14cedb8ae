/*
 * Exercises routes and their sections: creating, numbering, editing and deleting routes, storing a
 * section's values, and moving sections with undo and redo. Travels are read from short texts and
 * linked, then one operation runs and the tests compare the object lists, the modified mark and
 * the recorded hints. Two tables drive the parameterised tests: one pairs an operation with
 * whether it changes a value, the other pairs a move with the resulting order. Sections are listed
 * both by their route and by the way they run along, so several checks look at the two sides
 * together.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/itinerix_doc.h"
#include "scripted_prompts.h"

namespace {

using model_test::CRecordingView;
using model_test::CScriptedPrompts;

TEST(RouteOps, NewRoutesAreNumberedFromZeroAndACancelledOneUsesItsNumberUp) {
    CScriptedPrompts prompts;
    prompts.answers = {true, false, true};
    prompts.onRoute = [](CRoute& route) { route.SetName("Кольцо"); };
    CItinerixDoc doc(nullptr, &prompts);
    doc.OnNewDocument();
    // The travel's first and last dates have to be set before a route is made, since the new route
    // copies them as its start and finish.
    doc.SetTravelData({ParseDate("2003-07-05"), ParseDate("2003-07-19"), doc.GetTravelDateSeen(), ""});
    const auto first = doc.NewRoute();
    EXPECT_EQ(doc.NewRoute(), doc.GetRoutes().end());
    const auto third = doc.NewRoute();
    ASSERT_EQ(doc.GetRoutes().size(), 2u);
    EXPECT_EQ((*first)->GetId(), 0);
    // The cancelled route used up number 1, so this one gets 2 and the next would get 3.
    EXPECT_EQ((*third)->GetId(), 2);
    EXPECT_EQ((*first)->GetName(), "Кольцо");
    EXPECT_EQ((*first)->GetDateStart(), doc.GetDateBegin());
    EXPECT_EQ((*first)->GetDateFinish(), doc.GetDateEnd());
    EXPECT_EQ((*first)->GetColor(), 255u);
    EXPECT_TRUE((*first)->GetSections().empty());
    EXPECT_EQ(doc.GetNextRouteId(), 3);
    EXPECT_TRUE(doc.IsModified());
}

TEST(RouteOps, RouteNumbersGoOnAfterTheLargestOneRead) {
    CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({}, "<TRAVEL> <ROUTE routeId=\"3\"></ROUTE><ROUTE routeId=\"7\"></ROUTE></TRAVEL>");
    doc.LinkAfterLoad();
    // The result is dereferenced without a check for the end, which works because a dialog with no
    // scripted answer counts as accepted. Numbers 3 and 7 were read, so the next is 8, and the
    // gaps are not filled.
    EXPECT_EQ((*doc.NewRoute())->GetId(), 8);
}

TEST(RouteOps, DeletedRouteLeavesTheWaysItRanAlongAndTheViewsAreTold) {
    CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({},
                "<TRAVEL> <MAP mapId=\"1\"> <PLACE placeId=\"1\"></PLACE><PLACE placeId=\"2\"></PLACE>"
                "<WAY wayId=\"1\" beginPlaceId=\"1\" endPlaceId=\"2\"></WAY></MAP>"
                "<ROUTE routeId=\"1\"> <SECTION wayId=\"1\" startId=\"1\" endId=\"2\"></SECTION></ROUTE>"
                "<ROUTE routeId=\"2\"> <SECTION wayId=\"1\" startId=\"2\" endId=\"1\"></SECTION>"
                "<SECTION wayId=\"1\" startId=\"1\" endId=\"2\"></SECTION></ROUTE></TRAVEL>");
    doc.LinkAfterLoad();
    const CWay& way = *doc.GetSheets().front()->GetWays()[0];
    // One section comes from the first route and two from the second, so deleting the second must
    // leave exactly one in the way's list.
    ASSERT_EQ(way.GetSections().size(), 3u);
    const CRoute* second = doc.GetRoutes().back();
    // Attached after the loading, so the counts below cover the deletions alone.
    CRecordingView view(doc);

    EXPECT_EQ(doc.DeleteRoute(second), 0);
    ASSERT_EQ(doc.GetRoutes().size(), 1u);
    ASSERT_EQ(way.GetSections().size(), 1u);
    EXPECT_EQ(way.GetSections()[0]->GetRoute(), doc.GetRoutes().front());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].code, CDocHint::kRouteDeleted);
    EXPECT_EQ(view.hints[0].deletedRoute, second);

    // The pointer is stale by now and may only be compared. The call reports 0 and sends no second
    // hint, unlike DeleteWay, which returns -1 for a way that is gone.
    EXPECT_EQ(doc.DeleteRoute(second), 0) << "a route no longer in the document is left alone";
    EXPECT_EQ(view.hints.size(), 1u);
}

}  // namespace

namespace {

// A route of one section from place 1 along way 1 to place 2, unmodified, with a view
// that records what it is told.
struct RouteDoc {
    // The view is a member and already attached when this body reads the text. The cases that
    // expect no hints therefore also rely on reading and linking sending none.
    RouteDoc() {
        doc.ReadXml({},
                    "<TRAVEL> <MAP mapId=\"1\"> <PLACE placeId=\"1\"></PLACE><PLACE placeId=\"2\"></PLACE>"
                    "<WAY wayId=\"1\" beginPlaceId=\"1\" endPlaceId=\"2\"></WAY></MAP>"
                    "<ROUTE routeId=\"1\" color=\"255\" dateStart=\"2003-07-05\"> "
                    "<SECTION wayId=\"1\" startId=\"1\" endId=\"2\" dateStart=\"2003-07-06\" dateFinish=\"2003-07-06\">"
                    "<DESCRIPTION>x</DESCRIPTION></SECTION></ROUTE></TRAVEL>");
        doc.LinkAfterLoad();
    }
    const CRoute* Route() { return doc.GetRoutes().front(); }
    const CSection* Section() { return Route()->GetSections().front(); }
    const CMapSheet& Sheet() { return *doc.GetSheets().front(); }
    // What the section's form would store when nothing in it was changed.
    CItinerixDoc::CSectionStore AsStored() {
        // The description is left unset, which StoreSection takes as keeping the stored text, not
        // as clearing it.
        CItinerixDoc::CSectionStore store;
        store.section = Section();
        store.start = Sheet().GetPlaces()[0];
        store.way = Sheet().GetWays()[0];
        store.end = Sheet().GetPlaces()[1];
        store.dateStart = Section()->GetDateStart();
        store.dateFinish = Section()->GetDateFinish();
        return store;
    }

    // Declared in order of dependence: the document holds the address of the prompts, and the view
    // is built on the document.
    CScriptedPrompts prompts;
    CItinerixDoc doc{nullptr, &prompts};
    CRecordingView view{doc};
};

// The flag gives two expectations at once: whether the document ends up modified and whether the
// view gets one hint or none.
struct OperationCase {
    const char* name;
    std::function<void(RouteDoc&)> run;
    bool modified;
};

class RouteOperations : public ::testing::TestWithParam<OperationCase> {};

TEST_P(RouteOperations, MarkTheDocumentAndTellTheViewsOnlyWhenAValueChanges) {
    // Each case builds its own travel, so scripted answers and changes do not leak into the next.
    RouteDoc travel;
    GetParam().run(travel);
    EXPECT_EQ(travel.doc.IsModified(), GetParam().modified);
    EXPECT_EQ(travel.view.hints.size(), GetParam().modified ? 1u : 0u);
}

// The last argument names each instance after its case. The names have to be unique and made of
// letters, digits and underscores for the test framework to accept them.
INSTANTIATE_TEST_SUITE_P(
    Route, RouteOperations,
    ::testing::Values(
        OperationCase{"StoreUnchanged", [](RouteDoc& t) { t.doc.StoreSection(t.AsStored(), CItinerixDoc::CSectionField::kWay); }, false},
        OperationCase{"StoreSameDescription",
                      [](RouteDoc& t) {
                          auto store = t.AsStored();
                          // The same text the section was read with. Giving a description
                          // explicitly is still no change when it equals the stored one.
                          store.description = "x";
                          t.doc.StoreSection(store, CItinerixDoc::CSectionField::kWay);
                      },
                      false},
        OperationCase{"StoreOtherDate",
                      [](RouteDoc& t) {
                          auto store = t.AsStored();
                          // Moves the finish away from the stored value and leaves everything else
                          // as it was, so a single differing date is enough to mark the document.
                          store.dateFinish += 86400;
                          t.doc.StoreSection(store, CItinerixDoc::CSectionField::kWay);
                      },
                      true},
        OperationCase{"StoreWithoutWay",
                      [](RouteDoc& t) {
                          auto store = t.AsStored();
                          // The section loses its way and its end but keeps its start. Two values
                          // differ, yet one store sends one hint.
                          store.way = nullptr;
                          store.end = nullptr;
                          t.doc.StoreSection(store, CItinerixDoc::CSectionField::kWay);
                      },
                      true},
        OperationCase{"SameDescription", [](RouteDoc& t) { t.doc.SetSectionDescription(t.Section(), "x"); }, false},
        OperationCase{"NewDescription", [](RouteDoc& t) { t.doc.SetSectionDescription(t.Section(), "y"); }, true},
        OperationCase{"SameColour", [](RouteDoc& t) { t.doc.SetRouteColor(t.Route(), 255); }, false},
        OperationCase{"NewColour", [](RouteDoc& t) { t.doc.SetRouteColor(t.Route(), 16711680); }, true},
        OperationCase{"AddSection", [](RouteDoc& t) { t.doc.AddRouteSection(t.Route()); }, true},
        OperationCase{"InsertSection", [](RouteDoc& t) { t.doc.InsertRouteSection(t.Route(), t.Section()); }, true},
        OperationCase{"RemoveSection", [](RouteDoc& t) { t.doc.RemoveRouteSection(t.Route(), t.Section()); }, true},
        OperationCase{"RouteDialogCancelled",
                      [](RouteDoc& t) {
                          // The callback would rename the route, but with the dialog refused
                          // EditRoute returns false and nothing of the edit may count.
                          t.prompts.answers = {false};
                          t.prompts.onRoute = [](CRoute& route) { route.SetName("lost"); };
                          EXPECT_FALSE(t.doc.EditRoute(t.Route()));
                      },
                      false},
        OperationCase{"RouteDialogOkUnchanged", [](RouteDoc& t) { EXPECT_TRUE(t.doc.EditRoute(t.Route())); }, false},
        OperationCase{"RouteDialogOkRenamed",
                      [](RouteDoc& t) {
                          // No answer is queued, so the dialog counts as accepted and the new name
                          // alone makes the difference from the unchanged case above.
                          t.prompts.onRoute = [](CRoute& route) { route.SetName("Кольцо"); };
                          t.doc.EditRoute(t.Route());
                      },
                      true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteOps, StoringASectionOnANewWayMovesItBetweenTheWaysLists) {
    RouteDoc travel;
    const CMapSheet& sheet = travel.Sheet();
    const CPlace* begin = sheet.GetPlaces()[0];
    const CPlace* end = sheet.GetPlaces()[1];
    // Joins the same two places in the opposite direction, which is allowed beside the existing
    // way and gives way number 2.
    ASSERT_EQ(travel.doc.ConnectPlaces(travel.doc.GetSheets().begin(), end, begin), 0);
    const CWay* back = sheet.GetWays().back();
    ASSERT_EQ(back->GetId(), 2);
    auto store = travel.AsStored();
    // Start and end are swapped together with the way, so that the section runs from place 2 to
    // place 1 as the new way does.
    store.start = end;
    store.way = back;
    store.end = begin;
    travel.doc.StoreSection(store, CItinerixDoc::CSectionField::kWay);
    const CSection* section = travel.Section();
    EXPECT_EQ(section->GetStartId(), 2);
    EXPECT_EQ(section->GetWayId(), 2);
    EXPECT_EQ(section->GetEndId(), 1);
    EXPECT_EQ(section->GetDescription(), "x") << "no description given, none stored";
    // The section must leave the old way's list as well as enter the new one; otherwise deleting
    // either way later would act on a wrong set of sections.
    EXPECT_TRUE(sheet.GetWays()[0]->GetSections().empty());
    EXPECT_EQ(back->GetSections(), std::vector<const CSection*>{section});
}

// The target is the index the section has after the move, counted with the section already taken
// out. Moving 0 to 3 in abcd first leaves bcd, then puts a at index 3, giving bcda. An order of
// abcd marks a move that must be refused: onto its own place, or to index 4, past the end.
struct MoveCase {
    const char* name;
    std::size_t from;
    std::size_t to;
    std::string order;  // the sections' descriptions after the move
};

class SectionMoves : public ::testing::TestWithParam<MoveCase> {};

// A route of sections a, b, c, d, edited; each move is one step, undone and redone exactly.
TEST_P(SectionMoves, CarryOneSectionAndAreUndoneAndRedoneAsOneStep) {
    const MoveCase& c = GetParam();
    CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({}, "<TRAVEL> <ROUTE routeId=\"1\"> <SECTION><DESCRIPTION>a</DESCRIPTION></SECTION>"
                    "<SECTION><DESCRIPTION>b</DESCRIPTION></SECTION><SECTION><DESCRIPTION>c</DESCRIPTION></SECTION>"
                    "<SECTION><DESCRIPTION>d</DESCRIPTION></SECTION></ROUTE></TRAVEL>");
    doc.LinkAfterLoad();
    doc.SetEditMode(true);
    // This reference is used through the move, undo and redo below, so those steps must keep the
    // same route object in place.
    const CRoute& route = *doc.GetRoutes().front();
    const auto order = [&route] {
        std::string text;
        for (const auto& section : route.GetSections()) text += section->GetDescription();
        return text;
    };
    const CSection* moved = route.GetSections()[c.from];
    // Derived from the expected order, so a row cannot contradict itself about whether the move
    // takes place.
    const bool moves = c.order != "abcd";
    CRecordingView view(doc);

    EXPECT_EQ(doc.MoveSection(&route, moved, c.to), moves);
    EXPECT_EQ(order(), c.order);
    EXPECT_EQ(doc.IsModified(), moves);
    EXPECT_EQ(view.hints.size(), moves ? 1u : 0u);
    if (!moves) return;
    // Compares the pointer, not the text: the section object itself is carried, not replaced by a
    // copy, so pointers held elsewhere remain usable. The check after the undo asks the same.
    EXPECT_EQ(route.GetSections()[c.to], moved);
    EXPECT_EQ(doc.GetUndoStep(), StepKind::MoveSection);
    doc.Undo();
    EXPECT_EQ(order(), "abcd");
    EXPECT_EQ(route.GetSections()[c.from], moved);
    // Undoing the only step returns the document to its unmodified state, not just to the old
    // order.
    EXPECT_FALSE(doc.IsModified());
    doc.Redo();
    EXPECT_EQ(order(), c.order);
    // A second undo after the redo shows that the step can be replayed in both directions without
    // drifting.
    doc.Undo();
    EXPECT_EQ(order(), "abcd");
}

INSTANTIATE_TEST_SUITE_P(Route, SectionMoves,
                         ::testing::Values(MoveCase{"UpOne", 2, 1, "acbd"}, MoveCase{"DownOne", 1, 2, "acbd"},
                                           MoveCase{"FirstToLast", 0, 3, "bcda"},
                                           MoveCase{"LastToFirst", 3, 0, "dabc"},
                                           MoveCase{"FirstUpward", 0, 0, "abcd"},
                                           MoveCase{"LastDownward", 3, 4, "abcd"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RouteOps, ASectionOfAnotherRouteIsNotMoved) {
    RouteDoc travel;
    // This route belongs to no document. Its two sections make index 1 a valid target, so the
    // first refusal is due to the section not being in that route and not to the range.
    CRoute other(2);
    const CSection* stranger = other.AddSection();
    other.AddSection();
    EXPECT_FALSE(travel.doc.MoveSection(&other, travel.Section(), 1));
    EXPECT_FALSE(travel.doc.MoveSection(travel.Route(), stranger, 0));
    EXPECT_FALSE(travel.doc.IsModified());
}

}  // namespace
