#include "bench/travel_generator.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "model/itinerix_doc.h"
#include "model/model_access.h"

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

    std::vector<const CPlace*> all;
    std::vector<const CMapSheet*> sheetOf;
    std::int32_t nextPlace = 1, nextWay = 1, nextSheet = 1;
    CMapSheet* sheet = nullptr;
    for (std::size_t i = 0; i < places; ++i) {
        if (i % placesPerSheet == 0) {
            doc->AppendSheet(std::make_unique<CMapSheet>(doc.get(), seen, nextSheet++));
            sheet = CModelAccess::Mutable(doc->GetSheets().back());
            CModelAccess::MapName(*sheet) = Name("Лист ", static_cast<std::size_t>(sheet->GetId()));
            CModelAccess::MapDescription(*sheet) = "Лист карты с точками, путями и картинками.";
        }
        auto place = std::make_unique<CPlace>(nextPlace++);
        const auto x = static_cast<std::int32_t>(i % 97 * 130), y = static_cast<std::int32_t>(i / 97 % 60 * 60);
        CModelAccess::Rect(*place) = {x, y, x + 120, y + 36};
        CModelAccess::DateSeen(*place) = seen;
        CModelAccess::Name(*place) = Name("Переславль-Залесский ", i);
        CModelAccess::Description(*place) = "Горицкий монастырь, Плещеево озеро и ботик Петра; музей утюга рядом.";
        CModelAccess::PlaceType(*place) = static_cast<std::int32_t>(i % 7);
        CModelAccess::PlaceLevel(*place) = static_cast<std::int32_t>(i % 4);
        if (i % 5 == 0) CModelAccess::PictUrl(*place) = Name("photo", i) + ".jpg";
        all.push_back(place.get());
        sheetOf.push_back(sheet);
        CModelAccess::Places(*sheet).push_back(std::move(place));
        if (i % 10 == 0) {
            auto picture = std::make_unique<CPicture>();
            CModelAccess::Rect(*picture) = {x, y + 40, x + 180, y + 160};
            CModelAccess::DateSeen(*picture) = seen;
            CModelAccess::Name(*picture) = Name("Вид ", i);
            CModelAccess::FileUrl(*picture) = Name("view", i) + ".jpg";
            CModelAccess::Description(*picture) = "Снимок с пристани.";
            CModelAccess::Pictures(*sheet).push_back(std::move(picture));
        }
    }

    auto route = std::make_unique<CRoute>(1);
    CModelAccess::Name(*route) = "Большой маршрут";
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        // The way is stored on the sheet of its end, like a join gesture leaves it.
        const CPlace* begin = all[i];
        const CPlace* end = all[i + 1];
        auto way = std::make_unique<CWay>(nextWay++, CModelAccess::Mutable(begin), CModelAccess::Mutable(end));
        CModelAccess::DateSeen(*way) = seen;
        CModelAccess::Name(*way) = begin->GetName() + "-" + end->GetName();
        CModelAccess::Description(*way) = "Дорога через лес и два моста.";
        CModelAccess::WayLong(*way) = static_cast<double>(i % 300) + 0.5;
        way->UpdateRect();
        CModelAccess::Ways(*begin).push_back(CModelAccess::Mutable(way.get()));
        CModelAccess::Ways(*end).push_back(CModelAccess::Mutable(way.get()));
        if (i % 4 == 0) {
            const CSection* section = route->AddSection();
            CModelAccess::StartId(*section) = begin->GetId();
            CModelAccess::EndId(*section) = end->GetId();
            CModelAccess::WayId(*section) = way->GetId();
            CModelAccess::DateStart(*section) = CModelAccess::DateFinish(*section) = seen;
            CModelAccess::Description(*section) = "Ехали весь день.";
            CModelAccess::Mutable(section)->SetWay(CModelAccess::Mutable(way.get()));
        }
        CModelAccess::Ways(*sheetOf[i + 1]).push_back(std::move(way));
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
