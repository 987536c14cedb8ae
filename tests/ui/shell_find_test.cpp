// The find bar over the active travel: hits as the user types, shown in the travel's
// windows, stepped through with F3 and Shift+F3, found again as the travel changes.
#include <QLineEdit>
#include <QTreeView>
#include <QtTest/QTest>

#include "model/map_drawing.h"
#include "model/travel_find.h"
#include "map_test_support.h"
#include "shell_test_support.h"
#include "ui/find/find_bar.h"
#include "ui/map/itinerix_view.h"
#include "ui/route/route_view.h"

namespace shell_test {
namespace {

class FindTest : public ShellTest {
protected:
    // A travel: sheet "Север" with Ярославль, sheet "Юг" of 3000 by 2000 with Плёс far from
    // its top-left corner and a way from Плёс to Суздаль, and the route "Туда".
    void SetUp() override {
        ShellTest::SetUp();
        StartEmpty();
        using namespace travel_text;
        const CRect plyosBox{2500, 1600, 2560, 1630}, suzdalBox{2000, 1700, 2060, 1730};
        doc = OpenTravel(
            Map({.id = 1, .name = "Север"}, Place({.id = 10, .rect = {100, 100, 160, 130}, .name = "Ярославль"})) +
            Map({.id = 2, .name = "Юг", .rect = CRect{0, 0, 3000, 2000}},
                Place({.id = 10, .rect = plyosBox, .name = "Плёс"}) + Place({.id = 11, .rect = suzdalBox, .name = "Суздаль"}) +
                    Way({.id = 1, .begin = 10, .end = 11, .name = "Плес-Суздаль", .rect = ui_test::LabelBox(plyosBox, suzdalBox)})) +
            Route({.id = 1, .name = "Туда", .description = "Через Плёс"}, {}));
        ASSERT_NE(doc, nullptr);
        plyos = (*std::next(doc->GetSheets().begin()))->GetPlaces()[0];
        Main().resize(1000, 800);
        Main().show();
        Main().ExecuteCommand(kCmdFind);
    }
    CFindBar& Bar() { return *Main().GetFindBar(); }
    // Key by key; QTest's own typing knows Latin letters only.
    void Type(const char* text) {
        Bar().Line()->clear();
        for (const QChar c : QString::fromUtf8(text)) {
            QTest::sendKeyEvent(QTest::Click, Bar().Line(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Each row as the list shows it: name, kind and sheet.
    QStringList Rows() {
        QStringList rows;
        const QAbstractItemModel& list = *Bar().List()->model();
        for (int r = 0; r < list.rowCount(); ++r) {
            rows << list.index(r, 0).data().toString() + " | " + list.index(r, 1).data().toString() + " | " +
                        list.index(r, 2).data().toString();
        }
        return rows;
    }
    // What the active window shows: the map view's sheet and selection, or the route.
    std::string Shown() {
        CChildFrame* frame = ActiveFrame();
        if (frame == nullptr) return "no window";
        if (auto* route = dynamic_cast<CRouteView*>(frame->GetActiveView())) return "route " + route->GetRoute()->GetName();
        CItinerixView* view = frame->GetMapView();
        std::string shown = "sheet " + view->GetSheet()->GetMapName();
        for (const CMapObject* object : view->m_selection) shown += ", " + object->GetName();
        return shown;
    }

    CItinerixDoc* doc = nullptr;
    const CPlace* plyos = nullptr;
};

TEST_F(FindTest, ListsTheHitsWithKindAndSheetAsTheUserTypes) {
    EXPECT_TRUE(Bar().isVisible());
    EXPECT_TRUE(Bar().Line()->hasFocus());
    Type("ПЛЕ");
    EXPECT_EQ(Rows(), (QStringList{"Плёс | Точка | Юг", "Плес-Суздаль | Дорога | Юг", "Туда | Маршрут | "}));
    QTest::keyClick(Bar().Line(), Qt::Key_S);
    EXPECT_EQ(Rows(), QStringList());
    Type("се");
    EXPECT_EQ(Rows(), (QStringList{"Север | Лист | Север"}));
}

TEST_F(FindTest, EnterOrADoubleClickShowsTheHitOnItsSheetScrolledIntoSightAndSelected) {
    ASSERT_EQ(Shown(), "sheet Север");
    Type("плёс");
    QTest::keyClick(Bar().Line(), Qt::Key_Return);
    EXPECT_EQ(Shown(), "sheet Юг, Плёс");
    CItinerixView& view = *ActiveFrame()->GetMapView();
    EXPECT_TRUE(view.viewport()->rect().contains(view.LogicalToWindow(PixelBox(plyos->GetRect()))));
    EXPECT_TRUE(view.hasFocus());
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 1) << "shown in the window that was active";

    QTreeView& list = *Bar().List();
    const QPoint second = list.visualRect(list.model()->index(1, 0)).center();
    // As the window system sends it: a click, then the second press as a double-click.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(Shown(), "sheet Юг, Плёс") << "a click only picks the row";
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, second);
    EXPECT_EQ(Shown(), "sheet Юг, Плес-Суздаль");
}

TEST_F(FindTest, StepsGoRoundTheHitsBothWaysARouteInItsOwnWindow) {
    Type("плес");
    const char* const forward[] = {"sheet Юг, Плёс", "sheet Юг, Плес-Суздаль", "route Туда", "sheet Юг, Плёс"};
    for (const char* shown : forward) {
        Main().ExecuteCommand(kCmdFindNext);
        EXPECT_EQ(Shown(), shown);
    }
    Main().ExecuteCommand(kCmdFindPrevious);
    EXPECT_EQ(Shown(), "route Туда");
    Main().ExecuteCommand(kCmdFindPrevious);
    EXPECT_EQ(Shown(), "sheet Юг, Плес-Суздаль") << "a map window of the travel, though a route window is active";
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 2);
    Main().ExecuteCommand(kCmdFindNext);
    EXPECT_EQ(Shown(), "route Туда");
    EXPECT_EQ(Main().GetMdiArea()->subWindowList().size(), 2) << "the route's window is used again";
}

TEST_F(FindTest, HitsFollowTheTravelsChangesAndGoWithIt) {
    doc->SetEditMode(true);
    Type("плёс");
    ASSERT_EQ(Bar().Hits().size(), 3u);
    doc->DeleteObjects(std::next(doc->GetSheets().begin()), {plyos});
    EXPECT_EQ(Rows(), (QStringList{"Туда | Маршрут | "}));
    doc->Undo();
    EXPECT_EQ(Rows().size(), 3);
    messageBoxes.otherwise = [](const MessageBoxRequest&) { return MsgResult::No; };  // not saved
    app->CloseDocument(*doc);
    Settle();
    EXPECT_EQ(Bar().Watched(), nullptr);
    EXPECT_EQ(Rows(), QStringList());
    Main().ExecuteCommand(kCmdFindNext);
    EXPECT_EQ(Shown(), "no window");
}

}  // namespace
}  // namespace shell_test
