/*
 * Builds small travels from text, several with missing or shared numbers, and checks what linking
 * makes of them. Linking settles three things: the counters that number new objects, the places a
 * way begins and ends at, and the way each route section uses. A link is held on both sides, so
 * the tests compare a way's or section's pointer with the list kept by its place or way. Two tests
 * also join or delete places afterwards, because those edits rest on the counters and links.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/itinerix_doc.h"
#include "tests/support/link_check.h"
#include "tests/support/travel_text.h"
#include "scripted_prompts.h"

namespace {

using travel_text::Loaded;
using travel_text::Map;
using travel_text::Picture;
using travel_text::Place;
using travel_text::Places;
using travel_text::Route;
using travel_text::Section;
using travel_text::Way;

// Every place lists exactly the ways that end at it, once each, and nothing else.
void ExpectWaysListedByExactlyTheirEnds(CItinerixDoc& doc) {
    for (const auto& sheet : doc.GetSheets()) {
        for (const auto& place : sheet->GetPlaces()) {
            // A deleted place leaves a null slot in its sheet's array, so slots are tested before
            // use; the same goes for ways below.
            if (!place) continue;
            std::vector<const CWay*> expected;
            // Ways of all sheets are gathered, since a way may end at a place of another sheet.
            for (const auto& other : doc.GetSheets()) {
                for (const auto& way : other->GetWays()) {
                    // One test with "or" adds a way from a place to itself once, so a place
                    // listing it twice fails the comparison.
                    if (way && (way->GetBegin() == place || way->GetEnd() == place)) expected.push_back(way);
                }
            }
            std::vector<const CWay*> listed(place->GetWays().begin(), place->GetWays().end());
            // Both lists are sorted because only membership and repeats matter here, not the order
            // of the ways.
            std::sort(expected.begin(), expected.end());
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(listed, expected) << "place " << place->GetId();
        }
    }
}

TEST(LinkAfterLoad, CountersFollowTheLargestNumbers) {
    // Numbers are out of order and spread over two sheets, so neither the last number nor one
    // sheet's largest will do: places 7, 3 and 1 give 8.
    Loaded file(Map(2, Places({7, 3}) + Way(3, 7, 3) + Way(1, 3, 7) + Picture()) + Map(5, Place(1)) +
                Route(3, "") + Route(7, ""));
    EXPECT_EQ(file.doc.GetNextSheetId(), 6);
    EXPECT_EQ(file.doc.GetNextPlaceId(), 8);
    EXPECT_EQ(file.doc.GetNextWayId(), 4);
    EXPECT_EQ(file.doc.GetNextPictureId(), 1) << "pictures read from a file are numbered 0";
    EXPECT_EQ(file.doc.GetNextRouteId(), 8);

    Loaded empty("");
    EXPECT_EQ(empty.doc.GetNextSheetId(), 1);
    EXPECT_EQ(empty.doc.GetNextPlaceId(), 1);
    EXPECT_EQ(empty.doc.GetNextWayId(), 1);
    EXPECT_EQ(empty.doc.GetNextRouteId(), 1) << "unlike a new document, which starts routes at 0";

    // Negative numbers do not pull a counter below 1: counting on from -4 would give -3.
    Loaded negative(Map(-4, Place(-2)));
    EXPECT_EQ(negative.doc.GetNextSheetId(), 1);
    EXPECT_EQ(negative.doc.GetNextPlaceId(), 1);
}

TEST(LinkAfterLoad, WayCounterPassesTheNumbersSectionsNameSoANewWayNeverTakesAMissingOne) {
    const std::string places = Places({1, 2});
    // Of the numbers 3, 9, -4 and 0 named by the sections, 9 is above the only way's 3 and gives
    // 10; -4 and 0 have no effect.
    Loaded file(Map(1, places + Way(3, 1, 2)) + Route(1, Section(3) + Section(9) + Section(-4) + Section(0)));
    EXPECT_EQ(file.doc.GetNextWayId(), 10);

    // Joining two places afterwards takes 10, and the section naming the missing way 9
    // stays without a way after a save and a reopen.
    const CMapSheet& sheet = file.Sheet(0);
    ASSERT_EQ(file.doc.ConnectPlaces(file.doc.GetSheets().begin(), sheet.GetPlaces()[0], sheet.GetPlaces()[1]), 0);
    EXPECT_EQ(sheet.GetWays().back()->GetId(), 10);
    CItinerixDoc reopened(nullptr, nullptr);
    reopened.ReadXml({}, file.doc.BuildFileText());
    reopened.LinkAfterLoad();
    const CRoute& route = *reopened.GetRoutes().front();
    ASSERT_EQ(route.GetSections().size(), 4u);
    EXPECT_NE(route.GetSections()[0]->GetWay(), nullptr);
    EXPECT_EQ(route.GetSections()[1]->GetWayId(), 9);
    EXPECT_EQ(route.GetSections()[1]->GetWay(), nullptr);
    // Way 10 is now in the text and is larger than the missing 9, so the counter moves on to 11.
    EXPECT_EQ(reopened.GetNextWayId(), 11);
}

TEST(LinkAfterLoad, CounterAfterTheLargestNumberWrapsInsteadOfOverflowing) {
    // The largest 32-bit number plus one is expected to wrap to the smallest. Signed overflow is
    // undefined in C++, so a plain increment could not promise this result. The smallest value is
    // written as a subtraction because 2147483648 does not fit an int.
    Loaded file(Map(2147483647, Place(2147483647)));
    EXPECT_EQ(file.doc.GetNextSheetId(), -2147483647 - 1);
    EXPECT_EQ(file.doc.GetNextPlaceId(), -2147483647 - 1);
}

TEST(LinkAfterLoad, AnEndMissingFromTheWaysSheetIsFoundOnAnotherSheet) {
    // Both ways are stored on the second sheet and run in opposite directions, so the missing end
    // is once the end and once the beginning.
    Loaded file(Map(1, Place(1)) + Map(2, Place(2) + Way(1, 2, 1) + Way(2, 1, 2)));
    const CPlace* here = file.Sheet(1).GetPlaces()[0];
    const CPlace* there = file.Sheet(0).GetPlaces()[0];
    const CWay& out = *file.Sheet(1).GetWays()[0];
    const CWay& back = *file.Sheet(1).GetWays()[1];
    EXPECT_EQ(out.GetBegin(), here);
    EXPECT_EQ(out.GetEnd(), there);
    EXPECT_EQ(back.GetBegin(), there);
    EXPECT_EQ(back.GetEnd(), here);
    EXPECT_EQ(here->GetWays().size(), 2u);
    EXPECT_EQ(there->GetWays().size(), 2u);
    ExpectWaysListedByExactlyTheirEnds(file.doc);
}

TEST(LinkAfterLoad, OtherSheetFallbackTakesTheLastPlaceInSheetAndArrayOrder) {
    // Three places on other sheets carry number 5; the one in slot 1 of the third sheet comes last
    // and wins.
    Loaded file(Map(1, Place(1) + Way(1, 1, 5)) + Map(2, Places({5, 5})) + Map(3, Places({6, 5})));
    EXPECT_EQ(file.Sheet(0).GetWays()[0]->GetEnd(), file.Sheet(2).GetPlaces()[1]);
    ExpectWaysListedByExactlyTheirEnds(file.doc);
}

TEST(LinkAfterLoad, WayWithNeitherEndOnItsSheetOrMatchingNoPlaceKeepsItsNumbers) {
    // Places 1 and 2 exist, but way 1 has neither on its own sheet, so the search of other sheets
    // does not link it. Way 2 names numbers found nowhere.
    Loaded file(Map(1, Places({1, 2})) + Map(2, Way(1, 1, 2) + Way(2, 98, 99)));
    for (const auto& way : file.Sheet(1).GetWays()) {
        EXPECT_EQ(way->GetBegin(), nullptr);
        EXPECT_EQ(way->GetEnd(), nullptr);
    }
    EXPECT_TRUE(file.Sheet(0).GetPlaces()[0]->GetWays().empty());
    CAttributeMap attributes;
    std::string content;
    // With no places to point at, the way must still write the numbers it was read with, or saving
    // would lose them.
    file.Sheet(1).GetWays()[1]->WriteXml(attributes, content);
    EXPECT_EQ(*attributes.Lookup("beginPlaceId"), "98");
    EXPECT_EQ(*attributes.Lookup("endPlaceId"), "99");
}

// Places of the way's sheet with shared numbers: which ones become the ends.
struct SharedNumberCase {
    std::vector<std::int64_t> sheet;  // place numbers of the way's sheet
    std::vector<std::int64_t> other;  // place numbers of a second sheet
    std::int64_t begin, end;          // the way's file numbers
    // For example, -2 means slot 1 of the second sheet, as -1 - (-2) = 1; the offset keeps slot 0
    // there distinct from slot 0 here.
    int beginIndex, endIndex;         // on the way's sheet, or -1 - index on the second sheet
};

// The walk goes through the sheet's places in slot order, a later match replacing an earlier one
// until both ends are set. With places 2, 2, 1 and a way from 1 to 2, the end moves from slot 0 to
// slot 1, then slot 2 gives the beginning.
TEST(LinkAfterLoad, SharedPlaceNumbersPickTheLiteralWalksEndsAndListTheWayOnlyThere) {
    const SharedNumberCase cases[] = {
        {{1, 1, 2}, {}, 1, 2, 1, 2},     // the begin is replaced until the end turns up
        {{2, 1, 1}, {}, 1, 2, 1, 0},     // the end first: the walk stops at the first begin
        {{1, 2, 1, 2}, {}, 1, 2, 0, 1},  // the walk stops once both are set
        {{2, 2, 1}, {}, 1, 2, 2, 1},
        {{1, 1}, {3, 3}, 1, 3, 1, -2},   // the other end: the last one elsewhere
        {{1, 1}, {}, 1, 1, 1, 1},        // both numbers equal: one place, listed once
        {{3, 3}, {1, 1}, 1, 3, -2, 1},
    };
    // Scaled numbers are too sparse for a table by number and take the searched index.
    for (const std::int64_t scale : {1, 1000003}) {
        // The numbers are taken by value, so the table stays as written and both scales start from
        // it. Scale 1000003 turns 3 into 3000009, and the expected slots must not change.
        const auto scaled = [scale](std::vector<std::int64_t> numbers) {
            for (std::int64_t& n : numbers) n *= scale;
            return numbers;
        };
        for (const SharedNumberCase& c : cases) {
            Loaded file(Map(1, Places(scaled(c.sheet)) + Way(1, c.begin * scale, c.end * scale)) +
                        Map(2, Places(scaled(c.other))));
            const auto placeAt = [&](int index) {
                return index >= 0 ? file.Sheet(0).GetPlaces()[static_cast<std::size_t>(index)]
                                  : file.Sheet(1).GetPlaces()[static_cast<std::size_t>(-1 - index)];
            };
            const CWay& way = *file.Sheet(0).GetWays()[0];
            EXPECT_EQ(way.GetBegin(), placeAt(c.beginIndex)) << c.begin << "-" << c.end << " x" << scale;
            EXPECT_EQ(way.GetEnd(), placeAt(c.endIndex)) << c.begin << "-" << c.end << " x" << scale;
            ExpectWaysListedByExactlyTheirEnds(file.doc);
        }
    }
}

// Deleting goes by the linked place, not by its number: the way begins at slot 1, so removing slot
// 0, also numbered 1, must not take it. Slots do not shift, which is why index 1 still finds the
// second place afterwards.
TEST(LinkAfterLoad, DeletingAPlaceThatOnlySharesANumberLeavesTheWay) {
    Loaded file(Map(1, Places({1, 1, 2}) + Way(1, 1, 2)));
    const CMapSheet& sheet = file.Sheet(0);
    const CWay* way = sheet.GetWays()[0];
    file.doc.DeleteObjects(file.doc.GetSheets().begin(), {sheet.GetPlaces()[0]});
    ASSERT_EQ(sheet.GetWays()[0], way);
    EXPECT_EQ(way->GetBegin(), sheet.GetPlaces()[1]);
    file.doc.DeleteObjects(file.doc.GetSheets().begin(), {sheet.GetPlaces()[1]});
    EXPECT_EQ(sheet.GetWays()[0], nullptr);
    // The way also has to leave the list of its surviving end, or that place would keep a pointer
    // to a removed way.
    EXPECT_TRUE(sheet.GetPlaces()[2]->GetWays().empty());
}

TEST(LinkAfterLoad, SectionsFindTheirWayByTheLow16BitsOfItsNumber) {
    // 65537 is 65536 + 1 and 131073 is 2 * 65536 + 1, so both have key 1, while 65536 has key 0.
    // Sections 1 and 131073 therefore meet at way 65537.
    Loaded file(Map(1, Places({1, 2}) + Way(65537, 1, 2) + Way(7, 1, 2) + Way(65536, 2, 1)) +
                Map(2, Places({3, 4}) + Way(7, 3, 4)) +
                Route(1, Section(1) + Section(7) + Section(0) + Section(5) + Section(131073)));
    const CRoute& route = file.Route(0);
    const CWay* wide = file.Sheet(0).GetWays()[0];
    const CWay* later = file.Sheet(1).GetWays()[0];
    EXPECT_EQ(route.GetSections()[0]->GetWay(), wide);
    EXPECT_EQ(route.GetSections()[1]->GetWay(), later) << "the later way with the same key replaces the earlier";
    EXPECT_EQ(route.GetSections()[2]->GetWay(), nullptr) << "wayId 0 means none, even with a way whose key is 0";
    EXPECT_EQ(route.GetSections()[3]->GetWay(), nullptr);
    EXPECT_EQ(route.GetSections()[4]->GetWay(), wide);
    // The way lists its sections in route order, and only the two that resolved to it.
    EXPECT_EQ(wide->GetSections(), (std::vector<const CSection*>{route.GetSections()[0], route.GetSections()[4]}));
    // The first sheet's way 7 lost its key to the second sheet's, so it must not list the section
    // either.
    EXPECT_TRUE(file.Sheet(0).GetWays()[1]->GetSections().empty());
    EXPECT_EQ(later->GetSections().size(), 1u);
}

// The project's own travel files, damaged references and all, open with every link
// consistent and every counter past the numbers in use.
TEST(LinkAfterLoad, TheProjectsTravelFilesOpenWithConsistentLinks) {
    for (const std::string& path : {std::string(ITX_EXAMPLES_DIR) + "/default.trv",
                                   std::string(ITX_MODEL_TEST_DATA) + "/every_element.trv"}) {
        // These documents go through the real opening call, not text built in the test, and an
        // empty string from the checker means no broken link was found.
        CItinerixDoc doc(nullptr, nullptr);
        ASSERT_TRUE(doc.OnOpenDocument(path)) << path;
        EXPECT_EQ(link_check::BrokenLink(doc), "") << path;
    }
}

}  // namespace
