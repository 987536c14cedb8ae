#include <gtest/gtest.h>

#include <memory>

#include "model/itinerix_doc.h"
#include "model/map_sheet.h"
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
    void Fill(CMapSheet& sheet) {
        const DateValue seen = ParseDate("2003-04-06");
        auto moscow = std::make_unique<CPlace>(5);
        moscow->m_rect = {10, 20, 110, 70};
        moscow->m_name = "Москва";
        moscow->m_pictUrl = "a.png";
        moscow->m_serverId = 7;
        moscow->m_placeType = 3;
        moscow->m_placeLevel = 1;
        moscow->m_zOrder = 2;
        moscow->m_dateSeen = seen;
        moscow->m_description = "Kremlin";
        auto klin = std::make_unique<CPlace>(6);
        klin->m_rect = {300, 200, 340, 220};
        klin->m_dateSeen = seen;
        auto road = std::make_unique<CWay>(9, moscow.get(), klin.get());
        moscow->m_ways.push_back(road.get());
        klin->m_ways.push_back(road.get());
        road->m_rect = {190, 127, 250, 157};
        road->m_name = "Road";
        road->m_wayType = 2;
        road->m_wayLevel = 1;
        road->m_wayLong = 12.5;
        road->m_dateSeen = seen;
        auto pier = std::make_unique<CPicture>(1);
        pier->m_rect = {400, 300, 480, 360};
        pier->m_name = "Pier";
        pier->m_fileUrl = "C:\\pics\\pier.jpg";
        pier->m_zOrder = 1;
        pier->m_dateSeen = seen;
        auto blank = std::make_unique<CPicture>(2);
        blank->m_dateSeen = seen;

        sheet.m_mapDescription = "North";
        sheet.m_places.push_back(std::move(moscow));
        sheet.m_places.push_back(std::move(klin));
        sheet.m_ways.push_back(std::move(road));
        sheet.m_pictures.push_back(std::move(pier));
        sheet.m_pictures.push_back(std::move(blank));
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
    sheet.m_mapName = "Север";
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
    sheet.m_ways[0].reset();
    sheet.m_places[1].reset();
    sheet.m_pictures.insert(sheet.GetPictures().begin(), nullptr);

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
    sheet.m_mapName = "Map \"A\" & <B>";
    sheet.m_mapDescription = "text with </DESCRIPTION> and <PLACE inside";
    sheet.GetPlaces()[0]->m_name = "it's \"here\"";
    sheet.GetPlaces()[0]->m_description = "<DESCRIPTION>nested</DESCRIPTION>";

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
    sheet.m_places.push_back(nullptr);
    sheet.m_places.push_back(std::make_unique<CPlace>(1));
    sheet.GetPlaces().back()->m_rect = {0, 0, 100, 100};
    sheet.m_places.push_back(std::make_unique<CPlace>(2));
    sheet.GetPlaces().back()->m_rect = {70, 70, 70, 90};  // empty: contains no point
    sheet.m_ways.push_back(std::make_unique<CWay>());
    sheet.GetWays().back()->m_rect = {60, 60, 120, 90};
    sheet.m_pictures.push_back(std::make_unique<CPicture>());
    sheet.GetPictures().back()->m_rect = {50, 50, 150, 150};
    CMapObject* place = sheet.GetPlaces()[1].get();
    CMapObject* way = sheet.GetWays()[0].get();
    CMapObject* picture = sheet.GetPictures()[0].get();

    struct Case {
        std::int32_t x, y, n;
        std::int32_t kind;
        CMapObject* object;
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

TEST_F(MapSheetTest, DestructionDetachesSectionsAndLeavesNoPointerToItsPlaces) {
    auto sheet = std::make_unique<CMapSheet>(nullptr, 0, 1);
    Fill(*sheet);
    CPlace* moscow = sheet->GetPlaces()[0].get();
    CRoute route(1);
    CSection* section = route.AddSection();
    section->m_wayId = 9;
    section->SetWay(sheet->GetWays()[0].get());
    // A way no sheet stores (only possible without a document) that ends at a place of the sheet.
    CPlace elsewhere(40);
    auto loose = std::make_unique<CWay>(30, moscow, &elsewhere);
    moscow->m_ways.push_back(loose.get());
    elsewhere.m_ways.push_back(loose.get());

    sheet.reset();
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_EQ(section->GetWayId(), 0);
    EXPECT_EQ(loose->GetBegin(), nullptr);
    EXPECT_EQ(loose->GetEnd(), &elsewhere);
    loose.reset();  // must not touch the destroyed place
    EXPECT_TRUE(elsewhere.GetWays().empty());
}

TEST_F(MapSheetTest, DestructionTakesWaysOfOtherSheetsToItsPlacesFirst) {
    CItinerixDoc doc(nullptr, nullptr);
    // The sheet under test has left the document's list, as when the document deletes it.
    auto owned = std::make_unique<CMapSheet>(&doc, 0, 1);
    CMapSheet& north = *owned;
    doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, 2));
    CMapSheet& south = *doc.GetSheets().back();
    auto addPlace = [](CMapSheet& sheet, std::int32_t id) {
        sheet.m_places.push_back(std::make_unique<CPlace>(id));
        return sheet.GetPlaces().back().get();
    };
    auto join = [](CMapSheet& storedBy, std::int32_t id, CPlace* begin, CPlace* end) {
        storedBy.m_ways.push_back(std::make_unique<CWay>(id, begin, end));
        CWay* way = storedBy.GetWays().back().get();
        begin->m_ways.push_back(way);
        end->m_ways.push_back(way);
        return way;
    };
    CPlace* tver = addPlace(north, 1);
    CPlace* klin = addPlace(south, 2);
    CPlace* sochi = addPlace(south, 3);
    CWay* across = join(south, 10, klin, tver);  // stored on the other sheet, ends at this one
    CWay* local = join(south, 11, klin, sochi);
    join(north, 12, tver, tver);
    CRoute route(1);
    CSection* section = route.AddSection();
    section->m_wayId = 10;
    section->SetWay(across);

    owned.reset();
    ASSERT_EQ(south.GetWays().size(), 2u);
    EXPECT_EQ(south.GetWays()[0], nullptr);  // the slot is emptied, not closed
    EXPECT_EQ(south.GetWays()[1].get(), local);
    EXPECT_EQ(klin->GetWays(), std::vector<CWay*>{local});
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_EQ(section->GetWayId(), 0);
}

}  // namespace
