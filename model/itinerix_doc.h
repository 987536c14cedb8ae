#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "model/author.h"
#include "model/document_base.h"
#include "model/map_sheet.h"
#include "model/route.h"

class CDocPrompts;
class CRefLists;

// One journey, stored in one ".trv" file: the author, the travel's dates and description,
// the map sheets and the routes, with the counters that number new objects.
// Only its operations change the model; they tell the views through UpdateAllViews and
// set the modified flag.
class CItinerixDoc : public CDocumentBase, public CXmlObject {
public:
    using SheetList = std::list<std::unique_ptr<CMapSheet>>;
    using SheetEntry = SheetList::iterator;  // m_sheets.end() stands for none
    using RouteList = std::list<std::unique_ptr<CRoute>>;
    using RouteEntry = RouteList::iterator;  // m_routes.end() stands for none

    // Neither is owned; both outlive the document. Without prompts (tools that only open
    // and save) no message is shown and every dialog counts as cancelled.
    CItinerixDoc(CRefLists* refLists, CDocPrompts* prompts);
    // Routes first, then sheets, each in list order.
    ~CItinerixDoc() override;

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    // Refused in view mode. Writes through a temporary file renamed over the target, so a
    // failed save leaves the old file as it was; a failure is told through the prompts.
    bool OnSaveDocument(const std::string& path) override;

    // content is the whole file text; -1 when it holds no TRAVEL element.
    std::int32_t ReadXml(const CAttributeMap& attributes, std::string_view content) override;
    std::int32_t WriteXml(CAttributeMap& attributes, std::string& content) const override;
    // WriteXml's text in pieces, in order, so that saving streams a large document to the
    // file instead of copying every sheet into one string first.
    void WriteXmlTo(const std::function<void(std::string_view)>& sink) const;
    // The whole file text as saved: header, WriteXml, closing ROOT tag.
    std::string BuildFileText() const;
    void LinkAfterLoad();
    void LoadImages();

    std::int32_t EditAuthor();
    std::int32_t EditTravel();

    SheetEntry NewSheet();
    std::int32_t DeleteSheet(SheetEntry entry);
    std::int32_t InsertPlace(SheetEntry entry, std::int32_t x, std::int32_t y);
    std::int32_t InsertPicture(SheetEntry entry, std::int32_t x, std::int32_t y);
    // 0 when a way was created, -1 when not.
    std::int32_t ConnectPlaces(SheetEntry entry, CMapObject* first, CMapObject* second);
    std::int32_t DeleteObjects(SheetEntry entry, const std::vector<CMapObject*>& objects);
    // Takes the way out of whichever sheet stores it and destroys it (the place dialog's
    // delete button); -1 when no sheet of the document stores it.
    std::int32_t DeleteWay(CWay* way);
    std::int32_t EditObject(CMapObject* object, SheetEntry entry);

    RouteEntry NewRoute();
    std::int32_t DeleteRoute(CRoute* route);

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
    CMapObject* m_linkSource = nullptr;
    std::int32_t m_nextRouteId = 0;
    CDocPrompts* m_prompts;
};
