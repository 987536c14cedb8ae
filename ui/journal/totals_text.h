#pragma once

#include <QString>

struct CRouteTotals;

// A length with its unit's name, never a line between them; the number alone without one.
QString LengthText(double length, const QString& unit);

// "Всего: 512 км · 7 дней · 1 участок без дороги", the lengths of several units joined by
// " + ", as plain text; empty when nothing adds up.
QString TotalsText(const CRouteTotals& totals);
