#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "framework/view.h"
#include "model/itinerix_doc.h"
#include "model/label_cache.h"
#include "ui/map/auto_scroll.h"
#include "ui/map/map_editing.h"

class CMapObject;
class CMapSheet;
class CRoute;
class QKeyEvent;
class QMenu;
class QPrinter;

// The window on one map sheet of a document: the sheet's border and objects in their
// stacking order, the selection marks in edit mode, scrolling over the sheet's size.
// The same drawing (PaintSheet) serves the screen, printing, print preview and export.
//
// With the mouse it picks and selects objects in both modes and, in edit mode, moves,
// resizes and joins them, scrolling while a gesture holds the pointer at an edge; the arrow
// keys move the selection; its commands insert, delete and open objects. Every change goes
// through a document operation.
//
// Each view has its own zoom (10 % to 800 %): the drawing, the scroll sizes and every
// gesture follow it, the selection handles keep their size in pixels; printing and
// export draw the sheet at its own size whatever the zoom.
//
// The creator sets the document (SetDocument) before the child frame's initial update.
// The view titles its frame "<document title>[*] - <sheet name>": the frame's
// windowModified flag decides whether the mark shows.
class CItinerixView : public CScrollView {
public:
    using SheetEntry = CItinerixDoc::SheetEntry;

    // No entry: the document's first sheet, taken at the first update.
    explicit CItinerixView(std::optional<SheetEntry> sheet = std::nullopt, QWidget* parent = nullptr);
    ~CItinerixView() override;

    CItinerixDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView* sender, const CDocHint& hint) override;

    // Shows the sheet at entry from the next update on, with an empty selection.
    std::int32_t ShowSheet(SheetEntry entry);
    // The selection marks, in window coordinates. Without a painter the viewport is asked to
    // repaint where they lie (widgets paint only from their paint event).
    std::int32_t DrawSelection(QPainter* dc);
    bool IsSelected(const CMapObject* object) const;
    // The object alone selected, centred in the window unless all of it is in sight; without
    // one, the sheet from its top-left corner and nothing selected.
    void Reveal(const CMapObject* object);

    // The route whose ways on the sheet stand out, wide in its colour, over everything else
    // drawn lighter; none: the sheet as it is printed. Screen only: printing and export
    // never show it. Whoever sets it clears it before the route goes.
    void EmphasiseRoute(const CRoute* route);
    const CRoute* GetEmphasisedRoute() const { return m_route; }
    // The emphasised route's ways on the shown sheet in sight, centred unless all of them
    // are; false when the sheet holds none of them.
    bool RevealRoute();

    // Null, and no entry, while the document has no sheet.
    const CMapSheet* GetSheet() const { return m_sheet; }
    std::optional<SheetEntry> GetSheetEntry() const { return m_sheetPos; }

    // The sheet on one page of the printer, scaled down when it would not fit; selection
    // marks belong to the screen and are not printed.
    void Print(QPrinter& printer);
    // kCmdFilePrint, kCmdFilePrintDirect and kCmdFilePrintPreview, on the run's shared
    // printer (AppPrinter): the print dialog then printing, printing at once, and the
    // preview window.
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();

    // kCmdSheetProperties: the document's sheet dialog on the shown sheet; the window then
    // takes the sheet's new size.
    void OnSheetProperties();
    // kCmdInsertPlace and kCmdInsertPicture: a place or a picture where the context menu was opened.
    void OnInsertPlace();
    void OnInsertPicture();
    // kCmdDeleteObjects (the Delete key): the selected objects, after a question, in both modes.
    void OnDeleteObjects();
    // kCmdObjectProperties and kCmdObjectDelete, offered by the context menu opened on an
    // object, which the right press selected alone: its dialog; it, after the Delete key's
    // question (a way, too, which the Delete key leaves alone).
    void OnObjectProperties();
    void OnObjectDelete();
    // Ctrl+A, in both modes: every place and picture of the sheet.
    void SelectAll();
    // kCmdDeleteSheet: the shown sheet, after a question. The last sheet takes the travel with
    // it: the close check runs first.
    void OnDeleteSheet();
    // Asked before the travel's last sheet goes (its windows then close): true lets it go,
    // its changes saved or given up; false keeps everything. Without it nothing is asked.
    void SetCloseCheck(std::function<bool(CItinerixDoc&)> check) { m_closeCheck = std::move(check); }
    // The selected places and pictures, with the ways between them, to the clipboard; in
    // both modes.
    void OnEditCopy();
    // Copy, then the selected places and pictures leave the sheet, as Delete takes them
    // but without asking; edit mode only.
    void OnEditCut();
    // The clipboard's objects onto the shown sheet, selected: their top-left corner at
    // `at` when given (the context menu's point), else where they were copied from, moved
    // aside when they would cover objects there. Edit mode only.
    void OnEditPaste(std::optional<std::pair<std::int32_t, std::int32_t>> at);
    // kCmdZoomIn, kCmdZoomOut and kCmdZoomReset: the next zoom step up or down, or 100 %,
    // around the middle of the window.
    void ZoomAroundCentre(int percent);

    // The left-button release of a gesture begun here; window point.
    void OnLButtonUp(QPoint point);
    // The end of a join dragged into this view from another map view of the travel: a way
    // from source to the place at the window point, if there is one.
    void JoinFrom(const CMapObject* source, QPoint point);

    const CMapEditing& GetEditing() const { return m_editing; }

    std::vector<const CMapObject*> m_selection;  // in the order selected, without duplicates

protected:
    void OnDraw(QPainter& dc) override;
    void OnDrawOverlay(QPainter& dc) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    // With Ctrl, a step of zoom per notch around the pointer; otherwise scrolling.
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void AddClipboardCommands();
    bool HasCopyableSelection() const;

    // Pictures decoded in the background show at the next repaint.
    int m_imagesReady = 0;

    void OnLButtonDown(QPoint point, bool ctrl);
    // The gesture's answer to the pointer at the window point, as a mouse move gives it.
    void FollowPointer(QPoint point, Qt::KeyboardModifiers modifiers);
    // One step of scrolling while a gesture holds the pointer at an edge; the gesture then
    // follows the sheet under the pointer.
    void AutoScrollStep(QPoint step);
    // The arrow keys in edit mode: the selection moves by one sheet unit, by ten with Shift,
    // no farther than the user can scroll to. False for any other key.
    bool NudgeByKey(const QKeyEvent& event);
    bool ResizeByHandle(QPoint point);
    void OnRButtonDown(QPoint point, QPoint globalPoint);
    void TrackTo(QPoint point);
    void FinishTracking();
    void BeginJoin();
    void EndJoin();
    // Ends the gesture in progress without its drop and takes its feedback away: whatever
    // took its object, its keyboard or its window away leaves the view idle.
    void CancelGesture();
    // A way from source to the place at the window point, when there is one.
    void JoinAt(const CMapObject* source, QPoint point);
    // Asks the viewport to repaint where the gesture's feedback lies now.
    void UpdateFeedback();
    QPoint ToSheet(QPoint windowPoint) const { return WindowToLogical(windowPoint); }
    QRect ToWindow(const CRect& rect) const;
    // Scrolls the box (sheet units) to the middle of the window unless all of it is in sight.
    void BringIntoSight(const CRect& box);
    void ZoomTo(int percent, QPoint anchor);
    // The move outline stays on the sheet when the window scrolls or zooms under it.
    void FollowTheSheet();
    // How far a move takes the dragged object: the pointer's travel, cut short where the
    // object would leave what the user can scroll to.
    QPoint MoveShift() const;
    // Where the move outline stands: the dragged object shifted by MoveShift.
    QRect MoveOutline() const;
    // The part of the sheet the window shows, sheet units.
    CRect VisiblePart() const;

    void DrawEmptyState(QPainter& dc);
    // The border and the objects, with the default pen, brush and font; labels laid out
    // through the cache when one is given.
    void DrawSheet(QPainter& dc, CLabelCache* labelCache = nullptr);
    void DropDestroyed(const CDocHint& hint);
    // After an insertion: what it appended, if anything, alone selected.
    template <class T>
    void SelectAppended(const CConstList<T>& objects, std::size_t before) {
        if (objects.size() > before && objects.back()) m_selection = {objects.back()};
    }
    void UpdateFrameTitle();

    std::optional<SheetEntry> m_sheetPos;
    const CMapSheet* m_sheet = nullptr;
    CRect m_reach;  // the sheet with every object on it, as of the last update
    const CRoute* m_route = nullptr;  // emphasised
    CMapEditing m_editing;
    QMenu* m_contextMenu = nullptr;  // built at the first right-click in edit mode
    QMenu* m_objectMenu = nullptr;   // the same with the object's entries below
    CAutoScroll m_autoScroll{[this](QPoint step) { AutoScrollStep(step); }};
    QPoint m_pointer;  // window point of the last mouse move
    Qt::KeyboardModifiers m_pointerModifiers;
    int m_wheelTurn = 0;             // Ctrl+wheel travel short of a whole notch
    CLabelCache m_labelCache;        // the window's labels, kept over scrolls and zooms
    std::function<bool(CItinerixDoc&)> m_closeCheck;
};
