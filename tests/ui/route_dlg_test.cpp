/*
 * Drives the route properties dialog and the route list dialog through their widgets, then checks
 * what reached the route or the opener callback. The properties dialog edits the caller's route
 * and writes to it on OK, so those tests read the same object back afterwards. The list tests load
 * a travel from text and pass a recorder as the opener, which notes route numbers in the fixture
 * instead of opening windows.
 */
#include "dialog_test_support.h"

#include <QLabel>
#include <QListWidget>

#include "model/itinerix_doc.h"
#include "res/resource_ids.h"
#include "tests/support/travel_text.h"
#include "ui/route/route_dlg.h"
#include "ui/route/routes_dlg.h"

namespace {

using namespace ui_test;

using RouteDlgTest = ui_test::DialogTest;

TEST_F(RouteDlgTest, OpensOnTheRouteWithTheFocusInTheNameAndOkStoresEveryFieldUnchecked) {
    CRoute route(3);
    route.SetName("Туда");
    route.SetDescription("a\r\nb");
    route.SetDateStart(ParseDate("2003-07-05"));
    route.SetDateFinish(ParseDate("2003-07-11"));
    CRouteDlg dialog(route);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("Свойства маршрута"));
    EXPECT_EQ(Text(dialog, kRouteName), QString("Туда"));
    // Routes keep line breaks as CR LF while the edit field works with a bare LF. The text is
    // converted on the way in here and back again on OK, as the description typed below shows.
    EXPECT_EQ(Text(dialog, kRouteDescription), QString("a\nb"));
    EXPECT_EQ(dialog.Item<QDateEdit>(kRouteDateStart)->date(), QDate(2003, 7, 5));
    EXPECT_EQ(dialog.Item<QDateEdit>(kRouteDateFinish)->date(), QDate(2003, 7, 11));
    EXPECT_EQ(dialog.focusWidget(), dialog.GetDlgItem(kRouteName));

    Type(dialog, kRouteName, "Обратно");
    Type(dialog, kRouteDescription, "по Волге\nи дальше");
    dialog.Item<QDateEdit>(kRouteDateStart)->setDate(QDate(2003, 7, 20));  // after the finish
    Click(dialog, kIdOk);
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(route.GetName(), "Обратно");
    EXPECT_EQ(route.GetDescription(), "по Волге\r\nи дальше");
    // The dates are not compared with each other: a start of the 20th is stored although the
    // finish stays on the 11th.
    EXPECT_EQ(FormatDate(route.GetDateStart()), "2003-07-20");
    EXPECT_EQ(FormatDate(route.GetDateFinish()), "2003-07-11");
}

TEST_F(RouteDlgTest, CancelWritesNothing) {
    CRoute route(3);
    route.SetName("Туда");
    CRouteDlg dialog(route);
    Open(dialog);
    Type(dialog, kRouteName, "Другое");
    Click(dialog, kIdCancel);
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(route.GetName(), "Туда");
}

// Each test reads the routes of its travel as opening reads them.
class RoutesDlgTest : public DialogTest {
protected:
    // The call inside must be qualified, since the plain name would find this helper itself. Empty
    // sections give a route without any.
    static std::string Route(std::int64_t id, const char* name, const std::string& sections = {}) {
        return travel_text::Route({.id = id, .name = name}, sections);
    }
    // The routes the dialog opened, by number.
    CRoutesDlg::Opener Recorder() {
        // The lambda captures the fixture, which outlives the dialogs local to a test body. It
        // takes the number at once and keeps no hold on the entry.
        return [this](CItinerixDoc::RouteEntry entry) { opened.push_back((*entry)->GetId()); };
    }
    QListWidget& List(CRoutesDlg& dialog) { return *dialog.Item<QListWidget>(kRoutesList); }

    std::vector<std::int32_t> opened;
};

// Two routes share a name, so a row must lead to its route by position: choosing the second row
// has to open route 2, where a search by name would stop at route 1.
TEST_F(RoutesDlgTest, ListsEveryRouteInOrderNamesTwiceIfNeedBeAndOpensTheOneOfTheItem) {
    const travel_text::Loaded travel(Route(1, "Кольцо") + Route(2, "Кольцо") + Route(3, "Аллея"));
    CRoutesDlg dialog(travel.doc, Recorder());
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("Список маршрутов"));
    ASSERT_EQ(List(dialog).count(), 3);
    EXPECT_EQ(List(dialog).item(0)->text(), QString("Кольцо"));
    EXPECT_EQ(List(dialog).item(1)->text(), QString("Кольцо"));
    EXPECT_EQ(List(dialog).item(2)->text(), QString("Аллея"));
    // The row that looks chosen is chosen.
    EXPECT_EQ(List(dialog).currentRow(), 0);
    // In a Qt list the current row and the selection are separate states, so both are checked.
    ASSERT_EQ(List(dialog).selectedItems().size(), 1);
    EXPECT_EQ(List(dialog).selectedItems().front(), List(dialog).item(0));
    List(dialog).setCurrentRow(1);
    Click(dialog, kIdOk);
    EXPECT_EQ(opened, std::vector<std::int32_t>{2});
    EXPECT_EQ(dialog.result(), kIdOk);
}

TEST_F(RoutesDlgTest, ADoubleClickActsAsOk) {
    const travel_text::Loaded travel(Route(1, "Кольцо") + Route(2, "Кольцо"));
    CRoutesDlg dialog(travel.doc, Recorder());
    Open(dialog);
    QListWidget& list = List(dialog);
    const QRect item = list.visualItemRect(list.item(0));
    // A user's double click begins with an ordinary click, so one is sent first. The single
    // recorded number shows that the pair opens the route once. Events go to the viewport because
    // item rectangles are in its coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(opened, std::vector<std::int32_t>{1});
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(RoutesDlgTest, WithoutRoutesOrASelectionOkOpensNothingAndCancelNeither) {
    // OK on an empty list still closes with the OK result but calls no opener. Both dialogs of
    // this test record into the same vector, so the one check at the end covers them together.
    const travel_text::Loaded none({});
    CRoutesDlg empty(none.doc, Recorder());
    Open(empty);
    EXPECT_EQ(List(empty).count(), 0);
    Click(empty, kIdOk);
    EXPECT_EQ(empty.result(), kIdOk);

    const travel_text::Loaded one(Route(1, "Кольцо"));
    CRoutesDlg cancelled(one.doc, Recorder());
    Open(cancelled);
    List(cancelled).setCurrentRow(0);
    Click(cancelled, kIdCancel);
    EXPECT_TRUE(opened.empty());
}

TEST_F(RoutesDlgTest, BelowTheListTheCurrentRouteAddsUp) {
    // Two sections without a way: one starts on the 5th, the other finishes on the 7th.
    const travel_text::Loaded travel(Route(1, "Кольцо", travel_text::Section({.dateStart = "2003-07-05"}) +
                                                          travel_text::Section({.dateFinish = "2003-07-07"})) +
                                     Route(2, "Аллея"));
    CRoutesDlg dialog(travel.doc, Recorder());
    Open(dialog);
    const QLabel& totals = *dialog.Item<QLabel>(kRoutesTotals);
    // The comparison is exact, so the expected text needs the no-break space that ties each number
    // to its noun. Both end days count: the 5th, 6th and 7th make 3.
    const QString nbsp(QChar(0x00A0));
    const QString ringTotals = "Всего: 3" + nbsp + "дня · 2" + nbsp + "участка без дороги";
    EXPECT_EQ(totals.text(), ringTotals);
    EXPECT_TRUE(totals.isVisible());
    List(dialog).setCurrentRow(1);
    EXPECT_EQ(totals.text(), "") << "nothing adds up on a route without sections";
    // Going back to the first row shows that the label follows the current row each time and is
    // not merely cleared once.
    List(dialog).setCurrentRow(0);
    EXPECT_EQ(totals.text(), ringTotals);
}

}  // namespace
