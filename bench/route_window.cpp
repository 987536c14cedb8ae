/*
 * Builds the travel, the window and the list of operations for timing a route window.
 * MakeRouteTravel writes a chain of places and one route as text, reads it into a document and
 * makes that editable; CRouteWindow then shows the route in a frame. Each operation pairs a step
 * to time with a follow-up, which for the editing steps restores the number of sections, so
 * repeated runs meet a route of the same length.
 */
#include "bench/route_window.h"

#include <string>

#include <QApplication>
#include <QScrollBar>

#include "bench/travel_elements.h"
#include "ui/route/section_view.h"

namespace {

constexpr int kPlaces = 100;  // in a chain, joined by kPlaces - 1 ways

// Handles the events Qt has posted, such as layout and repaint requests, so their cost falls in
// the step that caused them and not in the next.
void Settle() { QApplication::processEvents(); }

}  // namespace

std::unique_ptr<CItinerixDoc> MakeRouteTravel(int sections) {
    using namespace travel_elements;
    const auto name = [](int place) { return "Место " + std::to_string(place); };
    std::string objects;
    for (int i = 1; i <= kPlaces; ++i) {
        AppendPlace(objects, {.id = i, .rect = {(i - 1) * 80, 0, (i - 1) * 80 + 60, 30}, .name = name(i)});
    }
    for (int i = 1; i < kPlaces; ++i) AppendWay(objects, {.id = i, .begin = i, .end = i + 1, .name = name(i) + "-" + name(i + 1)});
    std::string text;
    AppendSheet(text, {.id = 1}, objects);
    std::string route;
    for (int i = 0; i < sections; ++i) {
        // Way w joins places w and w + 1, so sections walk the chain and start over: i = 98 gives
        // way 99 (places 99 to 100), i = 99 gives way 1 again.
        const int way = i % (kPlaces - 1) + 1;
        AppendSection(route, {.startId = way,
                              .endId = way + 1,
                              .wayId = way,
                              .description = "Первая строка описания участка номер " + std::to_string(i) +
                                             ",\r\nвторая строка описания."});
    }
    AppendRoute(text, {.id = 1, .name = "Маршрут"}, route);
    auto doc = ReadTravel(std::move(text));
    doc->SetTitle("bench");
    doc->SetEditMode(true);
    return doc;
}

CRouteWindow::CRouteWindow(CItinerixDoc& doc) {
    frame = std::make_unique<CMDIChildWnd>();
    // The unique_ptr owns the frame; deletion by Qt on closing would free it a second time.
    frame->setAttribute(Qt::WA_DeleteOnClose, false);
    view = new CRouteView(doc.GetRoutes().begin());
    view->SetDocument(&doc);
    frame->SetView(view);
    frame->resize(1000, 800);
    frame->InitialUpdateFrame();
    frame->show();
    Settle();
}

void CRouteSubject::SelectFirst() {
    window.view->SelectForm(window.view->FormAt(0));
    Settle();
}

std::vector<CRouteOperation> RouteOperations() {
    return {
        {"open the window until painted",
         [](CRouteSubject& s) { s.opened = std::make_unique<CRouteWindow>(*s.doc); },
         [](CRouteSubject& s) {
             s.opened.reset();
             Settle();
         }},
        {"select a form",
         [](CRouteSubject& s) {
             CRouteView& view = *s.window.view;
             // The target always differs from the selected form: 1 normally, 2 when 1 is already
             // selected.
             view.SelectForm(view.FormAt(view.GetSelectedForm() == view.FormAt(1) ? 2 : 1));
             Settle();
         },
         [](CRouteSubject&) {}},
        {"\"Добавить\"",
         [](CRouteSubject& s) {
             s.window.view->AddSectionForm();
             Settle();
         },
         [](CRouteSubject& s) {
             s.doc->RemoveRouteSection(&s.Route(), s.Route().GetSections().back());
             s.window.view->verticalScrollBar()->setValue(0);
             Settle();
         }},
        {"\"Вставить\" before the first",
         [](CRouteSubject& s) {
             s.window.view->InsertSectionForm();
             Settle();
         },
         [](CRouteSubject& s) {
             s.doc->RemoveRouteSection(&s.Route(), s.Route().GetSections().front());
             Settle();
         }},
        {"\"Удалить\" the first",
         [](CRouteSubject& s) {
             s.window.view->DeleteSectionForm();
             Settle();
         },
         [](CRouteSubject& s) {
             s.doc->Undo();
             Settle();
         }},
        {"scroll 40 pixels and repaint",
         [](CRouteSubject& s) {
             QScrollBar& bar = *s.window.view->verticalScrollBar();
             bar.setValue(bar.value() + 40);
             Settle();
         },
         [](CRouteSubject& s) {
             // Counting from 0 in steps of 40, the bar returns to the top at 4040, before a long
             // route reaches its maximum, where a further step would move nothing.
             if (s.window.view->verticalScrollBar()->value() > 4000) s.window.view->verticalScrollBar()->setValue(0);
             Settle();
         }},
    };
}
