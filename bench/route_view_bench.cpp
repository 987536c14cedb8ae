// Route windows of 1,000 to 10,000 sections, each with a two-line description, in a window
// of 1000 x 800: opening one until it has painted, selecting a form, "Добавить", "Вставить"
// before the first section, "Удалить", and one scroll step of 40 pixels with its repaint.
// Prints the median of each at every size and its growth exponent over the sizes (the slope
// of a least-squares line on log-log axes: linear work gives 1.0, fixed work 0).
//
// The sizes take turns within every round, after a warm-up round, so that a change in the
// machine's load falls on all of them alike.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QScrollBar>

#include "bench/bench_app.h"
#include "bench/travel_elements.h"
#include "framework/frames.h"
#include "model/itinerix_doc.h"
#include "ui/route/route_view.h"
#include "ui/route/section_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kPlaces = 100;  // in a chain, joined by kPlaces - 1 ways
constexpr int kRounds = 9;
const std::vector<int> kSizes = {1000, 2000, 5000, 10000};

// One sheet with a chain of places and a route running along the chain, back and forth.
std::unique_ptr<CItinerixDoc> MakeDoc(int sections) {
    using namespace travel_elements;
    const auto name = [](int place) { return "Место " + std::to_string(place); };
    std::string objects;
    for (int i = 1; i <= kPlaces; ++i) {
        AppendPlace(objects, {.id = i, .rect = {(i - 1) * 80, 0, (i - 1) * 80 + 60, 30}, .name = name(i)});
    }
    for (int i = 1; i < kPlaces; ++i) AppendWay(objects, {.id = i, .begin = i, .end = i + 1, .name = name(i) + "-" + name(i + 1)});
    std::string text;
    AppendSheet(text, {.id = 1}, objects);
    std::string route;
    for (int i = 0; i < sections; ++i) {
        const int way = i % (kPlaces - 1) + 1;
        AppendSection(route, {.startId = way,
                              .endId = way + 1,
                              .wayId = way,
                              .description = "Первая строка описания участка номер " + std::to_string(i) +
                                             ",\r\nвторая строка описания."});
    }
    AppendRoute(text, {.id = 1, .name = "Маршрут"}, route);
    auto doc = ReadTravel(std::move(text));
    doc->SetTitle("bench");
    doc->SetEditMode(true);
    return doc;
}

// A route window as the shell opens one, shown and painted.
struct CWindow {
    explicit CWindow(CItinerixDoc& doc) {
        frame = std::make_unique<CMDIChildWnd>();
        frame->setAttribute(Qt::WA_DeleteOnClose, false);
        view = new CRouteView(doc.GetRoutes().begin());
        view->SetDocument(&doc);
        frame->SetView(view);
        frame->resize(1000, 800);
        frame->InitialUpdateFrame();
        frame->show();
        QApplication::processEvents();
    }
    std::unique_ptr<CMDIChildWnd> frame;
    CRouteView* view;
};

// A travel of one size and a window open on it.
struct CSubject {
    explicit CSubject(int sections) : doc(MakeDoc(sections)), window(*doc) {}
    const CRoute& Route() const { return *doc->GetRoutes().front(); }
    std::unique_ptr<CItinerixDoc> doc;
    CWindow window;
    std::unique_ptr<CWindow> opened;  // by the opening, closed untimed
};

// One operation: `run` is timed, `after` puts things back untimed.
struct COperation {
    const char* name;
    std::function<void(CSubject&)> run;
    std::function<void(CSubject&)> after;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Exponent(const std::vector<double>& ms) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    const auto n = static_cast<double>(kSizes.size());
    for (std::size_t i = 0; i < kSizes.size(); ++i) {
        const double x = std::log(kSizes[i]);
        const double y = std::log(ms[i]);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

void Settle() { QApplication::processEvents(); }

// Padded to a width in characters, not bytes.
void PrintName(const char* name, int width) {
    std::printf("%s%*s", name, std::max(0, width - static_cast<int>(QString::fromUtf8(name).size())), "");
}

}  // namespace

int main() {
    BenchApp();
    std::vector<std::unique_ptr<CSubject>> subjects;
    for (const int n : kSizes) subjects.push_back(std::make_unique<CSubject>(n));

    const std::vector<COperation> operations = {
        {"open the window until painted",
         [](CSubject& s) { s.opened = std::make_unique<CWindow>(*s.doc); },
         [](CSubject& s) {
             s.opened.reset();
             Settle();
         }},
        {"select a form",
         [](CSubject& s) {
             CRouteView& view = *s.window.view;
             view.SelectForm(view.FormAt(view.GetSelectedForm() == view.FormAt(1) ? 2 : 1));
             Settle();
         },
         [](CSubject&) {}},
        {"\"Добавить\"",
         [](CSubject& s) {
             s.window.view->AddSectionForm();
             Settle();
         },
         [](CSubject& s) {
             s.doc->RemoveRouteSection(&s.Route(), s.Route().GetSections().back());
             s.window.view->verticalScrollBar()->setValue(0);
             Settle();
         }},
        {"\"Вставить\" before the first",
         [](CSubject& s) {
             s.window.view->InsertSectionForm();
             Settle();
         },
         [](CSubject& s) {
             s.doc->RemoveRouteSection(&s.Route(), s.Route().GetSections().front());
             Settle();
         }},
        {"\"Удалить\" the first",
         [](CSubject& s) {
             s.window.view->DeleteSectionForm();
             Settle();
         },
         [](CSubject& s) {
             s.doc->Undo();
             Settle();
         }},
        {"scroll 40 pixels and repaint",
         [](CSubject& s) {
             QScrollBar& bar = *s.window.view->verticalScrollBar();
             bar.setValue(bar.value() + 40);
             Settle();
         },
         [](CSubject& s) {
             if (s.window.view->verticalScrollBar()->value() > 4000) s.window.view->verticalScrollBar()->setValue(0);
             Settle();
         }},
    };

    std::printf("route windows of n sections: median of %d rounds after a warm-up, ms\n", kRounds);
    PrintName("operation", 32);
    for (const int n : kSizes) std::printf(" %10d", n);
    std::printf(" %9s\n", "exponent");
    for (const COperation& operation : operations) {
        std::vector<std::vector<double>> samples(kSizes.size());
        for (int round = -1; round < kRounds; ++round) {
            for (std::size_t i = 0; i < subjects.size(); ++i) {
                CSubject& subject = *subjects[i];
                // Insertion and deletion act on the selected first form.
                subject.window.view->SelectForm(subject.window.view->FormAt(0));
                Settle();
                const auto start = Clock::now();
                operation.run(subject);
                const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                operation.after(subject);
                if (round >= 0) samples[i].push_back(ms);
            }
        }
        std::vector<double> medians;
        PrintName(operation.name, 32);
        for (const auto& each : samples) {
            medians.push_back(Median(each));
            std::printf(" %10.2f", medians.back());
        }
        std::printf(" %9.2f\n", Exponent(medians));
        std::fflush(stdout);
    }
    return 0;
}
