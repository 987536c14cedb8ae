#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "model/travel_find.h"

namespace {

TEST(FoldedForFind, LettersOfEitherCaseAndYoFoldAlikeAndStrayBytesStay) {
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
        north = AddSheet("Север", "Верхняя Волга");
        south = AddSheet("Юг", "");
        AddObject<CPlace>(*north, "Плёс", "");
        AddObject<CPlace>(*north, "Ярославль", "Город на ВОЛГЕ");
        CModelAccess::Places(*north).emplace_back();  // an object deleted from the sheet
        AddObject<CPlace>(*north, "Moscow", "Kremlin");
        AddObject<CWay>(*north, "Плес-Кострома", "");
        AddObject<CPicture>(*south, "Лавра", "Троице-Сергиева");
        AddObject<CPlace>(*south, "Суздаль", "плёсы и холмы");
        AddRoute("Туда: по Ярославской дороге", "");
        AddRoute("Обратно", "Волгой");
    }
    CMapSheet* AddSheet(const char* name, const char* description) {
        auto sheet = std::make_unique<CMapSheet>(&doc, 0, nextId++);
        CModelAccess::MapName(*sheet) = name;
        CModelAccess::MapDescription(*sheet) = description;
        return CModelAccess::Mutable(*doc.AppendSheet(std::move(sheet)));
    }
    template <class T>
    void AddObject(CMapSheet& sheet, const char* name, const char* description) {
        auto object = std::make_unique<T>();
        CModelAccess::Name(*object) = name;
        CModelAccess::Description(*object) = description;
        if constexpr (std::is_same_v<T, CPlace>) CModelAccess::Places(sheet).push_back(std::move(object));
        if constexpr (std::is_same_v<T, CWay>) CModelAccess::Ways(sheet).push_back(std::move(object));
        if constexpr (std::is_same_v<T, CPicture>) CModelAccess::Pictures(sheet).push_back(std::move(object));
    }
    void AddRoute(const char* name, const char* description) {
        auto route = std::make_unique<CRoute>(nextId++);
        CModelAccess::Name(*route) = name;
        CModelAccess::Description(*route) = description;
        doc.AppendRoute(std::move(route));
    }
    // "<kind> <name> @<sheet name>" for each hit, in order; a route has no sheet.
    std::vector<std::string> Found(const char* text) const {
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
                line += " " + (hit.kind == CFoundObject::kSheet ? hit.sheet->GetMapName() : hit.object->GetName());
                line += " @" + hit.sheet->GetMapName();
            }
            found.push_back(line);
        }
        return found;
    }

    CItinerixDoc doc{nullptr, nullptr};
    CMapSheet* north = nullptr;
    CMapSheet* south = nullptr;
    std::int32_t nextId = 1;
};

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
    doc.DeleteObjects(doc.GetSheets().begin(), {north->GetPlaces()[0]});
    EXPECT_EQ(Found("плёс"), (std::vector<std::string>{"way Плес-Кострома @Север", "place Суздаль @Юг"}));
    doc.Undo();
    EXPECT_EQ(Found("плёс").front(), "place Плёс @Север");
}

}  // namespace
