#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QUndoStack>

#include "core/doc_hint.h"
#include "core/doc_message.h"
#include "core/document_base.h"
#include "core/step_kind.h"
#include "model/author.h"
#include "model/const_list.h"
#include "model/load_check.h"
#include "model/map_sheet.h"
#include "model/open_limit.h"
#include "model/read_split.h"
#include "model/route.h"
#include "model/undo/step_traits.h"

class CDetachment;
class CDocCommand;
class CDocPrompts;
class CRefLists;
struct CElementTally;
struct CObjectBundle;

// The travel's own fields, as the travel dialog edits them.
struct CTravelData {
    DateValue m_dateBegin = 0;
    DateValue m_dateEnd = 0;
    DateValue m_travelDateSeen = 0;
    std::string m_description;
    bool operator==(const CTravelData&) const = default;
};

// One journey, stored in one ".trv" file: the author, the travel's dates and description,
// the map sheets and the routes, with the counters that number new objects.
//
// The document's operations are its only writers: each one that changes the data records
// one step of the history (which undo and redo replay), marks the document modified and
// tells the views through UpdateAllViews. Views and dialogs read through the accessors and
// change nothing themselves; the property dialogs edit a copy that an operation hands
// them through the prompts, and the operation applies what OK confirmed. Writing to the
// objects behind the document's back leaves the windows stale and the history wrong.
//
// Objects that leave the document (deleted, or inserted and undone) are kept by the
// history, so undo puts back the very same objects and no pointer to them goes stale;
// the views are told they left, as if destroyed. The modified mark follows the history:
// back at the step that was saved, the document is unmodified.
class CItinerixDoc : public CDocumentBase, public CXmlObject {
public:
    using SheetList = std::list<std::unique_ptr<CMapSheet>>;
    using Sheets = CConstList<SheetList>;
    using SheetEntry = Sheets::iterator;  // GetSheets().end() stands for none
    using RouteList = std::list<std::unique_ptr<CRoute>>;
    using Routes = CConstList<RouteList>;
    using RouteEntry = Routes::iterator;  // GetRoutes().end() stands for none

    // Neither is owned; both outlive the document. Without prompts (tools that only open
    // and save) no message is shown and every dialog counts as cancelled.
    CItinerixDoc(CRefLists* refLists, CDocPrompts* prompts);
    // The history first, then routes, then sheets, each in list order.
    ~CItinerixDoc() override;

    bool OnNewDocument() override;
    // False, with GetOpenError() saying why, when the file cannot be read, is empty, is
    // larger than the open size limit, or is no travel (see foreign_file.h). A temporary
    // that a killed save of this file left before the program started is removed.
    bool OnOpenDocument(const std::string& path) override;
    // Opens unsaved work kept in textFile as the document of travelPath (empty for a new
    // document): it takes that path, pictures are looked up beside it, a warning names its
    // backup, the first save over it keeps the old travel when anything was lost, and the
    // document is modified until saved.
    bool OpenRecovered(const std::string& textFile, const std::string& travelPath);
    // Why the last open failed (MsgCode::SystemError with the system's reason, FileEmpty,
    // NoXmlElement ...); none after an open that worked.
    const std::optional<CDocMessage>& GetOpenError() const { return m_openError; }
    // After an open that worked: what the file holds but could not be read, its encoding
    // when it was not UTF-8, as one warning (MsgCode::OpenedWithLosses); none when nothing
    // was lost. The warning is told through the prompts, and the first save over that file
    // keeps the old one as "<name>.bak" beside it.
    const std::optional<CDocMessage>& GetOpenWarning() const { return m_openWarning; }
    // Files larger than this many bytes are refused before they are read.
    void SetOpenSizeLimit(std::uint64_t bytes) { m_openSizeLimit = bytes; }
    // How opening shares the reading among threads; CReadSplit::kUsual unless set.
    void SetReadSplit(CReadSplit split) { m_readSplit = split; }
    // Refused in view mode. Writes through a temporary file renamed over the target and
    // flushed to the disk with its folder, so a failed save or a crash leaves the old file
    // as it was; a failure is told through the prompts with the system's reason.
    // The file keeps only the names of the pictures' images, so every loaded image that is
    // not yet in the target's folder is copied there first (see GatherImages).
    // Saving over the file the document was opened from or last saved to, when another
    // program has changed it since, asks first: overwrite, save under another name (the
    // save is refused and WantsOtherName() says so) or cancel.
    bool OnSaveDocument(const std::string& path) override;
    // After a refused save: the user chose to save under another name instead.
    bool WantsOtherName() const { return m_wantsOtherName; }

    // content is the whole file text; -1 when it holds no TRAVEL element.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override;
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // WriteXml's text in pieces, in order, so that saving streams a large document to the
    // file instead of copying every sheet into one string first.
    void WriteXmlTo(const std::function<void(std::string_view)>& sink) const;
    // The whole file text as saved: header, WriteXml, closing ROOT tag.
    std::string BuildFileText() const;
    void LinkAfterLoad();
    // Loads every picture's image from travelFolder (the folder of the file being opened;
    // the current one when empty), by the file name alone: a path the file gives is never
    // followed elsewhere.
    // `alongside` runs on this thread meanwhile; it may read the pictures' numbers, nothing
    // else of them.
    void LoadImages(const std::string& travelFolder = {}, const std::function<void()>& alongside = {});

    // Const all the way down: every change goes through the operations below.
    Sheets GetSheets() const { return Sheets(m_sheets); }
    Routes GetRoutes() const { return Routes(m_routes); }
    const CAuthor& GetAuthor() const { return m_author; }
    CTravelData GetTravelData() const;
    DateValue GetDateBegin() const { return m_dateBegin; }
    DateValue GetDateEnd() const { return m_dateEnd; }
    DateValue GetTravelDateSeen() const { return m_travelDateSeen; }
    const std::string& GetDescription() const { return m_description; }
    const CRefLists* GetRefLists() const { return m_refLists; }
    bool IsEditMode() const { return m_editMode; }
    const CMapObject* GetLinkSource() const { return m_linkSource; }
    std::int32_t GetNextSheetId() const { return m_nextSheetId; }
    std::int32_t GetNextPlaceId() const { return m_nextPlaceId; }
    std::int32_t GetNextWayId() const { return m_nextWayId; }
    std::int32_t GetNextPictureId() const { return m_nextPictureId; }
    std::int32_t GetNextRouteId() const { return m_nextRouteId; }
    std::int32_t GetImageFilterIndex() const { return m_imageFilterIndex; }

    // Not part of the file, so the document stays unmodified; what the views hold unstored
    // is stored first, and the views are told.
    void SetEditMode(bool on);

    // The steps carry no text: the interface names them by their kinds.
    const QUndoStack& GetHistory() const { return m_history; }
    // The kind of the step an undo or a redo would replay, whatever the mode; none when
    // there is no such step.
    std::optional<StepKind> GetUndoStep() const { return KindAt(m_history.index() - 1); }
    std::optional<StepKind> GetRedoStep() const { return KindAt(m_history.index()); }
    // What the mode allows to change it allows to undo and redo: view mode takes back only
    // steps that view mode could have made (deletions, dialogs), not moves or route edits.
    bool CanUndo() const;
    bool CanRedo() const;
    // Both store what the views still hold unstored first (StorePendingEdits).
    void Undo();
    void Redo();
    // The document holds what no file has (a recovered travel): modified until saved,
    // whatever is undone.
    void MarkUnsaved();
    // Grows with every change of the data, undo and redo included: equal counts, equal data.
    std::uint64_t GetChangeCount() const { return m_changeCount; }
    // The object a drag gesture began at, in any view of the document; null for none.
    void SetLinkSource(const CMapObject* object) { m_linkSource = object; }

    std::int32_t EditAuthor();
    std::int32_t EditTravel();
    // Nothing happens when the values are those the document has.
    void SetAuthor(const CAuthor& author);
    void SetTravelData(const CTravelData& travel);
    // Appends an object built elsewhere (generators, importers); the document owns it.
    // A sheet's ways may end only at its own places or those of sheets already there.
    SheetEntry AppendSheet(std::unique_ptr<CMapSheet> sheet);
    RouteEntry AppendRoute(std::unique_ptr<CRoute> route);

    SheetEntry NewSheet();
    std::int32_t DeleteSheet(SheetEntry entry);
    // The sheet dialog on the sheet; false when it was cancelled. The document is marked
    // only when OK changed a value.
    bool EditSheet(SheetEntry entry);
    std::int32_t InsertPlace(SheetEntry entry, std::int32_t x, std::int32_t y);
    // The picture lies on the sheet where it fits. One larger than `visible` (the part of
    // the sheet the user sees) is scaled down into it, keeping its aspect, by a resize of
    // its own: one undo gives the natural size back.
    std::int32_t InsertPicture(SheetEntry entry, std::int32_t x, std::int32_t y,
                               std::optional<CRect> visible = std::nullopt);
    // 0 when a way was created, -1 when not.
    std::int32_t ConnectPlaces(SheetEntry entry, const CMapObject* first, const CMapObject* second);
    // A cut is a deletion too, of its own kind.
    std::int32_t DeleteObjects(SheetEntry entry, const std::vector<const CMapObject*>& objects,
                               StepKind kind = StepKind::DeleteObjects);
    // Takes the way out of whichever sheet stores it and destroys it (the place dialog's
    // delete button); -1 when no sheet of the document stores it.
    std::int32_t DeleteWay(const CWay* way);
    // The object's dialog; the document is marked only when OK changed a value.
    std::int32_t EditObject(const CMapObject* object, SheetEntry entry);
    // Moves or resizes an object to rect (sheet units); a place's ways follow with their
    // label boxes. Nothing happens when the object is already there.
    std::int32_t SetObjectRect(const CMapObject* object, const CRect& rect);
    // Moves every object by (dx, dy) as one step (StepKind::Move), the ways of the places
    // that move with their label boxes. A move of the very same objects right after it joins
    // its step, so that a run of arrow-key presses is undone at once.
    std::int32_t NudgeObjects(const std::vector<const CMapObject*>& objects, std::int32_t dx, std::int32_t dy);
    // The objects of a fragment (model/map_fragment.h) as new objects of the sheet, numbered
    // from the document's counters, ways with their label boxes between their places. The
    // fragment's top-left corner goes to `at` when given; without it, the objects keep their
    // positions unless they would lie exactly on places or pictures of the sheet, and then
    // move aside by (10, 10) as often as needed. Returns the pasted places and pictures;
    // nothing happens, and nothing is returned, when the text is no readable fragment.
    std::vector<const CMapObject*> PasteObjects(SheetEntry entry, std::string_view fragment,
                                          std::optional<std::pair<std::int32_t, std::int32_t>> at);

    RouteEntry NewRoute();
    std::int32_t DeleteRoute(const CRoute* route);
    // The route dialog on the route; false when it was cancelled.
    bool EditRoute(const CRoute* route);
    std::int32_t SetRouteColor(const CRoute* route, std::uint32_t color);
    // New sections take the route's start date as both dates; an added one may start at a
    // place (where the route's last section ends).
    const CSection* AddRouteSection(const CRoute* route, const CPlace* start = nullptr);
    const CSection* InsertRouteSection(const CRoute* route, const CSection* before);
    std::int32_t RemoveRouteSection(const CRoute* route, const CSection* section);
    // Moves the section to position `to` of its route, the others closing up, as one step;
    // false, and no step, when it is not in the route, `to` lies outside it or is its place.
    bool MoveSection(const CRoute* route, const CSection* section, std::size_t to);
    // What a section form stores when the user makes a choice in it: start place, way (the
    // section joins its list), end place, dates and, when given, the description.
    struct CSectionStore {
        const CSection* section = nullptr;
        const CPlace* start = nullptr;
        const CWay* way = nullptr;
        const CPlace* end = nullptr;
        DateValue dateStart = 0;
        DateValue dateFinish = 0;
        std::optional<std::string> description;
    };
    // The form control a store comes from: consecutive stores from one control of one section
    // are one step.
    enum class CSectionField { kStartPlace, kWay, kDateStart, kDateFinish, kDescription };
    std::int32_t StoreSection(const CSectionStore& store, CSectionField field);
    std::int32_t SetSectionDescription(const CSection* section, const std::string& description);

private:
    // ReadXml of the file text; `index`, when given, covers the text and keeps the tags of
    // AUTHOR, TRAVEL, MAP, ROUTE and of the elements they hold.
    std::int32_t ReadTravelText(std::string_view content, const CTagIndex* index);
    // Adds new objects to the sheet's vectors, each way to its places' lists, as one step.
    void InsertBundle(SheetEntry entry, CObjectBundle bundle, StepKind kind);
    // Records as one step the last objects appended to the sheet (the ways linked).
    void PushInsertion(StepKind kind, SheetEntry entry, std::size_t places, std::size_t ways,
                       std::size_t pictures);
    // Records the section just added to the route as one step.
    void PushSectionInsertion(StepKind kind, const CRoute& route, const CSection* section);
    // Takes the sheet out with every way that ends at its places, wherever it is stored.
    void TakeSheet(CDetachment& taken, SheetEntry entry);
    // A change of values already made, kept as the values before (see CSwapCommand); moved
    // as CDocCommand::SetMoved.
    void PushSwap(StepKind kind, std::function<void()> exchange, const CStepTraits& traits = {},
                  std::vector<const CMapObject*> moved = {});
    // Places the objects again in the index of whichever sheet holds them.
    void Reindex(const std::vector<const CMapObject*>& moved);
    // show runs a dialog on a copy of the object's properties; OK that changed a value
    // gives them to the object as one step. Returns show's answer.
    bool EditCopy(CMapObject& object, const std::function<bool(CMapObject& copy)>& show);
    // Records the step, whose change is made, and tells the views.
    void Push(std::unique_ptr<CDocCommand> command, const CStepTraits& traits = {});
    // The step at that index of the history; null outside it.
    const CDocCommand* StepAt(int index) const;
    std::optional<StepKind> KindAt(int index) const;
    // The step an undo or redo would replay, when the mode allows it.
    bool MayReplay(int index) const;
    // Marks the document as the history says and tells the views what the step did;
    // replayed for an undo or redo.
    void AfterHistoryStep(bool replayed);

    // Copies each loaded image from elsewhere into travelFolder, under a free name when a
    // different file already has its name, and points the picture at the copy.
    void GatherImages(const std::string& travelFolder);
    // The file as a save finds it: its time of change and size; none when it is not there.
    struct CDiskStamp {
        std::filesystem::file_time_type time;
        std::uintmax_t size = 0;
        bool operator==(const CDiskStamp&) const = default;
    };
    static std::optional<CDiskStamp> StampOf(const std::string& path);
    // Whether the save to path may go on: asks when another program changed the file.
    bool MayWriteOver(const std::string& path);
    // Reads the file at path; home is the travel file the text belongs to.
    bool Open(const std::string& path, const std::string& home);

    SheetList m_sheets;
    RouteList m_routes;
    std::int32_t m_nextWayId = 1;
    std::int32_t m_nextPlaceId = 1;
    std::int32_t m_nextPictureId = 1;
    std::int32_t m_nextSheetId = 1;
    std::int32_t m_imageFilterIndex = 2;
    DateValue m_dateBegin = 0;
    DateValue m_dateEnd = 0;
    CAuthor m_author;
    std::string m_description;
    DateValue m_travelDateSeen;  // the construction time
    CRefLists* m_refLists;
    bool m_editMode = false;
    const CMapObject* m_linkSource = nullptr;
    std::int32_t m_nextRouteId = 0;
    CDocPrompts* m_prompts;
    std::optional<CDocMessage> m_openError;
    std::optional<CDocMessage> m_openWarning;
    std::string m_backupPath;  // the file that opened with losses, until a save over it
    std::uint64_t m_changeCount = 0;
    std::string m_diskPath;  // the file last opened or saved, as StampOf found it then
    std::optional<CDiskStamp> m_diskStamp;
    bool m_wantsOtherName = false;
    std::uint64_t m_openSizeLimit = kDefaultOpenSizeLimit;
    CReadSplit m_readSplit = CReadSplit::kUsual;
    CReadFindings m_readFindings;  // what the last ReadXml found besides its objects
    CDocHint m_told;  // what the last step of the history did, for the views
    QUndoStack m_history;
};
