/*
 * Checks a travel document end to end without a window: how a new one starts, the exact XML it
 * writes, what it takes from XML text, and how its dialogs change it. The tests use a real
 * CItinerixDoc whose second constructor argument is either null or a scripted set of prompts.
 * Written output is compared as whole strings, so attribute order, tabs and line ends are part of
 * what is fixed. Tests that name fixed dates hold the time zone with a ZoneGuard, because dates
 * are turned into calendar days and back.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/itinerix_doc.h"
#include "tests/support/saved_point.h"
#include "model_test_support.h"
#include "scripted_prompts.h"

namespace {

using model_test::ZoneGuard;

// The expectation on the return value does not stop the test, so a failed write still hands back
// whatever text was produced and the comparison in the caller shows it.
std::string Body(const CItinerixDoc& doc) {
    CAttributeMap scratch;
    std::string body;
    EXPECT_EQ(doc.WriteXml(scratch, body), 0);
    return body;
}

TEST(ItinerixDoc, NewDocumentHasOneSheetAndItsCounters) {
    CItinerixDoc doc(nullptr, nullptr);
    // The path is set before OnNewDocument so that the empty path checked below can only come from
    // a reset, not from a fresh object.
    doc.SetPathName("/somewhere/old.trv");
    test_support::Touch(doc);
    ASSERT_TRUE(doc.OnNewDocument());
    ASSERT_EQ(doc.GetSheets().size(), 1u);
    const CMapSheet& sheet = *doc.GetSheets().front();
    EXPECT_EQ(sheet.GetId(), 1);
    EXPECT_EQ(sheet.GetDateSeen(), doc.GetTravelDateSeen());
    EXPECT_EQ(sheet.GetMapName(), "Default Name");
    // The default sheet took number 1, so its counter already stands at 2 while places, ways and
    // pictures still start at 1. Routes alone start at 0.
    EXPECT_EQ(doc.GetNextSheetId(), 2);
    EXPECT_EQ(doc.GetNextPlaceId(), 1);
    EXPECT_EQ(doc.GetNextWayId(), 1);
    EXPECT_EQ(doc.GetNextPictureId(), 1);
    EXPECT_EQ(doc.GetNextRouteId(), 0);
    EXPECT_EQ(doc.GetImageFilterIndex(), 2);
    EXPECT_FALSE(doc.IsEditMode());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.GetPathName(), "");
    EXPECT_TRUE(doc.GetRoutes().empty());
}

TEST(ItinerixDoc, NewDocumentWritesEmptyAuthorEmptyDatesAndOneSheet) {
    // In this POSIX notation the sign counts hours west of Greenwich: MSK-3 is three hours ahead
    // of UTC, EST5EDT five behind. Time 0 is therefore 03:00 on 1970-01-01 in the first zone and
    // 19:00 on 1969-12-31 in the second, so an unset date is written differently in each.
    for (const char* zone : {"MSK-3", "EST5EDT,M3.2.0,M11.1.0"}) {
        ZoneGuard guard(zone);
        CItinerixDoc doc(nullptr, nullptr);
        doc.OnNewDocument();
        // Taken from the document itself, so the expected text holds on whatever day the test
        // runs.
        const std::string seen = FormatDate(doc.GetTravelDateSeen());
        const std::string empty = FormatDate(0);
        EXPECT_EQ(empty, std::string(zone) == "MSK-3" ? "1970-01-01" : "1969-12-31");
        const std::string expected =
            "\r\n\t<AUTHOR third_name=\"\" first_name=\"\" age=\"0\" second_name=\"\" serverId=\"0\"></AUTHOR>"
            "\r\n\t<TRAVEL dateSeen=\"" + seen + "\" dateBegin=\"" + empty + "\" dateEnd=\"" + empty + "\"> "
            "\r\n\t\t<DESCRIPTION></DESCRIPTION>"
            "\r\n\t\t<MAP mapName=\"Default Name\" W=\"1000\" X=\"0\" H=\"800\" Y=\"0\" dateSeen=\"" + seen +
            "\" mapId=\"1\" z_order=\"0\"> \r\n\t\t\t<DESCRIPTION></DESCRIPTION>\r\n\t\t</MAP>\r\n"
            "\r\n\t</TRAVEL>";
        EXPECT_EQ(Body(doc), expected) << zone;
    }
}

// OnNewDocument is not called here, so the document has no default sheet and TRAVEL closes
// straight after its description.
TEST(ItinerixDoc, DocumentWithoutSheetsOrRoutesWritesTheTravelDescriptionOnly) {
    ZoneGuard guard;
    CItinerixDoc doc(nullptr, nullptr);
    const DateValue day = ParseDate("2003-04-06");
    doc.SetTravelData({day, day, day, "a & b"});
    EXPECT_EQ(Body(doc),
              "\r\n\t<AUTHOR third_name=\"\" first_name=\"\" age=\"0\" second_name=\"\" serverId=\"0\"></AUTHOR>"
              "\r\n\t<TRAVEL dateSeen=\"2003-04-06\" dateBegin=\"2003-04-06\" dateEnd=\"2003-04-06\"> "
              "\r\n\t\t<DESCRIPTION>a &amp; b</DESCRIPTION>\r\n\t</TRAVEL>");
}

TEST(ItinerixDoc, ReadsTheTravelAndKeepsWhatAMissingAttributeLeaves) {
    ZoneGuard guard;
    CItinerixDoc doc(nullptr, nullptr);
    // Remembered before reading, because the text below has no dateSeen and the value from
    // construction must survive. The missing dateBegin likewise stays 0, and a missing AUTHOR is
    // no error: the result is still 0.
    const DateValue constructed = doc.GetTravelDateSeen();
    EXPECT_EQ(doc.ReadXml({}, "<TRAVEL dateEnd=\"2003-07-19\"> <DESCRIPTION>путь</DESCRIPTION></TRAVEL>"), 0);
    EXPECT_EQ(doc.GetDateBegin(), 0);
    EXPECT_EQ(doc.GetDateEnd(), ParseDate("2003-07-19"));
    EXPECT_EQ(doc.GetTravelDateSeen(), constructed);
    EXPECT_EQ(doc.GetDescription(), "путь");
    EXPECT_EQ(doc.GetAuthor().GetFirstName(), "");
}

TEST(ItinerixDoc, WithoutTravelOnlyTheAuthorIsRead) {
    CItinerixDoc doc(nullptr, nullptr);
    const char* text =
        "<AUTHOR serverId=\"4\" first_name=\"Иван\" second_name=\"\" third_name=\"\" age=\"30\"></AUTHOR>"
        "<MAP mapId=\"1\"></MAP><ROUTE routeId=\"1\"></ROUTE>";
    // The author is kept even though the call reports -1, so a failed read may leave the document
    // partly filled. The MAP and ROUTE here stand outside any TRAVEL and are passed over.
    EXPECT_EQ(doc.ReadXml({}, text), -1);
    EXPECT_EQ(doc.GetAuthor().GetFirstName(), "Иван");
    EXPECT_EQ(doc.GetAuthor().GetAge(), 30);
    EXPECT_TRUE(doc.GetSheets().empty());
    EXPECT_TRUE(doc.GetRoutes().empty());
}

TEST(ItinerixDoc, LaterMapsAndRoutesTakeAttributesTheyLackFromEarlierOnes) {
    CItinerixDoc doc(nullptr, nullptr);
    const char* text =
        "<TRAVEL> <MAP mapId=\"1\" mapName=\"Первый\" W=\"500\"></MAP><MAP mapId=\"2\"></MAP>"
        "<ROUTE routeId=\"5\" color=\"65280\" routeName=\"Туда\"></ROUTE><ROUTE routeId=\"6\"></ROUTE></TRAVEL>";
    EXPECT_EQ(doc.ReadXml({}, text), 0);
    ASSERT_EQ(doc.GetSheets().size(), 2u);
    // The second MAP gives only its mapId, so the name and the width of 500 checked next can only
    // have come from the first. A value given by the element itself, such as the number 2, wins
    // over the inherited one.
    EXPECT_EQ(doc.GetSheets().back()->GetId(), 2);
    EXPECT_EQ(doc.GetSheets().back()->GetMapName(), "Первый");
    EXPECT_EQ(doc.GetSheets().back()->GetRect().Width(), 500);
    ASSERT_EQ(doc.GetRoutes().size(), 2u);
    EXPECT_EQ(doc.GetRoutes().back()->GetId(), 6);
    EXPECT_EQ(doc.GetRoutes().back()->GetColor(), 65280u);
    EXPECT_EQ(doc.GetRoutes().back()->GetName(), "Туда");
}

TEST(ItinerixDoc, SheetsAreNumberedFromTheCounterWhenMapIdIsMissingAndMapsAfterRoutesMoveFirst) {
    CItinerixDoc doc(nullptr, nullptr);
    for (int i = 1; i < 9; ++i) doc.NewSheet();  // cancelled without prompts: numbers 1 to 8 are used up
    const char* text = "<TRAVEL> <ROUTE routeId=\"2\"></ROUTE><MAP X=\"5\"></MAP></TRAVEL>";
    EXPECT_EQ(doc.ReadXml({}, text), 0);
    ASSERT_EQ(doc.GetSheets().size(), 1u);
    // Eight calls of NewSheet moved the counter from 1 to 9, and the MAP without a mapId takes
    // that 9.
    EXPECT_EQ(doc.GetSheets().front()->GetId(), 9);
    EXPECT_EQ(doc.GetNextSheetId(), 9) << "reading does not advance the counter";
    EXPECT_EQ(doc.GetSheets().front()->GetMapName(), "Default Name");
    // The text read had its ROUTE before its MAP; writing puts the sheets first whatever the order
    // was.
    const std::string body = Body(doc);
    EXPECT_LT(body.find("<MAP"), body.find("<ROUTE"));
}

TEST(ItinerixDoc, AuthorAndTravelDialogsMarkTheDocumentOnlyWhenConfirmedWithAChange) {
    model_test::CScriptedPrompts prompts;
    // The dialogs use up these answers in the order they open: author and travel cancelled, travel
    // confirmed unchanged, author confirmed with an age, travel confirmed with a description.
    // Adding or moving an Edit call below shifts every later answer.
    prompts.answers = {false, false, true, true, true};
    prompts.onAuthor = [](CAuthor& author) { author.SetAge(30); };
    // The document is given the address of prompts, which is declared first and so outlives it.
    CItinerixDoc doc(nullptr, &prompts);
    model_test::CRecordingView view(doc);
    // Cancelling is not a failure: EditAuthor and EditTravel return 0 here too, so only the
    // modified flag and the view's hints tell whether something changed.
    EXPECT_EQ(doc.EditAuthor(), 0);
    EXPECT_EQ(doc.EditTravel(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.hints.empty());
    EXPECT_EQ(doc.EditTravel(), 0) << "OK without a change";
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.EditAuthor(), 0);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.GetAuthor().GetAge(), 30);
    // Set only now, so that the travel dialog confirmed above really had nothing to change.
    prompts.onTravel = [](CTravelData& travel) { travel.m_description = "По Волге"; };
    EXPECT_EQ(doc.EditTravel(), 0);
    EXPECT_EQ(doc.GetDescription(), "По Волге");
    using Dialog = model_test::CScriptedPrompts::Dialog;
    EXPECT_EQ(prompts.dialogs,
              (std::vector<Dialog>{Dialog::Author, Dialog::Travel, Dialog::Travel, Dialog::Author, Dialog::Travel}));
    // One hint for each of the two confirmed changes; the cancelled dialogs and the unchanged OK
    // sent none.
    EXPECT_EQ(view.hints.size(), 2u);
}

}  // namespace
