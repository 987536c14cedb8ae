#pragma once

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
