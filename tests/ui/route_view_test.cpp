/*
 * Opens windows on small routes read from text and checks how the route view places, measures,
 * makes and drops the forms of its sections. A test builds a Travel, switches edit mode on first
 * if it needs the bar, and then opens a RouteWindow on the route's entry. Much of the expected
 * geometry follows from one sum: a section with a short description takes 100 pixels, so form i
 * stands at 100 * i less the scroll position. The later tests work the lists, dates and keys as a
 * user would, then compare the stored sections, the undo history and the modified flag with what
 * the widgets show.
 */
#include <gtest/gtest.h>

#include <climits>

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include "route_test_support.h"
#include "res/dialogs.h"
#include "ui/route/add_insert_delete_view.h"

namespace route_test {
namespace {

// One route and the geometry expected of it. The tops may name fewer forms than there are
// sections, since forms low in a long route are not in view and are not checked.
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
    // The sections are copies of one another with a description short enough for a single
    // 100-pixel step, so the tops can be written as plain multiples.
    Travel travel(RouteSections(c.sections, Along(kP, kPQ, "коротко")));
    // Edit mode must be set before the window opens: the bar is made on opening and a later switch
    // does not add one.
    travel.doc->SetEditMode(c.editMode);
    RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 700));
    CRouteView& view = *window.view;

    for (std::size_t i = 0; i < c.tops.size(); ++i) {
        // The assertion stops the test before the null form of a section out of view is
        // dereferenced.
        ASSERT_NE(window.Form(i), nullptr) << i;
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

// Twelve gives 12 * 100 for the sections and 100 more below them, 1300 in all, even with no bar.
// By the same sum the routes of none and of three would need 100 and 400, but both are expected to
// report 800 in the 700-pixel window.
INSTANTIATE_TEST_SUITE_P(
    Route, RouteLayout,
    ::testing::Values(LayoutCase{"EmptyInViewMode", 0, false, {}, -1, 800},
                      LayoutCase{"EmptyInEditMode", 0, true, {}, 0, 800},
                      LayoutCase{"ThreeShort", 3, true, {0, 100, 200}, 300, 800},
                      LayoutCase{"Twelve", 12, false, {0, 100, 200, 300}, -1, 1300}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RouteView, ScrollingMovesTheFormsAndALaterLayoutKeepsThePosition) {
    Travel travel(RouteSections(12, Along(kP, kPQ)));
    RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 500));
    window.view->verticalScrollBar()->setValue(250);
    // Form 3 starts at 300 in the route, which is 50 once 250 is scrolled away.
    EXPECT_EQ(window.Form(3)->y(), 50);
    window.view->Layout();
    EXPECT_EQ(window.Form(0), nullptr) << "out of view, beyond the one above it";
    ASSERT_NE(window.Form(1), nullptr);
    // Form 1 spans -150 to -45 and so is out of view itself. It is kept as the neighbour of form
    // 2, which spans -50 to 55 and still shows its last rows.
    EXPECT_EQ(window.Form(1)->y(), -150);
    EXPECT_EQ(window.Form(3)->y(), 50);
}

// A tenth of the area for a page and a tenth of that for a line, but a page never more than
// the window and a line never more than 20 pixels: a wheel turn on a long route moves a few
// lines, not a hundred sections.
TEST(RouteView, ScrollStepsOfALongRouteStayThoseOfAWindow) {
    // Twelve sections make an area of 1300, hence a page of 130 and a line of 13. With 3000
    // sections the area is 300100 and a tenth of it far exceeds the window, so both limits apply.
    struct {
        int sections;
        int page;  // 0: the window's height
        int line;
    } const cases[] = {{12, 130, 13}, {3000, 0, 20}};
    for (const auto& c : cases) {
        Travel travel(RouteSections(c.sections, Along(kP, kPQ)));
        RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 500));
        const QScrollBar& bar = *window.view->verticalScrollBar();
        EXPECT_EQ(bar.pageStep(), c.page ? c.page : window.view->viewport()->height()) << c.sections;
        EXPECT_EQ(bar.singleStep(), c.line) << c.sections;
    }
}

TEST(RouteView, ALongDescriptionMakesItsFormTaller) {
    std::string words;
    // The trailing space after each word gives the text places to wrap.
    for (int i = 0; i < 200; ++i) words += "слово ";
    Travel travel({Along(kP, kPQ, words), Along(kP, kPQ, "")});
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& tall = *window.Form(0);
    const int h = window.view->SectionHeight(0);
    // The height the view works out from the metrics must equal what the form measures itself, or
    // the next form would be placed at the wrong row.
    EXPECT_EQ(tall.MeasureHeight(), h);
    EXPECT_GT(h, 100);
    EXPECT_EQ(tall.height(), h + 5);
    EXPECT_EQ(window.Form(1)->y(), h);
    // An empty description still takes the 100 pixels of a short one.
    EXPECT_EQ(window.view->SectionHeight(1), 100);
    // Narrower, it wraps into more lines.
    window.frame->resize(700, 700);
    // No Layout call is made here: the resize alone has to measure and place the forms again. It
    // must also keep the same form object, because tall still refers to it.
    const int narrower = window.view->SectionHeight(0);
    EXPECT_EQ(tall.MeasureHeight(), narrower);
    EXPECT_GT(narrower, h);
    EXPECT_EQ(tall.height(), narrower + 5);
    EXPECT_EQ(window.Form(1)->y(), narrower);
}

// The route view measures descriptions without a form: as a form places and draws them.
TEST(RouteView, SectionsAreMeasuredAsTheirFormsAreBuilt) {
    // The window is 300 pixels wide, less than the form's template, so the width under test is the
    // template's and not the viewport's.
    Travel travel({Along(kP, kPQ)});
    RouteWindow window(*travel.doc, travel.Entry(), QSize(300, 400));
    const CSectionView& form = *window.Form(0);
    const CSectionMetrics& metrics = window.view->Metrics();
    EXPECT_EQ(metrics.Zone(form.width(), form.height()).topLeft(),
              form.GetDlgItem(kSectionDescriptionZone)->geometry().topLeft());
    EXPECT_EQ(metrics.Font(), form.font());
    // A plain form view built from the same dialog template serves as the reference for the width,
    // free of anything the section form adds.
    const CFormView bare(*DialogResource(kIddSectionForm), window.view->viewport());
    EXPECT_EQ(metrics.FormWidth(), bare.width());
    EXPECT_EQ(form.width(), bare.width()) << "a narrow window keeps the forms at the template's width";
}

// A description measured unwrapped keeps its height at every form width from the bound on,
// so a window that changes width measures only what wraps. The bound is the widest line: a
// pixel less than the bound and the line wraps, unless what overhangs is trailing spaces,
// which hang past the edge.
TEST(RouteView, AnUnwrappedDescriptionKeepsItsHeightFromItsBoundOn) {
    Travel travel({Along(kP, kPQ)});
    RouteWindow window(*travel.doc, travel.Entry());
    const CSectionMetrics& metrics = window.view->Metrics();
    // Wide enough that none of the texts below wraps; the first assertion in the loop confirms it
    // for each of them.
    const int wide = 4000;
    const std::string words = "Первая строка описания, довольно длинная";
    // The cases cover a plain line, trailing spaces, several lines with a line break at the end, a
    // single word with no space to break at, and no text.
    const struct {
        std::string text;
        bool wrapsBelowBound;
    } cases[] = {
        {words, true},
        {words + "   ", false},
        {words + "\r\n" + words + " и ещё слово\r\n", true},
        {"Слитное_слово_без_единого_пробела_и_подлиннее_прочих", true},
        {"", false},
    };
    for (const auto& c : cases) {
        const CSectionMeasure measure = metrics.Measure(c.text, wide);
        ASSERT_LT(measure.unwrappedFrom, wide) << c.text;
        // Forty widths from the bound upwards must all give the height measured at 4000.
        for (int width = measure.unwrappedFrom; width < measure.unwrappedFrom + 40; ++width) {
            EXPECT_EQ(metrics.Measure(c.text, width).height, measure.height) << c.text << " at " << width;
        }
        // A measure reports INT_MAX as its bound when the text wrapped at the width asked for, so
        // comparing with it tells whether two pixels below the bound were too few.
        EXPECT_EQ(metrics.Measure(c.text, measure.unwrappedFrom - 2).unwrappedFrom == INT_MAX, c.wrapsBelowBound) << c.text;
    }
}

// Forms exist for the sections that show and one beyond each edge; scrolling makes and drops
// them, but the selected form and what its editor holds stay.
TEST(RouteView, FormsAreMadeForTheSectionsInViewAndOneBeyond) {
    constexpr int kSections = 300;
    Travel travel(RouteSections(kSections, Along(kP, kPQ)));
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 600));
    CRouteView& view = *window.view;
    // Indexes of the sections that have a form now, in rising order.
    const auto made = [&] {
        std::vector<int> sections;
        for (int i = 0; i < kSections; ++i) {
            if (window.Form(i) != nullptr) sections.push_back(i);
        }
        return sections;
    };
    // Works out the same list from the geometry alone. At scroll 15050 form 150 is the first to
    // meet the view, as it ends at 15105 while form 149 ends at 15005; 149 is then expected as its
    // neighbour.
    const auto expected = [&](int scroll) {
        // Form i covers the rows [100 i, 100 i + 105).
        const auto meets = [&](int i) { return i >= 0 && i < kSections && i * 100 < scroll + view.viewport()->height() && i * 100 + 105 > scroll; };
        std::vector<int> sections;
        for (int i = 0; i < kSections; ++i) {
            if (meets(i - 1) || meets(i) || meets(i + 1)) sections.push_back(i);
        }
        return sections;
    };
    EXPECT_EQ(made(), expected(0));
    EXPECT_EQ(view.GetTotalSize().height(), 100 * kSections + 100);

    CSectionView* first = window.Form(1);
    view.SelectForm(first);
    // The editor is left open with unsaved text, so dropping this form on scrolling would lose
    // what was typed.
    first->OpenEditor();
    first->GetEditor()->setPlainText("ещё не сохранено");
    view.verticalScrollBar()->setValue(15050);
    std::vector<int> shown = expected(15050);
    // Form 1 goes to the front because made() lists indexes in rising order.
    shown.insert(shown.begin(), 1);
    EXPECT_EQ(made(), shown) << "the selected form stays";
    EXPECT_EQ(window.Form(1), first);
    EXPECT_EQ(first->y(), 100 - 15050);
    for (int i : expected(15050)) EXPECT_EQ(window.Form(i)->geometry(), QRect(0, i * 100 - 15050, view.viewport()->width(), 105)) << i;
    EXPECT_EQ(view.GetBar()->y(), 100 * kSections - 15050);

    // Selecting another form is what stores the text of the first one's editor. Only after that
    // may the first form be dropped.
    view.SelectForm(window.Form(151));
    EXPECT_EQ(travel.route->GetSections()[1]->GetDescription(), "ещё не сохранено");
    EXPECT_EQ(window.Form(1), nullptr) << "unselected and out of view, it goes";
    view.verticalScrollBar()->setValue(0);
    ASSERT_NE(window.Form(1), nullptr);
    EXPECT_EQ(window.Form(1)->GetSection(), travel.route->GetSections()[1]);
    // Form 151 is selected now, so it outlives the scroll back to the top and adds one to the
    // count.
    EXPECT_EQ(made().size(), expected(0).size() + 1) << "with the selected form";
}

TEST(RouteView, CaptionIsTheTitleAndTheRouteNameAndFollowsTheRouteDialog) {
    Travel travel;
    RouteWindow window(*travel.doc, travel.Entry());
    // The [*] is Qt's placeholder for the mark of a modified window, and windowTitle() returns it
    // as it stands.
    EXPECT_EQ(window.frame->windowTitle(), "Trip[*] - Кольцо");

    // The answers are taken in order: the first run of the command is cancelled and the second
    // confirmed.
    travel.prompts.answers = {false, true};
    travel.prompts.onRoute = [](CRoute& route) { route.SetName("Восьмёрка"); };
    // The travel has not been switched to edit mode, and the command is enabled all the same.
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
    // Shows that the dialog did open; otherwise a command that did nothing would also leave the
    // travel unmodified.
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

// Tab walks the sections in route order, past the ones in view: the form it reaches is
// scrolled into view and the next one is made.
TEST(RouteView, TabReachesTheSectionsBelowTheViewInRouteOrder) {
    constexpr int kSections = 40;
    Travel travel(RouteSections(kSections, Along(kP, kPQ)));
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry(), QSize(900, 400));
    CRouteView& view = *window.view;
    window.frame->show();
    window.frame->activateWindow();
    // Key presses and focus need an active window, so the test waits for it before setting the
    // first focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.frame.get()));
    StartDate(*window.Form(0)).setFocus(Qt::TabFocusReason);

    // Index of the section whose form holds the focus, or -1 when the focus is outside the forms,
    // which fails the assertion in the loop.
    const auto focusedSection = [&]() -> int {
        for (int i = 0; i < kSections; ++i) {
            if (window.Form(i) && window.Form(i)->isAncestorOf(QApplication::focusWidget())) return i;
        }
        return -1;
    };
    int section = 0;
    // A form has several tab stops, so a press may stay in the same section. The limit of 200 ends
    // the loop if the focus gets stuck.
    for (int press = 0; press < 200 && section < 12; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        const int now = focusedSection();
        ASSERT_TRUE(now == section || now == section + 1) << "from " << section << " to " << now;
        section = now;
        // A widget's geometry is relative to its parent, so it is moved by the parent's offset in
        // the viewport before the two are compared.
        const QRect shown = QApplication::focusWidget()->geometry().translated(
            QApplication::focusWidget()->parentWidget()->mapTo(view.viewport(), QPoint()));
        EXPECT_TRUE(view.viewport()->rect().contains(shown)) << "section " << section;
        EXPECT_EQ(view.GetSelectedForm(), window.Form(section));
    }
    EXPECT_EQ(section, 12);
    // Form 12 starts at 1200 and the viewport is at most 400 high, so a field of that form can be
    // in full view only past 800.
    EXPECT_GT(view.verticalScrollBar()->value(), 800);
    EXPECT_NE(window.Form(13), nullptr);
}

TEST(RouteView, TheTotalsAboveTheFormsFollowEveryChangeOfTheRoute) {
    // The first section runs along P-Q, 12.5 long, and the second has no way yet, so it adds no
    // length and is counted as lacking a road.
    Travel travel({Along(kP, kPQ), Along(kQ, 0)}, [](TravelLayout& layout) {
        layout.ways[0].length = 12.5;
        layout.ways[1].length = 3;
    });
    RouteWindow window(*travel.doc, travel.Entry());
    travel.doc->SetEditMode(true);
    const QLabel& totals = window.view->GetTotals();
    const QString nbsp(QChar(0x00A0));
    const QString before = "Всего: 12,5 · 1" + nbsp + "день · 1" + nbsp + "участок без дороги";
    EXPECT_EQ(totals.text(), before);
    EXPECT_TRUE(totals.isVisible());
    EXPECT_LE(totals.geometry().bottom(), window.view->viewport()->geometry().top()) << "above the forms";
    EXPECT_EQ(window.Form(0)->y(), 0) << "the forms keep their places below it";

    Choose(WayList(*window.Form(1)), "Q-R");
    EXPECT_EQ(totals.text(), "Всего: 15,5 · 1" + nbsp + "день");
    // From the 5th to the 9th makes five days, as both end days count; the first section's single
    // day lies inside that span.
    FinishDate(*window.Form(1)).setDate(QDate(2003, 7, 9));
    EXPECT_EQ(totals.text(), "Всего: 15,5 · 5" + nbsp + "дней");
    // Two steps back, one for the date and one for the way.
    travel.doc->Undo();
    travel.doc->Undo();
    EXPECT_EQ(totals.text(), before);
}

using RouteViewOfOne = OneSectionTest;

TEST_F(RouteViewOfOne, ChoicesAreStoredAsTheyAreMadeAndClosingAddsNothing) {
    travel.doc->SetEditMode(true);
    Choose(StartList(form), "Q");
    Choose(WayList(form), "Q-R");
    // Moving the start past the finish, which was the 5th, has to take the finish along to the
    // 9th.
    StartDate(form).setDate(QDate(2003, 7, 9));
    EXPECT_EQ(section->GetStartId(), 2);
    EXPECT_EQ(section->GetWayId(), 2);
    EXPECT_EQ(section->GetEndId(), 3);
    EXPECT_EQ(section->GetWay(), travel.qr);
    EXPECT_EQ(FormatDate(section->GetDateStart()), "2003-07-09");
    EXPECT_EQ(FormatDate(section->GetDateFinish()), "2003-07-09");
    // The ways list the sections that run along them, so changing the way must take the section
    // off P-Q and put it on Q-R.
    EXPECT_TRUE(travel.pq->GetSections().empty());
    EXPECT_EQ(travel.qr->GetSections(), std::vector<const CSection*>{section});
    EXPECT_TRUE(travel.doc->IsModified());

    // Counted after the edits, so a step added by closing the window would show.
    const int steps = travel.doc->GetHistory().count();
    window.Close();
    EXPECT_EQ(travel.doc->GetHistory().count(), steps);
}

TEST(RouteView, ClosingAWindowWithoutChangesMarksNothingAndKeepsTheWaysOrder) {
    // A second route also has a section along P-Q, which gives that way two entries whose order
    // can be compared.
    Travel travel({Along(kP, kPQ), Along(kQ, kQR)}, [](TravelLayout& layout) {
        layout.otherRoutes = travel_text::Route({.id = 9}, travel_text::Section(Along(kP, kPQ)));
    });
    const CSection* first = travel.Section(0);
    const CSection* foreign = travel.doc->GetRoutes().back()->GetSections()[0];
    RouteWindow window(*travel.doc, travel.Entry());
    window.Close();
    EXPECT_FALSE(travel.doc->IsModified());
    // Were closing to take the section off its way and put it back at the end, the foreign one
    // would come first.
    EXPECT_EQ(travel.pq->GetSections(), (std::vector<const CSection*>{first, foreign}));
}

}  // namespace
}  // namespace route_test
