#pragma once

#include <functional>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "framework/form_view.h"
#include "model/itinerix_doc.h"

class CRouteView;
class QComboBox;
class QPlainTextEdit;

// One section in a route window: its dates, the start place chosen from all places of the
// document, the way chosen from the start place's ways, the end place that follows, and the
// description drawn word-wrapped beside them. In edit mode a click on the strip opens an
// editor on the description. Red while it is the route view's selected form, green otherwise.
//
// A choice in the lists or the dates is stored into the section as it is made, so every
// window on the route shows it and a save, a recovery write or an undo finds it; text typed
// into the editor is stored when the editor loses the focus or closes, or when the document
// asks for pending edits. The form shows what its section holds, whichever window or undo
// changed it. In view mode it shows the route and changes nothing. Places and ways that the
// document destroys leave the lists at once.
class CSectionView : public CFormView {
public:
    CSectionView(CRouteView& routeView, const CSection& section, QWidget* parent = nullptr);

    CItinerixDoc* GetDocument() const;
    const CSection* GetSection() const { return m_section; }

    // Fills the controls from the section; runs once, however often it is asked.
    void OnInitialUpdate() override;
    void OnUpdate(CDocView* sender, const CDocHint& hint) override;
    // The editor's text into the section; the editor stays open.
    void StorePending() override;
    // The height the route view gives the form at its width (at least 100): the bottom of
    // the description wrapped as an edit control wraps it in the description zone.
    int MeasureHeight() const;

    // The lists' entries: item k of a list is entry k (item 0, the empty item, is null).
    const std::vector<const CPlace*>& StartPlaces() const { return m_startPlaces; }
    const std::vector<const CWay*>& Ways() const { return m_ways; }
    const CPlace* GetStartPlace() const { return m_startPlace; }
    const CWay* GetWay() const { return m_way; }
    const CPlace* GetEndPlace() const { return m_endPlace; }
    // A new choice in the lists, as when the user picks item `item`; stored at once.
    void OnStartPlaceChosen(int item);
    void OnWayChosen(int item);

    QPlainTextEdit* GetEditor() const { return m_editor; }
    // Opens the editor over the description zone with the focus in it; an open editor's
    // text is carried over.
    void OpenEditor();
    // Gives the editor's text to the section and closes the editor.
    void CloseEditor();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect DescriptionZone() const;
    // The controls from the section: dates, start place, way and end.
    void LoadFromSection();
    // What the form's choices and dates would make of the section.
    CItinerixDoc::CSectionStore StoreValues() const;
    void Store(CItinerixDoc::CSectionField field);
    // The controls take input only in edit mode.
    void ApplyMode();
    // Each entry's whole name shows in the open list and as a tooltip.
    void WidenPopup(QComboBox& list) const;
    // Rebuilds the start-place list; the last place for which chosen is true is selected.
    void FillStartPlaces(const std::function<bool(const CPlace*)>& chosen);
    // Rebuilds the way list from the start place's ways, selecting the last chosen one.
    void FillWays(const std::function<bool(const CWay*)>& chosen);
    void SetWayAndEnd(const CWay* way);
    // Refills the ways matching the stored way, as a new start place does.
    void RefillWays();
    void DropDestroyed(const std::unordered_set<const CMapObject*>& destroyed);
    std::string EditorText() const;
    // The section's description into the open editor.
    void ShowInEditor();
    // The section's fields the controls were last loaded from or stored into.
    using Shown = std::tuple<std::int32_t, const CWay*, std::int32_t, std::int32_t, DateValue, DateValue>;
    Shown ShownOf() const;

    CRouteView& m_routeView;
    const CSection* m_section;
    std::vector<const CPlace*> m_startPlaces;
    std::vector<const CWay*> m_ways;
    QPlainTextEdit* m_editor = nullptr;
    const CPlace* m_startPlace = nullptr;
    const CWay* m_way = nullptr;
    const CPlace* m_endPlace = nullptr;
    bool m_initialised = false;
    bool m_loading = false;  // the controls change by program, not by the user
    bool m_storing = false;  // the update that follows is this form's own store
    Shown m_shown{};
};
