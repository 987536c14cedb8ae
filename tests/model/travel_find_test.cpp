/*
 * Pins down the search for a text in a travel: first the folding that makes letters comparable,
 * then the list of hits. The fixture builds one document from element text, empties one place
 * slot, and turns each hit into a line of text, so that a whole list, its order included, is
 * compared at once. gtest makes the fixture anew for each test, so a deletion in one test does not
 * reach another.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/itinerix_doc.h"
#include "model/travel_find.h"
#include "tests/support/travel_text.h"

namespace {

TEST(FoldedForFind, LettersOfEitherCaseAndYoFoldAlikeAndStrayBytesStay) {
    // Some literals are split because a hex escape takes in every hex digit after it: \xFF
    // followed directly by AB would be one oversized escape, not a byte and two letters.
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Plyos", "plyos"},
        {"ПЛЁС", "плес"},
        {"плёс", "плес"},
        {"Ёлки и ЕЛИ", "елки и ели"},
        {"ΩMEGA", "ωmega"},
        {"ÄÖ", "äö"},
        {"\u212A" "elvin", "kelvin"},  // three bytes folding to one
        {"\xFF" "AB", "\xFF" "ab"},   // no UTF-8 lead byte
        {"A\xD0", "a\xD0"},           // a sequence cut short at the end
        {"\xC0\xAF" "Z", "\xC0\xAF" "z"},  // an overlong form
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(FoldedForFind(c.text), c.folded) << c.text;
}

// Two sheets, each kind of object named or described, an emptied slot, two routes.
class FindInTravelTest : public ::testing::Test {
protected:
    void SetUp() override {
        using namespace travel_text;
        // Place 3 has no name and lands at index 2, the slot emptied at the end of the setup. The
        // way's ends are 0, a number no place here has.
        const std::string north = Place(1, Attribute("placeName", "Плёс")) +
                                  Place(2, Attribute("placeName", "Ярославль"), Description("Город на ВОЛГЕ")) +
                                  Place(3, "") + Place(4, Attribute("placeName", "Moscow"), Description("Kremlin")) +
                                  Way(1, 0, 0, Attribute("wayName", "Плес-Кострома"));
        const std::string south = Picture(Attribute("pictName", "Лавра"), Description("Троице-Сергиева")) +
                                  Place(5, Attribute("placeName", "Суздаль"), Description("плёсы и холмы"));
        ReadTravel(doc, Map(1, Attribute("mapName", "Север"), Description("Верхняя Волга") + north) +
                            Map(2, Attribute("mapName", "Юг"), Description("") + south) +
                            Route(1, Attribute("routeName", "Туда: по Ярославской дороге"), "") +
                            Route(2, Attribute("routeName", "Обратно"), Description("Волгой")));
        // An object deleted from the sheet.
        doc.DeleteObjects(doc.GetSheets().begin(), {doc.GetSheets().front()->GetPlaces()[2]});
    }
    // "<kind> <name> @<sheet name>" for each hit, in order; a route has no sheet.
    std::vector<std::string> Found(const char* text) const {
        // Indexed by the value of hit.kind, so the words must stand in the order of the
        // enumerators; a kind added or moved there has to be added or moved here too.
        static const char* const kinds[] = {"place", "way", "picture", "sheet", "route"};
        std::vector<std::string> found;
        for (const CFoundObject& hit : FindInTravel(doc, text)) {
            std::string line = kinds[hit.kind];
            if (hit.kind == CFoundObject::kRoute) {
                EXPECT_EQ(hit.sheet, nullptr);
                EXPECT_EQ(hit.object, nullptr);
                line += " " + hit.route->GetName();
            } else {
                EXPECT_EQ(hit.route, nullptr);
                // A sheet hit takes its name from GetMapName, so its line carries that name twice,
                // as in "sheet Север @Север".
                line += " " + (hit.kind == CFoundObject::kSheet ? hit.sheet->GetMapName() : hit.object->GetName());
                line += " @" + hit.sheet->GetMapName();
            }
            found.push_back(line);
        }
        return found;
    }

    CItinerixDoc doc{nullptr, nullptr};
};

// A sheet comes before its own objects, places before ways, and routes after the sheets. For
// "волг" the three hits come from descriptions: "Верхняя Волга", "Город на ВОЛГЕ" and "Волгой".
// The text is matched as one piece, so "волга волга" finds nothing although "Волга" occurs, while
// "с-к" matches across the hyphen. An empty text finds nothing rather than everything.
TEST_F(FindInTravelTest, ListsWhatHoldsTheTextInNameOrDescriptionCaseAndYoAside) {
    const struct {
        const char* text;
        std::vector<std::string> found;
    } cases[] = {
        {"плес", {"place Плёс @Север", "way Плес-Кострома @Север", "place Суздаль @Юг"}},
        {"ПЛЁС", {"place Плёс @Север", "way Плес-Кострома @Север", "place Суздаль @Юг"}},
        {"волг", {"sheet Север @Север", "place Ярославль @Север", "route Обратно"}},
        {"ярослав", {"place Ярославль @Север", "route Туда: по Ярославской дороге"}},
        {"kREM", {"place Moscow @Север"}},
        {"сергиева", {"picture Лавра @Юг"}},
        {"юг", {"sheet Юг @Юг"}},
        {"-кост", {"way Плес-Кострома @Север"}},
        {"с-к", {"way Плес-Кострома @Север"}},
        {"волга волга", {}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(c.text), c.found) << c.text;
}

TEST_F(FindInTravelTest, WhatLeftTheTravelIsNotFoundAndWhatCameBackIs) {
    doc.SetEditMode(true);
    doc.DeleteObjects(doc.GetSheets().begin(), {doc.GetSheets().front()->GetPlaces()[0]});
    EXPECT_EQ(Found("плёс"), (std::vector<std::string>{"way Плес-Кострома @Север", "place Суздаль @Юг"}));
    doc.Undo();
    // The restored place is again ahead of the way that headed the list while it was gone.
    EXPECT_EQ(Found("плёс").front(), "place Плёс @Север");
}

}  // namespace
