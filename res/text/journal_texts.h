#pragma once

#include <cstdint>

// The travel journal's texts in UTF-8, for the page and the editor; "%1" stands for what
// the text names. The standard library only, so that the journal needs no window.
namespace journal_text {

// A Russian noun after a number: after 1 (21, 101 ...), after 2 to 4 (22 ...), else.
struct CPluralForms {
    const char* one;
    const char* few;
    const char* many;
};
const char* Plural(const CPluralForms& forms, std::int64_t count);

// The heading; the travel has no name of its own, the page title takes the first route's.
inline constexpr char kTravel[] = "Путешествие";
inline constexpr char kAuthor[] = "Автор: %1";
inline constexpr char kRoutes[] = "Маршруты";
inline constexpr char kSections[] = "Участки";
inline constexpr char kTotal[] = "Всего: %1";
inline constexpr CPluralForms kDays = {"день", "дня", "дней"};
inline constexpr CPluralForms kSectionsWithoutWay = {"участок без дороги", "участка без дороги",
                                                     "участков без дороги"};
// A section's place whose number names none of the sheets' places.
inline constexpr char kPlaceNumbered[] = "место № %1";
inline constexpr char kNoPlace[] = "место не указано";
inline constexpr char kNoPlaces[] = "Места не указаны";
inline constexpr char kAlongWay[] = "по дороге «%1»";
inline constexpr char kNoWay[] = "дорога не указана";
inline constexpr char kSheet[] = "Лист «%1»";
inline constexpr char kPlaces[] = "Места";
inline constexpr char kPictures[] = "Картинки";

inline constexpr char kWritten[] = "Журнал записан в папку\n%1\n\nОткрыть его в браузере?";
inline constexpr char kCannotOpen[] = "Не удалось открыть журнал в браузере:\n%1";

}  // namespace journal_text
