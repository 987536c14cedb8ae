#pragma once

#include <QSettings>

// The program's per-user settings: recent files, the main window's place and bars.
inline QSettings AppSettings() { return QSettings(QStringLiteral("Itinerix"), QStringLiteral("Itinerix")); }
