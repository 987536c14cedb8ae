/*
 * Lays out a description with QTextLayout and derives from it how tall a section form has to be,
 * without making the form. The font and the description zone's corner are worked out once from the
 * dialog template; each measurement then wraps the text at the zone's width for the given form
 * width.
 */
#include "ui/route/section_metrics.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <QPainter>
#include <QWidget>

#include "framework/dialog_builder.h"
#include "res/dialogs.h"
#include "res/resource_ids.h"

namespace {

constexpr int kMinHeight = 100;

}  // namespace

CDescriptionText::CDescriptionText(const std::string& text, const QFont& font, int width) {
    QString shown = QString::fromStdString(text);
    // CRLF is reduced first so that no carriage return stays in front of a break. QTextLayout
    // starts a new line at a line separator, not at a newline character.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout.setText(shown);
    m_layout.setFont(font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    int lines = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(std::max(1, width));
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
        ++lines;
    }
    m_layout.endLayout();
    m_height = static_cast<int>(std::ceil(y));
    m_widest = static_cast<int>(std::ceil(widest));
    // Unwrapped text has one line more than it has separators: two paragraphs with one separator
    // give 2 lines, so a third means that one wrapped.
    m_wrapped = lines > static_cast<int>(shown.count(QChar::LineSeparator)) + 1;
}

void CDescriptionText::Draw(QPainter& dc, QPoint topLeft) const { m_layout.draw(&dc, topLeft); }

CSectionMetrics::CSectionMetrics(const QWidget& parent) {
    const DialogTemplate& form = *DialogResource(kIddSectionForm);
    // As the dialog builder gives the form its font and places its controls.
    m_font = DialogFont(form).resolve(parent.font());
    const CDialogUnits units(m_font);
    m_formWidth = units.Map(0, 0, form.cx, form.cy).width();
    const auto zone = std::find_if(form.controls.begin(), form.controls.end(),
                                   [](const ControlTemplate& control) { return control.id == kSectionDescriptionZone; });
    if (zone != form.controls.end()) m_zoneCorner = units.Map(zone->x, zone->y, zone->cx, zone->cy).topLeft();
}

QRect CSectionMetrics::Zone(int formWidth, int formHeight) const {
    // QRect includes both corner points, hence the - 1. A form height of 0, as Measure passes,
    // leaves a zone one row tall with its full width.
    return QRect(m_zoneCorner, QPoint(formWidth - 1, std::max(m_zoneCorner.y(), formHeight - 1)));
}

CSectionMeasure CSectionMetrics::Measure(const std::string& description, int formWidth) const {
    const QRect zone = Zone(formWidth, 0);
    const CDescriptionText text(description, m_font, zone.width());
    // A pixel to spare beyond the widest line, so that rounding never decides a wrap.
    const int unwrappedFrom = text.Wrapped() ? INT_MAX : formWidth - zone.width() + text.Widest() + 1;
    // With the corner at (10, 30), a form 400 wide has a zone of 390; a widest line of 200 gives
    // 400 - 390 + 200 + 1 = 211. Text 50 high ends at 80, which is raised to 100.
    return {std::max(kMinHeight, zone.top() + text.Height()), unwrappedFrom};
}
