#include "bench/travel_generator.h"

#include <algorithm>
#include <memory>

#include "bench/travel_elements.h"
#include "model/itinerix_doc.h"

namespace {

using namespace travel_elements;

constexpr std::size_t kObjectsPerSheet = 3000;

std::string Name(const char* stem, std::size_t n) { return stem + std::to_string(n); }

std::int32_t Number(std::size_t i) { return static_cast<std::int32_t>(i + 1); }

// Places lie in rows of 97, in 60 rows that start again at the top.
CRect PlaceRect(std::size_t i) {
    const auto x = static_cast<std::int32_t>(i % 97 * 130), y = static_cast<std::int32_t>(i / 97 % 60 * 60);
    return {x, y, x + 120, y + 36};
}

std::string PlaceName(std::size_t i) { return Name("Переславль-Залесский ", i); }

// The MAP and ROUTE elements of `places` places, as many ways as places (each joining a
// place to the next one, a few across sheets), a picture every tenth place and a route
// section along every fourth way. Pictures name image files that are not there: opening
// looks for them but decodes nothing.
std::string TravelElements(std::size_t places, TravelShape shape) {
    const std::size_t placesPerSheet = shape == TravelShape::kOneSheet ? places : kObjectsPerSheet * 4 / 10;
    const DateValue seen = ParseDate("2003-07-06");
    std::string text;
    std::string sections;
    std::string objects;
    for (std::size_t first = 0; first < places; first += placesPerSheet) {
        objects.clear();
        for (std::size_t i = first; i < std::min(places, first + placesPerSheet); ++i) {
            const CRect rect = PlaceRect(i);
            AppendPlace(objects, {.id = Number(i),
                                  .rect = rect,
                                  .name = PlaceName(i),
                                  .description = "Горицкий монастырь, Плещеево озеро и ботик Петра; музей утюга рядом.",
                                  .dateSeen = seen,
                                  .type = static_cast<std::int32_t>(i % 7),
                                  .level = static_cast<std::int32_t>(i % 4),
                                  .pictUrl = i % 5 == 0 ? Name("photo", i) + ".jpg" : ""});
            if (i % 10 == 0) {
                AppendPicture(objects, {.rect = {rect.left, rect.top + 40, rect.left + 180, rect.top + 160},
                                        .name = Name("Вид ", i),
                                        .description = "Снимок с пристани.",
                                        .dateSeen = seen,
                                        .fileUrl = Name("view", i) + ".jpg"});
            }
            if (i == 0) continue;
            // The way from the place before is stored on the sheet of its end, like a join
            // gesture leaves it.
            const std::size_t way = i - 1;
            AppendWay(objects, {.id = Number(way),
                                .begin = Number(way),
                                .end = Number(i),
                                .rect = LabelBox(PlaceRect(way), rect),
                                .name = PlaceName(way) + "-" + PlaceName(i),
                                .description = "Дорога через лес и два моста.",
                                .dateSeen = seen,
                                .length = static_cast<double>(way % 300) + 0.5});
            if (way % 4 == 0) {
                AppendSection(sections, {.startId = Number(way),
                                         .endId = Number(i),
                                         .wayId = Number(way),
                                         .dateStart = seen,
                                         .dateFinish = seen,
                                         .description = "Ехали весь день."});
            }
        }
        const std::int32_t sheet = Number(first / placesPerSheet);
        AppendSheet(text, {.id = sheet, .name = Name("Лист ", static_cast<std::size_t>(sheet)),
                           .description = "Лист карты с точками, путями и картинками.", .dateSeen = seen},
                    objects);
    }
    AppendRoute(text, {.id = 1, .name = "Большой маршрут"}, sections);
    return text;
}

// The file the editor saves of that travel.
std::string FileText(std::size_t places, TravelShape shape) {
    const CTravelData travel{ParseDate("2003-07-05"), ParseDate("2003-07-19"), ParseDate("2003-07-05"),
                             "Описание путешествия по Золотому кольцу, сгенерированное для замеров."};
    const std::unique_ptr<CItinerixDoc> doc = ReadTravel(TravelElements(places, shape), travel);
    return doc->BuildFileText();
}

}  // namespace

std::string MakeTravelText(std::size_t bytes, TravelShape shape) {
    // Scale a small sample to the size asked for, then once more to correct the estimate.
    std::size_t places = 1000;
    for (int pass = 0; pass < 2; ++pass) {
        const std::size_t size = FileText(places, shape).size();
        places = std::max<std::size_t>(2, static_cast<std::size_t>(static_cast<double>(places) * bytes / size));
    }
    return FileText(places, shape);
}
