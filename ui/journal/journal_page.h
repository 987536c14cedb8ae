#pragma once

#include <map>
#include <vector>

#include <QString>

class CItinerixDoc;
class CMapObject;

// The files written beside the page, by the names the page links them with.
struct JournalFiles {
    std::vector<QString> sheetDrawings;              // one per sheet, in list order
    std::map<const CMapObject*, QString> images;     // a place's or picture's copied image
};

// index.html of the journal: the author, the travel's dates and description, the routes
// with their sections, then every sheet's drawing with its places and pictures. Every
// text of the travel is escaped; the markup is also well-formed XML.
QString JournalPage(const CItinerixDoc& doc, const JournalFiles& files);

// Text for the page's content or a double-quoted attribute: markup characters escaped and
// the control characters XML does not allow left out.
QString HtmlText(const QString& text);
