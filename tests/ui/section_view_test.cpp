/*
 * Drives the form of one route section through its real controls and compares what they show with
 * what the section holds. A typical test builds a Travel from section texts, opens a RouteWindow
 * on its entry, then chooses list items, sets dates, clicks or opens the description editor. Tests
 * that change the section switch the document to edit mode first, because in view mode the same
 * actions store nothing. Results are read from the controls, from the section's numbers and way
 * pointer, and from the ways' own lists of sections, which have to agree with each other.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QtTest/QTest>

#include "route_test_support.h"

namespace route_test {
namespace {

// Reads one pixel of the painted form, near its left edge. The point has to stay clear of the
// controls: one laid over it would give its own colour instead of the form's.
QRgb Gap(CSectionView& form) { return form.grab().toImage().pixel(3, 50); }

// The event goes straight to the control, so the window need not be active, and sendEvent returns
// only when it has been handled. The caller can check the result at once.
void Focus(QWidget& control) {
    QFocusEvent event(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(&control, &event);
}

TEST(SectionForm, ListsEveryPlaceOfEverySheetAndTheStartPlacesWays) {
    Travel travel({Along(kQ, kQR)});
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    EXPECT_EQ(Items(StartList(form)), (QStringList{"", "P", "Q", "R", "S"}));
    EXPECT_EQ(StartList(form).currentText(), "Q");
    // Only ways with an end at Q are offered: P-Q and Q-R have one, R-S joins R and S and is
    // missing.
    EXPECT_EQ(Items(WayList(form)), (QStringList{"", "P-Q", "Q-R"}));
    EXPECT_EQ(WayList(form).currentText(), "Q-R");
    EXPECT_EQ(EndField(form), "R");
    EXPECT_EQ(form.GetEndPlace(), travel.r);
}

TEST(SectionForm, TheLastPlaceWithTheStartNumberWins) {
    Travel travel({Along(kQ, 0)}, [](TravelLayout& layout) {
        layout.places[3].id = kQ;  // S numbered as Q, R-S ending there
        layout.ways[2].end = kQ;
    });
    RouteWindow window(*travel.doc, travel.Entry());
    EXPECT_EQ(window.Form(0)->GetStartPlace(), travel.s);
    // The items are "", P, Q, R, S, so S is 4. Taking the first place with that number would give
    // Q at 2.
    EXPECT_EQ(StartList(*window.Form(0)).currentIndex(), 4);
}

TEST(SectionForm, AnUnmatchedStartShowsEmptyListsAndChoosingTheEmptyStartStoresZeros) {
    travel_text::SectionFields unmatched = Along(0, kPQ);
    unmatched.startId = 77;
    Travel travel({unmatched});
    const CSection* section = travel.Section(0);
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    EXPECT_EQ(StartList(form).currentIndex(), 0);
    EXPECT_EQ(Items(WayList(form)), QStringList{""});
    // Nothing is current here, not even the empty item. That differs from a chosen start that
    // drops the way, after which the empty item at 0 is current.
    EXPECT_EQ(WayList(form).currentIndex(), -1);
    EXPECT_EQ(EndField(form), "");
    EXPECT_EQ(section->GetStartId(), 77) << "showing stores nothing";
    EXPECT_FALSE(travel.doc->IsModified());
    // The empty item is already current, so the index stays 0, yet the choice must still be
    // stored: the start goes from 77 to 0 and takes the way and the end with it.
    Choose(StartList(form), "");
    EXPECT_EQ(section->GetStartId(), 0);
    EXPECT_EQ(section->GetWayId(), 0);
    EXPECT_EQ(section->GetEndId(), 0);
    EXPECT_EQ(section->GetWay(), nullptr);
    EXPECT_TRUE(travel.pq->GetSections().empty());
    EXPECT_TRUE(travel.doc->IsModified());
}

TEST(SectionForm, AWayTowardsTheStartShowsItsOtherEndAndChoosingThatEndSwapsTheDirection) {
    Travel travel({Along(kQ, kPQ)});
    const CSection* section = travel.Section(0);  // P-Q begins at P: seen from Q its end is P
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    EXPECT_EQ(EndField(form), "P");
    // P is the other end of the stored way, so P-Q is kept and only its direction turns: start 1
    // and end 2, where Q to P was shown before.
    Choose(StartList(form), "P");
    EXPECT_EQ(WayList(form).currentText(), "P-Q");
    EXPECT_EQ(EndField(form), "Q");
    EXPECT_EQ(section->GetStartId(), 1);
    EXPECT_EQ(section->GetEndId(), 2);
    EXPECT_EQ(section->GetWay(), travel.pq);
}

using SectionFormOfOne = OneSectionTest;

// P-Q has no end at R, so it cannot stay with the new start. The list is refilled with the ways at
// R and falls back to its empty item, while the start itself is stored as 3.
TEST_F(SectionFormOfOne, AStartAwayFromTheStoredWayLeavesTheSectionWithoutAWay) {
    travel.doc->SetEditMode(true);
    Choose(StartList(form), "R");
    EXPECT_EQ(Items(WayList(form)), (QStringList{"", "Q-R", "R-S"}));
    EXPECT_EQ(WayList(form).currentIndex(), 0);
    EXPECT_EQ(form.GetWay(), nullptr);
    EXPECT_EQ(EndField(form), "");
    EXPECT_EQ(section->GetStartId(), 3);
    EXPECT_EQ(section->GetWayId(), 0);
    EXPECT_EQ(section->GetEndId(), 0);
    EXPECT_EQ(section->GetWay(), nullptr);
    // The link has two sides: the way must forget the section as well as the section the way.
    EXPECT_TRUE(travel.pq->GetSections().empty());
}

// A chosen way is the section's at once, so choosing its other end as the start keeps it.
TEST(SectionForm, AChosenWayIsStoredAndItsOtherEndAsStartSwapsTheDirection) {
    Travel travel({Along(kQ, kPQ)});
    const CSection* section = travel.Section(0);
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    Choose(WayList(form), "Q-R");
    EXPECT_EQ(EndField(form), "R");
    EXPECT_EQ(section->GetWay(), travel.qr);
    EXPECT_EQ(section->GetEndId(), 3);
    // Changing the way moves the section from one way's list to the other's; left in both, it
    // would count as travelling P-Q still.
    EXPECT_EQ(travel.qr->GetSections(), std::vector<const CSection*>{section});
    EXPECT_TRUE(travel.pq->GetSections().empty());
    Choose(StartList(form), "R");
    EXPECT_EQ(WayList(form).currentText(), "Q-R");
    EXPECT_EQ(EndField(form), "Q");
    EXPECT_EQ(section->GetStartId(), 3);
    EXPECT_EQ(section->GetEndId(), 2);
    Choose(WayList(form), "");
    EXPECT_EQ(form.GetWay(), nullptr);
    EXPECT_EQ(EndField(form), "");
    EXPECT_EQ(section->GetWay(), nullptr);
}

TEST(SectionForm, ANewStartDateIsTheFinishDateEvenWhenTheFinishWasLater) {
    travel_text::SectionFields week = Along(kP, kPQ);
    week.dateStart = "2003-07-05";
    week.dateFinish = "2003-07-12";
    Travel travel({week});
    const CSection* section = travel.Section(0);
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    // Steps are counted from here, so the check below does not depend on what the history already
    // holds.
    const int steps = travel.doc->GetHistory().count();
    EXPECT_EQ(FinishDate(form).date(), QDate(2003, 7, 12));
    // Each new start pulls the finish to the same day, although 12 July would still be a valid
    // finish for both.
    StartDate(form).setDate(QDate(2003, 7, 6));
    StartDate(form).setDate(QDate(2003, 7, 7));
    EXPECT_EQ(FinishDate(form).date(), QDate(2003, 7, 7));
    EXPECT_EQ(FormatDate(section->GetDateStart()), "2003-07-07");
    EXPECT_EQ(FormatDate(section->GetDateFinish()), "2003-07-07");
    FinishDate(form).setDate(QDate(2003, 7, 8));
    EXPECT_EQ(FormatDate(section->GetDateFinish()), "2003-07-08");

    // A run of changes to one date is one step.
    EXPECT_EQ(travel.doc->GetHistory().count(), steps + 2);
    // Three dates were set, but the two starts in a row merged, which leaves two steps: the finish
    // from 8 back to 7 July, then the start.
    travel.doc->Undo();
    EXPECT_EQ(FormatDate(section->GetDateFinish()), "2003-07-07");
    EXPECT_EQ(FinishDate(form).date(), QDate(2003, 7, 7));
    // This step skips 6 July and returns to 5 July. It also brings back the finish of 12 July,
    // because the finish overwritten by a new start belongs to the same step.
    travel.doc->Undo();
    EXPECT_EQ(FormatDate(section->GetDateStart()), "2003-07-05");
    EXPECT_EQ(FormatDate(section->GetDateFinish()), "2003-07-12");
    EXPECT_EQ(StartDate(form).date(), QDate(2003, 7, 5));
}

// A name longer than the list is wide shows whole in the open list, as a tooltip and from
// its start in the end field.
TEST(SectionForm, LongNamesShowWholeInTheOpenListAndAsTooltips) {
    Travel travel({Along(kP, kPQ)},
                  [](TravelLayout& layout) { layout.places[1].name = "Сергиев Посад-Переславль-Залесский и дальше"; });
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    QComboBox& starts = StartList(form);
    // Without a name wider than the list, the width check below would prove nothing.
    ASSERT_LT(starts.width(), starts.fontMetrics().horizontalAdvance(travel.q->GetName().c_str()));
    // Shift picks no item, so the press tests only the widening of the list.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
    QApplication::sendEvent(&starts, &key);  // as before the list opens
    EXPECT_GE(starts.view()->minimumWidth(), starts.fontMetrics().horizontalAdvance(travel.q->GetName().c_str()));
    const auto* end = form.Item<QLineEdit>(kSectionEndPlace);
    EXPECT_EQ(end->toolTip().toStdString(), travel.q->GetName());
    // QLineEdit leaves the cursor at the end of a text that is set, which would scroll a long name
    // to its tail.
    EXPECT_EQ(end->cursorPosition(), 0);
    EXPECT_EQ(WayList(form).toolTip(), "P-Q");
}

TEST(SectionForm, RedWhenSelectedGreenOtherwise) {
    Travel travel({Along(kP, kPQ), Along(kQ, kQR)});
    RouteWindow window(*travel.doc, travel.Entry());
    EXPECT_EQ(Gap(*window.Form(0)), qRgb(0, 255, 0));
    window.view->SelectForm(window.Form(1));
    EXPECT_EQ(Gap(*window.Form(0)), qRgb(0, 255, 0));
    EXPECT_EQ(Gap(*window.Form(1)), qRgb(255, 0, 0));
}

// View mode shows the route and changes nothing; a click or a focused control still selects.
TEST(SectionForm, InViewModeTheFormChangesNothingButSelects) {
    Travel travel({Along(kP, kPQ), Along(kQ, kQR)});
    const CSection* section = travel.Section(0);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(1);
    // In edit mode a click at this point opens the editor, so its absence here comes from the mode
    // and not from the place clicked.
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.width() - 20, 40));
    EXPECT_EQ(form.GetEditor(), nullptr);
    EXPECT_EQ(window.view->GetSelectedForm(), &form);
    Focus(StartDate(*window.Form(0)));
    EXPECT_EQ(window.view->GetSelectedForm(), window.Form(0));
    EXPECT_EQ(Gap(*window.Form(0)), qRgb(255, 0, 0));

    CSectionView& first = *window.Form(0);
    EXPECT_FALSE(StartList(first).isEnabled());
    EXPECT_FALSE(WayList(first).isEnabled());
    EXPECT_TRUE(StartDate(first).isReadOnly());
    EXPECT_TRUE(FinishDate(first).isReadOnly());
    const DateValue date = section->GetDateStart();
    // Disabled and read-only stop the user but not calls from code, so these two changes reach the
    // controls. The form itself must refuse to store them.
    Choose(StartList(first), "R");
    StartDate(first).setDate(QDate(2010, 1, 1));
    EXPECT_EQ(section->GetStartId(), 1);
    EXPECT_EQ(section->GetDateStart(), date);
    EXPECT_FALSE(travel.doc->IsModified());
    // Closing is tested apart because in edit mode it stores an open editor's text.
    window.Close();
    EXPECT_FALSE(travel.doc->IsModified()) << "closing stores nothing either";
}

TEST(SectionForm, SwitchingModesMakesTheControlsEditableAndBackStoringTheOpenEditor) {
    Travel travel({Along(kP, kPQ, "было")});
    const CSection* section = travel.Section(0);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    travel.doc->SetEditMode(true);
    EXPECT_TRUE(StartList(form).isEnabled());
    EXPECT_FALSE(StartDate(form).isReadOnly());
    form.OpenEditor();
    form.GetEditor()->setPlainText("стало");
    // The text has to be stored before the form is in view mode, where it would be lost with the
    // editor.
    travel.doc->SetEditMode(false);
    EXPECT_EQ(form.GetEditor(), nullptr);
    EXPECT_EQ(section->GetDescription(), "стало");
    EXPECT_FALSE(StartList(form).isEnabled());
}

TEST(SectionForm, TheEditorKeepsItsTextAcrossAResizeAndGivesItToTheSectionWhenAnotherFormIsSelected) {
    Travel travel({Along(kP, kPQ, "Было\r\nтак"), Along(kQ, kQR)});
    const CSection* first = travel.Section(0);
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    QTest::mouseClick(&form, Qt::LeftButton, {}, QPoint(form.width() - 20, 40));
    EXPECT_EQ(window.view->GetSelectedForm(), &form);
    QPlainTextEdit* editor = form.GetEditor();
    ASSERT_NE(editor, nullptr);
    // The section keeps its line breaks as "\r\n" and the editor works with "\n"; the pair is
    // restored on storing.
    EXPECT_EQ(editor->toPlainText(), "Было\nтак");
    EXPECT_EQ(editor->textCursor().position(), editor->toPlainText().size());
    editor->setPlainText("Стало\nиначе");

    window.frame->resize(700, 600);
    // The same editor must be moved, not made anew, or the text typed so far would be gone.
    ASSERT_EQ(form.GetEditor(), editor);
    // QRect's right() is left + width - 1, so an editor that reaches the form's edge ends at width
    // - 1.
    EXPECT_EQ(editor->geometry().right(), form.width() - 1);
    EXPECT_EQ(editor->toPlainText(), "Стало\nиначе");
    EXPECT_EQ(first->GetDescription(), "Было\r\nтак");
    EXPECT_FALSE(travel.doc->IsModified());

    // Selecting another form stores and closes the first editor before the test looks, and opens
    // one in the form clicked.
    QTest::mouseClick(window.Form(1), Qt::LeftButton, {}, QPoint(window.Form(1)->width() - 20, 40));
    EXPECT_EQ(form.GetEditor(), nullptr);
    EXPECT_EQ(first->GetDescription(), "Стало\r\nиначе");
    EXPECT_TRUE(travel.doc->IsModified());
    EXPECT_NE(window.Form(1)->GetEditor(), nullptr);
}

TEST(SectionForm, AnOpenEditorThatIsStoredGivesItsTextAndAnUntouchedOneChangesNothing) {
    Travel travel({Along(kP, kPQ, "текст")});
    const CSection* section = travel.Section(0);
    travel.doc->SetEditMode(true);
    RouteWindow window(*travel.doc, travel.Entry());
    CSectionView& form = *window.Form(0);
    form.OpenEditor();
    // Committing compares before it stores: an unchanged text leaves the document unmodified, and
    // the editor stays open for the next line.
    window.view->CommitForms();
    EXPECT_FALSE(travel.doc->IsModified());
    form.GetEditor()->setPlainText("другой");
    window.Close();
    EXPECT_EQ(section->GetDescription(), "другой");
}

TEST_F(SectionFormOfOne, StoringANewWayAndEndLeavesEveryNameAsItWas) {
    travel.doc->SetEditMode(true);
    // The start comes first, since Q-R is offered only for a start at one of its ends.
    Choose(StartList(form), "Q");
    Choose(WayList(form), "Q-R");
    EXPECT_EQ(section->GetWay(), travel.qr);
    // The section refers to places and ways by number; the names shown in its controls must not be
    // written back to them.
    EXPECT_EQ(travel.p->GetName(), "P");
    EXPECT_EQ(travel.q->GetName(), "Q");
    EXPECT_EQ(travel.r->GetName(), "R");
    EXPECT_EQ(travel.qr->GetName(), "Q-R");
}

}  // namespace
}  // namespace route_test
