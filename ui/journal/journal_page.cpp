/*
 * Builds the journal page as one string, from the travel and the names of the files written beside
 * it. The constructor of CPageWriter indexes the places by id; Page then appends head, header,
 * routes and sheets to m_out in reading order, so the order of the calls is the order on the page.
 * The travel's text is escaped once, where Text or HtmlText takes it, and the helpers that wrap or
 * join it expect it escaped. Paragraph and Joined drop empty values, which spares their callers
 * most checks.
 */
#include "ui/journal/journal_page.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

#include <QDateTime>

#include "model/itinerix_doc.h"
#include "model/map_drawing.h"
#include "model/ref_lists.h"
#include "model/route_totals.h"
#include "res/text/journal_texts.h"
#include "ui/journal/totals_text.h"

namespace {

// The class names here are those the writer below puts on its elements. The text goes into the
// page unescaped, so it must stay free of "<" and "&" for the page to remain well-formed XML.
constexpr char kStyle[] = R"(
body { font-family: sans-serif; line-height: 1.45; color: #222; margin: 0 auto; padding: 1em; max-width: 64em; }
h1, h2, h3, h4 { line-height: 1.2; margin: 1em 0 0.4em; }
p { margin: 0.3em 0; }
.text { white-space: pre-line; }
.dates, .meta { color: #555; font-size: 0.9em; }
.route h3 { border-left: 0.6em solid; padding-left: 0.4em; }
.sections li { margin-bottom: 0.6em; }
figure { margin: 0.8em 0; }
img { max-width: 100%; height: auto; }
.drawing { overflow-x: auto; }
.drawing img { border: 1px solid #ccc; box-sizing: border-box; }
.items { display: grid; grid-template-columns: repeat(2, minmax(0, 1fr)); gap: 1em; list-style: none; padding: 0; }
.items li { border-top: 1px solid #ddd; padding-top: 0.4em; }
.items img { max-height: 20em; }
@media (max-width: 700px) {
  .items { grid-template-columns: minmax(0, 1fr); }
  body { padding: 0.6em; }
  /* A sheet shrunk to a phone's width cannot be read: it keeps its size and scrolls. */
  .drawing img { max-width: none; }
}
@media print { .sheet { break-before: page; } .items li, figure { break-inside: avoid; } }
)";

// The result is ready for the page and must not be escaped again, or an "&" in a name would be
// shown as "&amp;".
QString Text(const std::string& text) { return HtmlText(QString::fromStdString(text)); }

// One of the journal's own texts, which need no escaping.
QString Say(const char* text) { return QString::fromUtf8(text); }
// The inserted text goes in as it is, so the caller has to escape it first.
QString Say(const char* text, const QString& named) { return Say(text).arg(named); }

// The short numeric form, in local time as the file keeps dates; empty for the empty date.
QString Date(DateValue date) {
    if (date == 0) return {};
    return QDateTime::fromSecsSinceEpoch(date).toString(QStringLiteral("dd.MM.yyyy"));
}

// Gives a single date when just one end is known or both fall on the same day, and nothing when
// both are empty. The ends are compared as shown, so two times within one day do not make a span.
QString DateSpan(DateValue from, DateValue to) {
    const QString first = Date(from), last = Date(to);
    if (first.isEmpty() || last.isEmpty() || first == last) return first.isEmpty() ? last : first;
    return first + QStringLiteral(" – ") + last;
}

// The entry's name, or nothing when the lists do not have it.
QString Named(const CRefLists* lists, std::vector<std::string> CRefLists::*list, std::int32_t index) {
    // Missing lists, a negative index and one past the end all give an empty text, which Joined
    // later leaves out. The member pointer lets one function serve the lists of types, levels and
    // units.
    if (lists == nullptr || index < 0 || static_cast<std::size_t>(index) >= (lists->*list).size()) return {};
    return Text((lists->*list)[static_cast<std::size_t>(index)]);
}

QString Paragraph(const QString& cls, const QString& escaped) {
    return escaped.isEmpty() ? QString() : "<p class=\"" + cls + "\">" + escaped + "</p>\n";
}

QString Description(const std::string& text) { return Paragraph(QStringLiteral("text"), Text(text)); }

// The parts that are not empty, joined by the separator.
QString Joined(const QStringList& parts, const QString& separator = QStringLiteral(" · ")) {
    QStringList shown = parts;
    // A null string equals an empty one in this comparison, so both kinds are removed and no
    // separator is left hanging.
    shown.removeAll(QString());
    return shown.join(separator);
}

// 0x00BBGGRR as a CSS colour.
QString CssColor(std::uint32_t color) {
    // Swaps the red and blue bytes and drops the top one: 0x000080FF has red FF, green 80 and blue
    // 00, and gives "#ff8000". The padding to six digits keeps pure blue as "#0000ff".
    const std::uint32_t rgb = ((color & 0xFFu) << 16) | (color & 0xFF00u) | ((color >> 16) & 0xFFu);
    return QStringLiteral("#%1").arg(rgb, 6, 16, QLatin1Char('0'));
}

// `more`: further attributes, each with a blank before it.
QString Image(const QString& src, const QString& alt, const QString& cls, const QString& more = {}) {
    // The source is escaped here, while alt must come escaped already and `more` is added as
    // markup.
    return "<img class=\"" + cls + "\" src=\"" + HtmlText(src) + "\" alt=\"" + alt + "\"" + more + "/>";
}

// The sheet's drawing at its own size, a link to the drawing alone, which a phone's
// browser shows whole and zooms.
QString Drawing(const QString& src, const QString& alt, const CMapSheet& sheet) {
    // Stating the size lets a browser keep the room before the drawing has loaded. An empty sheet
    // still gets at least 1 by 1.
    const QRect box = PixelBox(sheet.GetRect());
    const QString size =
        QStringLiteral(" width=\"%1\" height=\"%2\"").arg(std::max(1, box.width())).arg(std::max(1, box.height()));
    return "<a href=\"" + HtmlText(src) + "\">" + Image(src, alt, QStringLiteral("sheet-drawing"), size) + "</a>\n";
}

class CPageWriter {
public:
    // Sections know their places by id alone, and a place may lie on any sheet, so the places of
    // all sheets are gathered first. If an id occurs twice, emplace keeps the first place. The
    // pointers are borrowed from the document.
    CPageWriter(const CItinerixDoc& doc, const JournalFiles& files) : m_doc(doc), m_files(files) {
        for (const auto& sheet : doc.GetSheets()) {
            for (const auto& place : sheet->GetPlaces()) {
                if (place) m_places.emplace(place->GetId(), place);
            }
        }
    }

    // Meant for one call per writer: m_out is not cleared, so a second call would append a second
    // page to the first.
    QString Page() {
        const QString dates = DateSpan(m_doc.GetDateBegin(), m_doc.GetDateEnd());
        const CAuthor& author = m_doc.GetAuthor();
        // With a blank as the separator, a missing part of the name leaves no double blank.
        const QString who = Joined({Text(author.GetSecondName()), Text(author.GetFirstName()), Text(author.GetThirdName())},
                                  QStringLiteral(" "));
        const auto& routes = m_doc.GetRoutes();
        const QString firstRoute = routes.empty() ? QString() : Text(routes.front()->GetName());
        const QString travel = Say(journal_text::kTravel);
        // The travel has no name of its own; its first route tells it apart among tabs and bookmarks.
        const QString title = Joined({firstRoute.isEmpty() ? travel : firstRoute, dates, who});
        m_out += "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"ru\">\n<head>\n"
                 "<meta charset=\"utf-8\"/>\n"
                 "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
                 "<title>" + title + "</title>\n<style>" + QString::fromUtf8(kStyle) + "</style>\n</head>\n<body>\n";
        m_out += "<header>\n<h1>" + travel + "</h1>\n";
        m_out += Paragraph(QStringLiteral("author"), who.isEmpty() ? QString() : Say(journal_text::kAuthor, who));
        m_out += Paragraph(QStringLiteral("dates"), dates);
        m_out += Description(m_doc.GetDescription());
        m_out += "</header>\n";
        Routes();
        std::size_t position = 0;
        // The position goes up with every sheet, as it is also the index of the sheet's drawing in
        // the list of files.
        for (const auto& sheet : m_doc.GetSheets()) Sheet(*sheet, position++);
        m_out += "</body>\n</html>\n";
        return m_out;
    }

private:
    QString PlaceName(std::int32_t id) const {
        // An id of 0 means that no place is set. An id that no sheet has is shown by its number,
        // so the gap stays visible to the reader.
        if (id == 0) return Say(journal_text::kNoPlace);
        const auto found = m_places.find(id);
        if (found == m_places.end()) return Say(journal_text::kPlaceNumbered, QString::number(id));
        return Text(found->second->GetName());
    }

    void Routes() {
        if (m_doc.GetRoutes().empty()) return;
        m_out += "<section class=\"routes\">\n<h2>" + Say(journal_text::kRoutes) + "</h2>\n";
        for (const auto& route : m_doc.GetRoutes()) {
            // The stroke colour of the route on the sheets marks its heading.
            m_out += "<article class=\"route\">\n<h3 style=\"border-left-color: " + CssColor(route->GetColor()) + "\">" +
                     Text(route->GetName()) + "</h3>\n";
            m_out += Paragraph(QStringLiteral("dates"), DateSpan(route->GetDateStart(), route->GetDateFinish()));
            // The totals come as plain text with unit names from the lists in them, so they are
            // escaped here.
            m_out += Paragraph(QStringLiteral("totals"), HtmlText(TotalsText(RouteTotals(*route, m_doc.GetRefLists()))));
            m_out += Description(route->GetDescription());
            if (!route->GetSections().empty()) {
                m_out += "<h4>" + Say(journal_text::kSections) + "</h4>\n<ol class=\"sections\">\n";
                for (const auto& section : route->GetSections()) Section(*section);
                m_out += "</ol>\n";
            }
            m_out += "</article>\n";
        }
        m_out += "</section>\n";
    }

    void Section(const CSection& section) {
        // One known end is enough to show a leg, with the words for no place at the other. Only
        // when both ids are 0 does a single text stand for the pair.
        const bool placed = section.GetStartId() != 0 || section.GetEndId() != 0;
        const QString leg = placed ? PlaceName(section.GetStartId()) + " → " + PlaceName(section.GetEndId())
                                   : Say(journal_text::kNoPlaces);
        m_out += "<li>\n<p class=\"leg\"><strong>" + leg + "</strong></p>\n";
        const CWay* way = section.GetWay();
        const CRefLists* lists = m_doc.GetRefLists();
        // This text stays when the section has no way; otherwise the way's name and length replace
        // it, or the length alone when the name is empty.
        QString along = Say(journal_text::kNoWay);
        if (way != nullptr) {
            // The unit from Named is escaped already and the number needs no escaping, so the
            // length can go straight into the paragraph.
            const QString length = LengthText(way->GetWayLong(), Named(lists, &CRefLists::m_metrics, way->GetWayMetric()));
            along = Joined({way->GetName().empty() ? QString() : Say(journal_text::kAlongWay, Text(way->GetName())), length});
        }
        m_out += Paragraph(QStringLiteral("meta"), Joined({along, DateSpan(section.GetDateStart(), section.GetDateFinish())}));
        m_out += Description(section.GetDescription());
        m_out += "</li>\n";
    }

    void Sheet(const CMapSheet& sheet, std::size_t position) {
        const QString name = Text(sheet.GetMapName());
        m_out += "<section class=\"sheet\">\n<h2>" + Say(journal_text::kSheet, name) + "</h2>\n";
        m_out += Description(sheet.GetMapDescription());
        // A sheet past the end of the list is written without a figure, so the page can also be
        // built with no drawings at all.
        if (position < m_files.sheetDrawings.size()) {
            m_out += "<figure class=\"drawing\">\n" + Drawing(m_files.sheetDrawings[position], name, sheet) + "</figure>\n";
        }
        // Items calls this for each place after its heading and before its description, so what it
        // appends to m_out lands between the two.
        Items(Say(journal_text::kPlaces), sheet.GetPlaces(), [this](const CPlace& place) {
            const CRefLists* lists = m_doc.GetRefLists();
            m_out += Paragraph(QStringLiteral("meta"), Joined({Named(lists, &CRefLists::m_placeTypes, place.GetPlaceType()),
                                                               Named(lists, &CRefLists::m_placeLevels, place.GetPlaceLevel()),
                                                               Date(place.GetDateSeen())}));
        });
        Items(Say(journal_text::kPictures), sheet.GetPictures(), [this](const CPicture& picture) {
            m_out += Paragraph(QStringLiteral("meta"), Date(picture.GetDateSeen()));
        });
        m_out += "</section>\n";
    }

    // A list of the sheet's places or pictures: name, what `details` adds, description, image.
    template <typename List, typename Details>
    void Items(const QString& heading, const List& objects, Details details) {
        // The lists may hold null entries. One with nothing else in it is treated as empty, so
        // that no heading stands over an empty list.
        if (std::none_of(objects.begin(), objects.end(), [](const auto& o) { return o != nullptr; })) return;
        m_out += "<h3>" + heading + "</h3>\n<ul class=\"items\">\n";
        for (const auto& object : objects) {
            if (!object) continue;
            m_out += "<li>\n<h4>" + Text(object->GetName()) + "</h4>\n";
            details(*object);
            m_out += Description(object->GetDescription());
            // Images are found by the object's address, so the map must have been filled from this
            // same document.
            const auto image = m_files.images.find(object);
            if (image != m_files.images.end()) {
                m_out += Image(image->second, Text(object->GetName()), QStringLiteral("photo")) + "\n";
            }
            m_out += "</li>\n";
        }
        m_out += "</ul>\n";
    }

    const CItinerixDoc& m_doc;
    const JournalFiles& m_files;
    std::unordered_map<std::int32_t, const CPlace*> m_places;
    QString m_out;
};

}  // namespace

QString HtmlText(const QString& text) {
    QString allowed;
    allowed.reserve(text.size());
    // Keeps line breaks and tabs and drops the other characters below 0x20, carriage returns among
    // them: a Windows line end comes out as a single "\n", which the .text style shows as a new
    // line.
    for (const QChar c : text) {
        if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t') allowed += c;
    }
    return allowed.toHtmlEscaped();
}

// The writer lives only within this expression, so it can hold both arguments by reference.
QString JournalPage(const CItinerixDoc& doc, const JournalFiles& files) { return CPageWriter(doc, files).Page(); }
