/*
 * Counts the element tags of a text piece by piece, then turns the gap between those counts and
 * what a reader got from the same text into one nested warning. Each call of Count works on
 * tallies of its own and adds them to the shared ones atomically, so pieces can be counted at
 * once. Report reads those totals plainly, so every Count must have finished before it runs.
 * DescribeLosses works from the filled report alone and gives nothing when no loss is found.
 */
#include "model/load_check.h"

#include <algorithm>
#include <atomic>

#include "xml/short_text.h"

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

// Total and the adding up in Count go through this list, so a field of the tally left out here
// would be missing from both without an error. The order does not matter.
constexpr std::size_t CElementTally::*kCounts[] = {
    &CElementTally::authors, &CElementTally::travels,  &CElementTally::sheets, &CElementTally::places,
    &CElementTally::ways,    &CElementTally::pictures, &CElementTally::routes, &CElementTally::sections};

// How many of how many elements of a kind could not be read, when any.
void AddUnread(std::vector<CDocMessage>& unread, MsgCode kind, std::size_t inText, std::size_t read) {
    // The test also keeps the unsigned subtraction from wrapping when more was read than counted.
    // With 41 in the text and 38 read, the arguments are "3" and "41".
    if (read < inText) unread.push_back({kind, {std::to_string(inText - read), std::to_string(inText)}});
}

std::size_t Total(const CElementTally& tally) {
    std::size_t total = 0;
    for (std::size_t CElementTally::*count : kCounts) total += tally.*count;
    return total;
}

// The clause of `count` elements with the names of the first few, and how many more there
// are than names.
CDocMessage Listed(MsgCode clause, std::size_t count, const std::vector<CDocMessage>& names) {
    CDocMessage listed{clause, {std::to_string(count)}, names};
    // With a count of 7 and 3 names, the added part says 4 more.
    if (count > names.size()) listed.parts.push_back({MsgCode::ElementsMore, {std::to_string(count - names.size())}});
    return listed;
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
        // PLACE and PICTURE part at the second letter, ROUTE and ROOT only at the third, which is
        // why three characters are passed in. A wrong guess does no harm, as the whole name is
        // compared afterwards.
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
        // A and W are the lowest and highest first letters among the candidates, so a new name
        // outside that range would need this test widened.
        if (first < 'A' || first > 'W') continue;
        const std::size_t nameBegin = tag.position + (end ? 2 : 1);
        const std::string_view rest = m_text.substr(nameBegin);
        const CCounted counted = candidate(rest.substr(0, 3));
        // The whole name is the candidate: it starts the rest and no name character follows.
        const std::size_t size = counted.name.size();
        // The length is checked before the comparison so that it stays inside the text. "PLACES"
        // matches PLACE for five letters but is passed over because a name character follows; a
        // name that ends exactly with the text still counts.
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
            // Relaxed order is enough because only the sums matter, not the order in which pieces
            // arrive. Zero counts are skipped, which spares the shared memory needless writes.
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
    // With 40 intact start tags and 41 end tags the count is 41, so an element whose start tag is
    // damaged still shows up as unread.
    tally.authors = std::max(starts.authors, ends.authors);
    tally.travels = std::max(starts.travels, ends.travels);
    tally.sheets = std::max(starts.sheets, ends.sheets);
    tally.places = std::max(starts.places, ends.places);
    tally.ways = std::max(starts.ways, ends.ways);
    tally.pictures = std::max(starts.pictures, ends.pictures);
    tally.routes = std::max(starts.routes, ends.routes);
    tally.sections = std::max(starts.sections, ends.sections);
    report.travelEndMissing = starts.travels > 0 && ends.travels == 0;
    // Searching from the back finds an end tag near the end of the text quickly; the whole text is
    // searched only when there is none.
    report.rootEndMissing = m_root && m_text.rfind("</ROOT>") == std::string_view::npos;
}

std::optional<CDocMessage> DescribeLosses(const CLoadReport& report, const std::string& backupName) {
    const CElementTally& in = report.inText;
    const CElementTally& read = report.found.read;
    std::vector<CDocMessage> unread;
    AddUnread(unread, MsgCode::UnreadPlaces, in.places, read.places);
    AddUnread(unread, MsgCode::UnreadWays, in.ways, read.ways);
    AddUnread(unread, MsgCode::UnreadPictures, in.pictures, read.pictures);
    AddUnread(unread, MsgCode::UnreadSheets, in.sheets, read.sheets);
    AddUnread(unread, MsgCode::UnreadSections, in.sections, read.sections);
    AddUnread(unread, MsgCode::UnreadRoutes, in.routes, read.routes);
    if (read.authors < in.authors) unread.push_back({MsgCode::ElementAuthor});
    if (read.travels < in.travels) unread.push_back({MsgCode::UnreadTravel});

    CDocMessage warning{MsgCode::OpenedWithLosses};
    std::vector<CDocMessage>& clauses = warning.parts;
    // The list is copied, not moved, because whether it is empty is asked again below.
    if (!unread.empty()) clauses.push_back({MsgCode::LossUnread, {}, unread});
    const std::size_t twice = Total(report.found.twice);
    if (twice > 0) clauses.push_back(Listed(MsgCode::LossReadTwice, twice, report.found.twiceNames));
    const std::size_t incomplete = Total(report.found.incomplete);
    if (incomplete > 0) {
        clauses.push_back(Listed(MsgCode::LossReadIncompletely, incomplete, report.found.incompleteNames));
    }
    if (report.travelEndMissing || report.rootEndMissing) {
        // When both end tags are missing, only the one of TRAVEL is named.
        clauses.push_back({MsgCode::LossEndTagMissing, {report.travelEndMissing ? "</TRAVEL>" : "</ROOT>"}});
    }
    if (report.windows1251) clauses.push_back({MsgCode::LossNotUtf8});
    if (report.replaced > 0) clauses.push_back({MsgCode::LossBytesReplaced, {std::to_string(report.replaced)}});
    // This has to come before the last two clauses: they only go with a loss, and the backup
    // clause, added without a condition, would otherwise make every load give a warning.
    if (clauses.empty()) return std::nullopt;
    if (!unread.empty()) clauses.push_back({MsgCode::LossWillDrop});
    clauses.push_back({MsgCode::LossKeepsBackup, {backupName}});
    return warning;
}
