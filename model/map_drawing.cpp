#include "model/map_drawing.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QString>
#include <QTextLayout>
#include <QTextOption>

namespace {

// The pixels [left, right) x [top, bottom), whichever way round the edges lie.
QRect PixelBox(const CRect& rect) {
    const auto extent = [](std::int32_t a, std::int32_t b) {
        return static_cast<int>(std::min<std::int64_t>(std::abs(static_cast<std::int64_t>(b) - a), INT_MAX));
    };
    return QRect(std::min(rect.left, rect.right), std::min(rect.top, rect.bottom), extent(rect.left, rect.right),
                 extent(rect.top, rect.bottom));
}

QString LabelText(const std::string& text) {
    QString label = QString::fromStdString(text);
    label.remove(QLatin1Char('\r'));
    label.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return label;
}

}  // namespace

void DrawBox(QPainter& dc, const CRect& rect) {
    // A one-pixel outline of a QRect covers one pixel more to the right and below.
    dc.drawRect(PixelBox(rect).adjusted(0, 0, -1, -1));
}

void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text) {
    const QRect box = PixelBox(rect);
    if (box.isEmpty() || text.empty()) return;

    const QString label = LabelText(text);
    QTextLayout layout(label, dc.font(), dc.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);

    struct Line {
        int start;
        int length;
        qreal baseline;
    };
    std::vector<Line> lines;
    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // Like a multi-line edit control: the first line always shows, clipped if need
        // be, a later one only when it fits in full.
        if (!lines.empty() && top + line.height() > box.height()) break;
        lines.push_back({line.textStart(), line.textLength(), top + line.ascent()});
        top += line.height();
    }
    layout.endLayout();

    const QFontMetricsF metrics(dc.font(), dc.device());
    dc.save();
    dc.setClipRect(box, Qt::IntersectClip);
    for (const Line& line : lines) {
        QString part = label.mid(line.start, line.length);
        while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
        if (metrics.horizontalAdvance(part) > box.width()) {
            part = metrics.elidedText(part, Qt::ElideRight, box.width());
        }
        const qreal x = box.left() + (box.width() - metrics.horizontalAdvance(part)) / 2;
        dc.drawText(QPointF(x, box.top() + line.baseline), part);
    }
    dc.restore();
}
