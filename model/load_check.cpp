#include "model/load_check.h"

#include <array>
#include <utility>

namespace {

bool IsNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.' || c == ':';
}

void AppendItem(std::string& items, std::string_view item) {
    if (!items.empty()) items += ", ";
    items += item;
}

void AppendLost(std::string& items, std::size_t inText, std::size_t read, std::string_view kinds) {
    if (read < inText) {
        AppendItem(items, std::to_string(inText - read) + " of " + std::to_string(inText) + " " + std::string(kinds));
    }
}

void AppendClause(std::string& text, std::string_view clause) {
    if (!text.empty()) text += "; ";
    text += clause;
}

}  // namespace

void CountStartTags(std::string_view text, CLoadReport& report) {
    CElementTally& tally = report.inText;
    const std::array<std::pair<std::string_view, std::size_t*>, 8> names{{
        {"AUTHOR", &tally.authors},
        {"TRAVEL", &tally.travels},
        {"MAP", &tally.sheets},
        {"PLACE", &tally.places},
        {"WAY", &tally.ways},
        {"PICTURE", &tally.pictures},
        {"ROUTE", &tally.routes},
        {"SECTION", &tally.sections},
    }};
    bool root = false;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        std::size_t end = at + 1;
        while (end < text.size() && IsNameCharacter(text[end])) ++end;
        const std::string_view name = text.substr(at + 1, end - at - 1);
        if (name == "ROOT") root = true;
        for (const auto& [tag, count] : names) {
            if (name == tag) ++*count;
        }
    }
    report.travelEndMissing = tally.travels > 0 && text.rfind("</TRAVEL>") == std::string_view::npos;
    report.rootEndMissing = root && text.rfind("</ROOT>") == std::string_view::npos;
}

std::string DescribeLosses(const CLoadReport& report, const std::string& backupName) {
    const CElementTally& in = report.inText;
    const CElementTally& read = report.read;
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
