#pragma once

#include <string_view>

// The user interface's own words outside the resource tables, in UTF-8; %1, %2 ... are
// filled in by the caller.
namespace ui_text {

// The main frame: the toolbar's name, the history commands' verbs (the step's name follows).
inline constexpr std::string_view kToolBar = "Toolbar";
inline constexpr std::string_view kUndo = "&Undo";
inline constexpr std::string_view kRedo = "&Redo";

// Opening and saving: the file's path and the reason; the document's title.
inline constexpr std::string_view kAllFiles = "All Files (*.*)";
inline constexpr std::string_view kCannotOpen = "Cannot open the document \"%1\".\n%2";
inline constexpr std::string_view kSaveChanges = "Save changes to %1?";

// The picture messages: the result code in lower-case hexadecimal.
inline constexpr std::string_view kLoadImageFailed = "Load image failed:\n%1 - Error";
inline constexpr std::string_view kFilterFailed = "GetExporterFilter failed:\n%1 - Error";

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

// The exports: the sheet's formats; the journal's folder, proposed as "journal" or after
// the travel's file, and its progress.
inline constexpr std::string_view kPngImage = "PNG image (*.png)";
inline constexpr std::string_view kSvgDrawing = "SVG drawing (*.svg)";
inline constexpr std::string_view kPdfDocument = "PDF document (*.pdf)";
inline constexpr std::string_view kFolder = "Folder (*)";
inline constexpr std::string_view kJournalFolder = "journal";
inline constexpr std::string_view kJournalFolderOf = "%1-html";
inline constexpr std::string_view kExportingJournal = "Экспорт в HTML…";

// The buttons of the box that asks before a file another program changed is replaced.
inline constexpr std::string_view kOverwrite = "Перезаписать";
inline constexpr std::string_view kSaveAs = "Сохранить как…";
inline constexpr std::string_view kCancel = "Отмена";

// Texts of the document windows' sheet choice and of the warning about a travel another
// editor holds.

// The last item of "Перейти" while there are more sheets than it holds, and the dialog it opens.
inline constexpr char kTextOtherSheets[] = "Другие листы…";
inline constexpr char kTextChooseSheet[] = "Перейти к листу";
inline constexpr char kTextSheetFilterHint[] = "Номер или часть имени";
// A sheet in that dialog: its number (1 is the first) and its name.
inline constexpr char kTextSheetEntry[] = "%1. %2";

// Opening a travel that another running editor holds: %1 the file, %2 the holder or nothing.
inline constexpr char kTextHeldElsewhere[] =
    "«%1» уже открыт в другой копии Itinerix%2: сохранения обеих копий затёрли бы друг друга.\n\n"
    "Открыть его здесь в режиме просмотра?";
inline constexpr char kTextHolderProcess[] = " (процесс %1)";

// The texts of the page the main window shows while no travel is open.
inline constexpr char kStartPageTitle[] = "Itinerix — редактор описаний путешествий";
inline constexpr char kStartPageRecent[] = "Недавние путешествия";
inline constexpr char kStartPageNoRecent[] = "Здесь появятся путешествия, которые вы откроете.";
inline constexpr char kStartPageBegin[] = "Начать";
inline constexpr char kStartPageSample[] = "Пример путешествия, установленный с программой";
inline constexpr char kStartPageOpen[] = "Открыть путешествие…";
inline constexpr char kStartPageOpenNote[] = "Выбрать файл .trv на диске";
inline constexpr char kStartPageNew[] = "Новое путешествие";
inline constexpr char kStartPageNewNote[] = "Пустое путешествие с одним листом";

// Texts of the find bar.
inline constexpr char kFindTitle[] = "Найти";
inline constexpr char kFindPrompt[] = "Название или описание";
inline constexpr char kFindCount[] = "Найдено: %1";
inline constexpr char kFindColumnName[] = "Название";
inline constexpr char kFindColumnKind[] = "Вид";
inline constexpr char kFindColumnSheet[] = "Лист";
// The kinds of what is found.
inline constexpr char kFindPlace[] = "Точка";
inline constexpr char kFindWay[] = "Дорога";
inline constexpr char kFindPicture[] = "Картинка";
inline constexpr char kFindSheet[] = "Лист";
inline constexpr char kFindRoute[] = "Маршрут";

}  // namespace ui_text
