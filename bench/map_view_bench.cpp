// Repainting the map view of a crowded sheet (20,000 places, 20,000 ways, 1,000 pictures):
// a 1920x1080 viewport against a bare QPainter loop over the same visible primitives,
// the same viewport at 25 % zoom (16 times the area of the sheet), and a viewport of 1% of
// the sheet against the whole sheet. Then, on the same sheet and
// viewport, editing: a press (the hit list), one drag step with the repaint of what the
// outline's move uncovers, a rubber band over the whole sheet with the repaint that
// follows, deleting 1,000 selected places with their ways, undoing and redoing that, and
// the memory of a history of 1,000 moves.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QTemporaryDir>

#include "bench/bare_loop.h"
#include "bench/bench_app.h"
#include "bench/travel_elements.h"
#include "model/itinerix_doc.h"
#include "res/resource_ids.h"
#include "model/map_drawing.h"
#include "model/route.h"
#include "tests/support/message_box_script.h"
#include "ui/map/itinerix_view.h"
#include "ui/sheet/drawing_order.h"

namespace {

constexpr int kSheetWidth = 12000;
constexpr int kSheetHeight = 9000;
constexpr int kColumns = 160;  // places lie one to a cell of a 160 x 125 grid
constexpr int kRows = 125;
constexpr int kPictures = 1000;
const char* const kImageFile = "picture.png";  // beside the travel, as opening finds pictures

// The crowded sheet: places jittered in their grid cells, each joined to its right or lower
// neighbour (one in fifty to a place anywhere), a fifth of the ways on one or two routes,
// and pictures of 120 x 90 under everything, showing the image kImageFile of `folder`.
std::unique_ptr<CItinerixDoc> MakeCrowdedDoc(const QString& folder) {
    using namespace travel_elements;
    std::mt19937 random(2024);
    const int cellW = kSheetWidth / kColumns;
    const int cellH = kSheetHeight / kRows;
    std::uniform_int_distribution<int> jitterX(0, cellW - 61);
    std::uniform_int_distribution<int> jitterY(0, cellH - 31);
    std::string objects;
    std::vector<CRect> rects;
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const int x = c * cellW + jitterX(random);
            const int y = r * cellH + jitterY(random);
            rects.push_back({x, y, x + 60, y + 30});
            const auto number = static_cast<std::int32_t>(rects.size());
            AppendPlace(objects, {.id = number, .rect = rects.back(), .name = "Пункт " + std::to_string(number)});
        }
    }

    constexpr int kRoutes = 4;
    std::string sections[kRoutes];
    std::uniform_int_distribution<int> anyPlace(0, kColumns * kRows - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const int c = i % kColumns;
        const int r = i / kColumns;
        int other = (c + 1 < kColumns && (percent(random) < 50 || r + 1 == kRows)) ? i + 1 : i + kColumns;
        if (other >= kColumns * kRows || percent(random) < 2) other = anyPlace(random);
        if (other == i) other = (i + 1) % (kColumns * kRows);
        AppendWay(objects, {.id = i + 1,
                            .begin = i + 1,
                            .end = other + 1,
                            .rect = LabelBox(rects[i], rects[other]),
                            .name = "Дорога " + std::to_string(i + 1)});
        const int roll = percent(random);
        for (int k = 0; k < (roll < 20 ? 1 + roll % 2 : 0); ++k) {
            AppendSection(sections[(i + k) % kRoutes], {.startId = i + 1, .endId = other + 1, .wayId = i + 1});
        }
    }

    std::uniform_int_distribution<int> px(0, kSheetWidth - 120);
    std::uniform_int_distribution<int> py(0, kSheetHeight - 90);
    for (int i = 0; i < kPictures; ++i) {
        const int x = px(random);
        const int y = py(random);
        AppendPicture(objects, {.rect = {x, y, x + 120, y + 90}, .fileUrl = kImageFile, .zOrder = 5});
    }

    std::string text;
    AppendSheet(text, {.id = 1, .rect = CRect{0, 0, kSheetWidth, kSheetHeight}}, objects);
    for (int i = 0; i < kRoutes; ++i) AppendRoute(text, {.id = i, .color = 0x0000FFu << (i * 6)}, sections[i]);
    auto doc = ReadTravel(std::move(text));
    doc->SetTitle("bench");
    doc->LoadImages(folder.toStdString());
    return doc;
}

struct CBenchWorld {
    CBenchWorld() {
        BenchApp();
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(QColor(120, 170, 90));
        image.save(folder.filePath(kImageFile));
        doc = MakeCrowdedDoc(folder.path());
    }
    // A view whose viewport is exactly `size`, at the zoom, scrolled so that it shows the
    // middle of the sheet.
    std::unique_ptr<CItinerixView> View(QSize size, int zoom = 100) {
        auto view = std::make_unique<CItinerixView>();
        view->SetDocument(doc.get());
        view->OnInitialUpdate();
        view->resize(size + (view->size() - view->maximumViewportSize()));
        QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
        view->viewport()->render(&probe);  // delivers the resize
        view->SetZoom(zoom, QPoint());
        const QSize zoomed = QSize(kSheetWidth, kSheetHeight) * zoom / 100;
        view->ScrollToPosition(QPoint((zoomed.width() - size.width()) / 2, (zoomed.height() - size.height()) / 2));
        return view;
    }

    QTemporaryDir folder;
    std::unique_ptr<CItinerixDoc> doc;
};

CBenchWorld& World() {
    static CBenchWorld world;
    return world;
}

void Repaint(benchmark::State& state, QSize size, int zoom = 100) {
    auto view = World().View(size, zoom);
    QImage target(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const QRect area(view->WindowToLogical(QPoint()), size * 100 / zoom);
    for (auto _ : state) {
        view->viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["objects"] = static_cast<double>(DrawingOrder(*view->GetSheet(), area).size());
    state.counters["viewport_px"] = static_cast<double>(size.width()) * size.height();
}

void BM_ViewRepaint_1920x1080(benchmark::State& state) { Repaint(state, QSize(1920, 1080)); }

void BM_ViewRepaint_1920x1080_Zoom25(benchmark::State& state) { Repaint(state, QSize(1920, 1080), 25); }

// The same objects, found beforehand, drawn with QPainter's own calls: boxes, lines,
// images and word-wrapped text.
void BM_BareLoop_1920x1080(benchmark::State& state) {
    auto view = World().View(QSize(1920, 1080));
    const QPoint scroll = view->GetScrollPosition();
    const QRect area(scroll, view->viewport()->size());
    const std::vector<const CMapObject*> visible = DrawingOrder(*view->GetSheet(), area);
    QFont font = view->font();
    font.setPixelSize(QFontInfo(view->font()).pixelSize());

    const CBareLoop bare(visible, QImage(World().folder.filePath(kImageFile)));
    QImage target(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        bare.Draw(target, scroll, font);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["objects"] = static_cast<double>(bare.Size());
}

// 1% of the sheet's area: 1200 x 900 of 12000 x 9000.
void BM_ViewRepaint_OnePercentOfSheet(benchmark::State& state) {
    Repaint(state, QSize(kSheetWidth / 10, kSheetHeight / 10));
}

void BM_ViewRepaint_WholeSheet(benchmark::State& state) { Repaint(state, QSize(kSheetWidth, kSheetHeight)); }

void Send(CItinerixView& view, QEvent::Type type, QPoint point, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, point, view.viewport()->mapToGlobal(point), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(view.viewport(), &event);
}

// The window point of a sheet point.
QPoint WindowPoint(const CItinerixView& view, QPoint sheetPoint) { return sheetPoint - view.GetScrollPosition(); }

// A press at a new point each time, over a place: the objects under it collected and sorted.
void BM_PressHitList_1920x1080(benchmark::State& state) {
    World().doc->SetEditMode(false);
    auto view = World().View(QSize(1920, 1080));
    const CMapSheet& sheet = *view->GetSheet();
    const CPlace& place = *sheet.GetPlaces()[kColumns * kRows / 2 + kColumns / 2];
    const QPoint spots[] = {WindowPoint(*view, {place.GetRect().left + 5, place.GetRect().top + 5}),
                            WindowPoint(*view, {place.GetRect().left + 6, place.GetRect().top + 5})};
    int i = 0;
    for (auto _ : state) {
        const QPoint spot = spots[i++ % 2];
        Send(*view, QEvent::MouseButtonPress, spot, Qt::LeftButton);
        Send(*view, QEvent::MouseButtonRelease, spot, Qt::NoButton);
    }
    state.counters["hits"] = static_cast<double>(view->GetEditing().m_hitList.size());
}

// One step of dragging a place: the move, and the repaint of what it made dirty (the
// outline's old and new borders, 2 pixels wide) as the paint event would do it.
void BM_DragStep_1920x1080(benchmark::State& state) {
    World().doc->SetEditMode(true);
    auto view = World().View(QSize(1920, 1080));
    QImage target(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const CPlace& place = *view->GetSheet()->GetPlaces()[kColumns * kRows / 2 + kColumns / 2];
    const QPoint start = WindowPoint(*view, {place.GetRect().left + 5, place.GetRect().top + 5});
    const auto border = [](const QRect& rect) { return QRegion(rect).subtracted(QRegion(rect.adjusted(2, 2, -2, -2))); };
    Send(*view, QEvent::MouseButtonPress, start, Qt::LeftButton);
    int i = 0;
    double pixels = 0;
    for (auto _ : state) {
        const QRect before = view->GetEditing().m_dragRect;
        Send(*view, QEvent::MouseMove, start + QPoint(i++ % 2 == 0 ? 7 : 0, 3), Qt::LeftButton);
        const QRegion dirty = border(before).united(border(view->GetEditing().m_dragRect));
        view->viewport()->render(&target, dirty.boundingRect().topLeft(), dirty);
        benchmark::DoNotOptimize(target.constBits());
        pixels = 0;
        for (const QRect& part : dirty) pixels += static_cast<double>(part.width()) * part.height();
    }
    state.counters["dirty_px"] = pixels;
    Send(*view, QEvent::MouseButtonRelease, start, Qt::NoButton);  // back where it began: nothing moves
}

// A band from beyond the sheet's top-left corner to beyond its bottom-right one, selecting
// every place and picture, and the repaint with their marks that follows.
void BM_BandWholeSheetAndRepaint_1920x1080(benchmark::State& state) {
    World().doc->SetEditMode(true);
    auto view = World().View(QSize(1920, 1080));
    QImage target(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    const QPoint from = WindowPoint(*view, {-5, -5});
    const QPoint to = WindowPoint(*view, {kSheetWidth + 5, kSheetHeight + 5});
    for (auto _ : state) {
        Send(*view, QEvent::MouseButtonPress, from, Qt::LeftButton);
        Send(*view, QEvent::MouseMove, to, Qt::LeftButton);
        Send(*view, QEvent::MouseButtonRelease, to, Qt::NoButton);
        view->viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["selected"] = static_cast<double>(view->m_selection.size());
}

// Deleting 1,000 selected places (every twentieth) with their ways, and the repaint after;
// each run on a fresh copy of the sheet. Then undoing that deletion, and redoing it, each
// with its repaint.
enum class DeletionPhase { kDelete, kUndo, kRedo };

void TimeDeletionPhase(benchmark::State& state, DeletionPhase timed) {
    test_support::CMessageBoxScript questions;
    questions.otherwise = [](const MessageBoxRequest&) { return MsgResult::Yes; };
    std::unique_ptr<CBenchWorld> world;
    std::unique_ptr<CItinerixView> view;
    for (auto _ : state) {
        state.PauseTiming();
        view.reset();
        world = std::make_unique<CBenchWorld>();
        world->doc->SetEditMode(true);
        view = world->View(QSize(1920, 1080));
        QImage target(view->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        view->m_selection.clear();
        for (std::size_t i = 0; i < 1000; ++i) view->m_selection.push_back(view->GetSheet()->GetPlaces()[i * 20]);
        const auto phase = [&](DeletionPhase current, auto&& run) {
            if (current == timed) state.ResumeTiming();
            run();
            view->viewport()->render(&target);
            benchmark::DoNotOptimize(target.constBits());
            if (current == timed) state.PauseTiming();
        };
        phase(DeletionPhase::kDelete, [&] { view->ExecuteCommand(kCmdDeleteObjects); });
        if (timed != DeletionPhase::kDelete) phase(DeletionPhase::kUndo, [&] { world->doc->Undo(); });
        if (timed == DeletionPhase::kRedo) phase(DeletionPhase::kRedo, [&] { world->doc->Redo(); });
        state.ResumeTiming();
    }
    state.counters["places_left"] = static_cast<double>(std::count_if(
        view->GetSheet()->GetPlaces().begin(), view->GetSheet()->GetPlaces().end(), [](const auto& p) { return p != nullptr; }));
    view.reset();
    world.reset();
}

void BM_Delete1000PlacesAndRepaint_1920x1080(benchmark::State& state) {
    TimeDeletionPhase(state, DeletionPhase::kDelete);
}
void BM_UndoDelete1000PlacesAndRepaint_1920x1080(benchmark::State& state) {
    TimeDeletionPhase(state, DeletionPhase::kUndo);
}
void BM_RedoDelete1000PlacesAndRepaint_1920x1080(benchmark::State& state) {
    TimeDeletionPhase(state, DeletionPhase::kRedo);
}

// The heap an undo history of 1,000 moves of places (each with its ways) takes.
void BM_HistoryOf1000Moves(benchmark::State& state) {
    CBenchWorld world;
    world.doc->SetEditMode(true);
    const CMapSheet& sheet = *world.doc->GetSheets().front();
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        for (std::size_t i = 0; i < 1000; ++i) {
            const CPlace* place = sheet.GetPlaces()[i * 7];
            CRect rect = place->GetRect();
            rect.left += 5;
            rect.right += 5;
            world.doc->SetObjectRect(place, rect);
        }
        bytes = static_cast<double>(mallinfo2().uordblks - before);
    }
    state.counters["history_kB"] = bytes / 1024.0;
}

BENCHMARK(BM_ViewRepaint_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRepaint_1920x1080_Zoom25)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PressHitList_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DragStep_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BandWholeSheetAndRepaint_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete1000PlacesAndRepaint_1920x1080)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_UndoDelete1000PlacesAndRepaint_1920x1080)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RedoDelete1000PlacesAndRepaint_1920x1080)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HistoryOf1000Moves)->Iterations(1);
BENCHMARK(BM_BareLoop_1920x1080)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRepaint_OnePercentOfSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRepaint_WholeSheet)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
