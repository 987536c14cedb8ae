#include <gtest/gtest.h>

#include "model/itinerix_doc.h"
#include "scripted_prompts.h"

namespace {

using model_test::CRecordingView;
using model_test::CScriptedPrompts;

TEST(RouteOps, NewRoutesAreNumberedFromZeroAndACancelledOneUsesItsNumberUp) {
    CScriptedPrompts prompts;
    prompts.answers = {true, false, true};
    prompts.onRoute = [](CRoute& route) { route.m_name = "Кольцо"; };
    CItinerixDoc doc(nullptr, &prompts);
    doc.OnNewDocument();
    doc.SetTravelData({ParseDate("2003-07-05"), ParseDate("2003-07-19"), doc.GetTravelDateSeen(), ""});
    const auto first = doc.NewRoute();
    EXPECT_EQ(doc.NewRoute(), doc.GetRoutes().end());
    const auto third = doc.NewRoute();
    ASSERT_EQ(doc.GetRoutes().size(), 2u);
    EXPECT_EQ((*first)->m_id, 0);
    EXPECT_EQ((*third)->m_id, 2);
    EXPECT_EQ((*first)->m_name, "Кольцо");
    EXPECT_EQ((*first)->m_dateStart, doc.GetDateBegin());
    EXPECT_EQ((*first)->m_dateFinish, doc.GetDateEnd());
    EXPECT_EQ((*first)->m_color, 255u);
    EXPECT_TRUE((*first)->m_sections.empty());
    EXPECT_EQ(doc.GetNextRouteId(), 3);
    EXPECT_TRUE(doc.IsModified());
}

TEST(RouteOps, RouteNumbersGoOnAfterTheLargestOneRead) {
    CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    doc.ReadXml({}, "<TRAVEL> <ROUTE routeId=\"3\"></ROUTE><ROUTE routeId=\"7\"></ROUTE></TRAVEL>");
    doc.LinkAfterLoad();
    EXPECT_EQ((*doc.NewRoute())->m_id, 8);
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
    const CWay& way = *doc.GetSheets().front()->m_ways[0];
    ASSERT_EQ(way.m_sections.size(), 3u);
    CRoute* second = doc.GetRoutes().back().get();
    CRecordingView view(doc);

    EXPECT_EQ(doc.DeleteRoute(second), 0);
    ASSERT_EQ(doc.GetRoutes().size(), 1u);
    ASSERT_EQ(way.m_sections.size(), 1u);
    EXPECT_EQ(way.m_sections[0]->m_route, doc.GetRoutes().front().get());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0].code, CDocHint::kRouteDeleted);
    EXPECT_EQ(view.hints[0].deletedRoute, second);

    EXPECT_EQ(doc.DeleteRoute(second), 0) << "a route no longer in the document is left alone";
    EXPECT_EQ(view.hints.size(), 1u);
}

}  // namespace
