#include "model/model_access.h"
#include "tests/support/saved_point.h"
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>

#include "framework/frames.h"
#include "map_test_support.h"
#include "res/resource_ids.h"
#include "tests/model/scripted_prompts.h"
#include "tests/support/zone_guard.h"
#include "ui/route/route_view.h"
#include "ui/route/section_view.h"
#include "view_window.h"

namespace route_test {

using model_test::CScriptedPrompts;
using ui_test::AddPlace;
using ui_test::Join;

// A travel of two sheets: P, Q and R on the first, S on the second; ways P-Q and Q-R on
// the first sheet and R-S on the second; one route "Kольцо" without sections. Numbers:
// places 1 to 4, ways 1 to 3. Unmodified, as if just opened.
struct Travel {
    Travel() {
        doc = std::make_unique<CItinerixDoc>(nullptr, &prompts);
        doc->SetTitle("Trip");
        for (std::int32_t id : {1, 2}) doc->AppendSheet(std::make_unique<CMapSheet>(doc.get(), 0, id));
        const CMapSheet& north = *doc->GetSheets().front();
        const CMapSheet& south = *doc->GetSheets().back();
        p = Named(AddPlace(north, {0, 0, 60, 30}), "P", 1);
        q = Named(AddPlace(north, {200, 0, 260, 30}), "Q", 2);
        r = Named(AddPlace(north, {400, 0, 460, 30}), "R", 3);
        s = Named(AddPlace(south, {0, 0, 60, 30}), "S", 4);
        pq = Named(Join(north, *p, *q), "P-Q", 1);
        qr = Named(Join(north, *q, *r), "Q-R", 2);
        rs = Named(Join(south, *r, *s), "R-S", 3);
        auto owned = std::make_unique<CRoute>(5);
        CModelAccess::Name(*owned) = "Кольцо";
        CModelAccess::DateStart(*owned) = ParseDate("2003-07-05");
        CModelAccess::DateFinish(*owned) = ParseDate("2003-07-19");
        route = owned.get();
        doc->AppendRoute(std::move(owned));
        test_support::SaveToScratch(*doc);
    }
    template <class T>
    static T* Named(T& object, const char* name, std::int32_t id) {
        CModelAccess::Name(object) = name;
        CModelAccess::Id(object) = id;
        return &object;
    }
    // A section stored as running from start along way (either may be null).
    const CSection* AddSection(const CPlace* start, const CWay* way, const char* description = "") {
        const CSection* section = CModelAccess::Mutable(route)->AddSection();
        CModelAccess::StartId(*section) = start ? start->GetId() : 0;
        CModelAccess::WayId(*section) = way ? way->GetId() : 0;
        const CPlace* end = way ? (way->GetBegin() != start ? way->GetBegin() : way->GetEnd()) : nullptr;
        CModelAccess::EndId(*section) = end ? end->GetId() : 0;
        CModelAccess::Mutable(section)->SetWay(CModelAccess::Mutable(way));
        CModelAccess::Description(*section) = description;
        return section;
    }
    CItinerixDoc::RouteEntry Entry() const { return std::prev(doc->GetRoutes().end()); }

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
    Travel travel;
    const CSection* section = travel.AddSection(travel.p, travel.pq);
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
