#include "bench/travel_generator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/itinerix_doc.h"

namespace {

constexpr std::size_t kObjectsPerSheet = 3000;

std::string Name(const char* stem, std::size_t n) { return stem + std::to_string(n); }

// A document with `places` places, as many ways as places (each joining a place to the
// next one, a few across sheets), a picture every tenth place and a route section along
// every fourth way. Pictures name image files that are not there: opening looks for them
// but decodes nothing.
std::unique_ptr<CItinerixDoc> MakeTravel(std::size_t places, TravelShape shape) {
    auto doc = std::make_unique<CItinerixDoc>(nullptr, nullptr);
    doc->SetTravelData({ParseDate("2003-07-05"), ParseDate("2003-07-19"), ParseDate("2003-07-05"),
                        "Описание путешествия по Золотому кольцу, сгенерированное для замеров."});
    const std::size_t placesPerSheet = shape == TravelShape::kOneSheet ? places : kObjectsPerSheet * 4 / 10;
    const DateValue seen = ParseDate("2003-07-06");

    std::vector<CPlace*> all;
    std::vector<CMapSheet*> sheetOf;
    std::int32_t nextPlace = 1, nextWay = 1, nextSheet = 1;
    CMapSheet* sheet = nullptr;
    for (std::size_t i = 0; i < places; ++i) {
        if (i % placesPerSheet == 0) {
            doc->AppendSheet(std::make_unique<CMapSheet>(doc.get(), seen, nextSheet++));
            sheet = doc->GetSheets().back().get();
            sheet->m_mapName = Name("Лист ", static_cast<std::size_t>(sheet->GetId()));
            sheet->m_mapDescription = "Лист карты с точками, путями и картинками.";
        }
        auto place = std::make_unique<CPlace>(nextPlace++);
        const auto x = static_cast<std::int32_t>(i % 97 * 130), y = static_cast<std::int32_t>(i / 97 % 60 * 60);
        place->m_rect = {x, y, x + 120, y + 36};
        place->m_dateSeen = seen;
        place->m_name = Name("Переславль-Залесский ", i);
        place->m_description = "Горицкий монастырь, Плещеево озеро и ботик Петра; музей утюга рядом.";
        place->m_placeType = static_cast<std::int32_t>(i % 7);
        place->m_placeLevel = static_cast<std::int32_t>(i % 4);
        if (i % 5 == 0) place->m_pictUrl = Name("photo", i) + ".jpg";
        all.push_back(place.get());
        sheetOf.push_back(sheet);
        sheet->m_places.push_back(std::move(place));
        if (i % 10 == 0) {
            auto picture = std::make_unique<CPicture>();
            picture->m_rect = {x, y + 40, x + 180, y + 160};
            picture->m_dateSeen = seen;
            picture->m_name = Name("Вид ", i);
            picture->m_fileUrl = Name("view", i) + ".jpg";
            picture->m_description = "Снимок с пристани.";
            sheet->m_pictures.push_back(std::move(picture));
        }
    }

    auto route = std::make_unique<CRoute>(1);
    route->m_name = "Большой маршрут";
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        // The way is stored on the sheet of its end, like a join gesture leaves it.
        CPlace* begin = all[i];
        CPlace* end = all[i + 1];
        auto way = std::make_unique<CWay>(nextWay++, begin, end);
        way->m_dateSeen = seen;
        way->m_name = begin->GetName() + "-" + end->GetName();
        way->m_description = "Дорога через лес и два моста.";
        way->m_wayLong = static_cast<double>(i % 300) + 0.5;
        way->UpdateRect();
        begin->m_ways.push_back(way.get());
        end->m_ways.push_back(way.get());
        if (i % 4 == 0) {
            CSection* section = route->AddSection();
            section->m_startId = begin->GetId();
            section->m_endId = end->GetId();
            section->m_wayId = way->GetId();
            section->m_dateStart = section->m_dateFinish = seen;
            section->m_description = "Ехали весь день.";
            section->SetWay(way.get());
        }
        sheetOf[i + 1]->m_ways.push_back(std::move(way));
    }
    doc->AppendRoute(std::move(route));
    return doc;
}

}  // namespace

std::string MakeTravelText(std::size_t bytes, TravelShape shape) {
    // Scale a small sample to the size asked for, then once more to correct the estimate.
    std::size_t places = 1000;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t size = MakeTravel(places, shape)->BuildFileText().size();
        places = std::max<std::size_t>(2, static_cast<std::size_t>(static_cast<double>(places) * bytes / size));
    }
    return MakeTravel(places, shape)->BuildFileText();
}
