/*
 * Each test opens the travel dialog on a CTravelData, changes the controls and presses OK or
 * Cancel. The same object supplies what the controls show and receives what OK writes, so the
 * checks after the button tell whether the edits reached it.
 */
#include "dialog_test_support.h"

#include "model/itinerix_doc.h"
#include "res/resource_ids.h"
#include "ui/dialogs/travel_dlg.h"

namespace {

using namespace ui_test;

using TravelDlgTest = ui_test::DialogTest;

TEST_F(TravelDlgTest, OpensOnTheTravelAndOkStoresEveryFieldEvenAnEndBeforeTheStart) {
    CTravelData travel;
    travel.m_dateBegin = ParseDate("2005-07-01");
    travel.m_dateEnd = ParseDate("2005-07-20");
    travel.m_travelDateSeen = ParseDate("2006-01-15");
    // The travel keeps a line break as CR LF and the control shows a bare LF: "x\r\ny" reads
    // "x\ny" on opening, and OK has to put the CR back.
    travel.m_description = "x\r\ny";
    CTravelDlg dialog(travel);
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("Описание путешествия"));
    EXPECT_EQ(dialog.Item<QDateEdit>(kTravelBegin)->date(), QDate(2005, 7, 1));
    EXPECT_EQ(dialog.Item<QDateEdit>(kTravelEnd)->date(), QDate(2005, 7, 20));
    EXPECT_EQ(dialog.Item<QDateEdit>(kTravelDateSeen)->date(), QDate(2006, 1, 15));
    EXPECT_EQ(Text(dialog, kTravelDescription), QString("x\ny"));

    dialog.Item<QDateEdit>(kTravelBegin)->setDate(QDate(2010, 3, 9));
    // Eight days before the new start; OK must store both dates as entered, without a message box.
    dialog.Item<QDateEdit>(kTravelEnd)->setDate(QDate(2010, 3, 1));
    dialog.Item<QDateEdit>(kTravelDateSeen)->setDate(QDate(2011, 12, 31));
    Type(dialog, kTravelDescription, "По Волге\nна теплоходе");
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_EQ(dialog.result(), kIdOk);
    EXPECT_EQ(FormatDate(travel.m_dateBegin), "2010-03-09");
    EXPECT_EQ(FormatDate(travel.m_dateEnd), "2010-03-01");
    EXPECT_EQ(FormatDate(travel.m_travelDateSeen), "2011-12-31");
    EXPECT_EQ(travel.m_description, "По Волге\r\nна теплоходе");
}

TEST_F(TravelDlgTest, CancelWritesNothing) {
    CTravelData travel;
    travel.m_dateBegin = ParseDate("2005-07-01");
    travel.m_description = "kept";
    // The seen date is left at its default, so its value is taken before the dialog opens and
    // compared with itself after Cancel.
    const DateValue seen = travel.m_travelDateSeen;
    CTravelDlg dialog(travel);
    Open(dialog);
    dialog.Item<QDateEdit>(kTravelBegin)->setDate(QDate(2010, 3, 9));
    dialog.Item<QDateEdit>(kTravelDateSeen)->setDate(QDate(2011, 12, 31));
    Type(dialog, kTravelDescription, "changed");
    Click(dialog, kIdCancel);
    EXPECT_EQ(dialog.result(), kIdCancel);
    EXPECT_EQ(FormatDate(travel.m_dateBegin), "2005-07-01");
    EXPECT_EQ(travel.m_travelDateSeen, seen);
    EXPECT_EQ(travel.m_description, "kept");
}

}  // namespace
