#pragma once

#include <cstdint>
#include <vector>

#include "framework/view.h"
#include "model/itinerix_doc.h"

class CAddInsertDeleteView;
class CSectionView;

// The window on one route: one section form per section, stacked in route order as wide
// as the window, and in edit mode the editing bar below the last one. It keeps the
// selected form, lays the forms out by their heights, titles its frame "<document
// title>[*] - <route name>" and opens the route dialog (kCmdRouteProperties).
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
    // kCmdRouteProperties: the route dialog, then the caption.
    void OnRouteProperties();

    const std::vector<CSectionView*>& GetForms() const { return m_forms; }
    CSectionView* GetSelectedForm() const { return m_selected; }
    // Null outside edit mode.
    CAddInsertDeleteView* GetBar() const { return m_bar; }

protected:
    void OnDraw(QPainter& dc) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The forms follow the route's sections; true when they changed.
    bool SyncForms();
    CSectionView* CreateForm(const CSection& section);
    void DestroyForm(CSectionView* form);
    CSectionView* FormOf(const CSection* section) const;
    // The route was deleted: its forms go unstored and the window closes.
    void DropRoute();
    void UpdateCaption();
    // The forms' width: the window's, but never below what their controls take.
    int ContentWidth() const;

    const CRoute* m_route = nullptr;
    CItinerixDoc* m_doc = nullptr;
    CAddInsertDeleteView* m_bar = nullptr;
    RouteEntry m_entry;
    bool m_hasEntry = true;
    std::vector<CSectionView*> m_forms;
    CSectionView* m_selected = nullptr;
    int m_minWidth = 0;       // the section form's template width
    bool m_laidOut = false;   // after the initial update
    bool m_closing = false;   // in the destructor: forms no longer select themselves
};
