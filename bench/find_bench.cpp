// The find on a generated travel of 40 sheets and 20,000 places (with a way from each
// place, a picture for every tenth and 20 routes): one keystroke of typing a word, in the
// model alone and in the find bar with the repaint of its list, against one repaint of a
// 1920x1080 map view of one of those sheets. A keystroke answers in time when it takes
// less than that repaint.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QImage>
#include <QLineEdit>
#include <QTreeView>

#include "bench/bench_app.h"
#include "bench/travel_elements.h"
#include "model/itinerix_doc.h"
#include "model/travel_find.h"
#include "ui/find/find_bar.h"
#include "ui/map/itinerix_view.h"

namespace {

constexpr int kSheets = 40;
constexpr int kColumns = 25;  // places on a sheet: 25 x 20 cells of 96 x 90
constexpr int kRows = 20;
constexpr int kCellW = 96;
constexpr int kCellH = 90;
constexpr int kRoutes = 20;
// Typed letter by letter; every prefix of it is one keystroke.
const char* const kWord = "пристань";

std::unique_ptr<CItinerixDoc> MakeTravel() {
    using namespace travel_elements;
    std::mt19937 random(27);
    std::uniform_int_distribution<int> jitter(0, 20);
    std::string text;
    std::string objects;
    std::vector<CRect> rects;
    std::int32_t number = 1;
    for (int s = 0; s < kSheets; ++s) {
        objects.clear();
        rects.clear();
        const std::int32_t firstPlace = number;
        for (int i = 0; i < kColumns * kRows; ++i) {
            const int x = i % kColumns * kCellW + jitter(random);
            const int y = i / kColumns * kCellH + jitter(random);
            rects.push_back({x, y, x + 60, y + 30});
            AppendPlace(objects, {.id = number,
                                  .rect = rects.back(),
                                  .name = "Пункт " + std::to_string(number),
                                  .description = i % 7 == 0 ? "Пристань, рынок и церковь на берегу" : "Деревня у дороги, колодец"});
            ++number;
        }
        for (int i = 0; i + 1 < kColumns * kRows; ++i) {
            const int end = i % kColumns + 1 < kColumns ? i + 1 : i + kColumns < kColumns * kRows ? i + kColumns : i + 1;
            AppendWay(objects, {.id = number++,
                                .begin = firstPlace + i,
                                .end = firstPlace + end,
                                .rect = LabelBox(rects[i], rects[end]),
                                .name = "Пункт " + std::to_string(firstPlace + i) + "-Пункт " + std::to_string(firstPlace + end)});
        }
        for (int i = 0; i < kColumns * kRows; i += 10) {
            const CRect& at = rects[i];
            AppendPicture(objects, {.rect = {at.left + 30, at.top + 40, at.left + 90, at.top + 80},
                                    .name = "Вид " + std::to_string(number++),
                                    .zOrder = 5});
        }
        AppendSheet(text, {.id = s + 1,
                           .name = "Лист " + std::to_string(s + 1),
                           .description = "Окрестности, часть " + std::to_string(s + 1),
                           .rect = CRect{0, 0, kColumns * kCellW, kRows * kCellH}},
                    objects);
    }
    for (int r = 0; r < kRoutes; ++r) {
        AppendRoute(text, {.id = r, .name = "Маршрут " + std::to_string(r + 1), .description = "По рекам и дорогам"}, {});
    }
    auto doc = ReadTravel(std::move(text));
    doc->SetTitle("bench");
    return doc;
}

CItinerixDoc& Travel() {
    static const std::unique_ptr<CItinerixDoc> doc = [] {
        BenchApp();
        return MakeTravel();
    }();
    return *doc;
}

std::vector<QString> Keystrokes() {
    std::vector<QString> typed;
    const QString word = QString::fromUtf8(kWord);
    for (qsizetype n = 1; n <= word.size(); ++n) typed.push_back(word.left(n));
    return typed;
}

void Counters(benchmark::State& state) {
    state.counters["places"] = kSheets * kColumns * kRows;
    state.counters["sheets"] = kSheets;
}

// FindInTravel for each prefix of the word in turn: one keystroke an iteration.
void BM_FindKeystroke_Model(benchmark::State& state) {
    const CItinerixDoc& doc = Travel();
    std::vector<std::string> typed;
    for (const QString& text : Keystrokes()) typed.push_back(text.toStdString());
    std::size_t i = 0;
    std::size_t hits = 0;
    for (auto _ : state) {
        const std::vector<CFoundObject> found = FindInTravel(doc, typed[i++ % typed.size()]);
        hits += found.size();
        benchmark::DoNotOptimize(found.data());
    }
    Counters(state);
    state.counters["hits_per_keystroke"] = benchmark::Counter(static_cast<double>(hits), benchmark::Counter::kAvgIterations);
}

// The same keystrokes typed into the find bar, its list of hits repainted after each.
void BM_FindKeystroke_Bar(benchmark::State& state) {
    CItinerixDoc& doc = Travel();
    CFindBar bar([](CItinerixDoc&, const CFoundObject&) {}, nullptr);
    bar.resize(600, 400);
    bar.Watch(&doc);
    QWidget& list = *bar.List()->viewport();
    QImage target(list.size(), QImage::Format_ARGB32_Premultiplied);
    const std::vector<QString> typed = Keystrokes();
    std::size_t i = 0;
    for (auto _ : state) {
        bar.Line()->setText(typed[i++ % typed.size()]);
        list.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    Counters(state);
}

// One repaint of a map view whose viewport is 1920x1080, on the travel's first sheet.
void BM_ViewRepaint_1920x1080(benchmark::State& state) {
    CItinerixDoc& doc = Travel();
    CItinerixView view(doc.GetSheets().begin());
    view.SetDocument(&doc);
    view.OnInitialUpdate();
    const QSize size(1920, 1080);
    view.resize(size + (view.size() - view.maximumViewportSize()));
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    view.viewport()->render(&target);  // delivers the resize
    for (auto _ : state) {
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["viewport_px"] = static_cast<double>(size.width()) * size.height();
}

}  // namespace

BENCHMARK(BM_FindKeystroke_Model)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKeystroke_Bar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ViewRepaint_1920x1080)->Unit(benchmark::kMillisecond);
