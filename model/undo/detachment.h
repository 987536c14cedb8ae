#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "model/itinerix_doc.h"

struct CDocHint;

// Objects taken out of a document by one step of its history, with where each came from,
// so that putting them back restores every slot, list position and link exactly, and
// taking them again repeats the first taking. While they are out the record owns them, and
// every link they had into the document is cut, so destroying them touches nothing else.
//
// Putting back and taking again replay the record in order: they are exact only when the
// document is as it was right after the taking (or before it), which the history ensures
// by undoing and redoing its steps strictly last to first.
class CDetachment {
public:
    using WayOwners = std::vector<std::unique_ptr<CWay>>;

    // Recording: each call takes its objects out now and remembers where they were.
    // A way leaves its sections (which keep no way and numbers 0, as when a way is
    // destroyed) and its places; with a slot it leaves that too, else its sheet keeps it.
    // Its entries in the places' lists of ways go when the recording is sealed, all of one
    // list in one pass, so that a place losing many ways costs its list's length once;
    // until then those lists still name it, and Holds tells which to skip.
    void TakeWay(CWay& way);
    void TakeWay(const CMapSheet& sheet, std::size_t index, bool withSlot);
    // A place's ways must be taken first. Deleted objects leave an empty slot; the last
    // object of a vector can instead be taken with its slot (undoing an insertion), so
    // undoing and redoing insertions leaves no trail of empty owners.
    // The sheet's index follows its slots.
    void TakePlace(const CMapSheet& sheet, std::size_t index, bool withSlot);
    void TakePicture(const CMapSheet& sheet, std::size_t index, bool withSlot);
    // Every way of the sheet and every way of another sheet that ends at its places must
    // be taken first.
    void TakeSheet(CItinerixDoc::SheetList& sheets, CItinerixDoc::SheetEntry entry);
    // The route's sections leave the ways they run along.
    void TakeRoute(CItinerixDoc::RouteList& routes, CItinerixDoc::RouteEntry entry);
    void TakeSection(CRoute& route, std::size_t index);

    bool IsEmpty() const { return m_steps.empty(); }
    // The ways that stay while sections taken by this record leave them: their strokes change.
    std::vector<const CMapObject*> RestrokedWays() const;
    // Whether a map object (a way, place or picture) was taken by this record.
    bool Holds(const CMapObject* object) const;
    // Ends the recording; Holds no longer answers.
    void Seal();

    void PutBack();
    void TakeAgain();
    bool IsOut() const { return m_out; }
    // What leaves the document when the record is taken, for the views: the objects (a
    // sheet's with it), the sheet, the route.
    void Describe(CDocHint& hint) const;

    CDetachment();
    CDetachment(CDetachment&&) = default;
    // Destroys what is out; it has no link into the document left once the recording has
    // ended (an unsealed one ends here), so in any order.
    ~CDetachment() { CutWayLists(); }

private:
    // A section's hold on a way: its entry in the way's m_sections, and the numbers a
    // destroyed way leaves at 0.
    struct CSectionHold {
        CSection* section;
        std::int32_t wayId;
        std::int32_t startId;
        std::int32_t endId;
    };
    struct CWayLinks {
        CWay* way;
        CPlace* begin;
        CPlace* end;
        std::vector<CSectionHold> sections;
    };
    // The entries places' lists of ways lose: for each place in turn, as many entries as it
    // counts, each by its position in the list before, rising.
    struct CWayListCut {
        struct CPlaceCount {
            CPlace* place;
            std::size_t count;
        };
        struct CEntry {
            std::size_t position;
            CWay* way;
        };
        std::vector<CPlaceCount> places;
        std::vector<CEntry> entries;
    };
    template <class T>
    struct CSlotTaken {
        const CMapSheet* sheet;
        std::vector<std::unique_ptr<T>>* owners;
        std::size_t index;
        bool withSlot;
        std::unique_ptr<T> held;
    };
    // The very list node is moved, so entries into the list stay valid.
    template <class List>
    struct CEntryTaken {
        List* list;
        typename List::const_iterator entry;
        typename List::const_iterator next;  // the successor it goes back before
        List held;
    };
    // A section's entry in its way's m_sections, cut while the section is out.
    struct CSectionLink {
        CSection* section;
        CWay* way;
        std::size_t index;
    };
    struct CSectionTaken {
        CRoute* route;
        std::size_t index;
        std::unique_ptr<CSection> held;
    };
    using Step = std::variant<CWayLinks, CWayListCut, CSlotTaken<CWay>, CSlotTaken<CPlace>, CSlotTaken<CPicture>,
                              CEntryTaken<CItinerixDoc::SheetList>, CEntryTaken<CItinerixDoc::RouteList>,
                              CSectionLink, CSectionTaken>;

    // Takes the step's objects out and keeps the step.
    void Record(Step step);
    static void TakeStep(Step& step);
    static void PutStep(Step& step);
    // Puts what the steps brought back into the indexes of their sheets, once every link
    // is back, so that each object is placed where it reaches.
    void IndexPutBack();
    template <class T>
    void TakeSlot(const CMapSheet& sheet, std::vector<std::unique_ptr<T>>& owners, std::size_t index, bool withSlot);
    // Marks the object as taken by this recording; false when it already was.
    bool Mark(const CMapObject& object);
    // Records and makes the cuts of the ways taken since the last time.
    void CutWayLists();

    std::vector<Step> m_steps;
    // The places whose lists of ways are still to lose an entry, once for each entry.
    std::vector<CPlace*> m_pendingCuts;
    // Each object taken carries the number of the recording, unique in the process; 0 once
    // the recording has ended.
    std::uint64_t m_recording;
    std::vector<const CMapObject*> m_objects;  // for Describe
    const CMapSheet* m_sheet = nullptr;
    const CRoute* m_route = nullptr;
    bool m_out = true;
};
