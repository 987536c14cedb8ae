// Dense sheets: the generated one-sheet travels of 10 and 50 MB (`make_travel MB one`) in a
// map view of 1920x1080 on the middle of the sheet. Prints, as medians of alternating rounds
// after a warm-up:
// - a full repaint of the view against a bare QPainter loop drawing the same visible objects,
//   its labels laid out by QPainter in each drawing, and against the same loop with labels
//   laid out once beforehand (as the view keeps them);
// - one scroll step of 40 pixels as the editor makes it (the pixels moved, the strip painted,
//   the window flushed) against a full repaint of the shown window made the same way;
// - the first paint of the travel (open, window, first repaint) against opening it plus one
//   full repaint.
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include "bench/bare_loop.h"
#include "bench/bench_app.h"
#include "bench/travel_generator.h"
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

// A view on the travel's first sheet whose viewport is kViewport, shown as a window of its
// own, on the middle of the sheet, painted once.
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
    QApplication::processEvents();
    return view;
}

// What the window shows is painted and flushed.
void Settle() { QApplication::processEvents(); }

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
    travel.view = ShownView(*travel.doc);
    CItinerixView& view = *travel.view;
    const CMapSheet& sheet = *view.GetSheet();
    const QPoint scroll = view.GetScrollPosition();
    const std::vector<const CMapObject*> visible = DrawingOrder(sheet, QRect(scroll, kViewport));
    const CBareLoop bare(visible, QImage());
    QFont font = view.font();
    font.setPixelSize(QFontInfo(view.font()).pixelSize());
    QImage target(kViewport, QImage::Format_ARGB32_Premultiplied);

    enum { kRepaint, kBare, kBareLaidOut, kScroll, kShownRepaint, kOpen, kFirstPaint, kCount };
    std::vector<double> times[kCount];
    int direction = 1;
    const std::function<double()> runs[kCount] = {
        [&] { return Timed([&] { view.viewport()->render(&target); }); },
        [&] { return Timed([&] { bare.Draw(target, scroll, font); }); },
        [&] { return Timed([&] { bare.Draw(target, scroll, font, CBareLoop::Text::kLaidOutOnce); }); },
        [&] {
            // Down and back up in turns, so that the view stays where the others measure.
            return Timed([&] {
                view.ScrollToPosition(view.GetScrollPosition() + QPoint(0, kStep * direction));
                direction = -direction;
                Settle();
            });
        },
        [&] {
            return Timed([&] {
                view.viewport()->update();
                Settle();
            });
        },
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
    std::printf("  first paint  %9.1f ms   open %9.1f ms + repaint   ratio %.2f (target <= 1.5)\n", m[kFirstPaint],
                m[kOpen], m[kFirstPaint] / (m[kOpen] + m[kRepaint]));
    std::fflush(stdout);
}

int UsableCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    return sched_getaffinity(0, sizeof set, &set) == 0 ? CPU_COUNT(&set) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    BenchApp();
    QTemporaryDir folder;
    std::printf("medians of %d rounds after a warm-up, the measures taking turns; %d CPUs usable\n", kRounds, UsableCpus());
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {10, 50};
    for (const int megabytes : sizes) Measure(megabytes, folder.path());
    return 0;
}
