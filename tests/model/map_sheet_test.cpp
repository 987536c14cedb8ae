#include <gtest/gtest.h>

#include <memory>

#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
#include "model/model_access.h"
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

std::unique_ptr<CMapSheet> ReadSheet(std::string_view text) {
    const auto element = ParseElement(text, "MAP");
    auto sheet = std::make_unique<CMapSheet>(nullptr, 0, 99);
    EXPECT_EQ(sheet->ReadXml(element.attributes, element.content), 0);
    return sheet;
}

class MapSheetTest : public ::testing::Test {
protected:
    // Two places joined by a way, and two pictures, one with an image file.
    void Fill(const CMapSheet& sheet) {
        const DateValue seen = ParseDate("2003-04-06");
        auto moscow = std::make_unique<CPlace>(5);
        CModelAccess::Rect(*moscow) = {10, 20, 110, 70};
        CModelAccess::Name(*moscow) = "Москва";
        CModelAccess::PictUrl(*moscow) = "a.png";
        CModelAccess::ServerId(*moscow) = 7;
        CModelAccess::PlaceType(*moscow) = 3;
        CModelAccess::PlaceLevel(*moscow) = 1;
        CModelAccess::ZOrder(*moscow) = 2;
        CModelAccess::DateSeen(*moscow) = seen;
        CModelAccess::Description(*moscow) = "Kremlin";
        auto klin = std::make_unique<CPlace>(6);
        CModelAccess::Rect(*klin) = {300, 200, 340, 220};
        CModelAccess::DateSeen(*klin) = seen;
        auto road = std::make_unique<CWay>(9, CModelAccess::Mutable(moscow.get()), CModelAccess::Mutable(klin.get()));
        CModelAccess::Ways(*moscow).push_back(CModelAccess::Mutable(road.get()));
        CModelAccess::Ways(*klin).push_back(CModelAccess::Mutable(road.get()));
        CModelAccess::Rect(*road) = {190, 127, 250, 157};
        CModelAccess::Name(*road) = "Road";
        CModelAccess::WayType(*road) = 2;
        CModelAccess::WayLevel(*road) = 1;
        CModelAccess::WayLong(*road) = 12.5;
        CModelAccess::DateSeen(*road) = seen;
        auto pier = std::make_unique<CPicture>(1);
        CModelAccess::Rect(*pier) = {400, 300, 480, 360};
        CModelAccess::Name(*pier) = "Pier";
        CModelAccess::FileUrl(*pier) = "C:\\pics\\pier.jpg";
        CModelAccess::ZOrder(*pier) = 1;
        CModelAccess::DateSeen(*pier) = seen;
        auto blank = std::make_unique<CPicture>(2);
        CModelAccess::DateSeen(*blank) = seen;

        CModelAccess::MapDescription(sheet) = "North";
        CModelAccess::Places(sheet).push_back(std::move(moscow));
        CModelAccess::Places(sheet).push_back(std::move(klin));
        CModelAccess::Ways(sheet).push_back(std::move(road));
        CModelAccess::Pictures(sheet).push_back(std::move(pier));
        CModelAccess::Pictures(sheet).push_back(std::move(blank));
    }

    model_test::ZoneGuard m_zone;
};

const char* const kDescriptionLine = "\r\n\t\t\t<DESCRIPTION>North</DESCRIPTION>";
const char* const kMoscow =
    "\r\n\t\t\t<PLACE  pictUrl=\"a.png\" W=\"100\" serverPlaceId=\"7\" X=\"10\" H=\"50\" Y=\"20\" "
    "dateSeen=\"2003-04-06\" placeType=\"3\" placeLevel=\"1\" placeName=\"Москва\" placeId=\"5\" z_order=\"2\"> "
    "<DESCRIPTION>Kremlin</DESCRIPTION></PLACE>";
const char* const kKlin =
    "\r\n\t\t\t<PLACE  pictUrl=\"\" W=\"40\" serverPlaceId=\"0\" X=\"300\" H=\"20\" Y=\"200\" "
    "dateSeen=\"2003-04-06\" placeType=\"0\" placeLevel=\"0\" placeName=\"\" placeId=\"6\" z_order=\"0\"> "
    "<DESCRIPTION></DESCRIPTION></PLACE>";
const char* const kRoad =
    "\r\n\t\t\t<WAY  wayId=\"9\" W=\"60\" X=\"190\" wayLevel=\"1\" H=\"30\" Y=\"127\" endPlaceId=\"6\" "
    "wayMetric=\"0\" beginPlaceId=\"5\" dateSeen=\"2003-04-06\" wayType=\"2\" serverWayId=\"0\" z_order=\"0\" "
    "wayLong=\"12.500000\" wayName=\"Road\"> <DESCRIPTION></DESCRIPTION></WAY>";
const char* const kPier =
    "\r\n\t\t\t<PICTURE  pictName=\"Pier\" fileUrl=\"pier.jpg\" W=\"80\" X=\"400\" H=\"60\" Y=\"300\" "
    "dateSeen=\"2003-04-06\" z_order=\"1\"> <DESCRIPTION></DESCRIPTION></PICTURE>";
const char* const kBlank =
    "\r\n\t\t\t<PICTURE  pictName=\"\" W=\"0\" X=\"0\" H=\"0\" Y=\"0\" dateSeen=\"2003-04-06\" z_order=\"0\"> "
    "<DESCRIPTION></DESCRIPTION></PICTURE>";

TEST_F(MapSheetTest, NewSheet) {
    CMapSheet sheet(nullptr, 1234, 3);
    EXPECT_EQ(sheet.GetRect(), (CRect{0, 0, 1000, 800}));
    EXPECT_EQ(sheet.GetMapName(), "Default Name");
    EXPECT_EQ(sheet.GetDateSeen(), 1234);
    EXPECT_EQ(sheet.GetId(), 3);
    EXPECT_EQ(sheet.GetKind(), kKindSheet);
}

TEST_F(MapSheetTest, WritesItsChildrenKindByKind) {
    CMapSheet sheet(nullptr, ParseDate("2003-04-06"), 2);
    CModelAccess::MapName(sheet) = "Север";
    Fill(sheet);
    CAttributeMap attributes;
    std::string content;
    EXPECT_EQ(sheet.WriteXml(attributes, content), 0);
    EXPECT_EQ(model_test::KeyOrder(attributes), "mapName W X H Y dateSeen mapId z_order");
    EXPECT_EQ(*attributes.Lookup("mapName"), "Север");
    EXPECT_EQ(*attributes.Lookup("mapId"), "2");
    EXPECT_EQ(content, std::string(kDescriptionLine) + kMoscow + kKlin + kRoad + kPier + kBlank);
}

TEST_F(MapSheetTest, EmptySheetWritesOnlyItsDescriptionLine) {
    CMapSheet sheet(nullptr, 0, 1);
    CAttributeMap attributes;
    std::string content = "stale";
    sheet.WriteXml(attributes, content);
    EXPECT_EQ(content, "\r\n\t\t\t<DESCRIPTION></DESCRIPTION>");
}

TEST_F(MapSheetTest, EmptySlotsAreSkippedAndReadBackWithoutHoles) {
    CMapSheet sheet(nullptr, 0, 1);
    Fill(sheet);
    // Delete the second place the way the delete command does: its way first, then the slot.
    CModelAccess::Ways(sheet)[0].reset();
    CModelAccess::Places(sheet)[1].reset();
    CModelAccess::Pictures(sheet).insert(CModelAccess::Pictures(sheet).begin(), nullptr);

    const std::string text = MapElement(sheet);
    EXPECT_EQ(text.find("placeId=\"6\""), std::string::npos);
    EXPECT_EQ(text.find("<WAY"), std::string::npos);

    auto copy = ReadSheet(text);
    ASSERT_EQ(copy->GetPlaces().size(), 1u);
    EXPECT_EQ(copy->GetPlaces()[0]->GetId(), 5);
    EXPECT_TRUE(copy->GetWays().empty());
    ASSERT_EQ(copy->GetPictures().size(), 2u);
    EXPECT_EQ(copy->GetPictures()[0]->GetName(), "Pier");
    EXPECT_EQ(copy->GetPictures()[1]->GetName(), "");
}

TEST_F(MapSheetTest, RoundTripKeepsEveryObjectAndProtectsText) {
    CMapSheet sheet(nullptr, ParseDate("2003-04-06"), 4);
    Fill(sheet);
    CModelAccess::MapName(sheet) = "Map \"A\" & <B>";
    CModelAccess::MapDescription(sheet) = "text with </DESCRIPTION> and <PLACE inside";
    CModelAccess::Name(*sheet.GetPlaces()[0]) = "it's \"here\"";
    CModelAccess::Description(*sheet.GetPlaces()[0]) = "<DESCRIPTION>nested</DESCRIPTION>";

    const std::string text = MapElement(sheet);
    EXPECT_NE(text.find("mapName=\"Map &quot;A&quot; &amp; &lt;B&gt;\""), std::string::npos);
    auto copy = ReadSheet(text);
    EXPECT_EQ(copy->GetId(), 4);
    EXPECT_EQ(copy->GetMapName(), sheet.GetMapName());
    EXPECT_EQ(copy->GetMapDescription(), sheet.GetMapDescription());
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
    EXPECT_EQ(sheet.ReadXml(element.attributes, element.content), -1);
    EXPECT_EQ(sheet.GetId(), 8);
    EXPECT_EQ(sheet.GetRect(), (CRect{5, 6, 105, 56}));
    EXPECT_EQ(sheet.GetMapName(), "Default Name");
    EXPECT_EQ(sheet.GetMapDescription(), "");
    EXPECT_TRUE(sheet.GetPlaces().empty());
}

TEST_F(MapSheetTest, FindObjectAtCountsPlacesThenPicturesThenWays) {
    CMapSheet sheet(nullptr, 0, 1);
    CModelAccess::Places(sheet).push_back(nullptr);
    CModelAccess::Places(sheet).push_back(std::make_unique<CPlace>(1));
    CModelAccess::Rect(*sheet.GetPlaces().back()) = {0, 0, 100, 100};
    CModelAccess::Places(sheet).push_back(std::make_unique<CPlace>(2));
    CModelAccess::Rect(*sheet.GetPlaces().back()) = {70, 70, 70, 90};  // empty: contains no point
    CModelAccess::Ways(sheet).push_back(std::make_unique<CWay>());
    CModelAccess::Rect(*sheet.GetWays().back()) = {60, 60, 120, 90};
    CModelAccess::Pictures(sheet).push_back(std::make_unique<CPicture>());
    CModelAccess::Rect(*sheet.GetPictures().back()) = {50, 50, 150, 150};
    const CMapObject* place = sheet.GetPlaces()[1];
    const CMapObject* way = sheet.GetWays()[0];
    const CMapObject* picture = sheet.GetPictures()[0];

    struct Case {
        std::int32_t x, y, n;
        std::int32_t kind;
        const CMapObject* object;
    };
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
    const CSection* section = loaded.Route(0).GetSections()[0];
    ASSERT_NE(section->GetWay(), nullptr);

    loaded.doc.DeleteSheet(loaded.Entry(0));
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_EQ(section->GetWayId(), 0);
}

TEST_F(MapSheetTest, DeletionTakesWaysOfOtherSheetsToItsPlaces) {
    using namespace travel_text;
    // Way 10 is stored on the other sheet and ends at this one's place.
    Loaded loaded(Map(1, Place(1) + Way(12, 1, 1)) + Map(2, Places({2, 3}) + Way(10, 2, 1) + Way(11, 2, 3)) +
                  Route(1, Section(10)));
    const CMapSheet& south = loaded.Sheet(1);
    const CPlace* klin = south.GetPlaces()[0];
    const CWay* local = south.GetWays()[1];
    const CSection* section = loaded.Route(0).GetSections()[0];
    ASSERT_EQ(section->GetWay(), south.GetWays()[0]);

    loaded.doc.DeleteSheet(loaded.Entry(0));
    ASSERT_EQ(south.GetWays().size(), 2u);
    EXPECT_EQ(south.GetWays()[0], nullptr);  // the slot is emptied, not closed
    EXPECT_EQ(south.GetWays()[1], local);
    EXPECT_EQ(klin->GetWays(), std::vector<const CWay*>{local});
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_EQ(section->GetWayId(), 0);
}

}  // namespace
