/*
 * Words a route's totals as one line: the lengths, then the days, then the sections without a way,
 * each left out when there is nothing to tell. A no-break space ties every number to its unit or
 * word.
 */
#include "ui/journal/totals_text.h"

#include <QLocale>
#include <QStringList>

#include "model/route_totals.h"
#include "res/text/journal_texts.h"

namespace {

// A number with the word it counts, which follows the number's form.
QString Counted(std::int64_t count, const journal_text::CPluralForms& forms) {
    return QString::number(count) + QChar(0x00A0) + QString::fromUtf8(journal_text::Plural(forms, count));
}

}  // namespace

QString LengthText(double length, const QString& unit) {
    // At most 12 significant digits, with a decimal comma: a sum such as 0.1 + 0.2 shows as "0,3"
    // without its rounding error.
    const QString number = QLocale(QLocale::Russian).toString(length, 'g', 12);
    return unit.isEmpty() ? number : number + QChar(0x00A0) + unit;
}

QString TotalsText(const CRouteTotals& totals) {
    QStringList lengths;
    // Lengths in different units stand side by side and are not converted.
    for (const CUnitLength& length : totals.lengths) {
        lengths << LengthText(length.length, QString::fromStdString(length.name));
    }
    QStringList parts;
    if (!lengths.isEmpty()) parts << lengths.join(QStringLiteral(" + "));
    if (totals.days) parts << Counted(*totals.days, journal_text::kDays);
    if (totals.sectionsWithoutWay != 0) {
        parts << Counted(static_cast<std::int64_t>(totals.sectionsWithoutWay), journal_text::kSectionsWithoutWay);
    }
    if (parts.isEmpty()) return {};
    return QString::fromUtf8(journal_text::kTotal).arg(parts.join(QStringLiteral(" · ")));
}
