#include "ui/shell/child_frame.h"

#include <QCloseEvent>
#include <QAction>
#include <QMenu>

#include "framework/menu_builder.h"
#include "model/itinerix_doc.h"
#include "res/resource_ids.h"
#include "ui/map/itinerix_view.h"
#include "ui/shell/export_journal_command.h"
#include "ui/shell/itinerix_app.h"
#include "ui/shell/main_frame.h"

namespace {

constexpr qsizetype kSheetNameShown = 40;

// At most `length` characters: the start and the end of a longer text around an ellipsis.
QString ElidedInMiddle(const QString& text, qsizetype length) {
    if (text.size() <= length) return text;
    const qsizetype tail = (length - 1) / 2;
    return text.left(length - 1 - tail) + QChar(0x2026) + text.right(tail);
}

}  // namespace

CChildFrame::CChildFrame(CItinerixApp& app) : m_app(app) {
    AddCommands();
    // The main window's title names the active window differently while it is maximised.
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this] {
        if (CMainFrame* main = m_app.GetMainFrame()) main->UpdateFrameTitle();
    });
}

CItinerixDoc* CChildFrame::GetDocument() const { return dynamic_cast<CItinerixDoc*>(GetActiveDocument()); }

CItinerixView* CChildFrame::GetMapView() const { return dynamic_cast<CItinerixView*>(GetActiveView()); }

void CChildFrame::AddCommands() {
    AddCommand(kCmdAuthor, [this] {
        if (CItinerixDoc* doc = GetDocument()) doc->EditAuthor();
    });
    AddCommand(kCmdTravelDescription, [this] {
        if (CItinerixDoc* doc = GetDocument()) doc->EditTravel();
    });
    AddCommandRange(kCmdGoToSheetFirst, kCmdGoToSheetLast, [this](int id) { OnGoToSheet(id); });
    AddUpdate(kCmdGoToSheetFirst, [this](CCmdUI& ui) { OnUpdateGoToSheet(ui); });

    AddCommand(kCmdFileSave, [this] {
        if (CItinerixDoc* doc = GetDocument()) m_app.SaveDocument(*doc);
    });
    AddCommand(kCmdFileSaveAs, [this] {
        if (CItinerixDoc* doc = GetDocument()) m_app.SaveDocumentAs(*doc);
    });
    AddCommand(kCmdFileExportHtml, [this] {
        if (CItinerixDoc* doc = GetDocument()) ExportJournalAs(*doc, font(), this);
    });
    AddCommand(kCmdFileClose, [this] {
        if (CItinerixDoc* doc = GetDocument()) m_app.CloseDocument(*doc);
    });
}

void CChildFrame::OnGoToSheet(int id) {
    CItinerixDoc* doc = GetDocument();
    if (doc == nullptr || doc->GetSheets().empty()) return;
    // The sheet at the item's place, or the last one when the list has become shorter.
    auto entry = doc->GetSheets().begin();
    for (int i = kCmdGoToSheetFirst; i < id && std::next(entry) != doc->GetSheets().end(); ++i) ++entry;

    if (CItinerixView* view = GetMapView()) {
        view->ShowSheet(entry);
    } else {
        // A route window stays as it is; the sheet opens in a window of its own.
        m_app.CreateMapFrame(*doc, entry);
    }
    doc->UpdateAllViews(nullptr);
}

void CChildFrame::OnUpdateGoToSheet(CCmdUI& ui) {
    // The item of the submenu itself: enabled as a handled command.
    QMenu* submenu = ui.GetSubMenu();
    if (submenu == nullptr) return;
    if (GetActiveView() == nullptr) {
        ui.Enable(false);
        return;
    }
    const CItinerixDoc* doc = GetDocument();
    if (doc == nullptr) return;
    submenu->setToolTipsVisible(true);
    // Only the sheets a command reaches get an entry, and the entries of the last opening
    // are reused: a travel of thousands of sheets opens the menu as fast as one of three.
    // Long names are cut in the middle so the menu stays narrow; the whole name is the tip.
    const QList<QAction*> items = submenu->actions();
    constexpr int kReachable = kCmdGoToSheetLast - kCmdGoToSheetFirst + 1;
    int index = 0;
    for (auto sheet = doc->GetSheets().begin(); sheet != doc->GetSheets().end() && index < kReachable; ++sheet) {
        const QString name = QString::fromStdString((*sheet)->GetMapName());
        QAction* item = index < items.size() ? items[index] : AddCommandItem(*submenu, kCmdGoToSheetFirst + index, {});
        item->setText(ElidedInMiddle(name, kSheetNameShown));
        item->setToolTip(name);
        item->setStatusTip(name);
        ++index;
    }
    for (; index < items.size(); ++index) {
        submenu->removeAction(items[index]);
        delete items[index];
    }
    ui.Enable(true);
}

void CChildFrame::CloseWithoutAsking() {
    m_ask = false;
    close();
}

void CChildFrame::closeEvent(QCloseEvent* event) {
    if (m_ask && !m_app.CanCloseFrame(*this)) {
        event->ignore();
        return;
    }
    m_closing = true;
    CMDIChildWnd::closeEvent(event);
}
