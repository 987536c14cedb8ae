#include "model/load_check.h"

#include <algorithm>
#include <atomic>

#include "xml/short_text.h"

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

constexpr std::size_t CElementTally::*kCounts[] = {
    &CElementTally::authors, &CElementTally::travels,  &CElementTally::sheets, &CElementTally::places,
    &CElementTally::ways,    &CElementTally::pictures, &CElementTally::routes, &CElementTally::sections};

void AppendItem(std::string& items, std::string_view item) {
    if (!items.empty()) items += ", ";
    items += item;
}

void AppendLost(std::string& items, std::size_t inText, std::size_t read, std::string_view kinds) {
    if (read < inText) {
        AppendItem(items, std::to_string(inText - read) + " of " + std::to_string(inText) + " " + std::string(kinds));
    }
}

std::size_t Total(const CElementTally& tally) {
    std::size_t total = 0;
    for (std::size_t CElementTally::*count : kCounts) total += tally.*count;
    return total;
}

std::string Counted(std::size_t count, std::string_view noun) {
    return std::to_string(count) + " " + std::string(noun) + (count == 1 ? "" : "s");
}

// The names, and how many more there are than names.
std::string Listed(const std::vector<std::string>& names, std::size_t count) {
    std::string list;
    for (const std::string& name : names) AppendItem(list, name);
    if (count > names.size()) AppendItem(list, std::to_string(count - names.size()) + " more");
    return list;
}

void AppendClause(std::string& text, std::string_view clause) {
    if (!text.empty()) text += "; ";
    text += clause;
}

}  // namespace

void CTagCounter::Count(std::span<const CTextScan::Tag> tags) {
    struct CCounted {
        std::string_view name;
        std::size_t CElementTally::*count;  // null for ROOT, which is only looked for
    };
    // The one name a tag can be counted as, told by its first letters, or none: the bulk of
    // a file's tags, its descriptions and their end tags, are passed on the two bytes the
    // scan gives after each "<".
    const auto candidate = [](std::string_view name) -> CCounted {
        switch (name.empty() ? '\0' : name[0]) {
        case 'A': return {"AUTHOR", &CElementTally::authors};
        case 'T': return {"TRAVEL", &CElementTally::travels};
        case 'M': return {"MAP", &CElementTally::sheets};
        case 'W': return {"WAY", &CElementTally::ways};
        case 'S': return {"SECTION", &CElementTally::sections};
        case 'P': return name.size() > 1 && name[1] == 'L' ? CCounted{"PLACE", &CElementTally::places}
                                                           : CCounted{"PICTURE", &CElementTally::pictures};
        case 'R': return name.size() > 2 && name[2] == 'U' ? CCounted{"ROUTE", &CElementTally::routes}
                                                           : CCounted{"ROOT", nullptr};
        default: return {};
        }
    };
    CElementTally starts, ends;
    bool root = false;
    for (const CTextScan::Tag& tag : tags) {
        const bool end = tag.next[0] == '/';
        const char first = end ? tag.next[1] : tag.next[0];
        if (first < 'A' || first > 'W') continue;
        const std::size_t nameBegin = tag.position + (end ? 2 : 1);
        const std::string_view rest = m_text.substr(nameBegin);
        const CCounted counted = candidate(rest.substr(0, 3));
        // The whole name is the candidate: it starts the rest and no name character follows.
        const std::size_t size = counted.name.size();
        if (size == 0 || rest.size() < size || !SameShortText(rest.data(), counted.name.data(), size) ||
            (rest.size() > size && IsNameCharacter(rest[size]))) {
            continue;
        }
        if (counted.count != nullptr) {
            CElementTally& tally = end ? ends : starts;
            ++(tally.*counted.count);
        } else if (!end) {
            root = true;
        }
    }
    const auto add = [](CElementTally& total, const CElementTally& piece) {
        for (std::size_t CElementTally::*count : kCounts) {
            if (piece.*count != 0) std::atomic_ref(total.*count).fetch_add(piece.*count, std::memory_order_relaxed);
        }
    };
    add(m_starts, starts);
    add(m_ends, ends);
    if (root) std::atomic_ref(m_root).store(true, std::memory_order_relaxed);
}

void CTagCounter::Report(CLoadReport& report) const {
    const CElementTally& starts = m_starts;
    const CElementTally& ends = m_ends;
    CElementTally& tally = report.inText;
    tally.authors = std::max(starts.authors, ends.authors);
    tally.travels = std::max(starts.travels, ends.travels);
    tally.sheets = std::max(starts.sheets, ends.sheets);
    tally.places = std::max(starts.places, ends.places);
    tally.ways = std::max(starts.ways, ends.ways);
    tally.pictures = std::max(starts.pictures, ends.pictures);
    tally.routes = std::max(starts.routes, ends.routes);
    tally.sections = std::max(starts.sections, ends.sections);
    report.travelEndMissing = starts.travels > 0 && ends.travels == 0;
    report.rootEndMissing = m_root && m_text.rfind("</ROOT>") == std::string_view::npos;
}

std::string DescribeLosses(const CLoadReport& report, const std::string& backupName) {
    const CElementTally& in = report.inText;
    const CElementTally& read = report.found.read;
    std::string lost;
    AppendLost(lost, in.places, read.places, "places");
    AppendLost(lost, in.ways, read.ways, "ways");
    AppendLost(lost, in.pictures, read.pictures, "pictures");
    AppendLost(lost, in.sheets, read.sheets, "sheets");
    AppendLost(lost, in.sections, read.sections, "sections");
    AppendLost(lost, in.routes, read.routes, "routes");
    if (read.authors < in.authors) AppendItem(lost, "the author");
    if (read.travels < in.travels) AppendItem(lost, "the travel's dates and description");

    std::string warning;
    if (!lost.empty()) warning = lost + " could not be read";
    const std::size_t twice = Total(report.found.twice);
    if (twice > 0) {
        AppendClause(warning, Counted(twice, "element") + " (" + Listed(report.found.twiceNames, twice) + ") " +
                                  (twice == 1 ? "was" : "were") + " read twice");
    }
    const std::size_t incomplete = Total(report.found.incomplete);
    if (incomplete > 0) {
        AppendClause(warning, Counted(incomplete, "element") + " (" + Listed(report.found.incompleteNames, incomplete) +
                                  ") " + (incomplete == 1 ? "was" : "were") +
                                  " read incompletely: an attribute or the description is missing or damaged, or a "
                                  "value is not a number or a date where one belongs");
    }
    if (report.travelEndMissing || report.rootEndMissing) {
        AppendClause(warning, std::string("the file ends without ") + (report.travelEndMissing ? "</TRAVEL>" : "</ROOT>"));
    }
    if (report.windows1251) AppendClause(warning, "the file is not UTF-8 and was read as Windows-1251");
    if (report.replaced > 0) {
        const std::string places = report.replaced == 1 ? "1 place" : std::to_string(report.replaced) + " places";
        AppendClause(warning, "bytes that are not UTF-8 show as \"\xEF\xBF\xBD\" in " + places);
    }
    if (warning.empty()) return warning;
    if (!lost.empty()) AppendClause(warning, "saving over the file will drop them");
    AppendClause(warning, "the first save over it keeps the old file as \"" + backupName + "\"");
    return warning;
}
