#include "model/map_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

namespace {

QString LabelText(const std::string& text) {
    QString label = QString::fromStdString(text);
    label.remove(QLatin1Char('\r'));
    label.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return label;
}

}  // namespace

QRect PixelBox(const CRect& rect) {
    const auto extent = [](std::int32_t a, std::int32_t b) {
        return static_cast<int>(std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(b) - a), INT_MAX));
    };
    return QRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), extent(rect.left, rect.right),
                 extent(rect.top, rect.bottom));
}

void DrawBox(QPainter& dc, const CRect& rect) {
    // A one-pixel outline of a QRect covers one pixel more to the right and below.
    dc.drawRect(PixelBox(rect).adjusted(0, 0, -1, -1));
}

std::vector<CLabelLine> LayoutLabel(const QFont& font, QPaintDevice* device, const QRect& box,
                                    const std::string& text) {
    std::vector<CLabelLine> lines;
    if (box.isEmpty() || text.empty()) return lines;

    const QString label = LabelText(text);
    QTextLayout layout(label, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font, device);

    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // As in a multi-line edit control, a partly visible last line is left out.
        if (!lines.empty() && top + line.height() > box.height()) break;
        QString part = label.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
        if (metrics.horizontalAdvance(part) > box.width()) {
            part = metrics.elidedText(part, Qt::ElideRight, box.width());
        }
        const qreal x = box.left() + (box.width() - metrics.horizontalAdvance(part)) / 2;
        lines.push_back({part, QPointF(x, box.top() + top + line.ascent())});
        top += line.height();
    }
    layout.endLayout();
    return lines;
}

void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text) {
    const QRect box = PixelBox(rect);
    const std::vector<CLabelLine> lines = LayoutLabel(dc.font(), dc.device(), box, text);
    if (lines.empty()) return;
    dc.save();
    dc.setClipRect(box, Qt::IntersectClip);
    for (const CLabelLine& line : lines) dc.drawText(line.origin, line.text);
    dc.restore();
}
