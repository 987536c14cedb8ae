/*
 * Tests the way dialog on a live way inside a document and on a detached copy that receives the
 * edits. The fixture reads a small travel from text, finds the way in it and copies its
 * properties; each test then opens the dialog on both objects. Places and routes are shown from
 * the document, while the checks after OK look at the copy. A test that needs routes calls Read
 * again, which replaces the document and both objects.
 */
#include "dialog_test_support.h"

#include <QComboBox>
#include <QListWidget>

#include "model/itinerix_doc.h"
#include "model/place.h"
#include "model/ref_lists.h"
#include "model/route.h"
#include "model/undo/object_properties.h"
#include "model/way.h"
#include "tests/support/travel_text.h"
#include "res/resource_ids.h"
#include "ui/dialogs/way_dlg.h"

namespace {

using namespace ui_test;

// Way 7 from "Москва" to "Тверь", and the copy of it a dialog edits.
class WayDlgTest : public DialogTest {
protected:
    // The lists are filled before Read, since the document is given a pointer to them and the
    // dialogs show their entries.
    WayDlgTest() {
        lists.m_wayTypes = {"дорога", "тропа"};
        lists.m_wayLevels = {"main", "minor", "none"};
        lists.m_metrics = {"км", "миль"};
        Read({});
    }
    // The travel with the way and these routes, read afresh.
    void Read(const std::string& routes) {
        using namespace travel_text;
        // Replacing the document ends the old one together with its ways, so `live` dangles until
        // it is set again below; references taken before a second Read must not be used.
        doc = std::make_unique<CItinerixDoc>(&lists, nullptr);
        ReadTravel(*doc, Map({.id = 1}, Place({.id = 1, .name = "Москва"}) + Place({.id = 2, .name = "Тверь"}) +
                                          Way({.id = 7, .begin = 1, .end = 2})) +
                           routes);
        live = doc->GetSheets().front()->GetWays()[0];
        copy = CopyProperties(*live);
    }
    // The cast holds because the copy is made from a CWay.
    CWay& Edited() { return static_cast<CWay&>(*copy); }

    // Declared before the document that points to it, so it is destroyed after it.
    CRefLists lists;
    std::unique_ptr<CItinerixDoc> doc;
    const CWay* live = nullptr;
    std::unique_ptr<CMapObject> copy;
};

TEST_F(WayDlgTest, ANewWayOpensOnTheFirstEntriesItsPlacesAndLengthZero) {
    Edited().SetName("Москва-Тверь");
    CWayDlg dialog(&lists, *live, Edited(), {});
    Open(dialog);
    EXPECT_EQ(dialog.windowTitle(), QString("WAY Dialog"));
    EXPECT_EQ(dialog.Item<QComboBox>(kWayName)->currentText(), QString("Москва-Тверь"));
    EXPECT_EQ(Text(dialog, kWayBegin), QString("Москва"));
    EXPECT_EQ(Text(dialog, kWayEnd), QString("Тверь"));
    EXPECT_EQ(Text(dialog, kWayLength), QString("0"));
    for (const int id : {kWayType, kWayLevel, kWayMetric}) EXPECT_EQ(dialog.Item<QComboBox>(id)->currentIndex(), 0);
    EXPECT_EQ(dialog.Item<QListWidget>(kWayRoutes)->count(), 0);
}

// Lengths are shown without trailing zeros, exponent or rounding: 1234567.125 keeps all ten
// digits.
TEST_F(WayDlgTest, ShowsItsPositionsAndLengthAndStoresEditsOnOk) {
    const struct {
        double length;
        const char* shown;
    } lengths[] = {{12, "12"}, {2.5, "2.5"}, {1234567.125, "1234567.125"}, {0.1, "0.1"}};
    for (const auto& l : lengths) {
        Edited().SetWayLong(l.length);
        Edited().SetWayLevel(2);
        // The list has two entries, so position 5 selects nothing and the combo box reports -1.
        Edited().SetWayType(5);  // outside its list
        CWayDlg dialog(&lists, *live, Edited(), {});
        Open(dialog);
        EXPECT_EQ(Text(dialog, kWayLength), QString(l.shown));
        EXPECT_EQ(dialog.Item<QComboBox>(kWayLevel)->currentIndex(), 2);
        EXPECT_EQ(dialog.Item<QComboBox>(kWayType)->currentIndex(), -1);
    }
    // The loop's dialogs were never confirmed, so this one opens on what the last round set:
    // length 0.1, level 2, type 5.
    CWayDlg dialog(&lists, *live, Edited(), {});
    Open(dialog);
    dialog.Item<QComboBox>(kWayMetric)->setCurrentIndex(1);
    Type(dialog, kWayLength, "42");
    Type(dialog, kWayDescription, "вдоль\nреки");
    Click(dialog, kIdOk);
    EXPECT_TRUE(messageBoxes.asked.empty());
    EXPECT_EQ(Edited().GetWayMetric(), 1);
    EXPECT_EQ(Edited().GetWayLong(), 42.0);
    // The type was not touched, yet OK stores the combo box's -1 over the 5.
    EXPECT_EQ(Edited().GetWayType(), -1);
    EXPECT_EQ(Edited().GetDescription(), "вдоль\r\nреки");
}

TEST_F(WayDlgTest, TheLengthTakesDigitsOnlyAndABadZOrderStopsOkAfterNameAndDescription) {
    CWayDlg dialog(&lists, *live, Edited(), {});
    Open(dialog);
    auto* length = dialog.Item<QLineEdit>(kWayLength);
    length->clear();
    // Typed keys pass the field's filter one by one: the letter and the point are dropped and
    // "125" remains, although a length set by the program may show a point.
    QTest::keyClicks(length, "1a2.5");
    EXPECT_EQ(length->text(), QString("125"));
    dialog.Item<QComboBox>(kWayName)->setEditText("Новая");
    Type(dialog, kWayDescription, "d");
    // OK stores field by field and stops at the first one it can't read. Name and description are
    // already in the copy by then, while the typed 125 never reaches the length, which stays 0.
    Type(dialog, kWayZOrder, "x");
    Click(dialog, kIdOk);
    ExpectRefusedAt(dialog, kWayZOrder, "Please enter an integer.");
    EXPECT_EQ(Edited().GetName(), "Новая");
    EXPECT_EQ(Edited().GetDescription(), "d");
    EXPECT_EQ(Edited().GetWayLong(), 0.0);
    // Drops the refusal just checked, so that the last check sees only boxes raised by Cancel,
    // which must not complain about the bad z order.
    messageBoxes.asked.clear();
    Click(dialog, kIdCancel);
    EXPECT_TRUE(messageBoxes.asked.empty());
}

TEST_F(WayDlgTest, RoutesAreListedInSectionOrderAndADoubleClickOpensThatSectionsRoute) {
    // Zeta's second section joins the way after Alpha's, as a section form stores it.
    using namespace travel_text;
    Read(Route({.id = 1, .name = "Zeta"}, Section({.startId = 1, .endId = 2, .wayId = 7}) + Section(SectionFields{})) +
         Route({.id = 2, .name = "Alpha"}, Section({.startId = 1, .endId = 2, .wayId = 7})));
    const CRoute& zeta = *doc->GetRoutes().front();
    const CRoute& alpha = *doc->GetRoutes().back();
    doc->StoreSection({.section = zeta.GetSections()[1],
                       .start = live->GetBegin(),
                       .way = live,
                       .end = live->GetEnd(),
                       .description = std::nullopt},
                      CItinerixDoc::CSectionField::kWay);
    std::vector<const CRoute*> opened;
    CWayDlg dialog(&lists, *live, Edited(), [&opened](const CRoute& route) { opened.push_back(&route); });
    Open(dialog);
    auto* routes = dialog.Item<QListWidget>(kWayRoutes);
    ASSERT_EQ(routes->count(), 3);
    // The order is that in which sections joined the way. Grouped by route it would be Zeta, Zeta,
    // Alpha.
    EXPECT_EQ(routes->item(0)->text(), QString("Zeta"));
    EXPECT_EQ(routes->item(1)->text(), QString("Alpha"));
    EXPECT_EQ(routes->item(2)->text(), QString("Zeta"));
    emit routes->itemDoubleClicked(routes->item(1));
    emit routes->itemDoubleClicked(routes->item(2));
    // Rows 1 and 2 must give Alpha and then Zeta, so a row leads to the route of its own section
    // even when a route is listed twice.
    EXPECT_EQ(opened, (std::vector<const CRoute*>{&alpha, &zeta}));
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
