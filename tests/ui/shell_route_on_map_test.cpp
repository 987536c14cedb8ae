// A route drawn emphasised in the map windows of its travel while its window is active or
// after "Показать на карте".
#include <functional>
#include <vector>

#include <QContextMenuEvent>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QTimer>

#include "model/route.h"
#include "res/resource_ids.h"
#include "shell_test_support.h"
#include "ui/map/itinerix_view.h"
#include "ui/route/route_view.h"

namespace shell_test {
namespace {

constexpr std::uint32_t kGreen = 0x0000C000;  // 0x00BBGGRR
constexpr std::uint32_t kBlue = 0x00FF0000;

class ShellRouteOnMap : public ShellTest {
protected:
    // A travel whose sheet holds two ways, P-Q at y = 50 and R-S at y = 250, each the
    // only way of one route: "Туда" (green) along P-Q, "Обратно" (blue) along R-S; and a
    // route "Далеко" along T-U, far down the sheet.
    void SetUp() override {
        ShellTest::SetUp();
        StartEmpty();
        Main().resize(800, 600);
        using travel_text::Place, travel_text::Section, travel_text::Way;
        std::string places, ways, routes;
        const struct {
            CRect from, to;
            const char* routeName;
            std::uint32_t colour;
        } legs[] = {
            {{10, 40, 30, 60}, {370, 40, 390, 60}, "Туда", kGreen},
            {{10, 240, 30, 260}, {370, 240, 390, 260}, "Обратно", kBlue},
            {{700, 1400, 720, 1420}, {900, 1500, 920, 1520}, "Далеко", kGreen},
        };
        std::int64_t number = 0;
        for (const auto& leg : legs) {
            // Places 2i + 1 and 2i + 2, the way numbered as the first of them, route i.
            const std::int64_t first = 2 * number + 1;
            places += Place({.id = first, .rect = leg.from}) + Place({.id = first + 1, .rect = leg.to});
            ways += Way({.id = first, .begin = first, .end = first + 1});
            routes += travel_text::Route({.id = number, .name = leg.routeName, .colour = leg.colour},
                            Section({.startId = first, .endId = first + 1, .wayId = first}));
            ++number;
        }
        doc = OpenTravel(travel_text::Map({.id = 1, .rect = CRect{0, 0, 1000, 1600}}, places + ways) + routes);
        ASSERT_NE(doc, nullptr);
        mapFrame = ActiveFrame();
        mapFrame->resize(520, 400);
        Settle();
    }

    const CRoute* Route(int i) { return *std::next(doc->GetRoutes().begin(), i); }
    CChildFrame* OpenRoute(int i) {
        CChildFrame* frame = app->CreateRouteFrame(*doc, std::next(doc->GetRoutes().begin(), i));
        Settle();
        return frame;
    }
    void Activate(CChildFrame* frame) {
        Main().GetMdiArea()->setActiveSubWindow(frame);
        Settle();
    }
    CItinerixView& Map() { return *mapFrame->GetMapView(); }
    // What the map view shows, as the screen gets it.
    QImage Shown() { return Map().viewport()->grab().toImage(); }

    CItinerixDoc* doc = nullptr;
    CChildFrame* mapFrame = nullptr;
};

struct ActivationCase {
    const char* name;
    std::function<void()> act;
    int shown;  // the route every map window of the travel emphasises; -1: none
};

TEST_F(ShellRouteOnMap, WindowActivationDecidesWhichRouteTheMapsShow) {
    const auto ask = [this] { Main().ExecuteCommand(kCmdShowRouteOnMap); };
    const auto askedThenMap = [this, ask] {
        OpenRoute(0);
        ask();
        Activate(mapFrame);
    };
    const std::vector<ActivationCase> cases = {
        {"its route window is active", [this] { OpenRoute(0); }, 0},
        {"a map window is activated after it", [this] { OpenRoute(0); Activate(mapFrame); }, -1},
        {"asked for, then a map window of the travel", askedThenMap, 0},
        {"asked for, then a new map window of the travel",
         [this, askedThenMap] { askedThenMap(); Main().ExecuteCommand(kCmdWindowNew); Settle(); }, 0},
        {"asked for, then another route's window", [this, ask] { OpenRoute(0); ask(); OpenRoute(1); }, 1},
        {"asked for, then another travel's window", [this, askedThenMap] { askedThenMap(); app->OnFileNew(); Settle(); }, -1},
        {"asked for, then the route deleted",
         [this, askedThenMap] { askedThenMap(); doc->DeleteRoute(Route(0)); Settle(); }, -1},
        {"deleted, then the deletion undone",
         [this, askedThenMap] { askedThenMap(); doc->DeleteRoute(Route(0)); doc->Undo(); Settle(); }, -1},
    };
    for (const ActivationCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.act();
        const CRoute* expected = c.shown < 0 ? nullptr : Route(c.shown);
        int maps = 0;
        for (QMdiSubWindow* window : Main().GetMdiArea()->subWindowList()) {
            const auto* frame = static_cast<CChildFrame*>(window);
            const CItinerixView* view = frame->GetMapView();
            if (view == nullptr) continue;
            ++maps;
            EXPECT_EQ(view->GetEmphasisedRoute(), frame->GetDocument() == doc ? expected : nullptr);
        }
        EXPECT_GE(maps, 1);
    }
}

TEST_F(ShellRouteOnMap, TheRouteStandsOutInItsColourAndTheRestIsLighterOnlyOnTheScreen) {
    // Beside the green line, within its band; on the blue one's black line.
    const QPoint besideGreen(200, 46);
    const QPoint onBlack(200, 250);
    const QImage before = Shown();
    EXPECT_EQ(before.pixelColor(besideGreen), QColor(Qt::white));
    EXPECT_EQ(before.pixelColor(onBlack), QColor(Qt::black));

    OpenRoute(0);
    const QImage shown = Shown();
    EXPECT_EQ(shown.pixelColor(besideGreen), QColor(0, 0xC0, 0));
    EXPECT_GT(qGray(shown.pixel(onBlack)), 120);  // black under the veil
    // Zoomed out past legible labels, the band still shows on the way and the rest stays light.
    Map().ZoomAroundCentre(20);
    const QImage small = Shown();
    EXPECT_EQ(small.pixelColor(Map().LogicalToWindow(QPoint(200, 50))), QColor(0, 0xC0, 0));
    EXPECT_GT(qGray(small.pixel(Map().LogicalToWindow(onBlack))), 120);
    Map().ZoomAroundCentre(100);

    // The export draws the sheet as it is.
    Activate(mapFrame);
    Main().ExecuteCommand(kCmdShowRouteOnMap);  // a map window has no route to show
    ASSERT_EQ(Map().GetEmphasisedRoute(), nullptr);
    OpenRoute(0);
    Main().ExecuteCommand(kCmdShowRouteOnMap);
    Activate(mapFrame);
    ASSERT_EQ(Map().GetEmphasisedRoute(), Route(0));
    fileAnswers = {FilePath("sheet.png")};
    Main().ExecuteCommand(kCmdFileExportSheet);
    const QImage exported(FilePath("sheet.png"));
    ASSERT_FALSE(exported.isNull());
    EXPECT_EQ(exported.pixelColor(besideGreen), QColor(Qt::white));
    EXPECT_EQ(exported.pixelColor(onBlack), QColor(Qt::black));
}

TEST_F(ShellRouteOnMap, TheFirstMapWindowHoldingTheRouteScrollsToIt) {
    ASSERT_EQ(Map().GetScrollPosition(), QPoint(0, 0));
    OpenRoute(2);
    const QRect seen(Map().GetScrollPosition(), Map().viewport()->size());
    EXPECT_TRUE(seen.contains(QRect(QPoint(700, 1400), QPoint(920, 1520)))) << seen.x() << "," << seen.y();
    // A route on the sheet in sight already leaves it where it is.
    Activate(mapFrame);
    Map().ScrollToPosition(QPoint(0, 0));
    OpenRoute(0);
    EXPECT_EQ(Map().GetScrollPosition(), QPoint(0, 0));
}

TEST_F(ShellRouteOnMap, TheCommandIsInTheRouteMenuAndTheRouteWindowsContextMenu) {
    const auto item = [](QMenu* menu) -> QAction* {
        if (menu == nullptr) return nullptr;
        for (QAction* action : menu->actions()) {
            if (action->text() == "Показать на карте") return action;
        }
        return nullptr;
    };
    ASSERT_NE(item(OpenMenu("Маршруты")), nullptr);
    EXPECT_FALSE(item(OpenMenu("Маршруты"))->isEnabled());  // a map window is active

    CChildFrame* routeFrame = OpenRoute(1);
    Activate(mapFrame);
    Activate(routeFrame);
    ASSERT_EQ(Map().GetEmphasisedRoute(), Route(1));
    EXPECT_TRUE(item(OpenMenu("Маршруты"))->isEnabled());

    // The context menu's item, chosen as soon as the menu shows, asks for the route: it
    // stays on the map when the map window is activated.
    auto* view = dynamic_cast<CRouteView*>(routeFrame->GetActiveView());
    ASSERT_NE(view, nullptr);
    QAction* chosen = nullptr;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        chosen = item(menu);
        if (chosen != nullptr) chosen->trigger();
        if (menu != nullptr) menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10), view->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(view->viewport(), &event);
    ASSERT_NE(chosen, nullptr);
    Activate(mapFrame);
    EXPECT_EQ(Map().GetEmphasisedRoute(), Route(1));
}

}  // namespace
}  // namespace shell_test
