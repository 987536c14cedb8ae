// How the operations that once cost more than their work grow: each is timed at four sizes,
// each double the one before, and the growth exponent over them (the slope of a
// least-squares line on log-log axes) is printed beside it. Linear work gives 1.0.
// The sizes take turns within every round, after a warm-up round, and the median of the
// rounds is kept (more rounds for short operations), so that a change in the machine's
// load falls on all of them alike.
//
// `bench_scaling CASE N` runs case number CASE once at N instead, for counting its
// instructions apart from the memory's effects:
//   valgrind --tool=callgrind --toggle-collect='*RunMeasured*' bench_scaling 0 80000
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>

#include "bench/growth.h"
#include "bench/route_window.h"
#include "bench/travel_elements.h"
#include "framework/menu_builder.h"
#include "model/itinerix_doc.h"
#include "ui/shell/itinerix_app.h"
#include "ui/shell/main_frame.h"

namespace {

using Clock = std::chrono::steady_clock;

// At least this many rounds; a short operation takes more, until its smallest size has been
// timed for kLeastSeconds in all, since the median of five runs under a millisecond moves by
// half its value from one run of the benchmark to the next on a shared machine.
constexpr int kRounds = 5;
constexpr int kMostRounds = 25;
constexpr double kLeastSeconds = 0.02;

// What one run at one size needs: `run` is timed; whatever `run` holds is destroyed after
// the clock stops, and `after` then puts back what a window needs for the next run.
struct CTimed {
    std::function<void()> run;
    std::function<void()> after = [] {};
};

// One measurement: `setup` builds what the operation needs at a size, untimed.
struct CCase {
    std::string name;
    int first;  // the smallest size; each next one is twice the one before
    std::function<CTimed(int n)> setup;
};

std::vector<int> SizesOf(const CCase& c) { return {c.first, c.first * 2, c.first * 4, c.first * 8}; }

// The timed part, by a name a profiler can single out.
[[gnu::noinline]] void RunMeasured(const std::function<void()>& run) { run(); }

double SecondsOnce(const CCase& c, int n) {
    CTimed timed = c.setup(n);
    const auto start = Clock::now();
    RunMeasured(timed.run);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    timed.run = nullptr;
    timed.after();
    return seconds;
}

// The median of the rounds at each size.
std::vector<double> MedianSeconds(const CCase& c) {
    const std::vector<int> sizes = SizesOf(c);
    std::vector<std::vector<double>> samples(sizes.size());
    double smallest = 0;  // timed at the smallest size so far
    for (int round = -1; round < kRounds || (round < kMostRounds && smallest < kLeastSeconds); ++round) {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const double seconds = SecondsOnce(c, sizes[i]);
            if (round < 0) continue;
            samples[i].push_back(seconds);
            if (i == 0) smallest += seconds;
        }
    }
    std::vector<double> medians;
    for (const auto& each : samples) medians.push_back(Median(each));
    return medians;
}

void AppendPlace(std::string& objects, std::int32_t id) {
    travel_elements::AppendPlace(
        objects, {.id = id, .rect = {id % 1000 * 70, id / 1000 * 40, id % 1000 * 70 + 60, id / 1000 * 40 + 30}});
}

// A travel of one sheet holding the objects.
std::unique_ptr<CItinerixDoc> OneSheet(const std::string& objects) {
    std::string text;
    travel_elements::AppendSheet(text, {.id = 1}, objects);
    return travel_elements::ReadTravel(std::move(text));
}

// A hub place on the first sheet with n ways to places of its own sheet, or of a second
// sheet that stores the ways.
std::unique_ptr<CItinerixDoc> HubDocument(int n, bool waysElsewhere) {
    std::string hubSheet;
    AppendPlace(hubSheet, 1);
    std::string spokes;
    for (int i = 0; i < n; ++i) {
        AppendPlace(spokes, i + 2);
        travel_elements::AppendWay(spokes, {.id = i + 1, .begin = i + 2, .end = 1});
    }
    if (!waysElsewhere) return OneSheet(hubSheet + spokes);
    std::string text;
    travel_elements::AppendSheet(text, {.id = 1}, hubSheet);
    travel_elements::AppendSheet(text, {.id = 2}, spokes);
    return travel_elements::ReadTravel(std::move(text));
}

// n places on one sheet, each joined to the next.
std::unique_ptr<CItinerixDoc> ChainDocument(int n) {
    std::string objects;
    for (int i = 1; i <= n; ++i) AppendPlace(objects, i);
    for (int i = 1; i < n; ++i) travel_elements::AppendWay(objects, {.id = i, .begin = i, .end = i + 1});
    return OneSheet(objects);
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
CTimed Keeping(std::shared_ptr<T> kept, std::function<void(T&)> run) {
    return {[kept, run] { run(*kept); }};
}

// Deleting every place of the first sheet but the first `skipped`, in one step.
void DeletePlaces(CItinerixDoc& doc, std::size_t skipped) {
    const CMapSheet& sheet = *doc.GetSheets().front();
    std::vector<const CMapObject*> places(sheet.GetPlaces().begin() + static_cast<std::ptrdiff_t>(skipped),
                                          sheet.GetPlaces().end());
    doc.DeleteObjects(doc.GetSheets().begin(), places);
}

// A deletion of many places, its undo and its redo, each timed on a document made for it.
void AddDeletionCases(std::vector<CCase>& cases, const std::string& shape, int first,
                      std::function<std::unique_ptr<CItinerixDoc>(int)> make, std::size_t skipped) {
    // The document made, then deleted from, then that undone, as far as `steps` says.
    const auto prepared = [make, skipped](int n, int steps) {
        std::shared_ptr<CItinerixDoc> doc = make(n);
        if (steps > 0) DeletePlaces(*doc, skipped);
        if (steps > 1) doc->Undo();
        return doc;
    };
    cases.push_back({"delete " + shape, first, [prepared, skipped](int n) {
                         return Keeping<CItinerixDoc>(prepared(n, 0),
                                                      [skipped](CItinerixDoc& d) { DeletePlaces(d, skipped); });
                     }});
    cases.push_back({"undo deleting " + shape, first, [prepared](int n) {
                         return Keeping<CItinerixDoc>(prepared(n, 1), [](CItinerixDoc& d) { d.Undo(); });
                     }});
    cases.push_back({"redo deleting " + shape, first, [prepared](int n) {
                         return Keeping<CItinerixDoc>(prepared(n, 2), [](CItinerixDoc& d) { d.Redo(); });
                     }});
}

// n places, whose moves, one step each, make a history of n steps.
std::shared_ptr<CItinerixDoc> PlacesToMove(int n) {
    std::string objects;
    for (int i = 1; i <= n; ++i) AppendPlace(objects, i);
    std::shared_ptr<CItinerixDoc> doc = OneSheet(objects);
    doc->SetEditMode(true);  // the history replays in edit mode only
    return doc;
}

void MoveEach(CItinerixDoc& doc) {
    for (const CPlace* place : doc.GetSheets().front()->GetPlaces()) {
        const CRect r = place->GetRect();
        doc.SetObjectRect(place, {r.left + 5, r.top, r.right + 5, r.bottom});
    }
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

// Padded to a width in characters, not bytes.
void PrintName(const std::string& name, int width) {
    std::printf("%s%*s", name.c_str(), std::max(0, width - static_cast<int>(QString::fromStdString(name).size())), "");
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

    std::vector<CCase> cases;
    // The hub stays; the spokes go, each with the way that ends at the hub.
    AddDeletionCases(cases, "n places that each end a way at one hub", 10000,
                     [](int n) { return HubDocument(n, false); }, 1);
    AddDeletionCases(cases, "a chain of n places", 10000, ChainDocument, 0);
    cases.push_back({"make n steps", 10000, [](int n) { return Keeping<CItinerixDoc>(PlacesToMove(n), MoveEach); }});
    cases.push_back({"undo n steps", 10000, [](int n) {
                         std::shared_ptr<CItinerixDoc> doc = PlacesToMove(n);
                         MoveEach(*doc);
                         return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) {
                             while (d.CanUndo()) d.Undo();
                         });
                     }});
    cases.push_back({"redo n steps", 10000, [](int n) {
                         std::shared_ptr<CItinerixDoc> doc = PlacesToMove(n);
                         MoveEach(*doc);
                         while (doc->CanUndo()) doc->Undo();
                         return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) {
                             while (d.CanRedo()) d.Redo();
                         });
                     }});
    cases.push_back({"delete a place with n ways", 10000, [](int n) {
                         std::shared_ptr<CItinerixDoc> doc = HubDocument(n, false);
                         return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) {
                             d.DeleteObjects(d.GetSheets().begin(), {d.GetSheets().front()->GetPlaces().front()});
                         });
                     }});
    cases.push_back({"delete a sheet whose place ends n ways of another sheet", 10000, [](int n) {
                         std::shared_ptr<CItinerixDoc> doc = HubDocument(n, true);
                         return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) { d.DeleteSheet(d.GetSheets().begin()); });
                     }});
    cases.push_back({"close a document with n such ways", 10000, [](int n) {
                         auto doc = std::make_shared<std::unique_ptr<CItinerixDoc>>(HubDocument(n, true));
                         return CTimed{[doc] { doc->reset(); }};
                     }});
    cases.push_back({"delete a route of n sections on one way", 10000, [](int n) {
                         std::shared_ptr<CItinerixDoc> doc = SectionsOnOneWay(n);
                         return Keeping<CItinerixDoc>(doc, [](CItinerixDoc& d) { d.DeleteRoute(d.GetRoutes().front()); });
                     }});
    cases.push_back({"open and close a travel of n sections on one way", 10000, [](int n) {
                         auto text = std::make_shared<std::string>(TravelOfSectionsOnOneWay(n));
                         return CTimed{[text] {
                             CItinerixDoc doc(nullptr, nullptr);
                             doc.ReadXml({}, *text);
                             doc.LinkAfterLoad();
                         }};
                     }});
    cases.push_back({"open the sheets menu with n sheets", 1000, [&app, &mainFrame](int n) {
                         app.CloseAllDocuments();
                         QCoreApplication::processEvents();
                         CItinerixDoc& doc = *app.OnFileNew();
                         for (int i = 2; i <= n; ++i) doc.AppendSheet(std::make_unique<CMapSheet>(&doc, 0, i));
                         return CTimed{[&mainFrame] { UpdateMenu(*GoToSubmenu(mainFrame)); }};
                     }});
    cases.push_back({"read a start tag with n attributes", 10000, [](int n) {
                         auto text = std::make_shared<std::string>("<PLACE");
                         for (int i = 0; i < n; ++i) *text += " a" + std::to_string(i) + "='" + std::to_string(i) + "'";
                         *text += "></PLACE>";
                         return CTimed{[text] {
                             CAttributeMap attributes;
                             std::string_view content;
                             CXmlObject::ReadElement(attributes, content, "PLACE", 0, *text);
                         }};
                     }});
    cases.push_back({"read a sheet with n stray end tags before a place", 10000, [](int n) {
                         auto text = std::make_shared<std::string>();
                         for (int i = 0; i < n; ++i) *text += "</PLACE>";
                         *text += "<PLACE placeId='1'></PLACE>";
                         return CTimed{[text] {
                             CAttributeMap attributes;
                             attributes.SetAt("mapId", "1");
                             CMapSheet sheet(nullptr, 0, 1);
                             sheet.ReadXml(attributes, *text);
                         }};
                     }});
    // Route windows stay open between runs, one for each size; the shell's own are closed.
    auto windows = std::make_shared<std::map<int, std::unique_ptr<CRouteSubject>>>();
    for (const CRouteOperation& operation : RouteOperations()) {
        cases.push_back({std::string("route window of n sections: ") + operation.name, 1000,
                         [&app, windows, operation](int n) {
                             app.CloseAllDocuments();
                             std::unique_ptr<CRouteSubject>& subject = (*windows)[n];
                             if (!subject) subject = std::make_unique<CRouteSubject>(n);
                             subject->SelectFirst();
                             CRouteSubject* s = subject.get();
                             return CTimed{[s, operation] { operation.run(*s); }, [s, operation] { operation.after(*s); }};
                         }});
    }

    if (argc == 3) {
        const auto index = static_cast<std::size_t>(std::atoi(argv[1]));
        if (index >= cases.size()) return 1;
        SecondsOnce(cases[index], std::atoi(argv[2]));
        windows->clear();
        app.CloseAllDocuments();
        return 0;
    }

    std::printf("median of %d to %d rounds after a warm-up (more for short operations), at n, 2n, 4n and 8n\n",
                kRounds, kMostRounds);
    PrintName("operation", 66);
    std::printf(" %8s %10s %10s %10s %10s %9s\n", "n", "n", "2n", "4n", "8n", "exponent");
    for (const CCase& c : cases) {
        const std::vector<double> seconds = MedianSeconds(c);
        PrintName(c.name, 66);
        std::printf(" %8d", c.first);
        for (const double each : seconds) std::printf(" %8.2fms", each * 1e3);
        std::printf(" %9.2f\n", GrowthExponent(SizesOf(c), seconds));
        std::fflush(stdout);
    }
    windows->clear();
    app.CloseAllDocuments();
    return 0;
}
