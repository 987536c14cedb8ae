/*
 * Presses the buttons of the bar below the section forms and checks that the route, the forms, the
 * selection and the undo history change together. A test calls Open first, which builds the
 * travel, sets edit mode and opens the window; the presses then go to that window's bar. Many
 * tests compare the sections of the route with the sections of the forms, so a form left behind or
 * put in the wrong order shows up. The colour and move tests extend the same fixture with a table
 * of cases.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QPushButton>
#include <QScrollBar>
#include <QtTest/QTest>

#include "route_test_support.h"
#include "tests/support/chooser_scripts.h"
#include "tests/support/saved_point.h"
#include "ui/route/add_insert_delete_view.h"

namespace route_test {
namespace {

// Holds the travel and the window that Open makes; the other helpers read them, so Open has to
// come first. The window is declared after the travel because members are destroyed in reverse
// order, and the window must go before the document it shows.
class SectionBar : public ::testing::Test {
protected:
    // The travel, its route of these sections, in edit mode and open in a window.
    RouteWindow& Open(RouteSections sections = {}, const std::function<void(TravelLayout&)>& vary = {}) {
        travel.emplace(std::move(sections), vary);
        // Has to come before the window is made, since a window opened in view mode gets no bar.
        travel->doc->SetEditMode(true);
        window = std::make_unique<RouteWindow>(*travel->doc, travel->Entry());
        // An ASSERT cannot be used here, as it returns without a value and this function returns a
        // reference.
        EXPECT_NE(window->view->GetBar(), nullptr);
        return *window;
    }
    // Sends a mouse click instead of calling the slot, so a disabled button ignores it just as it
    // would for a user.
    void Press(int id) { QTest::mouseClick(window->view->GetBar()->Item<QPushButton>(id), Qt::LeftButton); }
    // Sets what the colour dialog returns whatever colour it is offered; no value stands for a
    // cancelled dialog.
    void AnswerColor(std::optional<std::uint32_t> answer) {
        colors.otherwise = [answer](std::uint32_t) { return answer; };
    }
    // Plain pointers in route order, in the same type as FormSections() so that the two can be
    // compared directly.
    std::vector<const CSection*> Sections() const {
        std::vector<const CSection*> sections;
        for (const auto& section : travel->route->GetSections()) sections.push_back(section);
        return sections;
    }
    // The sections behind the forms, in the order of the forms. It matches Sections() when each
    // section has a form, so it suits the routes of two or three sections used here.
    std::vector<const CSection*> FormSections() const {
        std::vector<const CSection*> sections;
        for (const CSectionView* form : window->view->GetForms()) sections.push_back(form->GetSection());
        return sections;
    }

    std::optional<Travel> travel;
    std::unique_ptr<RouteWindow> window;
    test_support::CColorDialogScript colors;
};

TEST_F(SectionBar, AddStartsTheNewSectionWhereTheLastFormEnds) {
    Open({Along(kR, kRS), Along(kS, 0)});
    // The last form, as chosen in it: from P along P-Q to Q.
    CSectionView& last = *window->Form(1);
    // These choices replace the stored start at S, so the new section must follow the form as it
    // is now and not as it was read.
    Choose(StartList(last), "P");
    Choose(WayList(last), "P-Q");
    Press(kBarAdd);

    ASSERT_EQ(window->view->GetForms().size(), 3u);
    CSectionView& added = *window->Form(2);
    EXPECT_EQ(added.GetSection(), travel->route->GetSections().back());
    EXPECT_EQ(StartList(added).currentText(), "Q");
    EXPECT_EQ(added.GetStartPlace(), travel->q);
    // The list offers an empty item and the ways that touch Q. R-S does not and is left out.
    EXPECT_EQ(Items(WayList(added)), (QStringList{"", "P-Q", "Q-R"}));
    EXPECT_EQ(WayList(added).currentIndex(), 0);
    EXPECT_EQ(added.GetWay(), nullptr);
    EXPECT_EQ(added.GetSection()->GetStartId(), 2) << "the start is stored with the new section";
    // The third form takes the place at 200 where the bar stood, and the bar moves down to 300.
    EXPECT_EQ(added.y(), 200);
    EXPECT_EQ(window->view->GetBar()->y(), 300);
    EXPECT_EQ(window->view->GetSelectedForm(), &added);
    EXPECT_TRUE(travel->doc->IsModified());
    EXPECT_EQ(travel->doc->GetUndoStep(), StepKind::AddSection);
    travel->doc->Undo();
    EXPECT_EQ(window->view->GetForms().size(), 2u);
}

TEST_F(SectionBar, ASectionAddedBelowTheVisibleFormsIsScrolledIntoView) {
    // Twelve forms fill 1200 pixels, more than the 700-pixel window, so the new form and the bar
    // both start out below the view.
    Open(RouteSections(12, Along(kP, kPQ)));
    Press(kBarAdd);
    const CSectionView& added = *window->view->GetForms().back();
    const QRect shown = window->view->viewport()->rect();
    EXPECT_TRUE(shown.contains(added.geometry().topLeft()));
    // Checking the top of the form and the bottom of the bar covers the whole stretch between
    // them.
    EXPECT_TRUE(shown.contains(window->view->GetBar()->geometry().bottomLeft()));
    EXPECT_EQ(window->view->GetSelectedForm(), &added);
}

TEST_F(SectionBar, AddOnAnEmptyRouteOrAfterAFormWithoutAnEndGivesTheEmptyStart) {
    Open();
    Press(kBarAdd);
    ASSERT_EQ(window->view->GetForms().size(), 1u);
    // Item 0 is the empty one, meaning no place is chosen.
    EXPECT_EQ(StartList(*window->Form(0)).currentIndex(), 0);
    // The last form now exists but has neither a way nor an end, so there is still no place to
    // start from.
    Press(kBarAdd);
    ASSERT_EQ(window->view->GetForms().size(), 2u);
    EXPECT_EQ(StartList(*window->Form(1)).currentIndex(), 0);
    EXPECT_EQ(window->Form(1)->GetStartPlace(), nullptr);
}

TEST_F(SectionBar, NewSectionsTakeTheRoutesStartDateWhateverTheirNeighboursHold) {
    travel_text::SectionFields old = Along(kP, kPQ);
    // Ten days after the route's start on the 5th, so a date copied from the neighbour would be
    // noticed.
    old.dateStart = old.dateFinish = "2003-07-15";
    Open({old});
    Press(kBarAdd);
    // Add has selected the form it made, so the old section is selected again for Insert to go
    // before it.
    window->view->SelectForm(window->Form(0));
    Press(kBarInsert);
    // Insert put its section in front and Add put one at the end, so these two are the new ones
    // and the old one lies between them.
    for (const CSection* section : {travel->route->GetSections().front(), travel->route->GetSections().back()}) {
        EXPECT_EQ(section->GetDateStart(), travel->route->GetDateStart());
        EXPECT_EQ(section->GetDateFinish(), travel->route->GetDateStart());
    }
}

TEST_F(SectionBar, InsertAndDeleteWithoutASelectionChangeNothing) {
    Open({Along(kP, kPQ)});
    // Both buttons stay enabled with nothing selected, so the presses reach the view and it has to
    // ignore them there.
    Press(kBarInsert);
    Press(kBarDelete);
    EXPECT_EQ(travel->route->GetSections().size(), 1u);
    EXPECT_EQ(window->view->GetForms().size(), 1u);
    EXPECT_FALSE(travel->doc->IsModified());
}

TEST_F(SectionBar, InsertGoesBeforeTheSelectedFormWhichStaysSelected) {
    Open({Along(kP, kPQ), Along(kQ, kQR)});
    CSectionView* first = window->Form(0);
    window->view->SelectForm(first);
    Press(kBarInsert);
    ASSERT_EQ(travel->route->GetSections().size(), 3u);
    EXPECT_EQ(FormSections(), Sections());
    // The same form object moves from index 0 to 1; it is not made anew, and so the selection can
    // stay on it.
    EXPECT_EQ(window->Form(1), first);
    EXPECT_EQ(window->view->GetSelectedForm(), first);
    EXPECT_EQ(StartList(*window->Form(0)).currentIndex(), 0) << "no place is preset";
    EXPECT_EQ(window->Form(0)->y(), 0);
    EXPECT_EQ(first->y(), 100);
}

TEST_F(SectionBar, DeleteTakesTheSelectedSectionAndLeavesNoSelection) {
    // Two of the three sections run along P-Q, so deleting the middle one must leave that way with
    // exactly one.
    Open({Along(kP, kPQ), Along(kQ, kPQ), Along(kQ, kQR)});
    const CSection* second = travel->Section(1);
    window->view->SelectForm(window->Form(1));
    Press(kBarDelete);
    ASSERT_EQ(travel->route->GetSections().size(), 2u);
    EXPECT_EQ(FormSections(), Sections());
    EXPECT_EQ(window->view->GetSelectedForm(), nullptr);
    // Only the address is compared, so it does not matter whether the deleted section still
    // exists.
    EXPECT_EQ(std::count(travel->pq->GetSections().begin(), travel->pq->GetSections().end(), second), 0);
    EXPECT_EQ(travel->pq->GetSections().size(), 1u);
    // The third form moves up from 200 into the gap.
    EXPECT_EQ(window->Form(1)->y(), 100);
    EXPECT_TRUE(travel->doc->IsModified());

    // Saving clears the modified flag, so the next press, made with no selection, can be seen to
    // change nothing.
    test_support::SaveToScratch(*travel->doc);
    Press(kBarDelete);
    EXPECT_EQ(travel->route->GetSections().size(), 2u);
    EXPECT_FALSE(travel->doc->IsModified());
}

// The dialog's answer, the colour the route should then hold, and whether the travel counts as
// modified.
struct ColorCase {
    const char* name;
    std::optional<std::uint32_t> answer;
    std::uint32_t stored;
    bool modified;
};

class SectionBarColor : public SectionBar, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(SectionBarColor, TheChooserOffersTheRouteColourAndStoresAConfirmedOne) {
    const ColorCase& c = GetParam();
    AnswerColor(c.answer);
    Open({}, [](TravelLayout& layout) { layout.route.colour = 255; });
    Press(kBarColor);
    // The chooser must have been asked exactly once and offered the route's own colour.
    EXPECT_EQ(colors.asked, std::vector<std::uint32_t>{255u});
    EXPECT_EQ(travel->route->GetColor(), c.stored);
    EXPECT_EQ(travel->doc->IsModified(), c.modified);
}

// Confirming the colour the route already has must not mark the travel as modified. In the last
// case 0xFF0000 and 16711680 are the same number.
INSTANTIATE_TEST_SUITE_P(Route, SectionBarColor,
                         ::testing::Values(ColorCase{"Cancelled", std::nullopt, 255u, false},
                                           ColorCase{"SameColour", 255u, 255u, false},
                                           ColorCase{"PureBlue", 0xFF0000u, 16711680u, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionBar, TheSaveButtonIsHiddenAndStoresTheForms) {
    Open({Along(kP, kPQ)});
    const CSection* section = travel->Section(0);
    auto* save = window->view->GetBar()->Item<QPushButton>(kBarSave);
    EXPECT_FALSE(save->isVisible());
    Choose(StartList(*window->Form(0)), "Q");
    // The button is hidden, so it is clicked from code and not with the mouse.
    save->click();
    EXPECT_EQ(section->GetStartId(), 2);
}

// A window opened in edit mode keeps its bar; switched to view mode its edits wait, and
// come back with edit mode.
TEST_F(SectionBar, TheBarsEditsWaitWhileTheTravelIsInViewMode) {
    Open({Along(kP, kPQ)});
    // The up and down buttons are left out, since their state also depends on the selection.
    const auto enabled = [this] {
        std::vector<bool> states;
        for (const int id : {kBarAdd, kBarInsert, kBarDelete, kBarColor}) {
            states.push_back(window->view->GetBar()->Item<QPushButton>(id)->isEnabled());
        }
        return states;
    };
    EXPECT_EQ(enabled(), std::vector<bool>(4, true));
    travel->doc->SetEditMode(false);
    EXPECT_EQ(enabled(), std::vector<bool>(4, false));
    // The button is disabled now, so the click must not add a section.
    Press(kBarAdd);
    EXPECT_EQ(Sections().size(), 1u);
    travel->doc->SetEditMode(true);
    EXPECT_EQ(enabled(), std::vector<bool>(4, true));
}

// The sections' descriptions in route order.
std::string Order(const CRoute& route) {
    std::string order;
    for (const auto& section : route.GetSections()) order += section->GetDescription();
    return order;
}

// One press of a move button on a route whose descriptions are a, b and c; an order of "abc" means
// that nothing may move.
struct MoveCase {
    const char* name;
    std::size_t selected;  // of sections a, b, c
    int button;
    bool editMode;
    const char* order;  // after the press
};

class SectionBarMove : public SectionBar, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(SectionBarMove, MovesTheSelectedSectionAsOneStepWhereItHasAPlaceToGo) {
    const MoveCase& c = GetParam();
    Open({Along(kP, kPQ, "a"), Along(kQ, kQR, "b"), Along(kR, kRS, "c")});
    CSectionView* selected = window->Form(c.selected);
    window->view->SelectForm(selected);
    // Switched after the window has opened, so the bar is there in the view mode cases too.
    travel->doc->SetEditMode(c.editMode);
    // The expected order also decides whether the button and the command should be enabled.
    const bool moves = std::string(c.order) != "abc";
    const int command = c.button == kBarUp ? kCmdSectionUp : kCmdSectionDown;
    EXPECT_EQ(window->view->GetBar()->Item<QPushButton>(c.button)->isEnabled(), moves);
    EXPECT_EQ(window->view->IsCommandEnabled(command), moves);

    const int steps = travel->doc->GetHistory().count();
    Press(c.button);
    // Past a disabled button the view refuses the command too.
    if (!moves) window->view->ExecuteCommand(command);
    EXPECT_EQ(Order(*travel->route), c.order);
    EXPECT_EQ(FormSections(), Sections());
    EXPECT_EQ(window->view->GetSelectedForm(), selected);
    EXPECT_EQ(travel->doc->IsModified(), moves);
    // The rest concerns a move that took place; without one there is no step to undo.
    if (!moves) return;
    EXPECT_EQ(travel->doc->GetHistory().count(), steps + 1);
    EXPECT_EQ(travel->doc->GetUndoStep(), StepKind::MoveSection);
    // The buttons follow the section to its new place.
    const std::size_t now = Order(*travel->route).find(std::string("abc")[c.selected]);
    // In DownFromTheMiddle section b ends at index 2 of "acb", so up is enabled and down is not.
    EXPECT_EQ(window->view->GetBar()->Item<QPushButton>(kBarUp)->isEnabled(), now > 0);
    EXPECT_EQ(window->view->GetBar()->Item<QPushButton>(kBarDown)->isEnabled(), now < 2);

    travel->doc->Undo();
    EXPECT_EQ(Order(*travel->route), "abc");
    EXPECT_EQ(FormSections(), Sections());
    // Undoing the move must leave the same form object selected, not one made anew.
    EXPECT_EQ(window->view->GetSelectedForm(), selected);
    travel->doc->Redo();
    EXPECT_EQ(Order(*travel->route), c.order);
    EXPECT_EQ(FormSections(), Sections());
}

INSTANTIATE_TEST_SUITE_P(Route, SectionBarMove,
                         ::testing::Values(MoveCase{"UpFromTheMiddle", 1, kBarUp, true, "bac"},
                                           MoveCase{"DownFromTheMiddle", 1, kBarDown, true, "acb"},
                                           MoveCase{"UpFromTheFirst", 0, kBarUp, true, "abc"},
                                           MoveCase{"DownFromTheLast", 2, kBarDown, true, "abc"},
                                           MoveCase{"UpInViewMode", 1, kBarUp, false, "abc"},
                                           MoveCase{"DownInViewMode", 1, kBarDown, false, "abc"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SectionBar, AMovedSectionStaysInViewAsItTravelsUpALongRoute) {
    RouteSections sections(12, Along(kP, kPQ));
    // The sections are otherwise alike, so this description tells the moved one apart at the end.
    sections.back().description = "last";
    Open(sections);
    QScrollBar& bar = *window->view->verticalScrollBar();
    // Form 11 is out of view until the view is scrolled to the end, and would be null before that.
    bar.setValue(bar.maximum());
    CSectionView* moved = window->Form(11);
    ASSERT_NE(moved, nullptr);
    window->view->SelectForm(moved);
    // Eleven presses take the section from index 11 to index 0, and the view has to follow after
    // each one.
    for (int i = 0; i < 11; ++i) {
        Press(kBarUp);
        ASSERT_EQ(window->view->GetSelectedForm(), moved);
        EXPECT_TRUE(window->view->viewport()->rect().contains(moved->geometry().topLeft())) << i;
    }
    EXPECT_EQ(travel->route->GetSections().front()->GetDescription(), "last");
    // The first form starts at row 0 of the route, so its top can be in view only when nothing is
    // scrolled away.
    EXPECT_EQ(bar.value(), 0);
    EXPECT_FALSE(window->view->GetBar()->Item<QPushButton>(kBarUp)->isEnabled());
}

}  // namespace
}  // namespace route_test
