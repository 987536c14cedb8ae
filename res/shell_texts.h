#pragma once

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
