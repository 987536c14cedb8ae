#include "ui/sheet/sheet_svg.h"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>
#include <QPainter>
#include <QSvgGenerator>

#include "core/parallel_tasks.h"
#include "model/map_drawing.h"
#include "model/map_sheet.h"
#include "ui/sheet/drawing_order.h"
#include "ui/sheet/sheet_drawing.h"
#include "ui/sheet/sheet_frame.h"

namespace {

// Objects drawn into one run: its text stays small, and the runs are many enough to share
// among the threads.
constexpr std::size_t kRunLength = 512;
// Runs drawn at once per thread before they are written.
constexpr std::size_t kRunsPerThread = 2;

// Qt's generator writes a head (up to the line that opens its outermost group, after the
// definitions), the drawing's groups, each closed, and a tail that closes the outermost
// group and the drawing. The runs' groups follow each other inside the first one's head.
constexpr QByteArrayView kEmptyDefinitions = "<defs>\n</defs>\n";
constexpr QByteArrayView kTail = "</g>\n</svg>\n";

// Where the groups of a run's drawing begin and end; none in a drawing of another shape,
// or one that defines something (a gradient, say) for its groups alone.
std::optional<std::pair<qsizetype, qsizetype>> Groups(const QByteArray& drawing) {
    const qsizetype definitions = drawing.indexOf(kEmptyDefinitions);
    const qsizetype opened = definitions < 0 ? -1 : drawing.indexOf('\n', definitions + kEmptyDefinitions.size());
    if (opened < 0 || !drawing.endsWith(kTail)) return std::nullopt;
    return std::pair(opened + 1, drawing.size() - kTail.size());
}

class CSvgRuns {
public:
    CSvgRuns(const CMapSheet& sheet, const QFont& font, double scale, LabelFit labels)
        : m_sheet(sheet), m_font(font), m_scale(scale), m_labels(labels), m_size(ScaledSize(sheet, scale)),
          m_order(DrawingOrder(sheet, PixelBox(sheet.GetRect()))) {}

    std::size_t Count() const { return std::max<std::size_t>(1, (m_order.size() + kRunLength - 1) / kRunLength); }

    // The run's whole drawing, the border with the first; empty when it could not be drawn.
    QByteArray Draw(std::size_t run) const {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(m_size);
        svg.setViewBox(QRect(QPoint(0, 0), m_size));
        svg.setResolution(static_cast<int>(kSheetDpi));
        svg.setTitle(QString::fromStdString(m_sheet.GetMapName()));
        QPainter dc(&svg);
        if (!dc.isActive()) return {};
        FrameSheet(dc, m_sheet, m_scale);
        if (run == 0) PaintSheetBorder(dc, m_sheet, m_font);
        const std::size_t begin = std::min(m_order.size(), run * kRunLength);
        const std::size_t end = std::min(m_order.size(), begin + kRunLength);
        PaintSheetRun(dc, std::span(m_order).subspan(begin, end - begin), m_font, m_labels);
        if (!dc.end()) return {};
        return buffer.data();
    }

private:
    const CMapSheet& m_sheet;
    const QFont m_font;
    const double m_scale;
    const LabelFit m_labels;
    const QSize m_size;
    // Only what reaches the page: the rest would leave empty groups.
    const std::vector<const CMapObject*> m_order;
};

}  // namespace

bool WriteSheetSvg(const CMapSheet& sheet, const QFont& font, double scale, LabelFit labels, QIODevice& out) {
    const CSvgRuns runs(sheet, font, scale, labels);
    const std::size_t helpers = AvailableHelpers();
    const std::size_t perRound = (helpers + 1) * kRunsPerThread;
    std::vector<QByteArray> drawn;
    for (std::size_t first = 0; first < runs.Count(); first += perRound) {
        drawn.assign(std::min(perRound, runs.Count() - first), QByteArray());
        RunTasks(drawn.size(), helpers, [&](std::size_t i) { drawn[i] = runs.Draw(first + i); });
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            const std::optional<std::pair<qsizetype, qsizetype>> groups = Groups(drawn[i]);
            if (!groups) return false;
            const qsizetype from = first + i == 0 ? 0 : groups->first;
            const QByteArrayView text = QByteArrayView(drawn[i]).sliced(from, groups->second - from);
            if (out.write(text.data(), text.size()) != text.size()) return false;
            drawn[i].clear();
        }
    }
    return out.write(kTail.data(), kTail.size()) == kTail.size();
}
