#include "ui/shell/child_frame.h"

#include <QCloseEvent>
#include <QAction>
#include <QMenu>

#include "framework/list_choice.h"
#include "framework/menu_builder.h"
#include "model/itinerix_doc.h"
#include "res/resource_ids.h"
#include "res/text/ui_texts.h"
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
    AddCommand(kCmdGoToOtherSheet, [this] { OnGoToOtherSheet(); });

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

void CChildFrame::OnGoToOtherSheet() {
    CItinerixDoc* doc = GetDocument();
    if (doc == nullptr || doc->GetSheets().empty()) return;
    ListChoice choice;
    choice.caption = QString::fromUtf8(ui_text::kTextChooseSheet);
    choice.filterHint = QString::fromUtf8(ui_text::kTextSheetFilterHint);
    const CMapSheet* shown = GetMapView() ? GetMapView()->GetSheet() : nullptr;
    for (const auto& sheet : doc->GetSheets()) {
        if (sheet == shown) choice.current = static_cast<int>(choice.entries.size());
        choice.entries << QString::fromUtf8(ui_text::kTextSheetEntry)
                              .arg(choice.entries.size() + 1)
                              .arg(QString::fromStdString(sheet->GetMapName()));
    }
    // The dialog is modal: the sheets are still the ones listed when it returns.
    if (const std::optional<int> index = ChooseFromList(choice, this)) ShowSheetAt(*index);
}

void CChildFrame::OnGoToSheet(int id) { ShowSheetAt(id - kCmdGoToSheetFirst); }

void CChildFrame::ShowSheetAt(int index) {
    CItinerixDoc* doc = GetDocument();
    if (doc == nullptr || doc->GetSheets().empty()) return;
    // The sheet at the index, or the last one when the list has become shorter.
    auto entry = doc->GetSheets().begin();
    for (int i = 0; i < index && std::next(entry) != doc->GetSheets().end(); ++i) ++entry;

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
    // The sheets the items do not reach are listed by a dialog.
    if (doc->GetSheets().size() > static_cast<std::size_t>(kReachable)) {
        submenu->addSeparator();
        AddCommandItem(*submenu, kCmdGoToOtherSheet, QString::fromUtf8(ui_text::kTextOtherSheets));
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
    // The windows that stay are numbered again.
    if (CItinerixDoc* doc = GetDocument()) m_app.RefreshTitles(*doc);
    CMDIChildWnd::closeEvent(event);
}
