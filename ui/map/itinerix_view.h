#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "framework/view.h"
#include "model/itinerix_doc.h"

class CMapObject;
class CMapSheet;
class QPrinter;

// The window on one map sheet of a document: the sheet's border and objects in their
// stacking order, the selection marks in edit mode, scrolling over the sheet's size.
// The same drawing (PaintSheet) serves the screen, printing, print preview and export.
//
// The creator sets the document (SetDocument) before the child frame's initial update.
// The view titles its frame "<document title>[*] - <sheet name>": the frame's
// windowModified flag decides whether the mark shows.
class CItinerixView : public CScrollView {
public:
    using SheetEntry = CItinerixDoc::SheetEntry;

    // No entry: the document's first sheet, taken at the first update.
    explicit CItinerixView(std::optional<SheetEntry> sheet = std::nullopt, QWidget* parent = nullptr);

    CItinerixDoc* GetDocument() const;

    void OnInitialUpdate() override;
    void OnUpdate(CDocView* sender, const CDocHint& hint) override;

    // Shows the sheet at entry from the next update on, with an empty selection.
    std::int32_t ShowSheet(SheetEntry entry);
    // The selection marks, in window coordinates. Without a painter the viewport is asked to
    // repaint where they lie (widgets paint only from their paint event).
    std::int32_t DrawSelection(QPainter* dc);
    bool IsSelected(const CMapObject* object) const;

    // Null, and no entry, while the document has no sheet.
    CMapSheet* GetSheet() const { return m_sheet; }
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

    std::vector<CMapObject*> m_selection;  // in the order selected, without duplicates

protected:
    void OnDraw(QPainter& dc) override;

private:
    void DrawEmptyState(QPainter& dc);
    // The border and the objects, with the default pen, brush and font.
    void DrawSheet(QPainter& dc);
    void DropDestroyed(const CDocHint& hint);
    void UpdateFrameTitle();

    std::optional<SheetEntry> m_sheetPos;
    CMapSheet* m_sheet = nullptr;
};
