#include "model/model_access.h"
#include <gtest/gtest.h>

#include "route_test_support.h"
#include "ui/route/add_insert_delete_view.h"

namespace route_test {
namespace {

struct LayoutCase {
    const char* name;
    int sections;
    bool editMode;
    std::vector<int> tops;  // of the forms
    int barTop;             // -1: no bar
    int scrollHeight;
};

class RouteLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RouteLayout, StacksFormsByHeightWithTheBarBelow) {
    const LayoutCase& c = GetParam();
    Travel travel;
    for (int i = 0; i < c.sections; ++i) travel.AddSection(travel.p, travel.pq, "коротко");
    travel.doc->SetEditMode(c.editMode);
    RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 700));
    CRouteView& view = *window.view;

    ASSERT_EQ(view.GetForms().size(), static_cast<std::size_t>(c.sections));
    for (std::size_t i = 0; i < c.tops.size(); ++i) {
        const QRect box = window.Form(i)->geometry();
        EXPECT_EQ(box.top(), c.tops[i]) << i;
        EXPECT_EQ(box.height(), 105) << i;  // overlapping the next form by 5
        EXPECT_EQ(box.width(), view.viewport()->width()) << i;
    }
    if (c.barTop < 0) {
        EXPECT_EQ(view.GetBar(), nullptr);
    } else {
        ASSERT_NE(view.GetBar(), nullptr);
        EXPECT_EQ(view.GetBar()->geometry(), QRect(0, c.barTop, view.viewport()->width(), 50));
    }
    EXPECT_EQ(view.GetTotalSize().height(), c.scrollHeight);
    EXPECT_EQ(view.GetSelectedForm(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Route, RouteLayout,
    ::testing::Values(LayoutCase{"EmptyInViewMode", 0, false, {}, -1, 800},
                      LayoutCase{"EmptyInEditMode", 0, true, {}, 0, 800},
                      LayoutCase{"ThreeShort", 3, true, {0, 100, 200}, 300, 800},
                      LayoutCase{"Twelve", 12, false, {0, 100, 200, 300}, -1, 1300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteView, ScrollingMovesTheFormsAndALaterLayoutKeepsThePosition) {
    Travel travel;
    for (int i = 0; i < 12; ++i) travel.AddSection(travel.p, travel.pq);
    RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 500));
    window.view->verticalScrollBar()->setValue(250);
    EXPECT_EQ(window.Form(3)->y(), 50);
    window.view->Layout();
    EXPECT_EQ(window.Form(0)->y(), -250);
    EXPECT_EQ(window.Form(3)->y(), 50);
}

TEST(RouteView, ALongDescriptionMakesItsFormTaller) {
    Travel travel;
    std::string words;
    for (int i = 0; i < 200; ++i) words += "слово ";
    travel.AddSection(travel.p, travel.pq, words.c_str());
    travel.AddSection(travel.p, travel.pq, "");
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& tall = *window.Form(0);
    const int h = tall.MeasureHeight();
    EXPECT_GT(h, 100);
    EXPECT_EQ(tall.height(), h + 5);
    EXPECT_EQ(window.Form(1)->y(), h);
    // Narrower, it wraps into more lines.
    EXPECT_GT(tall.MeasureHeight(tall.width() - 200), h);
}

TEST(RouteView, CaptionIsTheTitleAndTheRouteNameAndFollowsTheRouteDialog) {
    Travel travel;
    RouteWindow window(*travel.doc, travel.Entry());
    EXPECT_EQ(window.frame->windowTitle(), "Trip[*] - Кольцо");

    travel.prompts.answers = {false, true};
    travel.prompts.onRoute = [](CRoute& route) { CModelAccess::Name(route) = "Восьмёрка"; };
    ASSERT_TRUE(window.view->IsCommandEnabled(kCmdRouteProperties));
    window.view->ExecuteCommand(kCmdRouteProperties);
    EXPECT_EQ(window.frame->windowTitle(), "Trip[*] - Кольцо");
    EXPECT_FALSE(travel.doc->IsModified()) << "a cancelled dialog changes nothing";
    window.view->ExecuteCommand(kCmdRouteProperties);
    EXPECT_EQ(window.frame->windowTitle(), "Trip[*] - Восьмёрка");
    EXPECT_TRUE(travel.doc->IsModified());
}

TEST(RouteView, TheRouteDialogConfirmedWithoutAChangeMarksNothing) {
    Travel travel;
    RouteWindow window(*travel.doc, travel.Entry());
    window.view->ExecuteCommand(kCmdRouteProperties);
    EXPECT_EQ(travel.prompts.dialogs.size(), 1u);
    EXPECT_FALSE(travel.doc->IsModified());
}

TEST(RouteView, EditModeSwitchedWhileOpenAddsNoBarButTheNextWindowHasOne) {
    Travel travel;
    RouteWindow before(*travel.doc, travel.Entry());
    travel.doc->SetEditMode(true);
    EXPECT_EQ(before.view->GetBar(), nullptr);
    RouteWindow after(*travel.doc, travel.Entry());
    EXPECT_NE(after.view->GetBar(), nullptr);
}

using RouteViewOfOne = OneSectionTest;

TEST_F(RouteViewOfOne, ChoicesAreStoredAsTheyAreMadeAndClosingAddsNothing) {
    travel.doc->SetEditMode(true);
    Choose(StartList(form), "Q");
    Choose(WayList(form), "Q-R");
    StartDate(form).setDate(QDate(2003, 7, 9));
    EXPECT_EQ(section->GetStartId(), 2);
    EXPECT_EQ(section->GetWayId(), 2);
    EXPECT_EQ(section->GetEndId(), 3);
    EXPECT_EQ(section->GetWay(), travel.qr);
    EXPECT_EQ(FormatDate(section->GetDateStart()), "2003-07-09");
    EXPECT_EQ(FormatDate(section->GetDateFinish()), "2003-07-09");
    EXPECT_TRUE(travel.pq->GetSections().empty());
    EXPECT_EQ(travel.qr->GetSections(), std::vector<const CSection*>{section});
    EXPECT_TRUE(travel.doc->IsModified());

    const int steps = travel.doc->GetHistory().count();
    window.Close();
    EXPECT_EQ(travel.doc->GetHistory().count(), steps);
}

TEST(RouteView, ClosingAWindowWithoutChangesMarksNothingAndKeepsTheWaysOrder) {
    Travel travel;
    const CSection* first = travel.AddSection(travel.p, travel.pq);
    CRoute other(9);
    const CSection* foreign = other.AddSection();
    CModelAccess::Mutable(foreign)->SetWay(CModelAccess::Mutable(travel.pq));
    travel.AddSection(travel.q, travel.qr);
    RouteWindow window(*travel.doc, travel.Entry());
    window.Close();
    EXPECT_FALSE(travel.doc->IsModified());
    EXPECT_EQ(travel.pq->GetSections(), (std::vector<const CSection*>{first, foreign}));
}

}  // namespace
}  // namespace route_test
