#include "bench/route_window.h"

#include <string>

#include <QApplication>
#include <QScrollBar>

#include "model/model_access.h"
#include "ui/route/section_view.h"

namespace {

constexpr int kPlaces = 100;  // in a chain, joined by kPlaces - 1 ways

void Settle() { QApplication::processEvents(); }

}  // namespace

std::unique_ptr<CItinerixDoc> MakeRouteTravel(int sections) {
    auto doc = std::make_unique<CItinerixDoc>(nullptr, nullptr);
    doc->SetTitle("bench");
    auto owned = std::make_unique<CMapSheet>(doc.get(), 0, 1);
    const CMapSheet& sheet = *owned;
    doc->AppendSheet(std::move(owned));
    for (int i = 0; i < kPlaces; ++i) {
        auto place = std::make_unique<CPlace>(i + 1);
        CModelAccess::Name(*place) = "Место " + std::to_string(i + 1);
        CModelAccess::Rect(*place) = {i * 80, 0, i * 80 + 60, 30};
        CModelAccess::Places(sheet).push_back(std::move(place));
    }
    for (int i = 0; i + 1 < kPlaces; ++i) {
        const CPlace* begin = sheet.GetPlaces()[i];
        const CPlace* end = sheet.GetPlaces()[i + 1];
        CModelAccess::Ways(sheet).push_back(std::make_unique<CWay>(i + 1, CModelAccess::Mutable(begin), CModelAccess::Mutable(end)));
        CModelAccess::Name(*sheet.GetWays().back()) = begin->GetName() + "-" + end->GetName();
        CModelAccess::Ways(*begin).push_back(CModelAccess::Mutable(sheet.GetWays().back()));
        CModelAccess::Ways(*end).push_back(CModelAccess::Mutable(sheet.GetWays().back()));
    }
    auto route = std::make_unique<CRoute>(1);
    CModelAccess::Name(*route) = "Маршрут";
    for (int i = 0; i < sections; ++i) {
        const CSection* section = route->AddSection();
        const CWay* way = sheet.GetWays()[i % (kPlaces - 1)];
        CModelAccess::StartId(*section) = way->GetBegin()->GetId();
        CModelAccess::EndId(*section) = way->GetEnd()->GetId();
        CModelAccess::WayId(*section) = way->GetId();
        CModelAccess::Mutable(section)->SetWay(CModelAccess::Mutable(way));
        CModelAccess::Description(*section) = "Первая строка описания участка номер " + std::to_string(i) +
                                 ",\r\nвторая строка описания.";
    }
    doc->AppendRoute(std::move(route));
    doc->SetEditMode(true);
    return doc;
}

CRouteWindow::CRouteWindow(CItinerixDoc& doc) {
    frame = std::make_unique<CMDIChildWnd>();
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
             if (s.window.view->verticalScrollBar()->value() > 4000) s.window.view->verticalScrollBar()->setValue(0);
             Settle();
         }},
    };
}
