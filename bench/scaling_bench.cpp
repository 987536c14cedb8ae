// How the operations that once cost the square of their work grow: each is timed at 1k,
// 10k and 100k, and the growth exponent from 10k to 100k (the slope on log-log axes) is
// printed beside it. Linear work gives 1.0.
//
// `bench_scaling CASE N` runs case number CASE once at N instead, for counting its
// instructions apart from the memory's effects:
//   valgrind --tool=callgrind --toggle-collect='*RunMeasured*' bench_scaling 6 100000
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "bench/travel_elements.h"
#include "framework/menu_builder.h"
#include "model/itinerix_doc.h"
#include "ui/shell/itinerix_app.h"
#include "ui/shell/main_frame.h"

namespace {

using Clock = std::chrono::steady_clock;

// One measurement: `setup` builds what the operation needs, untimed; `run` is timed.
struct CCase {
    const char* name;
    std::function<std::function<void()>(int n)> setup;
};

// The timed part, by a name a profiler can single out.
[[gnu::noinline]] void RunMeasured(const std::function<void()>& run) { run(); }

double SecondsOf(const CCase& c, int n) {
    double best = 1e30;
    const int repetitions = n >= 100000 ? 3 : 5;
    for (int i = 0; i < repetitions; ++i) {
        std::function<void()> run = c.setup(n);
        const auto start = Clock::now();
        RunMeasured(run);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

void AppendPlace(std::string& objects, std::int32_t id) {
    travel_elements::AppendPlace(
        objects, {.id = id, .rect = {id % 1000 * 70, id / 1000 * 40, id % 1000 * 70 + 60, id / 1000 * 40 + 30}});
}

// A hub place on the first sheet with n ways to places of its own sheet, or of a second
// sheet that stores the ways.
std::unique_ptr<CItinerixDoc> HubDocument(int n, bool waysElsewhere) {
    using travel_elements::AppendSheet;
    std::string hubSheet;
    AppendPlace(hubSheet, 1);
    std::string spokes;
    for (int i = 0; i < n; ++i) {
        AppendPlace(spokes, i + 2);
        travel_elements::AppendWay(spokes, {.id = i + 1, .begin = i + 2, .end = 1});
    }
    std::string text;
    if (waysElsewhere) {
        AppendSheet(text, {.id = 1}, hubSheet);
        AppendSheet(text, {.id = 2}, spokes);
    } else {
        AppendSheet(text, {.id = 1}, hubSheet + spokes);
    }
    return travel_elements::ReadTravel(std::move(text));
}

std::string TravelOfSectionsOnOneWay(int n) {
    std::string text = "<TRAVEL><MAP mapId='1'><PLACE placeId='1'></PLACE><PLACE placeId='2'></PLACE>"
                       "<WAY wayId='1' beginPlaceId='1' endPlaceId='2'></WAY></MAP><ROUTE routeId='1'>";
    for (int i = 0; i < n; ++i) text += "<SECTION wayId='1' startId='1' endId='2'></SECTION>";
    return text + "</ROUTE></TRAVEL>";
}

// A route of n sections along the one way of its document.
std::unique_ptr<CItinerixDoc> SectionsOnOneWay(int n) {
    auto doc = std::make_unique<CItinerixDoc>(nullptr, nullptr);
    doc->ReadXml({}, TravelOfSectionsOnOneWay(n));
    doc->LinkAfterLoad();
    return doc;
}

// Keeps what a timed run must not destroy until after the clock stops.
template <class T>
std::function<void()> Keeping(std::shared_ptr<T> kept, std::function<void(T&)> run) {
    return [kept, run] { run(*kept); };
}

QMenu* GoToSubmenu(CMainFrame& main) {
    for (QAction* action : main.menuBar()->actions()) {
        if (action->text() != QStringLiteral("Листы") || !action->menu()) continue;
        UpdateMenu(*action->menu());
        for (QAction* item : action->menu()->actions()) {
            if (item->menu()) return item->menu();
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApp(argc, argv);
    QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());  // no recovery files of the user's
    QDir::setCurrent(folder.path());  // no start-up travel here
    CItinerixApp app;
    if (!app.InitInstance({QStringLiteral("bench_scaling")})) return 1;
    CMainFrame& mainFrame = *app.GetMainFrame();

    const std::vector<CCase> cases = {
        {"delete a place with n ways",
         [](int n) {
             std::shared_ptr<CItinerixDoc> doc = HubDocument(n, false);
             return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) {
                 d.DeleteObjects(d.GetSheets().begin(), {d.GetSheets().front()->GetPlaces().front()});
             });
         }},
        {"delete a sheet whose place ends n ways of another sheet",
         [](int n) {
             std::shared_ptr<CItinerixDoc> doc = HubDocument(n, true);
             return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) { d.DeleteSheet(d.GetSheets().begin()); });
         }},
        {"close a document with n such ways",
         [](int n) {
             auto doc = std::make_shared<std::unique_ptr<CItinerixDoc>>(HubDocument(n, true));
             return std::function<void()>([doc] { doc->reset(); });
         }},
        {"delete a route of n sections on one way",
         [](int n) {
             std::shared_ptr<CItinerixDoc> doc = SectionsOnOneWay(n);
             return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) { d.DeleteRoute(d.GetRoutes().front()); });
         }},
        {"open and close a travel of n sections on one way",
         [](int n) {
             auto text = std::make_shared<std::string>(TravelOfSectionsOnOneWay(n));
             return std::function<void()>([text] {
                 CItinerixDoc doc(nullptr, nullptr);
                 doc.ReadXml({}, *text);
                 doc.LinkAfterLoad();
             });
         }},
        {"open the sheets menu with n sheets",
         [&app, &mainFrame](int n) {
             app.CloseAllDocuments();
             QCoreApplication::processEvents();
             CItinerixDoc& doc = *app.OnFileNew();
             for (int i = 2; i <= n; ++i) doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, i));
             return std::function<void()>([&mainFrame] { UpdateMenu(*GoToSubmenu(mainFrame)); });
         }},
        {"read a start tag with n attributes",
         [](int n) {
             auto text = std::make_shared<std::string>("<PLACE");
             for (int i = 0; i < n; ++i) *text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
             *text += "></PLACE>";
             return std::function<void()>([text] {
                 CAttributeMap attributes;
                 std::string_view content;
                 CXmlObject::ReadElement(attributes, content, "PLACE", 0, *text);
             });
         }},
        {"read a sheet with n stray end tags before a place",
         [](int n) {
             auto text = std::make_shared<std::string>();
             for (int i = 0; i < n; ++i) *text += "</PLACE>";
             *text += "<PLACE placeId='1'></PLACE>";
             return std::function<void()>([text] {
                 CAttributeMap attributes;
                 attributes.SetAt("mapId", "1");
                 CMapSheet sheet(nullptr, 0, 1);
                 sheet.ReadXml(attributes, *text);
             });
         }},
    };

    if (argc == 3) {
        const auto index = static_cast<std::size_t>(std::atoi(argv[1]));
        if (index >= cases.size()) return 1;
        RunMeasured(cases[index].setup(std::atoi(argv[2])));
        app.CloseAllDocuments();
        return 0;
    }

    std::printf("%-58s %12s %12s %12s %9s\n", "operation", "1k", "10k", "100k", "exponent");
    for (const CCase& c : cases) {
        double seconds[3];
        int i = 0;
        for (const int n : {1000, 10000, 100000}) seconds[i++] = SecondsOf(c, n);
        std::printf("%-58s %10.3fms %10.3fms %10.3fms %9.2f\n", c.name, seconds[0] * 1e3, seconds[1] * 1e3,
                    seconds[2] * 1e3, std::log10(seconds[2] / seconds[1]));
        std::fflush(stdout);
    }
    app.CloseAllDocuments();
    return 0;
}
