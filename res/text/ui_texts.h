#pragma once

#include <string_view>

// The user interface's own words outside the resource tables, in UTF-8; %1, %2 ... are
// filled in by the caller.
namespace ui_text {

// The map view.
inline constexpr std::string_view kNoSheets = "В документе нет листов";
inline constexpr std::string_view kDeleteObjects = "Вы уверены что хотите удалить объекты?";
inline constexpr std::string_view kDeleteSheet = "Удалить карту. Вы уверены?";

// The main frame's route commands.
inline constexpr std::string_view kNoDocument = "Не выбран документ. Активируйте окно.";
inline constexpr std::string_view kNotARoute = "Активное окно - не маршрут.";
inline constexpr std::string_view kDeleteRoute = "Вы уверены что хотите удалить маршрут?";

// Recovery of unsaved work at start-up: the travel's name; the name, the reason and the
// recovery file.
inline constexpr std::string_view kRecoverQuestion = "Восстановить несохранённые изменения «%1»?";
inline constexpr std::string_view kRecoverFailed = "Не удалось восстановить «%1»: %2\nФайл восстановления сохранён: %3";

// The journal's export.
inline constexpr std::string_view kExportingJournal = "Экспорт в HTML…";

// The buttons of the box that asks before a file another program changed is replaced.
inline constexpr std::string_view kOverwrite = "Перезаписать";
inline constexpr std::string_view kSaveAs = "Сохранить как…";
inline constexpr std::string_view kCancel = "Отмена";

}  // namespace ui_text
