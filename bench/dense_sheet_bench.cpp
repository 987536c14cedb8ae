// Dense sheets: the generated one-sheet travels of 10 and 50 MB (`make_travel MB one`) in a
// map view of 1920x1080 on the middle of the sheet. Prints, as medians of alternating rounds
// after a warm-up:
// - a full repaint of the view against a bare QPainter loop drawing the same visible objects,
//   its labels laid out by QPainter in each drawing, and against the same loop with labels
//   laid out once beforehand (as the view keeps them);
// - one scroll step of 40 pixels as the editor makes it (the pixels moved, the strip painted,
//   the window flushed and drawn by the window system) against a full repaint of the shown
//   window made the same way, and the same step in an empty scroll view of the same size and
//   range: what Qt and the window system cost whatever the view draws;
// - the first paint of the travel (open, window, first repaint) against opening it plus one
//   full repaint.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QWindow>

#include "bench/bare_loop.h"
#include "bench/bench_app.h"
#include "bench/travel_generator.h"
#include "core/parallel_tasks.h"
#include "model/itinerix_doc.h"
#include "ui/map/itinerix_view.h"
#include "ui/sheet/drawing_order.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr QSize kViewport(1920, 1080);
constexpr int kStep = 40;
constexpr int kRounds = 9;

double MsSince(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

double Timed(const std::function<void()>& run) {
    const auto start = Clock::now();
    run();
    return MsSince(start);
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What the window shows is painted, flushed and drawn by the window system (a round trip to
// it, whose work is otherwise left to whatever comes next), and what it answered is handled.
void Settle() { QGuiApplication::sync(); }

// A view on the travel's first sheet, shown as a window of its own whose viewport is
// kViewport, on the middle of the sheet, painted once.
std::unique_ptr<CItinerixView> ShownView(CItinerixDoc& doc) {
    auto view = std::make_unique<CItinerixView>();
    view->SetDocument(&doc);
    view->OnInitialUpdate();
    view->resize(kViewport + (view->size() - view->maximumViewportSize()));
    // Showing delivers the resize, so that the scroll range is known; the window is
    // painted only once it is exposed, as the editor's first paint is.
    view->show();
    const QRect area = view->GetScrollArea();
    view->ScrollToPosition(area.center() - QPoint(kViewport.width() / 2, kViewport.height() / 2));
    while (view->windowHandle() == nullptr || !view->windowHandle()->isExposed()) QApplication::processEvents();
    Settle();
    return view;
}

// A scroll view that draws nothing over its background: what a scroll step costs in Qt and
// the window system alone.
class CEmptyView : public CScrollView {
protected:
    void OnDraw(QPainter&) override {}
};

// The views measured in the shown window take turns in it, so that no window manager acts
// between them and none covers another; each starts on the middle of its scroll area.
class CTurns {
public:
    explicit CTurns(std::initializer_list<CScrollView*> views) {
        for (CScrollView* view : views) m_window.addWidget(view);
        const CScrollView& first = **views.begin();
        m_window.resize(kViewport + (first.size() - first.maximumViewportSize()));
        m_window.show();
        while (m_window.windowHandle() == nullptr || !m_window.windowHandle()->isExposed()) QApplication::processEvents();
        for (CScrollView* view : views) {
            Show(*view);
            const QRect area = view->GetScrollArea();
            view->ScrollToPosition(area.center() - QPoint(kViewport.width() / 2, kViewport.height() / 2));
        }
        Settle();
    }
    void Show(CScrollView& view) { m_window.setCurrentWidget(&view); }

private:
    QStackedWidget m_window;  // owns the views
};

struct CTravel {
    std::string path;
    std::unique_ptr<CItinerixDoc> doc;
    std::unique_ptr<CItinerixView> view;
};

CTravel Open(const std::string& path) {
    CTravel travel{path, std::make_unique<CItinerixDoc>(nullptr, nullptr), nullptr};
    if (!travel.doc->OnOpenDocument(path)) std::abort();
    return travel;
}

void Measure(int megabytes, const QString& folder) {
    const std::string path = (folder + QStringLiteral("/dense%1.trv").arg(megabytes)).toStdString();
    std::ofstream(path, std::ios::binary) << MakeTravelText(static_cast<std::size_t>(megabytes) << 20, TravelShape::kOneSheet);

    CTravel travel = Open(path);
    auto* const shown = new CItinerixView();
    shown->SetDocument(travel.doc.get());
    shown->OnInitialUpdate();
    auto* const empty = new CEmptyView();
    empty->SetScrollArea(shown->GetScrollArea());
    // Destroyed before the travel, which its view shows.
    CTurns turns{shown, empty};
    CItinerixView& view = *shown;
    const CMapSheet& sheet = *view.GetSheet();
    const QPoint scroll = view.GetScrollPosition();
    const std::vector<const CMapObject*> visible = DrawingOrder(sheet, QRect(scroll, kViewport));
    const CBareLoop bare(visible, QImage());
    QFont font = view.font();
    font.setPixelSize(QFontInfo(view.font()).pixelSize());
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);

    // A step in a run of steps: the one before it, untimed, takes over what came before (the
    // first scroll after a repaint hands the whole window to the window system). Down and
    // back up, in turns up and back down, so that the view stays where the others measure.
    const auto step = [](CScrollView& scrolled, int& direction) {
        const auto by = [&scrolled](int dy) {
            scrolled.ScrollToPosition(scrolled.GetScrollPosition() + QPoint(0, dy));
            Settle();
        };
        by(kStep * direction);
        direction = -direction;
        return Timed([&] { by(kStep * direction); });
    };
    enum { kRepaint, kBare, kBareLaidOut, kScroll, kShownRepaint, kEmptyScroll, kOpen, kFirstPaint, kCount };
    std::vector<double> times[kCount];
    int direction = 1;
    int emptyDirection = 1;
    const std::function<double()> runs[kCount] = {
        [&] { return Timed([&] { view.viewport()->render(&target); }); },
        [&] { return Timed([&] { bare.Draw(target, scroll, font); }); },
        [&] { return Timed([&] { bare.Draw(target, scroll, font, CBareLoop::Text::kLaidOutOnce); }); },
        [&] { return step(view, direction); },
        [&] {
            return Timed([&] {
                view.viewport()->update();
                Settle();
            });
        },
        [&] { return step(*empty, emptyDirection); },
        // Each travel opened here goes only once it is timed.
        [&] {
            CTravel fresh;
            return Timed([&] { fresh = Open(path); });
        },
        [&] {
            CTravel fresh;
            return Timed([&] {
                fresh = Open(path);
                fresh.view = ShownView(*fresh.doc);
            });
        },
    };
    for (int round = -1; round < kRounds; ++round) {
        // Each round in another order, the warm-up round kept out.
        for (int k = 0; k < kCount; ++k) {
            const int which = (k + round + 1) % kCount;
            turns.Show(which == kEmptyScroll ? static_cast<CScrollView&>(*empty) : view);
            // Nothing the one before left to the window system (its drawing, the exposures of a
            // window it closed) is timed in this one.
            Settle();
            const double ms = runs[which]();
            if (round >= 0) times[which].push_back(ms);
        }
    }
    double m[kCount];
    for (int k = 0; k < kCount; ++k) m[k] = Median(times[k]);
    std::printf("%d MB one sheet: %zu objects, %zu in view\n", megabytes,
                sheet.GetPlaces().size() + sheet.GetWays().size() + sheet.GetPictures().size(), visible.size());
    std::printf("  full repaint %9.1f ms   bare loop %9.1f ms   ratio %.2f (target <= 1.2)\n", m[kRepaint], m[kBare],
                m[kRepaint] / m[kBare]);
    std::printf("  full repaint %9.1f ms   bare loop, labels laid out once %9.1f ms   ratio %.2f\n", m[kRepaint],
                m[kBareLaidOut], m[kRepaint] / m[kBareLaidOut]);
    std::printf("  scroll step  %9.1f ms   full repaint shown %9.1f ms   ratio %.3f (target <= 0.1)\n", m[kScroll],
                m[kShownRepaint], m[kScroll] / m[kShownRepaint]);
    std::printf("  scroll step of an empty view %9.1f ms (the floor)   ratio %.3f to the full repaint\n",
                m[kEmptyScroll], m[kEmptyScroll] / m[kShownRepaint]);
    std::printf("  first paint  %9.1f ms   open %9.1f ms + repaint   ratio %.2f (target <= 1.5)\n", m[kFirstPaint],
                m[kOpen], m[kFirstPaint] / (m[kOpen] + m[kRepaint]));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    BenchApp();
    QTemporaryDir folder;
    std::printf("medians of %d rounds after a warm-up, the measures taking turns; %zu CPUs usable\n", kRounds, UsableCpus());
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10, 50};
    for (const int megabytes : sizes) Measure(megabytes, folder.path());
    return 0;
}
