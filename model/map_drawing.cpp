#include "model/map_drawing.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include "image/painter_area.h"

namespace {

// Device coordinates the paint engine takes without trouble (it places points in 26.6
// fixed point, which ends near 2^25).
constexpr double kWholeLineReach = 1 << 22;

QString LabelText(const std::string& text) {
    QString label = QString::fromStdString(text);
    label.remove(QLatin1Char('\r'));
    label.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return label;
}

}  // namespace

QRect PixelBox(const CRect& rect) {
    const auto cut = [](std::int32_t v) { return std::clamp(v, -kDrawableLimit, kDrawableLimit); };
    const int left = cut(std::min(rect.left, rect.right));
    const int top = cut(std::min(rect.top, rect.bottom));
    return QRect(left, top, cut(std::max(rect.left, rect.right)) - left, cut(std::max(rect.top, rect.bottom)) - top);
}

namespace {

// The box's edges pulled into the area, which keeps an empty box empty; none when the
// box's outline cannot reach the area.
std::optional<QRectF> ShownPart(const QRect& box, const QRectF& area) {
    // Degenerate boxes still mark a pixel.
    const QRectF reach = QRectF(box).adjusted(-1, -1, 1, 1);
    if (area.isEmpty() || !reach.intersects(area)) return std::nullopt;
    const auto pull = [](double v, double low, double high) { return std::clamp(v, low, high); };
    const QPointF topLeft(pull(box.left(), area.left(), area.right()), pull(box.top(), area.top(), area.bottom()));
    const QPointF end(pull(box.left() + box.width(), area.left(), area.right()),
                      pull(box.top() + box.height(), area.top(), area.bottom()));
    return QRectF(topLeft, end);
}

}  // namespace

void DrawBox(QPainter& dc, const CRect& rect) {
    const std::optional<QRectF> shown = ShownPart(PixelBox(rect), PainterArea(dc));
    if (!shown) return;
    // The pen runs along the middle of the box's edge units, so that the outline lies
    // inside the box at every zoom.
    dc.drawRect(shown->adjusted(0.5, 0.5, -0.5, -0.5));
}

std::optional<QLineF> ClipSegment(const QLineF& segment, const QRectF& area) {
    // Liang-Barsky.
    const double dx = segment.dx();
    const double dy = segment.dy();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {segment.x1() - area.left(), area.right() - segment.x1(), segment.y1() - area.top(),
                         area.bottom() - segment.y1()};
    double t0 = 0.0;
    double t1 = 1.0;
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0) {
            if (t > t1) return std::nullopt;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return std::nullopt;
            t1 = std::min(t1, t);
        }
    }
    // The ends that lie inside stay exactly where they were.
    return QLineF(t0 == 0.0 ? segment.p1() : segment.pointAt(t0), t1 == 1.0 ? segment.p2() : segment.pointAt(t1));
}

void DrawSegment(QPainter& dc, const QPointF& a, const QPointF& b) {
    const std::optional<QLineF> shown = ClipSegment(QLineF(a, b), PainterArea(dc));
    if (!shown) return;
    // Where the paint engine can take both ends the line is drawn whole: cut at the area
    // being painted, its edges would fall a little differently in each repaint, and a
    // part repainted (a scrolled strip, a mark) would not match the rest.
    const auto near = [&dc](const QPointF& p) {
        const QPointF device = dc.combinedTransform().map(p);
        return std::abs(device.x()) <= kWholeLineReach && std::abs(device.y()) <= kWholeLineReach;
    };
    const bool whole = (shown->p1() == a && shown->p2() == b) || (near(a) && near(b));
    // A line left whole is drawn between the whole pixels it was given.
    if (whole && a.toPoint() == a && b.toPoint() == b) {
        dc.drawLine(a.toPoint(), b.toPoint());
    } else if (whole) {
        dc.drawLine(QLineF(a, b));
    } else {
        dc.drawLine(*shown);
    }
}

namespace {

// A text shortened with an ellipsis, shaped on one line of its own.
struct CElided {
    QList<QGlyphRun> glyphs;
    qreal ascent;
    qreal width;
};

CElided ShapeElided(const QString& part, const QFont& font) {
    QTextLayout layout(part, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(part.size()));
    layout.endLayout();
    return {line.glyphRuns(), line.ascent(), line.naturalTextWidth()};
}

}  // namespace

CLaidLabel LayOutLabel(const std::string& text, QSize box, LabelFit fit, const QFont& deviceFont, bool withGlyphs) {
    CLaidLabel kept;
    if (box.isEmpty() || text.empty()) return kept;
    QTextLayout layout(LabelText(text), deviceFont);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    const QString& label = layout.text();

    qreal top = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(box.width());
        // A partly visible last line is left out, as a multi-line edit shows it.
        if (fit == LabelFit::Box && !kept.empty() && top + line.height() > box.height()) break;
        QString part = label.mid(line.textStart(), line.textLength());
        while (!part.isEmpty() && part.back().isSpace()) part.chop(1);
        // The natural width leaves trailing blanks out, as the part does.
        qreal width = line.naturalTextWidth();
        const bool elided = fit == LabelFit::Box && width > box.width();
        std::optional<CElided> shaped;
        if (elided) {
            const QFontMetricsF metrics(deviceFont);
            part = metrics.elidedText(part, Qt::ElideRight, box.width());
            // Its glyphs, when wanted, come with the width that measuring would shape it for.
            if (withGlyphs) shaped = ShapeElided(part, deviceFont);
            width = shaped ? shaped->width : metrics.horizontalAdvance(part);
        }
        const QPointF origin((box.width() - width) / 2, top + line.ascent());
        CLaidLine laid{part, origin, QRectF(origin.x(), top, width, line.height()), {}, {}};
        if (shaped) {
            laid.glyphs = std::move(shaped->glyphs);
            laid.glyphsAt = origin - QPointF(0, shaped->ascent);
        } else if (withGlyphs) {
            // The line's glyphs lie where the line does in its layout.
            laid.glyphs = line.glyphRuns();
            laid.glyphsAt = QPointF(origin.x(), top) - line.position();
        }
        kept.push_back(std::move(laid));
        top += line.height();
    }
    layout.endLayout();
    return kept;
}

std::vector<CLabelLine> LayoutLabel(const QFont& font, QPaintDevice* device, const QRect& box,
                                    const std::string& text, LabelFit fit) {
    std::vector<CLabelLine> lines;
    for (const CLaidLine& laid : LayOutLabel(text, box.size(), fit, QFont(font, device), false)) {
        lines.push_back({laid.text, laid.origin + box.topLeft()});
    }
    return lines;
}

void DrawLabel(QPainter& dc, const CRect& rect, const std::string& text, LabelFit fit, CLabelCache* cache) {
    const QRect box = PixelBox(rect);
    if (box.isEmpty() || text.empty()) return;
    const QRectF area = PainterArea(dc);
    const std::optional<QRectF> shown = ShownPart(box, area);
    // A whole label may reach the device from a box that does not: its lines tell.
    if (fit == LabelFit::Box && (!shown || shown->isEmpty())) return;
    CLaidLabel own;
    const CLaidLabel& lines = cache ? cache->Label(text, box.size(), fit, dc.font(), dc.device())
                                    : (own = LayOutLabel(text, box.size(), fit, QFont(dc.font(), dc.device()), false));
    // Qt's SVG generator leaves clips out of what it writes: there a clip would only cost
    // two changes of state, each written as a group of its own.
    const bool clip = fit == LabelFit::Box && dc.paintEngine()->type() != QPaintEngine::SVG;
    if (clip) {
        dc.save();
        dc.setClipRect(*shown, Qt::IntersectClip);
    }
    const QPointF at = box.topLeft();
    for (const CLaidLine& line : lines) {
        // Text far outside the device is left to nobody: paint engines place glyphs in
        // narrow fixed-point numbers.
        if (!line.extent.translated(at).intersects(area)) continue;
        if (cache) {
            for (const QGlyphRun& glyphs : line.glyphs) dc.drawGlyphRun(at + line.glyphsAt, glyphs);
        } else {
            // As text, which a drawing made for reading away from the editor keeps as such.
            dc.drawText(at + line.origin, line.text);
        }
    }
    if (clip) dc.restore();
}
