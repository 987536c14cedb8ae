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
// The same drawing serves the screen, printing and print preview.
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
    // The selection marks, in window coordinates; without a painter, on the viewport.
    std::int32_t DrawSelection(QPainter* dc);
    bool IsSelected(const CMapObject* object) const;

    // Null, and no entry, while the document has no sheet.
    CMapSheet* GetSheet() const { return m_sheet; }
    std::optional<SheetEntry> GetSheetEntry() const { return m_sheetPos; }

    // The sheet on the printer's pages, scaled down to fit the page when it is larger.
    void Print(QPrinter& printer);
    // The print dialog, then Print.
    void OnFilePrint(QPrinter& printer);
    // Print at once, with the printer as it is set up.
    void OnFilePrintDirect(QPrinter& printer);
    // The preview window, drawing through Print.
    void OnFilePrintPreview(QPrinter& printer);

    std::vector<CMapObject*> m_selection;  // in the order selected, without duplicates

protected:
    void OnDraw(QPainter& dc) override;

private:
    void DrawEmptyState(QPainter& dc);
    void DrawSheet(QPainter& dc, bool printing);
    void DropDestroyed(const CDocHint& hint);
    void UpdateFrameTitle();

    std::optional<SheetEntry> m_sheetPos;
    CMapSheet* m_sheet = nullptr;
};
