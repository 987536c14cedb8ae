/*
 * Keeps a travel's data together with its undo history and streams it out as XML. An operation
 * changes the data first, then hands Push a command for the step; Push refreshes the sheet
 * indexes, gives the command to the QUndoStack and ends in AfterHistoryStep, which sets the
 * modified mark and sends the views the hint collected in m_told. Undo and Redo end the same way
 * after replaying a step.
 */
#include "model/itinerix_doc.h"

#include <algorithm>
#include <ctime>
#include <tuple>
#include <utility>

#include "core/doc_hint.h"
#include "model/doc_prompts.h"
#include "model/model_access.h"
#include "model/undo/doc_command.h"
#include "xml/text_writer.h"

namespace {

// The travel's dates come out in this order, not the map's.
void WriteDateAttribute(CXmlTextWriter& writer, std::string_view key, DateValue date) {
    writer.Append(" ");
    writer.Append(key);
    writer.Append("=\"");
    writer.AppendDate(date);
    writer.Append("\"");
}

}  // namespace

namespace {

// Stands in for missing prompts, so that m_prompts can be used without a null test.
CDocPrompts& Nobody() {
    static CDocPrompts prompts;
    return prompts;
}

}  // namespace

CItinerixDoc::CItinerixDoc(CRefLists* refLists, CDocPrompts* prompts)
    : m_travelDateSeen(static_cast<DateValue>(std::time(nullptr))),
      m_refLists(refLists),
      m_prompts(prompts != nullptr ? prompts : &Nobody()) {}

CItinerixDoc::~CItinerixDoc() {
    // What the history keeps has no link into the document, but may point at objects in it.
    m_history.clear();
    // Each object leaves its list before it is destroyed, so that a sheet looking for ways
    // of other sheets that end at its places sees only sheets that still exist.
    while (!m_routes.empty()) {
        // The object outlives its list entry: pop_front drops an emptied pointer, and the object
        // dies at the end of the pass. Routes go before sheets because their sections can refer to
        // places and ways there.
        std::unique_ptr<CRoute> route = std::move(m_routes.front());
        m_routes.pop_front();
    }
    while (!m_sheets.empty()) {
        std::unique_ptr<CMapSheet> sheet = std::move(m_sheets.front());
        m_sheets.pop_front();
    }
}

bool CItinerixDoc::OnNewDocument() {
    if (!CDocumentBase::OnNewDocument()) return false;
    // Put in the list directly rather than through AppendSheet, so the first sheet is no step of
    // the history and cannot be undone.
    m_sheets.push_back(std::make_unique<CMapSheet>(this, m_travelDateSeen, m_nextSheetId));
    ++m_nextSheetId;
    return true;
}

std::int32_t CItinerixDoc::WriteXml(CAttributeMap& /*attributes*/, std::string& content) const {
    content.clear();
    WriteXmlTo([&content](std::string_view piece) { content.append(piece); });
    return 0;
}

void CItinerixDoc::WriteXmlTo(const std::function<void(std::string_view)>& sink) const {
    CXmlTextWriter writer(sink);
    CAttributeMap map;
    std::string inner;
    std::string author;
    if (m_author.WriteXml(map, inner) >= 0) AppendElement(author, "\r\n\t<AUTHOR", map, ">", inner, "</AUTHOR>");
    writer.Append(author);

    writer.Append("\r\n\t<TRAVEL");
    WriteDateAttribute(writer, "dateSeen", m_travelDateSeen);
    WriteDateAttribute(writer, "dateBegin", m_dateBegin);
    WriteDateAttribute(writer, "dateEnd", m_dateEnd);
    writer.Append("> \r\n\t\t");
    writer.AppendDescription(m_description);
    for (const auto& sheet : m_sheets) sheet->WriteElement(writer);
    for (const auto& route : m_routes) route->WriteElement(writer);
    writer.Append("\r\n\t</TRAVEL>");
    writer.Flush();
}

void CItinerixDoc::Push(std::unique_ptr<CDocCommand> command, const CStepTraits& traits) {
    command->SetTraits(traits);
    // The change is made already; the step may merge into the one before and be gone once
    // pushed, so what it moved is placed again first.
    Reindex(command->GetMoved());
    // The stack owns the command from here. Pushing also deletes the steps that were undone and
    // not redone.
    m_history.push(command.release());  // its first redo finds the change made
    AfterHistoryStep(false);
}

void CItinerixDoc::PushSwap(StepKind kind, std::function<void()> exchange, const CStepTraits& traits,
                            std::vector<const CMapObject*> moved) {
    auto command = std::make_unique<CSwapCommand>(kind, m_told, std::move(exchange));
    command->SetMoved(std::move(moved));
    Push(std::move(command), traits);
}

void CItinerixDoc::Reindex(const std::vector<const CMapObject*>& moved) {
    for (const CMapObject* object : moved) {
        for (const auto& sheet : m_sheets) {
            if (CModelAccess::Index(*sheet).Refresh(*object)) break;
        }
    }
}

const CDocCommand* CItinerixDoc::StepAt(int index) const {
    // Callers may ask past either end: with an empty history, undo asks for -1 and redo for 0, and
    // both get null.
    if (index < 0 || index >= m_history.count()) return nullptr;
    return static_cast<const CDocCommand*>(m_history.command(index));
}

bool CItinerixDoc::MayReplay(int index) const {
    const CDocCommand* step = StepAt(index);
    return step != nullptr && (m_editMode || !step->IsEditModeOnly());
}

bool CItinerixDoc::CanUndo() const { return MayReplay(m_history.index() - 1); }

bool CItinerixDoc::CanRedo() const { return MayReplay(m_history.index()); }

std::optional<StepKind> CItinerixDoc::KindAt(int index) const {
    const CDocCommand* step = StepAt(index);
    return step != nullptr ? std::optional(step->GetKind()) : std::nullopt;
}

void CItinerixDoc::AfterHistoryStep(bool replayed) {
    CDocHint hint = std::exchange(m_told, CDocHint{});
    hint.fromHistory = replayed;
    // The history may still keep the object alive, but a link must not start from something that
    // is no longer in the document.
    if (m_linkSource != nullptr && std::find(hint.destroyedObjects.begin(), hint.destroyedObjects.end(),
                                             m_linkSource) != hint.destroyedObjects.end()) {
        m_linkSource = nullptr;
    }
    SetModifiedFlag(!m_history.isClean());
    ++m_changeCount;
    UpdateAllViews(nullptr, hint);
}

void CItinerixDoc::Undo() {
    // Comes before CanUndo: storing may add a step, which is then the one to undo.
    StorePendingEdits();
    if (!CanUndo()) return;
    m_history.undo();
    // The call above has lowered index() by one, so the step just undone stands at index(): from 3
    // it goes to 2, and command 2 was undone. After a redo the step is at index() - 1 instead.
    Reindex(static_cast<const CDocCommand*>(m_history.command(m_history.index()))->GetMoved());
    AfterHistoryStep(true);
}

void CItinerixDoc::Redo() {
    // Storing may push a step, and a push drops the steps that could be redone, so CanRedo is
    // asked afterwards.
    StorePendingEdits();
    if (!CanRedo()) return;
    m_history.redo();
    Reindex(static_cast<const CDocCommand*>(m_history.command(m_history.index() - 1))->GetMoved());
    AfterHistoryStep(true);
}

void CItinerixDoc::MarkUnsaved() {
    // With no clean step left, isClean() stays false however far the user undoes, until a step is
    // set clean again.
    m_history.resetClean();
    SetModifiedFlag();
    ++m_changeCount;
}

void CItinerixDoc::SetEditMode(bool on) {
    if (m_editMode == on) return;
    // Done before the switch, so that the edits are stored under the mode they were made in.
    StorePendingEdits();
    m_editMode = on;
    UpdateAllViews(nullptr);
}

CTravelData CItinerixDoc::GetTravelData() const {
    // The order must match the members of CTravelData: three of the four are dates, so a swap
    // among them would compile unnoticed.
    return CTravelData{m_dateBegin, m_dateEnd, m_travelDateSeen, m_description};
}

void CItinerixDoc::SetTravelData(const CTravelData& travel) {
    if (travel == GetTravelData()) return;
    // This tuple refers to the members themselves, so assigning to it below writes the document;
    // before is a copy and has to be taken first.
    auto fields = std::tie(m_dateBegin, m_dateEnd, m_travelDateSeen, m_description);
    auto before = std::make_tuple(m_dateBegin, m_dateEnd, m_travelDateSeen, m_description);
    fields = std::tie(travel.m_dateBegin, travel.m_dateEnd, travel.m_travelDateSeen, travel.m_description);
    PushSwap(StepKind::TravelProperties, Exchange(fields, std::move(before)));
}

void CItinerixDoc::SetAuthor(const CAuthor& author) {
    if (author == m_author) return;
    CAuthor before = std::exchange(m_author, author);
    PushSwap(StepKind::AuthorProperties, Exchange(std::tie(m_author), std::make_tuple(std::move(before))));
}

CItinerixDoc::SheetEntry CItinerixDoc::AppendSheet(std::unique_ptr<CMapSheet> sheet) {
    const SheetEntry entry(m_sheets.insert(m_sheets.end(), std::move(sheet)));
    // The sheet is gathered as for a removal, and kInserts marks the command as one that adds it,
    // so undo takes it out.
    CDetachment taken;
    TakeSheet(taken, entry);
    Push(std::make_unique<CDetachCommand>(StepKind::NewSheet, m_told, std::move(taken), CDetachCommand::kInserts));
    return entry;
}

CItinerixDoc::RouteEntry CItinerixDoc::AppendRoute(std::unique_ptr<CRoute> route) {
    const RouteEntry entry(m_routes.insert(m_routes.end(), std::move(route)));
    CDetachment taken;
    taken.TakeRoute(m_routes, entry);
    Push(std::make_unique<CDetachCommand>(StepKind::NewRoute, m_told, std::move(taken), CDetachCommand::kInserts));
    return entry;
}

std::int32_t CItinerixDoc::EditAuthor() {
    CAuthor author = m_author;
    // The dialog works on a copy, so a cancel changes nothing, and SetAuthor ignores an OK without
    // changes.
    if (m_prompts->EditAuthor(*this, author)) SetAuthor(author);
    return 0;
}

std::int32_t CItinerixDoc::EditTravel() {
    CTravelData travel = GetTravelData();
    if (m_prompts->EditTravel(*this, travel)) SetTravelData(travel);
    return 0;
}
