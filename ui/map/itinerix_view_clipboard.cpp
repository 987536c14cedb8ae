// The map view's clipboard commands: copy, cut and paste of places and pictures, with the
// ways between them, as a fragment under a type of our own and as plain text.
#include <algorithm>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "model/map_fragment.h"
#include "res/resource_ids.h"
#include "ui/map/itinerix_view.h"

namespace {

constexpr char kFragmentType[] = "application/x-itinerix-fragment";

bool ClipboardHoldsFragment() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasFormat(kFragmentType);
}

// Only data of our own type is taken: plain text, even text that reads like a fragment,
// is another program's.
std::string FragmentOnClipboard() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr ? data->data(kFragmentType).toStdString() : std::string();
}

bool IsCopyable(const CMapObject* object) {
    return object->GetKind() == kKindPlace || object->GetKind() == kKindPicture;
}

}  // namespace

void CItinerixView::AddClipboardCommands() {
    AddCommand(kCmdEditCopy, [this] { OnEditCopy(); });
    AddCommand(kCmdEditCut, [this] { OnEditCut(); });
    AddCommand(kCmdEditPaste, [this] { OnEditPaste(std::nullopt); });
    AddCommand(kCmdPasteHere, [this] {
        OnEditPaste(std::pair{m_editing.m_insertPoint.x(), m_editing.m_insertPoint.y()});
    });
    // Copying only reads the document, so it works in view mode too.
    AddUpdate(kCmdEditCopy, [this](CCmdUI& ui) { ui.Enable(HasCopyableSelection()); });
    AddUpdate(kCmdEditCut, [this](CCmdUI& ui) { ui.Enable(GetDocument()->IsEditMode() && HasCopyableSelection()); });
    for (const int id : {kCmdEditPaste, kCmdPasteHere}) {
        AddUpdate(id, [this](CCmdUI& ui) {
            ui.Enable(m_sheet != nullptr && GetDocument()->IsEditMode() && ClipboardHoldsFragment());
        });
    }
}

bool CItinerixView::HasCopyableSelection() const {
    return m_sheet != nullptr && std::any_of(m_selection.begin(), m_selection.end(), IsCopyable);
}

void CItinerixView::OnEditCopy() {
    if (!HasCopyableSelection()) return;
    const QByteArray fragment = QByteArray::fromStdString(WriteFragment(*m_sheet, m_selection));
    auto* data = new QMimeData;
    data->setData(kFragmentType, fragment);
    data->setText(QString::fromUtf8(fragment));
    QGuiApplication::clipboard()->setMimeData(data);
}

// What goes to the clipboard leaves the sheet as Delete takes it, without Delete's
// question: the objects are not lost, they can be pasted back and the cut undone.
void CItinerixView::OnEditCut() {
    if (!GetDocument()->IsEditMode() || !HasCopyableSelection()) return;
    CancelGesture();  // its object may be about to go
    OnEditCopy();
    const std::vector<const CMapObject*> selection = m_selection;
    GetDocument()->DeleteObjects(*m_sheetPos, selection, StepKind::Cut);
    m_selection.clear();
    viewport()->update();
}

void CItinerixView::OnEditPaste(std::optional<std::pair<std::int32_t, std::int32_t>> at) {
    if (!m_sheetPos || !GetDocument()->IsEditMode()) return;
    std::vector<const CMapObject*> pasted = GetDocument()->PasteObjects(*m_sheetPos, FragmentOnClipboard(), at);
    if (pasted.empty()) return;
    DrawSelection(nullptr);  // where the old marks lie
    m_selection = std::move(pasted);
    m_editing.ForgetHits();
    viewport()->update();
}
