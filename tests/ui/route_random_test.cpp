// Random choices, typing and section edits and moves in two windows on one route of the
// sample, with undo and redo among them: after every step both windows show exactly what
// the sections hold and what they add up to, and undoing everything gives back the travel's
// bytes.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

#include "model/route_totals.h"
#include "route_test_support.h"
#include "ui/journal/totals_text.h"

namespace route_test {
namespace {

// What a form shows that differs from its section, or nothing.
std::string Mismatch(CSectionView& form) {
    const CSection& section = *form.GetSection();
    std::ostringstream out;
    if (form.GetWay() != section.GetWay()) out << "way; ";
    const std::int32_t shownStart = form.GetStartPlace() ? form.GetStartPlace()->GetId() : 0;
    if (section.GetWay() != nullptr && shownStart != section.GetStartId()) out << "start; ";
    if (StartDate(form).date() != QDateTime::fromSecsSinceEpoch(section.GetDateStart()).date()) out << "start date; ";
    if (FinishDate(form).date() != QDateTime::fromSecsSinceEpoch(section.GetDateFinish()).date()) out << "finish date; ";
    if (form.GetEditor() != nullptr && !form.GetEditor()->hasFocus() &&
        form.GetEditor()->toPlainText() != QString::fromStdString(section.GetDescription()).replace("\r\n", "\n")) {
        out << "editor; ";
    }
    return out.str();
}

// Forms are made for the sections in view: each there shows a section of the route, in route
// order, and no section in view lacks one.
std::string Broken(const RouteWindow& window, const CRoute& route) {
    const CRouteView& view = *window.view;
    std::size_t next = 0;
    for (CSectionView* form : view.GetForms()) {
        while (next < route.GetSections().size() && route.GetSections()[next] != form->GetSection()) ++next;
        if (next == route.GetSections().size()) return "a form out of the route or out of order";
        if (std::string wrong = Mismatch(*form); !wrong.empty()) return "form " + std::to_string(next) + ": " + wrong;
        ++next;
    }
    int top = -view.verticalScrollBar()->value();
    for (std::size_t i = 0; i < route.GetSections().size(); ++i) {
        const bool inView = top < view.viewport()->height() && top + view.SectionHeight(i) > 0;
        if (inView && window.Form(i) == nullptr) return "section " + std::to_string(i) + " in view without a form";
        top += view.SectionHeight(i);
    }
    if (view.GetTotals().text() != TotalsText(RouteTotals(route, nullptr))) return "totals of another route state";
    return {};
}

TEST(RouteRandomEditing, TwoWindowsOnOneRouteAlwaysShowTheSections) {
    test_support::ZoneGuard zone;
    CScriptedPrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    ASSERT_TRUE(doc.OnOpenDocument(std::string(ITX_EXAMPLES_DIR) + "/default.trv"));
    doc.SetEditMode(true);
    const std::string start = doc.BuildFileText();
    const auto entry = std::next(doc.GetRoutes().begin());
    const CRoute& route = **entry;
    std::array<std::unique_ptr<RouteWindow>, 2> windows{std::make_unique<RouteWindow>(doc, entry),
                                                        std::make_unique<RouteWindow>(doc, entry)};
    std::mt19937 random(7);
    const auto pick = [&random](std::size_t bound) { return bound == 0 ? 0 : random() % bound; };

    for (int step = 0; step < 600; ++step) {
        RouteWindow& window = *windows[pick(2)];
        const auto& forms = window.view->GetForms();
        CSectionView* form = forms.empty() ? nullptr : forms[pick(forms.size())];
        std::string operation;
        switch (pick(9)) {
        case 0:
            if (!form) break;
            operation = "start";
            form->OnStartPlaceChosen(static_cast<int>(pick(form->StartPlaces().size())));
            break;
        case 1:
            if (!form) break;
            operation = "way";
            form->OnWayChosen(static_cast<int>(pick(form->Ways().size())));
            break;
        case 2:
            if (!form) break;
            operation = "date";
            (pick(2) ? StartDate(*form) : FinishDate(*form)).setDate(QDate(2003, 7, 1 + static_cast<int>(pick(28))));
            break;
        case 3: {
            if (!form) break;
            operation = "type";
            form->OpenEditor();
            form->GetEditor()->setPlainText(QString("текст %1").arg(step));
            // The user goes elsewhere: to another form, or out of the editor. A form that
            // goes out of view with its selection has stored its text.
            const QPointer<CSectionView> typed = form;
            window.view->SelectForm(forms[pick(forms.size())]);
            if (typed) typed->StorePending();
            break;
        }
        case 4:
            operation = "add";
            window.view->AddSectionForm();
            break;
        case 5:
            if (!form) break;
            operation = std::array{"insert", "delete", "up", "down"}[pick(4)];
            window.view->SelectForm(form);
            if (operation == "insert") window.view->InsertSectionForm();
            if (operation == "delete") window.view->DeleteSectionForm();
            if (operation == "up" || operation == "down") window.view->MoveSectionForm(operation == "up" ? -1 : 1);
            break;
        case 6:
        case 7:
            operation = "undo";
            doc.Undo();
            break;
        default:
            operation = "redo";
            doc.Redo();
            break;
        }
        for (const auto& each : windows) {
            ASSERT_EQ(Broken(*each, route), "") << "after step " << step << " (" << operation << ")";
        }
    }
    for (const auto& each : windows) each->view->CommitForms();
    while (doc.CanUndo()) doc.Undo();
    EXPECT_EQ(doc.BuildFileText(), start);
    EXPECT_FALSE(doc.IsModified());
    for (const auto& each : windows) ASSERT_EQ(Broken(*each, route), "") << "undone";
}

}  // namespace
}  // namespace route_test
