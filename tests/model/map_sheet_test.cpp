/*
 * Tests a map sheet: the exact text it writes, what it reads back, which object lies under a
 * point, and what deletion does to ways and route sections. Sheets come about in two ways.
 * Filled() and Loaded go through a whole document, which links ways to places, while ReadSheet()
 * parses a lone MAP element and leaves ways with nothing but their end numbers. Round trips write
 * a loaded sheet with MapElement() and read that text with ReadSheet(). Deletions go through the
 * document, which empties slots in the sheet's lists, so indices stay valid but entries may be
 * null.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
#include "tests/support/travel_text.h"
#include "model/route.h"
#include "model_test_support.h"

namespace {

using model_test::ParseElement;

// The MAP element the document would write around the sheet.
std::string MapElement(const CMapSheet& sheet) {
    CAttributeMap attributes;
    std::string content;
    EXPECT_EQ(sheet.WriteXml(attributes, content), 0);
    std::string out;
    AppendElement(out, "<MAP ", attributes, ">", content, "</MAP>");
    return out;
}

// The number 99 occurs in no fixture, so a sheet that reports another number has taken it from
// mapId. The element must have a mapId, as the helper expects the code 0.
std::unique_ptr<CMapSheet> ReadSheet(std::string_view text) {
    const auto element = ParseElement(text, "MAP");
    auto sheet = std::make_unique<CMapSheet>(nullptr, 0, 99);
    EXPECT_EQ(sheet->ReadXml(element.attributes, element.content), 0);
    return sheet;
}

// Places Moscow and Klin joined by a way, and two pictures, one with an image file, as the
// children of a MAP element; Moscow's name and description as given.
std::string Children(const std::string& moscowName = "Москва", const std::string& moscowDescription = "Kremlin") {
    using namespace travel_text;
    // The children share one fixed date, because dateSeen is part of the written lines that are
    // compared character by character.
    const std::string seen = Attribute("dateSeen", "2003-04-06");
    return Place(5,
                 Attribute("placeName", moscowName) + Attribute("pictUrl", "a.png") + Attribute("serverPlaceId", 7) +
                     Attribute("placeType", 3) + Attribute("placeLevel", 1) + Box({10, 20, 110, 70}) +
                     Attribute("z_order", 2) + seen,
                 Description(moscowDescription)) +
           Place(6, Box({300, 200, 340, 220}) + seen) +
           Way(9, 5, 6,
               Box({190, 127, 250, 157}) + Attribute("wayName", "Road") + Attribute("wayType", 2) +
                   Attribute("wayLevel", 1) + Attribute("wayLong", "12.5") + seen) +
           Picture(Box({400, 300, 480, 360}) + Attribute("pictName", "Pier") +
                   Attribute("fileUrl", "C:\\pics\\pier.jpg") + Attribute("z_order", 1) + seen) +
           Picture(seen);
}

// Sheet 2 with its description and the children above, read and linked as opening reads a file.
travel_text::Loaded Filled(const std::string& sheetAttributes, const std::string& description = "North",
                           const std::string& children = Children()) {
    return travel_text::Loaded(travel_text::Map(2, sheetAttributes, travel_text::Description(description) + children));
}

class MapSheetTest : public ::testing::Test {
protected:
    model_test::ZoneGuard m_zone;
};

// The expected lines below are exact, including the line break, the tabs and the two blanks after
// a tag name. Their attributes stand in the order of the attribute map, not in that of the
// fixture.
const char* const kDescriptionLine = "\r\n\t\t\t<DESCRIPTION>North</DESCRIPTION>";
// W and H come from the box: 110 - 10 = 100 and 70 - 20 = 50.
const char* const kMoscow =
    "\r\n\t\t\t<PLACE  pictUrl=\"a.png\" W=\"100\" serverPlaceId=\"7\" X=\"10\" H=\"50\" Y=\"20\" "
    "dateSeen=\"2003-04-06\" placeType=\"3\" placeLevel=\"1\" placeName=\"Москва\" placeId=\"5\" z_order=\"2\"> "
    "<DESCRIPTION>Kremlin</DESCRIPTION></PLACE>";
// Klin was given only a box and a date. Its other attributes are still written, as empty text or
// 0, and so is an empty description.
const char* const kKlin =
    "\r\n\t\t\t<PLACE  pictUrl=\"\" W=\"40\" serverPlaceId=\"0\" X=\"300\" H=\"20\" Y=\"200\" "
    "dateSeen=\"2003-04-06\" placeType=\"0\" placeLevel=\"0\" placeName=\"\" placeId=\"6\" z_order=\"0\"> "
    "<DESCRIPTION></DESCRIPTION></PLACE>";
// The length read as 12.5 is written with six decimals. wayMetric and serverWayId, absent from the
// fixture, appear as 0.
const char* const kRoad =
    "\r\n\t\t\t<WAY  wayId=\"9\" W=\"60\" X=\"190\" wayLevel=\"1\" H=\"30\" Y=\"127\" endPlaceId=\"6\" "
    "wayMetric=\"0\" beginPlaceId=\"5\" dateSeen=\"2003-04-06\" wayType=\"2\" serverWayId=\"0\" z_order=\"0\" "
    "wayLong=\"12.500000\" wayName=\"Road\"> <DESCRIPTION></DESCRIPTION></WAY>";
// The full path of the fixture is cut down to the file name when written.
const char* const kPier =
    "\r\n\t\t\t<PICTURE  pictName=\"Pier\" fileUrl=\"pier.jpg\" W=\"80\" X=\"400\" H=\"60\" Y=\"300\" "
    "dateSeen=\"2003-04-06\" z_order=\"1\"> <DESCRIPTION></DESCRIPTION></PICTURE>";
// A picture without a file gets no fileUrl at all, unlike a place, which writes an empty pictUrl.
const char* const kBlank =
    "\r\n\t\t\t<PICTURE  pictName=\"\" W=\"0\" X=\"0\" H=\"0\" Y=\"0\" dateSeen=\"2003-04-06\" z_order=\"0\"> "
    "<DESCRIPTION></DESCRIPTION></PICTURE>";

TEST_F(MapSheetTest, NewSheet) {
    // The second argument is the date seen and the third the number. The default name matters
    // again when a sheet without mapId is read.
    CMapSheet sheet(nullptr, 1234, 3);
    EXPECT_EQ(sheet.GetRect(), (CRect{0, 0, 1000, 800}));
    EXPECT_EQ(sheet.GetMapName(), "Default Name");
    EXPECT_EQ(sheet.GetDateSeen(), 1234);
    EXPECT_EQ(sheet.GetId(), 3);
    EXPECT_EQ(sheet.GetKind(), kKindSheet);
}

TEST_F(MapSheetTest, WritesItsChildrenKindByKind) {
    const travel_text::Loaded loaded = Filled(travel_text::Attribute("mapName", "Север"));
    const CMapSheet& sheet = loaded.Sheet(0);
    // Makes sure the way is linked, so its end numbers are written from a connected state and not
    // just repeated from the file.
    ASSERT_EQ(sheet.GetWays()[0]->GetBegin(), sheet.GetPlaces()[0]);
    CAttributeMap attributes;
    std::string content;
    EXPECT_EQ(sheet.WriteXml(attributes, content), 0);
    EXPECT_EQ(model_test::KeyOrder(attributes), "mapName W X H Y dateSeen mapId z_order");
    EXPECT_EQ(*attributes.Lookup("mapName"), "Север");
    EXPECT_EQ(*attributes.Lookup("mapId"), "2");
    // Description, places, ways, pictures: the fixed order of the groups, with the order of the
    // lists kept inside a group.
    EXPECT_EQ(content, std::string(kDescriptionLine) + kMoscow + kKlin + kRoad + kPier + kBlank);
}

TEST_F(MapSheetTest, EmptySheetWritesOnlyItsDescriptionLine) {
    CMapSheet sheet(nullptr, 0, 1);
    CAttributeMap attributes;
    // The old content must vanish. A sheet replaces what it is handed, whereas the base object
    // leaves it untouched.
    std::string content = "stale";
    sheet.WriteXml(attributes, content);
    EXPECT_EQ(content, "\r\n\t\t\t<DESCRIPTION></DESCRIPTION>");
}

TEST_F(MapSheetTest, EmptySlotsAreSkippedAndReadBackWithoutHoles) {
    // A picture before the others, and the second place with its way, deleted: their slots emptied.
    travel_text::Loaded loaded =
        Filled("", "North", travel_text::Picture(travel_text::Attribute("pictName", "gone")) + Children());
    const CMapSheet& sheet = loaded.Sheet(0);
    // Only the extra picture and Klin are named. The way goes too, because it ends at Klin, and
    // its slot is checked below along with theirs.
    loaded.doc.DeleteObjects(loaded.Entry(0), {sheet.GetPictures()[0], sheet.GetPlaces()[1]});
    ASSERT_EQ(sheet.GetPictures()[0], nullptr);
    ASSERT_EQ(sheet.GetPlaces()[1], nullptr);
    ASSERT_EQ(sheet.GetWays()[0], nullptr);

    // The writer has to step over the null entries; the deleted place and its way must leave no
    // trace in the text.
    const std::string text = MapElement(sheet);
    EXPECT_EQ(text.find("placeId=\"6\""), std::string::npos);
    EXPECT_EQ(text.find("<WAY"), std::string::npos);

    auto copy = ReadSheet(text);
    ASSERT_EQ(copy->GetPlaces().size(), 1u);
    EXPECT_EQ(copy->GetPlaces()[0]->GetId(), 5);
    EXPECT_TRUE(copy->GetWays().empty());
    // Three picture slots, one of them empty, come back as two pictures, so Pier moves from index
    // 1 to index 0. An index taken before saving does not hold after reading.
    ASSERT_EQ(copy->GetPictures().size(), 2u);
    EXPECT_EQ(copy->GetPictures()[0]->GetName(), "Pier");
    EXPECT_EQ(copy->GetPictures()[1]->GetName(), "");
}

TEST_F(MapSheetTest, RoundTripKeepsEveryObjectAndProtectsText) {
    using travel_text::Attribute;
    // The texts imitate markup. If they were written raw, the inner closing tag would end the
    // description early and "<PLACE inside" could pass for the start of a place.
    const travel_text::Loaded loaded =
        Filled(Attribute("mapName", "Map \"A\" & <B>"), "text with </DESCRIPTION> and <PLACE inside",
               Children("it's \"here\"", "<DESCRIPTION>nested</DESCRIPTION>"));
    const CMapSheet& sheet = loaded.Sheet(0);
    ASSERT_EQ(sheet.GetMapName(), "Map \"A\" & <B>");
    ASSERT_EQ(sheet.GetMapDescription(), "text with </DESCRIPTION> and <PLACE inside");
    ASSERT_EQ(sheet.GetPlaces()[0]->GetName(), "it's \"here\"");
    ASSERT_EQ(sheet.GetPlaces()[0]->GetDescription(), "<DESCRIPTION>nested</DESCRIPTION>");
    const std::string text = MapElement(sheet);
    EXPECT_NE(text.find("mapName=\"Map &quot;A&quot; &amp; &lt;B&gt;\""), std::string::npos);
    auto copy = ReadSheet(text);
    EXPECT_EQ(copy->GetId(), 2);
    EXPECT_EQ(copy->GetMapName(), sheet.GetMapName());
    EXPECT_EQ(copy->GetMapDescription(), sheet.GetMapDescription());
    // Still two places: the one that the description seems to open is not counted.
    ASSERT_EQ(copy->GetPlaces().size(), 2u);
    EXPECT_EQ(copy->GetPlaces()[0]->GetName(), "it's \"here\"");
    EXPECT_EQ(copy->GetPlaces()[0]->GetDescription(), "<DESCRIPTION>nested</DESCRIPTION>");
    EXPECT_EQ(copy->GetPlaces()[1]->GetRect(), (CRect{300, 200, 340, 220}));
    ASSERT_EQ(copy->GetWays().size(), 1u);
    // Ways are linked by the document after the whole file is read.
    EXPECT_EQ(copy->GetWays()[0]->GetBegin(), nullptr);
    EXPECT_EQ(copy->GetWays()[0]->GetBeginPlaceId(), 5);
    EXPECT_EQ(copy->GetWays()[0]->GetEndPlaceId(), 6);
    ASSERT_EQ(copy->GetPictures().size(), 2u);
    EXPECT_EQ(copy->GetPictures()[0]->GetFileUrl(), "pier.jpg");
    // Paths are already reduced and way ends keep the numbers they were read with.
    EXPECT_EQ(MapElement(*copy), text);
}

TEST_F(MapSheetTest, ChildrenAreReadKindByKindWhateverTheirOrder) {
    // The kinds are interleaved here, yet each list must keep the order its own kind has in the
    // text: 11 before 12, 21 before 22, p1 before p2.
    auto sheet = ReadSheet(
        "<MAP mapId='3' mapName='Mixed'>"
        "<PICTURE pictName='p1'></PICTURE>"
        "<WAY wayId='21'></WAY>"
        "<PLACE placeId='11'></PLACE>"
        "<PICTURE pictName='p2'></PICTURE>"
        "<PLACE placeId='12'></PLACE>"
        "<WAY wayId='22'></WAY>"
        "</MAP>");
    EXPECT_EQ(sheet->GetMapName(), "Mixed");
    ASSERT_EQ(sheet->GetPlaces().size(), 2u);
    EXPECT_EQ(sheet->GetPlaces()[0]->GetId(), 11);
    EXPECT_EQ(sheet->GetPlaces()[1]->GetId(), 12);
    ASSERT_EQ(sheet->GetWays().size(), 2u);
    EXPECT_EQ(sheet->GetWays()[0]->GetId(), 21);
    EXPECT_EQ(sheet->GetWays()[1]->GetId(), 22);
    ASSERT_EQ(sheet->GetPictures().size(), 2u);
    EXPECT_EQ(sheet->GetPictures()[0]->GetName(), "p1");
    EXPECT_EQ(sheet->GetPictures()[1]->GetName(), "p2");
    // Attributes of one child are not carried over to the next.
    EXPECT_EQ(sheet->GetPictures()[1]->GetFileUrl(), "");
}

TEST_F(MapSheetTest, WithoutMapIdOnlyTheBaseIsRead) {
    const auto element = ParseElement(
        "<MAP mapName='Lost' X='5' Y='6' W='100' H='50'><DESCRIPTION>d</DESCRIPTION>"
        "<PLACE placeId='1'></PLACE></MAP>",
        "MAP");
    CMapSheet sheet(nullptr, 0, 8);
    // Called directly because ReadSheet() expects success. The base attributes are taken before
    // the missing mapId is noticed, so the box changes to 5 + 100 = 105 and 6 + 50 = 56. Number,
    // name, description and children keep their initial state even though the element supplies a
    // name, a description and a place.
    EXPECT_EQ(sheet.ReadXml(element.attributes, element.content), -1);
    EXPECT_EQ(sheet.GetId(), 8);
    EXPECT_EQ(sheet.GetRect(), (CRect{5, 6, 105, 56}));
    EXPECT_EQ(sheet.GetMapName(), "Default Name");
    EXPECT_EQ(sheet.GetMapDescription(), "");
    EXPECT_TRUE(sheet.GetPlaces().empty());
}

TEST_F(MapSheetTest, FindObjectAtCountsPlacesThenPicturesThenWays) {
    using namespace travel_text;
    // A place deleted first, a place whose box is empty, and a way linked to no place.
    Loaded loaded(Map(1, Place(9) + Place(1, Box({0, 0, 100, 100})) + Place(2, Box({70, 70, 70, 90})) +
                             Way(1, 98, 99, Box({60, 60, 120, 90})) + Picture(Box({50, 50, 150, 150}))));
    const CMapSheet& sheet = loaded.Sheet(0);
    // Leaves a null in front of the places, which the search has to skip without counting it.
    loaded.doc.DeleteObjects(loaded.Entry(0), {sheet.GetPlaces()[0]});
    ASSERT_EQ(sheet.GetPlaces()[0], nullptr);
    const CMapObject* place = sheet.GetPlaces()[1];
    const CMapObject* way = sheet.GetWays()[0];
    const CMapObject* picture = sheet.GetPictures()[0];

    // `n` picks the n-th object under the point, counted from 0 over places, then pictures, then
    // ways. A negative `n`, or one past the last hit, gives kKindNone and a null object.
    struct Case {
        std::int32_t x, y, n;
        std::int32_t kind;
        const CMapObject* object;
    };
    // Boxes include their left and top edges but not the right and bottom ones. At (70,70) place,
    // picture and way are hit in that order, while the second place has no width and is passed
    // over. At (100,70) the place no longer counts, so the picture moves up to 0. At (120,80) the
    // way's right edge is excluded, which leaves the picture alone. The way is found by its box
    // although places 98 and 99 do not exist.
    const Case cases[] = {
        {70, 70, 0, kKindPlace, place},   {70, 70, 1, kKindPicture, picture}, {70, 70, 2, kKindWay, way},
        {70, 70, 3, kKindNone, nullptr},  {70, 70, -1, kKindNone, nullptr},   {100, 70, 0, kKindPicture, picture},
        {99, 99, 0, kKindPlace, place},   {50, 50, 1, kKindPicture, picture}, {150, 100, 0, kKindNone, nullptr},
        {120, 80, 0, kKindPicture, picture}, {120, 80, 1, kKindNone, nullptr}, {0, 100, 0, kKindNone, nullptr},
    };
    for (const Case& c : cases) {
        const CMapSheet::Hit hit = sheet.FindObjectAt(c.x, c.y, c.n);
        EXPECT_EQ(hit.kind, c.kind) << c.x << "," << c.y << " n=" << c.n;
        EXPECT_EQ(hit.object, c.object) << c.x << "," << c.y << " n=" << c.n;
    }
}

TEST_F(MapSheetTest, DeletionDetachesTheSectionsOfItsWays) {
    using namespace travel_text;
    Loaded loaded(Map(1, Places({1, 2}) + Way(9, 1, 2)) + Map(2, Place(3)) + Route(1, Section(9)));
    // The section belongs to the route and outlives the sheet, so this pointer can still be used
    // after the deletion.
    const CSection* section = loaded.Route(0).GetSections()[0];
    ASSERT_NE(section->GetWay(), nullptr);

    loaded.doc.DeleteSheet(loaded.Entry(0));
    // Both the link and the number must go. A number left at 9 would still name a way that no
    // longer exists.
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_EQ(section->GetWayId(), 0);
}

TEST_F(MapSheetTest, DeletionTakesWaysOfOtherSheetsToItsPlaces) {
    using namespace travel_text;
    // Way 10 is stored on the other sheet and ends at this one's place.
    Loaded loaded(Map(1, Place(1) + Way(12, 1, 1)) + Map(2, Places({2, 3}) + Way(10, 2, 1) + Way(11, 2, 3)) +
                  Route(1, Section(10)));
    // Bound before the deletion, because the sheet is no longer at index 1 once the first one is
    // gone.
    const CMapSheet& south = loaded.Sheet(1);
    const CPlace* klin = south.GetPlaces()[0];
    const CWay* local = south.GetWays()[1];
    const CSection* section = loaded.Route(0).GetSections()[0];
    ASSERT_EQ(section->GetWay(), south.GetWays()[0]);

    // Deleting place 1 must also take way 10, which the other sheet stores, since a way cannot
    // keep an end that is gone. Way 12 has place 1 at both ends, so the deletion also meets a way
    // that touches the same place twice. Way 11 runs between places 2 and 3 and must survive.
    loaded.doc.DeleteSheet(loaded.Entry(0));
    ASSERT_EQ(south.GetWays().size(), 2u);
    EXPECT_EQ(south.GetWays()[0], nullptr);  // the slot is emptied, not closed
    EXPECT_EQ(south.GetWays()[1], local);
    // The place's own list shrinks to the surviving way, while the sheet's list keeps an empty
    // slot. Code that walks the sheet's ways must expect null there.
    EXPECT_EQ(klin->GetWays(), std::vector<const CWay*>{local});
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_EQ(section->GetWayId(), 0);
}

}  // namespace
