#pragma once

#include <cstdint>
#include <string_view>

// The travel journal's texts, for the page, the tool and the editor; "%1" stands for what
// the text names. The standard library only, so that the journal needs no window.
namespace journal_text {

// A Russian noun after a number: after 1 (21, 101 ...), after 2 to 4 (22 ...), else.
struct CPluralForms {
    std::string_view one;
    std::string_view few;
    std::string_view many;
};
std::string_view Plural(const CPluralForms& forms, std::int64_t count);

// The heading; the travel has no name of its own, the page title takes the first route's.
inline constexpr std::string_view kTravel = "Путешествие";
inline constexpr std::string_view kAuthor = "Автор: %1";
inline constexpr std::string_view kRoutes = "Маршруты";
inline constexpr std::string_view kSections = "Участки";
inline constexpr std::string_view kTotal = "Всего: %1";
inline constexpr CPluralForms kDays = {"день", "дня", "дней"};
inline constexpr CPluralForms kSectionsWithoutWay = {"участок без дороги", "участка без дороги",
                                                     "участков без дороги"};
// A section's place whose number names none of the sheets' places.
inline constexpr std::string_view kPlaceNumbered = "место № %1";
inline constexpr std::string_view kNoPlace = "место не указано";
inline constexpr std::string_view kNoPlaces = "Места не указаны";
inline constexpr std::string_view kAlongWay = "по дороге «%1»";
inline constexpr std::string_view kNoWay = "дорога не указана";
inline constexpr std::string_view kSheet = "Лист «%1»";
inline constexpr std::string_view kPlaces = "Места";
inline constexpr std::string_view kPictures = "Картинки";

inline constexpr std::string_view kWritten = "Журнал записан в папку\n%1\n\nОткрыть его в браузере?";
inline constexpr std::string_view kCannotOpen = "Не удалось открыть журнал в браузере:\n%1";

}  // namespace journal_text
