#pragma once

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "framework/frames.h"
#include "map_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/saved_point.h"
#include "tests/support/travel_text.h"
#include "tests/support/zone_guard.h"
#include "ui/route/route_view.h"
#include "ui/route/section_view.h"
#include "view_window.h"

namespace route_test {

using model_test::CScriptedPrompts;

// Numbers of the places and ways of Travel.
enum : std::int64_t { kP = 1, kQ, kR, kS };
enum : std::int64_t { kPQ = 1, kQR, kRS };

// What Travel's text holds; a test may vary it before it is read.
struct TravelLayout {
    std::array<travel_text::PlaceFields, 4> places{{
        {.id = kP, .rect = {0, 0, 60, 30}, .name = "P"},
        {.id = kQ, .rect = {200, 0, 260, 30}, .name = "Q"},
        {.id = kR, .rect = {400, 0, 460, 30}, .name = "R"},
        {.id = kS, .rect = {0, 0, 60, 30}, .name = "S"},
    }};
    std::array<travel_text::WayFields, 3> ways{{
        {.id = kPQ, .begin = kP, .end = kQ, .name = "P-Q"},
        {.id = kQR, .begin = kQ, .end = kR, .name = "Q-R"},
        {.id = kRS, .begin = kR, .end = kS, .name = "R-S"},
    }};
    travel_text::RouteFields route{.id = 5, .name = "Кольцо", .dateStart = "2003-07-05", .dateFinish = "2003-07-19"};
    std::vector<travel_text::SectionFields> sections;  // the route's
    std::string otherRoutes;  // after the route
};

using RouteSections = std::vector<travel_text::SectionFields>;

// A section stored as running from the start place along the way (either may be 0) to
// the way's end that is not the start, with the dates a new section of the route takes.
inline travel_text::SectionFields Along(std::int64_t start, std::int64_t way, const std::string& description = {}) {
    std::int64_t end = 0;
    if (way != 0) {
        const TravelLayout layout;
        const travel_text::WayFields& fields = layout.ways.at(static_cast<std::size_t>(way - 1));
        end = fields.begin != start ? fields.begin : fields.end;
    }
    return {.startId = start, .endId = end, .wayId = way, .dateStart = "2003-07-05", .dateFinish = "2003-07-05",
            .description = description};
}

// A travel of two sheets: P, Q and R on the first, S on the second; ways P-Q and Q-R on
// the first sheet and R-S on the second; one route "Кольцо" with the sections given.
// Read from its text and saved, unmodified as if just opened.
struct Travel {
    explicit Travel(RouteSections sections = {}, const std::function<void(TravelLayout&)>& vary = {}) {
        TravelLayout layout;
        layout.sections = std::move(sections);
        if (vary) vary(layout);
        const auto& [pt, qt, rt, st] = layout.places;
        const auto& [pqt, qrt, rst] = layout.ways;
        std::string legs;
        for (const travel_text::SectionFields& section : layout.sections) legs += travel_text::Section(section);
        using namespace travel_text;
        doc = std::make_unique<CItinerixDoc>(nullptr, &prompts);
        doc->SetTitle("Trip");
        const std::string north = Place(pt) + Place(qt) + Place(rt) + Way(pqt) + Way(qrt);
        ui_test::ReadTravel(*doc, Map({.id = 1, .name = "Default Name"}, north) +
                                      Map({.id = 2, .name = "Default Name"}, Place(st) + Way(rst)) +
                                      Route(layout.route, legs) + layout.otherRoutes);
        test_support::SaveToScratch(*doc);
        const CMapSheet& first = *doc->GetSheets().front();
        const CMapSheet& second = *doc->GetSheets().back();
        p = first.GetPlaces()[0];
        q = first.GetPlaces()[1];
        r = first.GetPlaces()[2];
        s = second.GetPlaces()[0];
        pq = first.GetWays()[0];
        qr = first.GetWays()[1];
        rs = second.GetWays()[0];
        route = doc->GetRoutes().front();
    }
    const CSection* Section(std::size_t i) const { return route->GetSections()[i]; }
    CItinerixDoc::RouteEntry Entry() const { return doc->GetRoutes().begin(); }

    test_support::ZoneGuard zone;
    CScriptedPrompts prompts;
    std::unique_ptr<CItinerixDoc> doc;
    const CPlace *p, *q, *r, *s;
    const CWay *pq, *qr, *rs;
    const CRoute* route;
};

// A child window with a route view.
struct RouteWindow : ui_test::CViewWindow<CRouteView> {
    explicit RouteWindow(CItinerixDoc& doc, CItinerixDoc::RouteEntry entry, QSize size = QSize(900, 700))
        : CViewWindow(doc, entry, size) {}
    // The form of the i-th section, null while it is out of view.
    CSectionView* Form(std::size_t i) const { return view->FormAt(i); }
};

// A route of one section, stored as starting at P along P-Q, open in a window.
class OneSectionTest : public ::testing::Test {
protected:
    Travel travel{{Along(kP, kPQ)}};
    const CSection* section = travel.Section(0);
    RouteWindow window{*travel.doc, travel.Entry()};
    CSectionView& form = *window.Form(0);
};

inline QComboBox& StartList(CSectionView& form) { return *form.Item<QComboBox>(kSectionStartPlace); }
inline QComboBox& WayList(CSectionView& form) { return *form.Item<QComboBox>(kSectionWay); }
inline QString EndField(CSectionView& form) { return form.Item<QLineEdit>(kSectionEndPlace)->text(); }
inline QDateEdit& StartDate(CSectionView& form) { return *form.Item<QDateEdit>(kSectionDateStart); }
inline QDateEdit& FinishDate(CSectionView& form) { return *form.Item<QDateEdit>(kSectionDateFinish); }

inline QStringList Items(const QComboBox& list) {
    QStringList items;
    for (int i = 0; i < list.count(); ++i) items << list.itemText(i);
    return items;
}

// The user picks the item with this text.
inline void Choose(QComboBox& list, const QString& text) {
    const int item = list.findText(text);
    ASSERT_GE(item, 0) << text.toStdString();
    list.setCurrentIndex(item);
    emit list.activated(item);
}

}  // namespace route_test
