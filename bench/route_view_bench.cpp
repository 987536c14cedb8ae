// Route windows on routes of 100 and 1,000 sections, each with a two-line description:
// opening the window, one selection of a form, one "Добавить", and one repaint of the
// form stack for comparison with the selection.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <QApplication>

#include "framework/frames.h"
#include "bench/bench_app.h"
#include "model/itinerix_doc.h"
#include "model/model_access.h"
#include "ui/route/route_view.h"
#include "ui/route/section_view.h"

namespace {

constexpr int kPlaces = 100;  // in a chain, joined by kPlaces - 1 ways

// One sheet with a chain of places and a route running along the chain, back and forth.
std::unique_ptr<CItinerixDoc> MakeDoc(int sections) {
    auto doc = std::make_unique<CItinerixDoc>(nullptr, nullptr);
    doc->SetTitle("bench");
    auto owned = std::make_unique<CMapSheet>(doc.get(), 0, 1);
    const CMapSheet& sheet = *owned;
    doc->AppendSheet(std::move(owned));
    for (int i = 0; i < kPlaces; ++i) {
        auto place = std::make_unique<CPlace>(i + 1);
        CModelAccess::Name(*place) = "Место " + std::to_string(i + 1);
        CModelAccess::Rect(*place) = {i * 80, 0, i * 80 + 60, 30};
        CModelAccess::Places(sheet).push_back(std::move(place));
    }
    for (int i = 0; i + 1 < kPlaces; ++i) {
        const CPlace* begin = sheet.GetPlaces()[i];
        const CPlace* end = sheet.GetPlaces()[i + 1];
        CModelAccess::Ways(sheet).push_back(std::make_unique<CWay>(i + 1, CModelAccess::Mutable(begin), CModelAccess::Mutable(end)));
        CModelAccess::Name(*sheet.GetWays().back()) = begin->GetName() + "-" + end->GetName();
        CModelAccess::Ways(*begin).push_back(CModelAccess::Mutable(sheet.GetWays().back()));
        CModelAccess::Ways(*end).push_back(CModelAccess::Mutable(sheet.GetWays().back()));
    }
    auto route = std::make_unique<CRoute>(1);
    CModelAccess::Name(*route) = "Маршрут";
    for (int i = 0; i < sections; ++i) {
        const CSection* section = route->AddSection();
        const CWay* way = sheet.GetWays()[i % (kPlaces - 1)];
        CModelAccess::StartId(*section) = way->GetBegin()->GetId();
        CModelAccess::EndId(*section) = way->GetEnd()->GetId();
        CModelAccess::WayId(*section) = way->GetId();
        CModelAccess::Mutable(section)->SetWay(CModelAccess::Mutable(way));
        CModelAccess::Description(*section) = "Первая строка описания участка номер " + std::to_string(i) +
                                 ",\r\nвторая строка описания.";
    }
    doc->AppendRoute(std::move(route));
    doc->SetEditMode(true);
    return doc;
}

struct Window {
    explicit Window(CItinerixDoc& doc) {
        frame = std::make_unique<CMDIChildWnd>();
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        view = new CRouteView(doc.GetRoutes().begin());
        view->SetDocument(&doc);
        frame->SetView(view);
        frame->resize(1000, 800);
        frame->show();
        frame->InitialUpdateFrame();
    }
    std::unique_ptr<CMDIChildWnd> frame;
    CRouteView* view;
};

void BM_OpenRouteWindow(benchmark::State& state) {
    BenchApp();
    auto doc = MakeDoc(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto window = std::make_unique<Window>(*doc);
        benchmark::DoNotOptimize(window->view->GetForms().data());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRouteWindow)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The selection and the painting it causes.
void BM_SelectForm(benchmark::State& state) {
    BenchApp();
    auto doc = MakeDoc(static_cast<int>(state.range(0)));
    Window window(*doc);
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        window.view->SelectForm(window.view->GetForms()[i++ % 2]);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SelectForm)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_RepaintFormStack(benchmark::State& state) {
    BenchApp();
    auto doc = MakeDoc(static_cast<int>(state.range(0)));
    Window window(*doc);
    QApplication::processEvents();
    for (auto _ : state) {
        for (CSectionView* form : window.view->GetForms()) form->update();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_RepaintFormStack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// One "Добавить"; the section is taken away again outside the timing.
void BM_AddSectionForm(benchmark::State& state) {
    BenchApp();
    auto doc = MakeDoc(static_cast<int>(state.range(0)));
    Window window(*doc);
    const CRoute* route = doc->GetRoutes().front();
    for (auto _ : state) {
        window.view->AddSectionForm();
        QApplication::processEvents();
        state.PauseTiming();
        doc->RemoveRouteSection(route, route->GetSections().back());
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AddSectionForm)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
