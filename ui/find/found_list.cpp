/*
 * Serves the hits of a find to a table view, reading each text from the hit's object when the view
 * asks for it instead of storing it. SetHits swaps the whole list inside a model reset; after that
 * data picks the hit of the row, and NameOf and KindText supply its name and kind columns.
 */
#include "ui/find/found_list.h"

#include "model/itinerix_doc.h"
#include "res/text/ui_texts.h"

namespace {

const char* KindText(CFoundObject::Kind kind) {
    switch (kind) {
    case CFoundObject::kPlace: return ui_text::kFindPlace;
    case CFoundObject::kWay: return ui_text::kFindWay;
    case CFoundObject::kPicture: return ui_text::kFindPicture;
    case CFoundObject::kSheet: return ui_text::kFindSheet;
    case CFoundObject::kRoute: return ui_text::kFindRoute;
    }
    return "";
}

// The kind decides which member is read: a route or a sheet has its own, and the other kinds go
// through object.
const std::string& NameOf(const CFoundObject& hit) {
    if (hit.kind == CFoundObject::kRoute) return hit.route->GetName();
    if (hit.kind == CFoundObject::kSheet) return hit.sheet->GetMapName();
    return hit.object->GetName();
}

}  // namespace

void CFoundList::SetHits(std::vector<CFoundObject> hits) {
    // The reset makes an attached view drop its current row, so a caller that wants to keep its
    // place has to set it again afterwards.
    beginResetModel();
    m_hits = std::move(hits);
    endResetModel();
}

int CFoundList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_hits.size());
}

int CFoundList::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumns; }

QVariant CFoundList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
    const CFoundObject& hit = m_hits[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case kName: return QString::fromStdString(NameOf(hit));
    case kKind: return QString::fromUtf8(KindText(hit.kind));
    // A hit that carries no sheet leaves this cell empty.
    case kSheet: return hit.sheet ? QString::fromStdString(hit.sheet->GetMapName()) : QString();
    default: return {};
    }
}

QVariant CFoundList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const char* const headers[] = {ui_text::kFindColumnName, ui_text::kFindColumnKind, ui_text::kFindColumnSheet};
    return section >= 0 && section < kColumns ? QString::fromUtf8(headers[section]) : QVariant();
}
