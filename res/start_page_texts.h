#pragma once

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
