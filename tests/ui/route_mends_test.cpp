// Windows never use what another window or operation destroyed; run these under the
// sanitizers (ITX_SANITIZE) to see it.
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>

#include "route_test_support.h"

namespace route_test {
namespace {

// Handling one event may post another, so a few rounds are run before the windows' closing is
// checked.
void Settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// The windows are left with different things in hand when the route goes: a changed start in the
// first, an open editor on the selected form in the second. Neither may be written to a section
// afterwards.
TEST(RouteMends, ADeletedRouteClosesEveryWindowOnItWithoutStoring) {
    Travel travel({Along(kP, kPQ, "раз"), Along(kQ, kQR, "два")});
    travel.doc->SetEditMode(true);
    RouteWindow first(*travel.doc, travel.Entry());
    RouteWindow second(*travel.doc, travel.Entry());
    Choose(StartList(*second.Form(0)), "R");
    second.Form(1)->OpenEditor();
    second.view->SelectForm(second.Form(1));
    first.frame->show();
    second.frame->show();

    travel.doc->DeleteRoute(travel.route);
    // No events have run yet, so the views must let go of the route and its forms within the
    // deletion itself. Only the hiding of the frames may wait for the event loop.
    for (const RouteWindow* window : {&first, &second}) {
        EXPECT_EQ(window->view->GetRoute(), nullptr);
        EXPECT_TRUE(window->view->GetForms().empty());
        EXPECT_EQ(window->view->GetSelectedForm(), nullptr);
        EXPECT_EQ(window->frame->windowTitle(), "Trip[*]");
    }
    Settle();
    EXPECT_FALSE(first.frame->isVisible());
    EXPECT_FALSE(second.frame->isVisible());
    // A way points back at the sections that use it, so deleting the route has to unlink them
    // there too.
    EXPECT_TRUE(travel.pq->GetSections().empty());
    // Whatever reaches the windows now, and their going, must not touch the route.
    travel.doc->UpdateAllViews(nullptr);
    second.Close();
    first.Close();
}

TEST(RouteMends, SectionsAddedOrRemovedInOneWindowReachTheOthersWhichKeepWhatIsTyped) {
    Travel travel({Along(kP, kPQ), Along(kQ, kQR)});
    // This section moves from index 1 to 0 and back to 1 as others go and come, so it is followed
    // by pointer.
    const CSection* kept = travel.Section(1);
    travel.doc->SetEditMode(true);
    RouteWindow acting(*travel.doc, travel.Entry());
    RouteWindow other(*travel.doc, travel.Entry());
    CSectionView* otherKept = other.Form(1);
    Choose(StartList(*otherKept), "R");
    Choose(WayList(*otherKept), "R-S");
    // Selects the form whose section the acting window is about to delete, so that this view's
    // selection has to be dropped.
    other.view->SelectForm(other.Form(0));

    acting.view->SelectForm(acting.Form(0));
    acting.view->DeleteSectionForm();
    ASSERT_EQ(other.view->GetForms().size(), 1u);
    // The surviving form must be the same object, not a rebuilt one, and it moves up to the top.
    EXPECT_EQ(other.Form(0), otherKept);
    EXPECT_EQ(other.view->GetSelectedForm(), nullptr) << "the selected form went with its section";
    EXPECT_EQ(otherKept->y(), 0);

    // Adding appends and inserting goes before the selected form: the kept section alone becomes
    // kept, new and then new, kept, new.
    acting.view->AddSectionForm();
    acting.view->SelectForm(acting.Form(0));
    acting.view->InsertSectionForm();
    ASSERT_EQ(travel.route->GetSections().size(), 3u);
    ASSERT_EQ(other.view->GetForms().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(other.Form(i)->GetSection(), travel.route->GetSections()[i]) << i;
    EXPECT_EQ(other.Form(1), otherKept);
    EXPECT_EQ(StartList(*otherKept).currentText(), "R");
    // Two forms lie above the third and take up 200 together, so the layout was redone after the
    // insertion.
    EXPECT_EQ(other.Form(2)->y(), 200);

    acting.Close();
    other.Close();
    EXPECT_EQ(kept->GetStartId(), 3);
    EXPECT_EQ(kept->GetWay(), travel.rs);
    // The way lists the section exactly once, although two windows on the same route have been
    // closed.
    EXPECT_EQ(travel.rs->GetSections(), std::vector<const CSection*>{kept});
}

// One way of losing map objects, with what the form must show afterwards. The empty first entry of
// each list is the choice of nothing, and a stored start of 0 means no place.
struct DestroyCase {
    const char* name;
    std::function<void(Travel&)> destroy;
    QStringList starts;
    QString start;
    QStringList ways;
    std::int32_t storedStart;
};

class RouteMendsDestroyed : public OneSectionTest, public ::testing::WithParamInterface<DestroyCase> {};

// The section runs from Q along Q-R when the map loses objects.
TEST_P(RouteMendsDestroyed, FormsDropDestroyedPlacesAndWaysFromTheirListsAndChoices) {
    const DestroyCase& c = GetParam();
    travel.doc->SetEditMode(true);
    Choose(StartList(form), "Q");
    Choose(WayList(form), "Q-R");

    // The form is checked without running events, so it has to be updated before the deleting call
    // returns.
    c.destroy(travel);
    EXPECT_EQ(Items(StartList(form)), c.starts);
    EXPECT_EQ(StartList(form).currentText(), c.start);
    EXPECT_EQ(Items(WayList(form)), c.ways);
    EXPECT_EQ(form.GetWay(), nullptr);
    EXPECT_EQ(form.GetEndPlace(), nullptr);
    EXPECT_EQ(EndField(form), "");
    // Positions in the visible list are used as indexes into these places, so both must have the
    // same length, the empty entry included.
    EXPECT_EQ(form.StartPlaces().size(), static_cast<std::size_t>(c.starts.size()));

    // Closing must not write a dropped choice back into the section.
    window.Close();
    EXPECT_EQ(section->GetStartId(), c.storedStart);
    EXPECT_EQ(section->GetWayId(), 0);
    EXPECT_EQ(section->GetEndId(), 0);
    EXPECT_EQ(section->GetWay(), nullptr);
}

// Deleting the way leaves all the places on offer but clears the start, and with no start the way
// list holds only its empty entry. Deleting the first sheet takes P, Q and R along and leaves S,
// which lies on the second.
INSTANTIATE_TEST_SUITE_P(
    Route, RouteMendsDestroyed,
    ::testing::Values(
        // A section loses its places with its way.
        DestroyCase{"WayOfThePlaceDialog", [](Travel& t) { t.doc->DeleteWay(t.qr); },
                    {"", "P", "Q", "R", "S"}, "", {""}, 0},
        DestroyCase{"PlaceOnTheMap",
                    [](Travel& t) { t.doc->DeleteObjects(t.doc->GetSheets().begin(), {t.q}); },
                    {"", "P", "R", "S"}, "", {""}, 0},
        DestroyCase{"Sheet", [](Travel& t) { t.doc->DeleteSheet(t.doc->GetSheets().begin()); },
                    {"", "S"}, "", {""}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
// An undo or redo gives the forms what the sections hold again: stored choices and places
// that come back with an undone deletion.
TEST(RouteMends, FormsShowWhatUndoAndRedoGiveTheSections) {
    Travel travel({Along(kP, kPQ)});
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    // Each choice is an undo step of its own. Starting from Q while still on P-Q turns the section
    // round, so it ends at P; taking Q-R then makes it end at R. The undos below pass through
    // these states in reverse.
    Choose(StartList(form), "Q");
    Choose(WayList(form), "Q-R");
    EXPECT_EQ(EndField(form), "R");

    travel.doc->Undo();
    EXPECT_EQ(StartList(form).currentText(), "Q");
    EXPECT_EQ(WayList(form).currentText(), "P-Q");
    EXPECT_EQ(EndField(form), "P");
    travel.doc->Undo();
    EXPECT_EQ(StartList(form).currentText(), "P");
    EXPECT_EQ(EndField(form), "Q");
    travel.doc->Redo();
    travel.doc->Redo();
    EXPECT_EQ(WayList(form).currentText(), "Q-R");

    // The section does not use S, so only the list of starts changes. The undo puts S back in its
    // old position and leaves the end at R.
    travel.doc->DeleteObjects(std::next(travel.doc->GetSheets().begin()), {travel.s});
    EXPECT_FALSE(Items(StartList(form)).contains("S"));
    travel.doc->Undo();
    EXPECT_EQ(Items(StartList(form)), (QStringList{"", "P", "Q", "R", "S"}));
    EXPECT_EQ(EndField(form), "R");
}

}  // namespace route_test
