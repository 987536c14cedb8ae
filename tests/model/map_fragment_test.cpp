/*
 * Checks that map objects chosen on one sheet survive being written to fragment text and read back
 * as new objects, and that text of another shape is refused. The fixture loads a document,
 * renumbers one place and adds a way on the second sheet. Each test then passes WriteFragment a
 * sheet and a list of chosen objects and feeds the text to ReadFragment. That gives a bundle
 * owning fresh places, ways and pictures, or an empty result. The fixture's pointers refer to
 * objects inside its document, so the steps of its constructor must keep their order.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/itinerix_doc.h"
#include "model/map_fragment.h"
#include "scripted_prompts.h"
#include "tests/support/travel_text.h"

namespace {

// The object as it would be saved, without the keys named: what a copy must keep.
std::string Saved(const CMapObject& object, const std::set<std::string>& without = {}) {
    CAttributeMap attributes;
    std::string content;
    object.WriteXml(attributes, content);
    std::string text;
    for (const auto& [key, value] : attributes) {
        // Keys in `without` are numbers that a copy may get anew, such as placeId. The remaining
        // pairs are joined in the map's iteration order, so two objects with the same values give
        // the same text.
        if (!without.contains(std::string(key))) text += std::string(key) + "=" + std::string(value) + ";";
    }
    return text + content;
}

// One sheet of a document with places A, B, C and D, ways A-B, A-C, B-D and D-A, and one
// picture; a second sheet stores a way A-B of its own and a place 9. D is renumbered to B's
// number after the file is read, in the place dialog.
class FragmentTest : public ::testing::Test {
protected:
    FragmentTest() {
        using namespace travel_text;
        const auto place = [](std::int32_t id, const char* name, CRect rect, const std::string& more = {},
                              const std::string& content = {}) {
            return Place(id, Attribute("placeName", name) + Box(rect) + more, content);
        };
        // A's texts hold quotes, markup characters, a line break and a closing DESCRIPTION tag, so
        // a slip in escaping shows up when Saved() compares the copy with the original.
        ReadTravel(doc, Map(1, place(1, "A \"quoted\" & <tagged>", {100, 100, 160, 130},
                                     Attribute("placeType", 3) + Attribute("placeLevel", 2) +
                                         Attribute("pictUrl", "/photos/a.png") + Attribute("serverPlaceId", 77) +
                                         Attribute("z_order", 5) + Attribute("dateSeen", "2003-04-06"),
                                     Description("line one\r\nline two </DESCRIPTION> still")) +
                                   place(2, "B", {300, 200, 360, 230}) + place(3, "C", {500, 100, 560, 130}) +
                                   place(4, "D has B's number", {100, 400, 160, 430}) +
                                   Way(10, 1, 2, Attribute("wayLong", "12.5") + Attribute("wayType", 1),
                                       Description("along the river")) +
                                   Way(11, 1, 3) + Way(12, 2, 4) + Way(13, 4, 1) +
                                   Picture(Box({400, 300, 500, 380}) + Attribute("pictName", "View & co") +
                                           Attribute("fileUrl", "/home/someone/trip photos/view & co.png"))) +
                            Map(2, Place(9)));
        other = std::next(doc.GetSheets().begin());
        a = Sheet().GetPlaces()[0];
        b = Sheet().GetPlaces()[1];
        c = Sheet().GetPlaces()[2];
        d = Sheet().GetPlaces()[3];
        // The hook must be set before EditObject, which reaches it through the prompts.
        // Renumbering waits until the file is read because ways 12 and 13 name D as 4. From here
        // on B and D both have number 2, and only their addresses tell them apart.
        prompts.onPlace = [](CPlace& place) { place.SetId(2); };
        doc.EditObject(d, doc.GetSheets().begin());
        EXPECT_EQ(d->GetId(), 2);
        ab = Sheet().GetWays()[0];
        // The second sheet had no ways in the file, so the new way lands in its slot 0. It joins
        // two places of the first sheet although the second stores it.
        EXPECT_EQ(doc.ConnectPlaces(other, a, b), 0);
        abElsewhere = (*other)->GetWays()[0];
        pic = Sheet().GetPictures()[0];
    }

    const CMapSheet& Sheet() { return *doc.GetSheets().front(); }

    model_test::CScriptedPrompts prompts;
    // Declared after the prompts it points to, so it is destroyed before them.
    CItinerixDoc doc{nullptr, &prompts};
    CItinerixDoc::SheetEntry other;
    const CPlace *a, *b, *c, *d;
    const CWay *ab, *abElsewhere;
    const CPicture* pic;
};

TEST_F(FragmentTest, ReadsBackNewObjectsThatKeepEverythingButTheirNumbers) {
    // The choice is given backwards on purpose: the picture first, then B, then A. The bundle must
    // still list A before B, as the sheet does.
    const auto bundle = ReadFragment(WriteFragment(Sheet(), {pic, b, a}));
    ASSERT_TRUE(bundle);
    ASSERT_EQ(bundle->places.size(), 2u);
    ASSERT_EQ(bundle->pictures.size(), 1u);
    // In the sheet's order, whatever the order chosen.
    EXPECT_EQ(Saved(*bundle->places[0], {"placeId"}), Saved(*a, {"placeId"}));
    EXPECT_EQ(Saved(*bundle->places[1], {"placeId"}), Saved(*b, {"placeId"}));
    // Nothing is left out here, as a picture has no number. A saved picture holds only the file's
    // name, so this comparison cannot notice a lost directory, and the path is compared separately
    // below.
    EXPECT_EQ(Saved(*bundle->pictures[0]), Saved(*pic));
    EXPECT_EQ(bundle->pictures[0]->GetFileUrl(), pic->GetFileUrl()) << "the whole path, not the name the file keeps";
    // Two ways A-B travel in this bundle, yet the places do not list them.
    for (const auto& place : bundle->places) EXPECT_TRUE(place->GetWays().empty()) << "attached only when inserted";
}

TEST_F(FragmentTest, OnlyWaysWithBothEndsChosenGoAlongWhereverTheyAreStored) {
    // Ends have to be matched by object and not by number. With A and B chosen the numbers are 1
    // and 2, and D also has number 2, so matching by number would let B-D and D-A in and give 4
    // ways instead of 2. In the last row C alone keeps the bundle from being empty.
    const struct {
        std::vector<const CMapObject*> chosen;
        std::size_t ways;
    } cases[] = {
        {{a, b}, 2},     // A-B here and the A-B another sheet stores
        {{a, c}, 1},     // A-C
        {{a, b, d}, 4},  // A-B twice, B-D, D-A: D's number equal to B's is no confusion
        {{a, pic}, 0},
        {{ab, abElsewhere, c}, 0},  // ways are not chosen on their own
    };
    for (const auto& test : cases) {
        const auto bundle = ReadFragment(WriteFragment(Sheet(), test.chosen));
        ASSERT_TRUE(bundle);
        ASSERT_EQ(bundle->ways.size(), test.ways);
        for (const auto& way : bundle->ways) {
            ASSERT_NE(way->GetBegin(), nullptr);
            ASSERT_NE(way->GetEnd(), nullptr);
            // With A, B and D chosen, B-D would turn into a way from B to itself if the fragment
            // kept number 2 for both places.
            EXPECT_NE(way->GetBegin(), way->GetEnd());
            const auto owned = [&](const CPlace* place) {
                return std::any_of(bundle->places.begin(), bundle->places.end(),
                                   [place](const auto& p) { return p.get() == place; });
            };
            EXPECT_TRUE(owned(way->GetBegin()) && owned(way->GetEnd())) << "ends inside the bundle";
        }
    }
    // The sheet's own way comes before the one stored elsewhere, so ways[0] is the copy of `ab`.
    const auto bundle = ReadFragment(WriteFragment(Sheet(), {a, b}));
    EXPECT_EQ(Saved(*bundle->ways[0], {"wayId", "beginPlaceId", "endPlaceId"}),
              Saved(*ab, {"wayId", "beginPlaceId", "endPlaceId"}));
    EXPECT_EQ(bundle->ways[0]->GetBegin()->GetName(), a->GetName());
    EXPECT_EQ(bundle->ways[0]->GetEnd()->GetName(), "B");
}

TEST_F(FragmentTest, ObjectsOfOtherSheetsAreNotWritten) {
    // Place 9 belongs to the second sheet while the first is passed. Ways stored on another sheet
    // do go along, but places are taken from the given sheet only.
    EXPECT_FALSE(ReadFragment(WriteFragment(Sheet(), {(*other)->GetPlaces()[0]})))
        << "nothing of this sheet chosen: an empty fragment, which reads as nothing to paste";
}

TEST_F(FragmentTest, ForeignOrDamagedTextIsRefused) {
    const std::string good = WriteFragment(Sheet(), {a, b, pic});
    // The untouched text must read well first; otherwise the refusals below would prove nothing
    // about the change made in each case.
    ASSERT_TRUE(ReadFragment(good));
    // Changes the first occurrence only. A pattern that is not found fails the test by name, and
    // the text comes back unchanged because std::string::replace would throw at npos.
    const auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    // Cutting 20 characters after this point ends the text inside the way's opening tag.
    const std::size_t firstWay = good.find("<WAY");
    // The altered numbers rely on A being written as 1 and B as 2: beginPlaceId changed from 1 to
    // 2 makes A-B run from B to B. The search is case-sensitive, so placeId="2" matches a place
    // and not the endPlaceId of a way.
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"plain text", "Moscow, Tver and back"},
        {"a travel file",
         "<ROOT><TRAVEL><MAP mapId=\"1\"><PLACE placeId=\"1\" X=\"1\"></PLACE></MAP></TRAVEL></ROOT>"},
        {"another version", replaced("version=\"1\"", "version=\"2\"")},
        {"no version", replaced("version=\"1\"", "")},
        {"cut short", good.substr(0, firstWay + 20)},
        {"an attribute without quotes", replaced("<WAY  wayId=\"", "<WAY  wayId=")},
        {"a sheet inside", replaced("<PLACE ", "<MAP mapId=\"3\"></MAP><PLACE ")},
        {"a route inside", replaced("<PLACE ", "<ROUTE routeId=\"3\"></ROUTE><PLACE ")},
        {"a way to a place not there", replaced("beginPlaceId=\"1\"", "beginPlaceId=\"7\"")},
        {"a way from a place to itself", replaced("beginPlaceId=\"1\"", "beginPlaceId=\"2\"")},
        {"two places with one number", replaced("placeId=\"2\"", "placeId=\"1\"")},
        {"nothing in it", "<ITINERIX_FRAGMENT version=\"1\">\r\n</ITINERIX_FRAGMENT>"},
        {"only a way", "<ITINERIX_FRAGMENT version=\"1\"><WAY beginPlaceId=\"1\" endPlaceId=\"2\"></WAY>"
                       "</ITINERIX_FRAGMENT>"},
    };
    for (const auto& test : cases) EXPECT_FALSE(ReadFragment(test.text)) << test.what;
}

}  // namespace
