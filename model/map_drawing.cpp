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
    // The pen runs along the middle of the box's edge units, so that the outline lies
    // inside the box at every zoom.
    dc.drawRect(QRectF(PixelBox(rect)).adjusted(0.5, 0.5, -0.5, -0.5));
}

namespace {

struct CKeptLine {
    CLabelLine label;
    QTextLine line;
    bool elided;
};

// The lines of the label that show, laid out in layout. A line that is not elided can be
// drawn from the layout itself, which saves shaping its text again.
std::vector<CKeptLine> LayOut(QTextLayout& layout, const QFont& font, QPaintDevice* device, const QRect& box) {
    std::vector<CKeptLine> kept;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QString& label = layout.text();

    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // A partly visible last line is left out, as a multi-line edit shows it.
        if (!kept.empty() && top + line.height() > box.height()) break;
        QString part = label.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
        // The natural width leaves trailing blanks out, as the part does.
        qreal width = line.naturalTextWidth();
        const bool elided = width > box.width();
        if (elided) {
            const QFontMetricsF metrics(font, device);
            part = metrics.elidedText(part, Qt::ElideRight, box.width());
            width = metrics.horizontalAdvance(part);
        }
        const qreal x = box.left() + (box.width() - width) / 2;
        kept.push_back({{part, QPointF(x, box.top() + top + line.ascent())}, line, elided});
        top += line.height();
    }
    layout.endLayout();
    return kept;
}

}  // namespace

std::vector<CLabelLine> LayoutLabel(const QFont& font, QPaintDevice* device, const QRect& box,
                                    const std::string& text) {
    std::vector<CLabelLine> lines;
    if (box.isEmpty() || text.empty()) return lines;
    QTextLayout layout(LabelText(text), font, device);
    for (const CKeptLine& kept : LayOut(layout, font, device, box)) lines.push_back(kept.label);
    return lines;
}

void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text) {
    const QRect box = PixelBox(rect);
    if (box.isEmpty() || text.empty()) return;
    QTextLayout layout(LabelText(text), dc.font(), dc.device());
    layout.setCacheEnabled(true);  // keeps the glyphs shaped for the layout to draw them
    const std::vector<CKeptLine> lines = LayOut(layout, dc.font(), dc.device(), box);
    dc.save();
    dc.setClipRect(box, Qt::IntersectClip);
    for (const CKeptLine& kept : lines) {
        if (kept.elided) {
            dc.drawText(kept.label.origin, kept.label.text);
        } else {
            // QTextLine::draw puts the baseline at the position plus the line's own place and ascent.
            const QPointF at(kept.label.origin.x(), kept.label.origin.y() - kept.line.ascent());
            kept.line.draw(&dc, at - kept.line.position());
        }
    }
    dc.restore();
}
