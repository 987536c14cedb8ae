/*
 * Shows one sheet of a document in a window that scrolls and zooms, and runs the commands that
 * insert, delete, print and export. The entry m_sheetPos says which sheet is shown, and OnUpdate
 * derives m_sheet, the reach and the scroll area from it. Edits go to the document; when a change
 * is announced, OnUpdate first ends the gesture and drops destroyed objects from the selection, so
 * that later code does not follow dead pointers. Painting runs from the sheet through the route
 * emphasis to the selection marks, while printing shares only the sheet drawing.
 */
#include "ui/map/itinerix_view.h"

#include <algorithm>
#include <unordered_set>

#include <QLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QWheelEvent>

#include "framework/frames.h"
#include "image/image_cache.h"
#include "framework/message_box.h"
#include "framework/printing.h"
#include "framework/rect_tracker.h"
#include "model/map_drawing.h"
#include "model/sheet_reach.h"
#include "res/resource_ids.h"
#include "res/text/ui_texts.h"
#include "ui/map/export_sheet_command.h"
#include "ui/map/route_emphasis.h"
#include "ui/map/zoom_steps.h"
#include "ui/sheet/sheet_drawing.h"

namespace {

// Beyond this many marks the whole view is repainted rather than a region of many parts.
constexpr std::size_t kMarksUpdatedOneByOne = 64;
// A wheel's notch.
constexpr int kWheelNotch = 120;

}  // namespace

CItinerixView::CItinerixView(std::optional<SheetEntry> sheet, QWidget* parent)
    : CScrollView(parent), m_sheetPos(sheet) {
    setFocusPolicy(Qt::StrongFocus);  // Ctrl during a drag reaches the view
    // The callback holds this view's address, so the id returned is kept for the destructor to
    // unregister it.
    m_imagesReady = CImageCache::Instance().AddListener([this] { viewport()->update(); });
    // Without tracking, Qt reports mouse moves only while a button is held.
    viewport()->setMouseTracking(true);
    AddCommand(kCmdSheetProperties, [this] { OnSheetProperties(); });
    AddCommand(kCmdInsertPlace, [this] { OnInsertPlace(); });
    AddCommand(kCmdInsertPicture, [this] { OnInsertPicture(); });
    AddCommand(kCmdDeleteObjects, [this] { OnDeleteObjects(); });
    AddCommand(kCmdObjectProperties, [this] { OnObjectProperties(); });
    AddCommand(kCmdObjectDelete, [this] { OnObjectDelete(); });
    AddCommand(kCmdDeleteSheet, [this] { OnDeleteSheet(); });
    AddCommand(kCmdFilePrint, [this] { OnFilePrint(); });
    AddCommand(kCmdFilePrintDirect, [this] { OnFilePrintDirect(); });
    AddCommand(kCmdFilePrintPreview, [this] { OnFilePrintPreview(); });
    AddCommand(kCmdFileExportSheet, [this] {
        if (m_sheet) ExportSheetAs(*m_sheet, font());
    });
    AddClipboardCommands();
    AddCommand(kCmdZoomIn, [this] { ZoomAroundCentre(ZoomStepIn(GetZoom())); });
    AddCommand(kCmdZoomOut, [this] { ZoomAroundCentre(ZoomStepOut(GetZoom())); });
    AddCommand(kCmdZoomReset, [this] { ZoomAroundCentre(100); });
    AddUpdate(kIndicatorZoom, [this](CCmdUI& ui) {
        ui.Enable();
        ui.SetText(QStringLiteral("%1%").arg(GetZoom()));
    });
    // Nothing to print, export, describe or edit without a sheet.
    for (const int id : {kCmdSheetProperties, kCmdFilePrint, kCmdFilePrintDirect, kCmdFilePrintPreview,
                         kCmdFileExportSheet, kCmdInsertPlace, kCmdInsertPicture, kCmdDeleteObjects, kCmdDeleteSheet}) {
        // The sheet is tested each time the command's state is asked for, so these commands follow
        // the sheet as it comes and goes.
        AddUpdate(id, [this](CCmdUI& ui) { ui.Enable(m_sheet != nullptr); });
    }
}

CItinerixView::~CItinerixView() { CImageCache::Instance().RemoveListener(m_imagesReady); }

CItinerixDoc* CItinerixView::GetDocument() const { return static_cast<CItinerixDoc*>(CScrollView::GetDocument()); }

void CItinerixView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    // Pending layout work is done now, so that the fit below starts from settled sizes.
    if (CMDIChildWnd* frame = GetParentFrame(); frame && frame->layout()) frame->layout()->activate();
    ResizeParentToFit(true);
}

// The order matters: the gesture and dead pointers go first, then the sheet is settled, and only
// then are the title, reach and scroll area taken from it.
void CItinerixView::OnUpdate(CDocView*, const CDocHint& hint) {
    CItinerixDoc* doc = GetDocument();
    // Whatever changed, a gesture in progress ends without its drop.
    CancelGesture();
    DropDestroyed(hint);
    // The entry of a deleted sheet is gone with it: only the pointer may be compared.
    if (hint.deletedSheet != nullptr && hint.deletedSheet == m_sheet) {
        m_sheetPos.reset();
        m_sheet = nullptr;
        m_selection.clear();
        m_editing.ForgetHits();
    }
    // Reached at the first update without an entry, and again after the shown sheet was deleted:
    // the view moves to the first sheet left. With none left, both the entry and m_sheet stay
    // empty.
    if (!m_sheetPos && !doc->GetSheets().empty()) m_sheetPos = doc->GetSheets().begin();
    m_sheet = m_sheetPos ? **m_sheetPos : nullptr;

    UpdateFrameTitle();
    // Objects that a file puts beside the sheet are shown and can be scrolled to, no
    // farther than can be drawn (PixelBox), so that positions in the window stay within an int.
    m_reach = m_sheet ? SheetReach(*m_sheet) : CRect{};
    SetScrollArea(PixelBox(m_reach));
    viewport()->update();
}

// The hint's objects may no longer exist, so their addresses are only compared, never followed.
// The set keeps this quick when a large selection meets a long list of destroyed objects.
void CItinerixView::DropDestroyed(const CDocHint& hint) {
    const std::unordered_set<const CMapObject*> destroyed(hint.destroyedObjects.begin(), hint.destroyedObjects.end());
    std::erase_if(m_selection, [&destroyed](const CMapObject* object) { return destroyed.contains(object); });
    if (destroyed.empty()) return;
    m_editing.ForgetHits();
}

void CItinerixView::UpdateFrameTitle() {
    CMDIChildWnd* frame = GetParentFrame();
    if (!frame) return;
    frame->SetViewTitle(QString::fromStdString(GetDocument()->GetTitle()),
                        m_sheet ? QString::fromStdString(m_sheet->GetMapName()) : QString());
}

// Only the entry changes here: m_sheet stays on the former sheet until OnUpdate reads the entry,
// so an update has to follow. The selection is emptied at once because its objects belong to the
// former sheet.
std::int32_t CItinerixView::ShowSheet(SheetEntry entry) {
    CancelGesture();
    m_sheetPos = entry;
    m_selection.clear();
    m_editing.ForgetHits();
    return 0;
}

bool CItinerixView::IsSelected(const CMapObject* object) const {
    return std::find(m_selection.begin(), m_selection.end(), object) != m_selection.end();
}

void CItinerixView::Reveal(const CMapObject* object) {
    if (!m_sheet) return;
    CancelGesture();
    m_selection.clear();
    if (object == nullptr) {
        // The corner's window position already has the scroll taken off, so adding the scroll
        // position gives its place in the scrolled area. Scrolled by 300 with the corner at -300,
        // the target is 0.
        ScrollToPosition(GetScrollPosition() + ToWindow(m_sheet->GetRect()).topLeft());
    } else {
        m_selection.push_back(object);
        BringIntoSight(object->GetRect());
    }
    viewport()->update();
}

void CItinerixView::BringIntoSight(const CRect& box) {
    const QRect shown = ToWindow(box);
    // The scroll moves by the distance between the two centres: a box centred at 999 in a window
    // centred at 399 scrolls 600 further. A box larger than the window is never contained, so it
    // is centred on each call.
    if (!viewport()->rect().contains(shown)) ScrollToPosition(GetScrollPosition() + shown.center() - viewport()->rect().center());
}

void CItinerixView::EmphasiseRoute(const CRoute* route) {
    if (route == m_route) return;
    m_route = route;
    viewport()->update();
}

// The ways are looked up anew on each call rather than kept, so no pointer to a deleted way
// lingers here.
bool CItinerixView::RevealRoute() {
    if (!m_sheet || !m_route) return false;
    const std::vector<const CWay*> ways = RouteWaysOn(*m_sheet, *m_route);
    if (ways.empty()) return false;
    BringIntoSight(WaysBox(ways));
    return true;
}

void CItinerixView::ZoomAroundCentre(int percent) { ZoomTo(percent, viewport()->rect().center()); }

void CItinerixView::ZoomTo(int percent, QPoint anchor) {
    SetZoom(percent, anchor);
    FollowTheSheet();
}

// The outline is stored as a rectangle, which goes stale when the sheet shifts under a still
// pointer; it is therefore worked out again after each scroll and zoom.
void CItinerixView::FollowTheSheet() {
    if (m_editing.IsDragging()) m_editing.m_dragRect = MoveOutline();
}

void CItinerixView::scrollContentsBy(int dx, int dy) {
    // The base class scrolls first, so that the outline is measured against the new position.
    CScrollView::scrollContentsBy(dx, dy);
    FollowTheSheet();
}

void CItinerixView::wheelEvent(QWheelEvent* event) {
    if (!event->modifiers().testFlag(Qt::ControlModifier)) {
        // A plain turn drops the unfinished part of a notch, so that the next Ctrl turn starts
        // from nothing.
        m_wheelTurn = 0;
        CScrollView::wheelEvent(event);
        return;
    }
    event->accept();
    // Fine-grained wheels and touchpads step once their travel makes a whole notch.
    m_wheelTurn += event->angleDelta().y();
    int zoom = GetZoom();
    // Whole notches are spent and the rest is kept: two travels of 80 make 160, which zooms one
    // step and leaves 40. At most one of the two loops runs, depending on the sign.
    for (; m_wheelTurn >= kWheelNotch; m_wheelTurn -= kWheelNotch) zoom = ZoomStepIn(zoom);
    for (; m_wheelTurn <= -kWheelNotch; m_wheelTurn += kWheelNotch) zoom = ZoomStepOut(zoom);
    ZoomTo(zoom, event->position().toPoint());
}

QRect CItinerixView::ToWindow(const CRect& rect) const { return LogicalToWindow(PixelBox(rect)); }

// With a painter the marks are drawn; without one, the same rectangles are only marked for
// repainting. Call it without a painter before replacing the selection, while the old marks can
// still be found.
std::int32_t CItinerixView::DrawSelection(QPainter* dc) {
    // Each rectangle is widened by this much, so that handles reaching past an object's edge are
    // still drawn or repainted when the object itself lies just outside the area.
    const int reach = CRectTracker::kHandleSize + 1;
    // Marks outside the area being painted are skipped: a band over a large sheet selects
    // thousands of objects, most of them out of sight.
    const QRect area = dc && dc->hasClipping() ? dc->clipBoundingRect().toAlignedRect() : viewport()->rect();
    std::vector<QRect> marks;
    for (const CMapObject* object : m_selection) {
        const QRect rect = ToWindow(object->GetRect());
        if (rect.adjusted(-reach, -reach, reach, reach).intersects(area)) marks.push_back(rect);
    }
    if (dc) {
        // Laid from the sheet's origin, so that they scroll with the sheet.
        CRectTracker::DrawMarks(*dc, marks, LogicalToWindow(QPoint(0, 0)));
    } else if (marks.size() > kMarksUpdatedOneByOne) {
        // The count covers marks in sight only, so a huge selection that is mostly scrolled away
        // still repaints piece by piece.
        viewport()->update();
    } else {
        for (const QRect& rect : marks) viewport()->update(rect.adjusted(-reach, -reach, reach, reach));
    }
    return 0;
}

void CItinerixView::OnDraw(QPainter& dc) {
    if (!m_sheet) {
        DrawEmptyState(dc);
        return;
    }
    // Labels too small to read would cost most of the drawing and show nothing.
    const bool legible = LabelsLegible(font(), GetZoom() / 100.0);
    if (legible) {
        m_labelCache.NextPaint();
        DrawSheet(dc, &m_labelCache);
    } else {
        PaintSheetOverview(dc, *m_sheet);
    }
    if (m_route) {
        // The ways are gathered at each paint, so the emphasis keeps up with edits to the sheet.
        // Without legible labels no label fit is passed.
        PaintRouteEmphasis(dc, PixelBox(m_reach), RouteWaysOn(*m_sheet, *m_route), *m_route,
                           legible ? std::optional(LabelFit::Box) : std::nullopt);
    }
    if (GetDocument()->IsEditMode()) {
        // The tracker works in window coordinates.
        dc.save();
        dc.resetTransform();
        DrawSelection(&dc);
        dc.restore();
    }
}

// Needs a sheet: both callers test m_sheet first. Printing passes no cache, which leaves the
// window's cached labels alone.
void CItinerixView::DrawSheet(QPainter& dc, CLabelCache* labelCache) {
    PaintSheet(dc, *m_sheet, font(), LabelFit::Box, labelCache);
}

void CItinerixView::DrawEmptyState(QPainter& dc) {
    // The window itself, whatever the zoom.
    dc.save();
    dc.resetTransform();
    const QRect area = viewport()->rect();
    dc.fillRect(area, palette().window());
    dc.setPen(palette().color(QPalette::WindowText));
    dc.drawText(area, Qt::AlignCenter, QString::fromUtf8(ui_text::kNoSheets));
    dc.restore();
}

void CItinerixView::OnSheetProperties() {
    if (!m_sheetPos) return;
    GetDocument()->EditSheet(*m_sheetPos);
    // The frame follows the sheet's new size unless the user has maximised or minimised it.
    CMDIChildWnd* frame = GetParentFrame();
    if (frame && !frame->isMaximized() && !frame->isMinimized()) ResizeParentToFit(false);
}

void CItinerixView::OnInsertPlace() {
    if (!m_sheetPos) return;
    // The count taken before tells SelectAppended whether anything was added. If the insertion
    // adds nothing, the count stays the same and the selection is kept.
    const std::size_t before = m_sheet->GetPlaces().size();
    GetDocument()->InsertPlace(*m_sheetPos, m_editing.m_insertPoint.x(), m_editing.m_insertPoint.y());
    SelectAppended(m_sheet->GetPlaces(), before);
    // Unlike update, repaint paints at once instead of waiting for the event loop.
    viewport()->repaint();
}

void CItinerixView::OnInsertPicture() {
    if (!m_sheetPos) return;
    const std::size_t before = m_sheet->GetPictures().size();
    GetDocument()->InsertPicture(*m_sheetPos, m_editing.m_insertPoint.x(), m_editing.m_insertPoint.y(),
                                 VisiblePart());
    SelectAppended(m_sheet->GetPictures(), before);
    viewport()->repaint();
}

// Needs a sheet, which the caller makes sure of. The part of the window lying off the sheet is cut
// away.
CRect CItinerixView::VisiblePart() const {
    const QPoint from = ToSheet(QPoint(0, 0));
    const QPoint to = ToSheet(QPoint(viewport()->width(), viewport()->height()));
    // QRect takes its second corner as the last point inside, hence the one taken off; CRect's
    // right and bottom lie one past it. Sheet units 0 to 800 become a QRect ending at 799, and its
    // left plus width gives 800 again.
    const QRect seen = QRect(from, to - QPoint(1, 1)).intersected(PixelBox(SheetArea(*m_sheet)));
    return CRect{seen.left(), seen.top(), seen.left() + seen.width(), seen.top() + seen.height()};
}

void CItinerixView::OnDeleteObjects() {
    if (!m_sheetPos) return;
    // The gesture's object may be about to go.
    CancelGesture();
    // Asked even with nothing selected.
    if (ItxMessageBox(QString::fromUtf8(ui_text::kDeleteObjects), MsgButtons::YesNo) != MsgResult::Yes) return;
    // An update during the deletion would erase entries from m_selection through DropDestroyed, so
    // the document is given a copy.
    const std::vector<const CMapObject*> selection = m_selection;
    GetDocument()->DeleteObjects(*m_sheetPos, selection);
    m_selection.clear();
    viewport()->update();
}

void CItinerixView::OnObjectProperties() {
    // The document's dialog is for one object, so an empty or multiple selection does nothing.
    if (m_sheetPos && m_selection.size() == 1) GetDocument()->EditObject(m_selection.front(), *m_sheetPos);
}

void CItinerixView::OnObjectDelete() {
    if (!m_sheetPos || m_selection.size() != 1) return;
    CancelGesture();
    if (ItxMessageBox(QString::fromUtf8(ui_text::kDeleteObjects), MsgButtons::YesNo) != MsgResult::Yes) return;
    const CMapObject* object = m_selection.front();
    // The selection lets go of the object before the deletion, so that it never holds a pointer to
    // something gone.
    m_selection.clear();
    // Ways have a document operation of their own; the kind is what makes the cast valid.
    if (object->GetKind() == kKindWay) {
        GetDocument()->DeleteWay(static_cast<const CWay*>(object));
    } else {
        GetDocument()->DeleteObjects(*m_sheetPos, {object});
    }
    viewport()->update();
}

void CItinerixView::OnDeleteSheet() {
    if (!m_sheetPos) return;
    CancelGesture();
    if (ItxMessageBox(QString::fromUtf8(ui_text::kDeleteSheet), MsgButtons::YesNo) != MsgResult::Yes) return;
    CItinerixDoc* doc = GetDocument();
    // The check runs only for the last sheet and only after the user has said yes; a false answer
    // leaves the sheet in place.
    if (doc->GetSheets().size() == 1 && m_closeCheck && !m_closeCheck(*doc)) return;
    // The view's own entry is not reset here: OnUpdate does that when the hint names the shown
    // sheet.
    doc->DeleteSheet(*m_sheetPos);
}

void CItinerixView::Print(QPrinter& printer) {
    if (!m_sheet) return;
    QPainter dc(&printer);
    // The painter is inactive when printing could not be started on the device.
    if (!dc.isActive()) return;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // An empty sheet counts as one unit each way, which keeps the divisions below from dividing by
    // zero.
    const QSize sheet(std::max(1, m_sheet->GetRect().Width()), std::max(1, m_sheet->GetRect().Height()));
    // The screen's size on paper, smaller when the sheet would not fit on the page.
    const double natural = static_cast<double>(printer.resolution()) / logicalDpiX();
    // At 600 dots per inch against a screen's 96, the natural scale is 6.25. A sheet of 1000 by
    // 800 on a page of 4800 by 6600 allows 4.8 across and 8.25 down, so 4.8 is used.
    const double scale = std::min({natural, static_cast<double>(page.width()) / sheet.width(),
                                   static_cast<double>(page.height()) / sheet.height()});
    dc.scale(scale, scale);
    // Coming after the scale, the shift is in sheet units and brings the sheet's top-left corner
    // to the page's origin.
    dc.translate(-QPointF(m_sheet->GetRect().left, m_sheet->GetRect().top));  // the least int has no int negative
    DrawSheet(dc);
}

void CItinerixView::OnFilePrint() {
    // Without this test the dialog would open with nothing to print; direct printing relies on the
    // same test inside Print.
    if (!m_sheet) return;
    QPrintDialog dialog(&AppPrinter(), this);
    if (dialog.exec() == QDialog::Accepted) Print(AppPrinter());
}

void CItinerixView::OnFilePrintDirect() { Print(AppPrinter()); }

void CItinerixView::OnFilePrintPreview() {
    if (!m_sheet) return;
    QPrintPreviewDialog preview(&AppPrinter(), this);
    preview.resize(screen()->availableSize() * 3 / 4);  // its own default is too small to read a sheet
    // The preview asks for its pages through this signal and supplies the printer to paint on, so
    // it shows what Print would put on paper.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) { Print(*target); });
    preview.exec();
}
