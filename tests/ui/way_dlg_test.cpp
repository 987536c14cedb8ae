#include "dialog_test_support.h"

#include <QComboBox>
#include <QListWidget>

#include "model/place.h"
#include "model/model_access.h"
#include "model/ref_lists.h"
#include "model/route.h"
#include "model/way.h"
#include "res/resource_ids.h"
#include "ui/dialogs/way_dlg.h"

namespace {

using namespace ui_test;

class WayDlgTest : public DialogTest {
protected:
    WayDlgTest() {
        lists.m_wayTypes = {"дорога", "тропа"};
        lists.m_wayLevels = {"main", "minor", "none"};
        lists.m_metrics = {"км", "миль"};
        CModelAccess::Name(begin) = "Москва";
        CModelAccess::Name(end) = "Тверь";
    }
    CRefLists lists;
    CPlace begin{1};
    CPlace end{2};
    CWay way{7, &begin, &end};
};

TEST_F(WayDlgTest, ANewWayOpensOnTheFirstEntriesItsPlacesAndLengthZero) {
    CModelAccess::Name(way) = "Москва-Тверь";
    CWayDlg dialog(&lists, way, way, {});
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("WAY Dialog"));
    EXPECT_EQ(dialog.Item<QComboBox>(kWayName)->currentText(), QString("Москва-Тверь"));
    EXPECT_EQ(Text(dialog, kWayBegin), QString("Москва"));
    EXPECT_EQ(Text(dialog, kWayEnd), QString("Тверь"));
    EXPECT_EQ(Text(dialog, kWayLength), QString("0"));
    for (const int id : {kWayType, kWayLevel, kWayMetric}) EXPECT_EQ(dialog.Item<QComboBox>(id)->currentIndex(), 0);
    EXPECT_EQ(dialog.Item<QListWidget>(kWayRoutes)->count(), 0);
}

TEST_F(WayDlgTest, ShowsItsPositionsAndLengthAndStoresEditsOnOk) {
    const struct {
        double length;
        const char* shown;
    } lengths[] = {{12, "12"}, {2.5, "2.5"}, {1234567.125, "1234567.125"}, {0.1, "0.1"}};
    for (const auto& l : lengths) {
        CModelAccess::WayLong(way) = l.length;
        CModelAccess::WayLevel(way) = 2;
        CModelAccess::WayType(way) = 5;  // outside its list
        CWayDlg dialog(&lists, way, way, {});
        Open(dialog);
        EXPECT_EQ(Text(dialog, kWayLength), QString(l.shown));
        EXPECT_EQ(dialog.Item<QComboBox>(kWayLevel)->currentIndex(), 2);
        EXPECT_EQ(dialog.Item<QComboBox>(kWayType)->currentIndex(), -1);
    }
    CWayDlg dialog(&lists, way, way, {});
    Open(dialog);
    dialog.Item<QComboBox>(kWayMetric)->setCurrentIndex(1);
    Type(dialog, kWayLength, "42");
    Type(dialog, kWayDescription, "вдоль\nреки");
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_EQ(way.GetWayMetric(), 1);
    EXPECT_EQ(way.GetWayLong(), 42.0);
    EXPECT_EQ(way.GetWayType(), -1);
    EXPECT_EQ(way.GetDescription(), "вдоль\r\nреки");
}

TEST_F(WayDlgTest, TheLengthTakesDigitsOnlyAndABadZOrderStopsOkAfterNameAndDescription) {
    CWayDlg dialog(&lists, way, way, {});
    Open(dialog);
    auto* length = dialog.Item<QLineEdit>(kWayLength);
    length->clear();
    QTest::keyClicks(length, "1a2.5");
    EXPECT_EQ(length->text(), QString("125"));
    dialog.Item<QComboBox>(kWayName)->setEditText("Новая");
    Type(dialog, kWayDescription, "d");
    Type(dialog, kWayZOrder, "x");
    Click(dialog, kIdOk);
    ExpectRefusedAt(dialog, kWayZOrder, "Please enter an integer.");
    EXPECT_EQ(way.GetName(), "Новая");
    EXPECT_EQ(way.GetDescription(), "d");
    EXPECT_EQ(way.GetWayLong(), 0.0);
    messageBoxes.asked.clear();
    Click(dialog, kIdCancel);
    EXPECT_TRUE(messageBoxes.asked.empty());
}

TEST_F(WayDlgTest, RoutesAreListedInSectionOrderAndADoubleClickOpensThatSectionsRoute) {
    CRoute zeta(1);
    CModelAccess::Name(zeta) = "Zeta";
    CRoute alpha(2);
    CModelAccess::Name(alpha) = "Alpha";
    zeta.AddSection()->SetWay(CModelAccess::Mutable(&way));
    alpha.AddSection()->SetWay(CModelAccess::Mutable(&way));
    zeta.AddSection()->SetWay(CModelAccess::Mutable(&way));
    std::vector<const CRoute*> opened;
    CWayDlg dialog(&lists, way, way, [&opened](const CRoute& route) { opened.push_back(&route); });
    Open(dialog);
    auto* routes = dialog.Item<QListWidget>(kWayRoutes);
    ASSERT_EQ(routes->count(), 3);
    EXPECT_EQ(routes->item(0)->text(), QString("Zeta"));
    EXPECT_EQ(routes->item(1)->text(), QString("Alpha"));
    EXPECT_EQ(routes->item(2)->text(), QString("Zeta"));
    emit routes->itemDoubleClicked(routes->item(1));
    emit routes->itemDoubleClicked(routes->item(2));
    EXPECT_EQ(opened, (std::vector<const CRoute*>{&alpha, &zeta}));
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
