#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <optional>
#include <vector>

#include "framework/view.h"
#include "model/itinerix_doc.h"
#include "ui/route/section_metrics.h"
#include "ui/route/section_stack.h"

class CAddInsertDeleteView;
class CSectionView;
class QMenu;
class QLabel;

// The window on one route: one section form per section, stacked in route order as wide
// as the window, and in edit mode the editing bar below the last one. It keeps the
// selected form, lays the forms out by their heights, titles its frame "<document
// title>[*] - <route name>" and opens the route dialog (kCmdRouteProperties). Above the
// forms, outside what scrolls, it shows what the route adds up to.
//
// Every section is measured, but forms are made only for the sections that show, one beyond
// each edge (so that Tab reaches the next section), the selected one and one holding the
// focus or an open editor; scrolling makes and drops the others. So a route of thousands of
// sections opens, selects and edits at the cost of the sections in view plus a linear pass.
//
// The forms follow the route's sections whichever window changed them: forms of removed
// sections go, new sections get forms, the others keep what is typed into their editors.
// When the route is deleted the window closes without storing anything. Closing the window
// stores the text still open in an editor; every other choice is the section's already.
class CRouteView : public CScrollView {
public:
    using RouteEntry = CItinerixDoc::RouteEntry;

    explicit CRouteView(RouteEntry route, QWidget* parent = nullptr);
    ~CRouteView() override;

    CItinerixDoc* GetDocument() const;
    // Null once the route is deleted.
    const CRoute* GetRoute() const { return m_route; }

    void OnInitialUpdate() override;
    void OnUpdate(CDocView* sender, const CDocHint& hint) override;

    std::int32_t Layout();
    std::int32_t SelectForm(CSectionView* form);
    // The text still open in the forms' editors into their sections.
    std::int32_t CommitForms();
    // The editing bar's operations.
    std::int32_t AddSectionForm();
    std::int32_t InsertSectionForm();
    std::int32_t DeleteSectionForm();
    // kCmdSectionUp (by -1) and kCmdSectionDown (by 1): the selected section moves within the
    // route and stays selected and in view. Enabled in edit mode while it has a place to go.
    std::int32_t MoveSectionForm(int by);
    // kCmdRouteProperties: the route dialog, then the caption.
    void OnRouteProperties();
    // kCmdShowRouteOnMap, in the route menu and the window's context menu, hands the route
    // to `show`; without it the command is disabled.
    void SetShowOnMap(std::function<void(const CRoute&)> show) { m_showOnMap = std::move(show); }

    // The forms made now, in route order.
    const std::vector<CSectionView*>& GetForms() const { return m_forms; }
    // The form of the route's i-th section, or null while it has none.
    CSectionView* FormAt(std::size_t i) const;
    // The height the i-th section's form takes (at least 100), overlap not counted.
    int SectionHeight(std::size_t i) const { return m_stack.Height(i); }
    const CSectionMetrics& Metrics() const { return m_metrics; }
    CSectionView* GetSelectedForm() const { return m_selected; }
    // Null outside edit mode.
    CAddInsertDeleteView* GetBar() const { return m_bar; }
    // The route's totals above the forms.
    const QLabel& GetTotals() const { return *m_totals; }

protected:
    void OnDraw(QPainter& dc) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    // As a scroll area over widgets does: the control Tab reaches is scrolled into view.
    bool focusNextPrevChild(bool next) override;

private:
    // The measures follow the route's sections at the forms' width; true when they changed.
    bool SyncSections();
    // Makes the forms that are wanted now, drops the others and puts each in its place.
    void PlaceForms();
    bool Wanted(const CSectionView* form, std::size_t index, std::size_t first, std::size_t end) const;
    CSectionView* CreateForm(const CSection& section);
    CSectionView* FormOf(const CSection* section) const;
    // Scrolls the least so that the rows [top, bottom] of the stack show, the top first
    // when they do not fit.
    void ShowRows(int top, int bottom);
    // The i-th form's bottom, with the bar below the last form.
    void ShowBottomOf(std::size_t i);
    // The route was deleted: its forms go unstored and the window closes.
    void DropRoute();
    void UpdateCaption();
    // The totals and the bar's buttons follow the route and the selection.
    void ShowState();
    // Where the selected section would go, moved by `by`; none when it cannot.
    std::optional<std::size_t> MoveTarget(int by) const;
    // The forms' width: the window's, but never below what their controls take.
    int ContentWidth() const;

    const CRoute* m_route = nullptr;
    CItinerixDoc* m_doc = nullptr;
    CAddInsertDeleteView* m_bar = nullptr;
    QLabel* m_totals;
    RouteEntry m_entry;
    bool m_hasEntry = true;
    CSectionMetrics m_metrics;
    CSectionStack m_stack;
    std::vector<CSectionView*> m_forms;
    CSectionView* m_selected = nullptr;
    std::function<void(const CRoute&)> m_showOnMap;
    QMenu* m_contextMenu = nullptr;  // built at the first right-click
    bool m_laidOut = false;   // after the initial update
    bool m_closing = false;   // in the destructor: forms no longer select themselves
    bool m_placing = false;   // in PlaceForms: a scroll it causes places nothing
};
