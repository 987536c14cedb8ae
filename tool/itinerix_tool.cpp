// itinerix-tool: checks and re-saves travel files without opening a window.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "model/doc_prompts.h"
#include "model/itinerix_doc.h"

namespace {

constexpr std::string_view kUsage =
    "usage: itinerix-tool check FILE\n"
    "       itinerix-tool resave IN OUT\n"
    "  check   opens FILE as the editor does and prints what it holds; exits with 2 when\n"
    "          part of the file could not be read\n"
    "  resave  opens IN as the editor does and saves it to OUT as the editor's save does\n";

// Messages go to the error stream; no dialog is ever needed here.
class CConsolePrompts : public CDocPrompts {
public:
    MsgResult MessageBox(std::string_view text, MsgButtons, MsgIcon) override {
        std::cerr << "itinerix-tool: " << text << '\n';
        return MsgResult::Ok;
    }
};

bool Open(CItinerixDoc& doc, const std::string& path) {
    if (doc.OnOpenDocument(path)) return true;
    std::cerr << "itinerix-tool: cannot open " << path << ": " << doc.GetOpenError() << '\n';
    return false;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

int Check(const std::string& path) {
    CConsolePrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    if (!Open(doc, path)) return 1;

    std::size_t places = 0, ways = 0, pictures = 0, sections = 0, unlinkedWays = 0, sectionsWithoutWay = 0;
    std::string problems;
    for (const auto& sheet : doc.GetSheets()) {
        for (const auto& place : sheet->m_places) places += place ? 1 : 0;
        for (const auto& picture : sheet->m_pictures) pictures += picture ? 1 : 0;
        for (const auto& way : sheet->m_ways) {
            if (!way) continue;
            ++ways;
            if (way->m_begin != nullptr && way->m_end != nullptr) continue;
            ++unlinkedWays;
            problems += "  way " + std::to_string(way->m_id) + " " + Quoted(way->m_name) + " on sheet " +
                        std::to_string(sheet->m_id) + " " + Quoted(sheet->m_mapName) + ":";
            if (way->m_begin == nullptr) problems += " begin place " + std::to_string(way->m_beginPlaceId) + " not found";
            if (way->m_begin == nullptr && way->m_end == nullptr) problems += ",";
            if (way->m_end == nullptr) problems += " end place " + std::to_string(way->m_endPlaceId) + " not found";
            problems += "\n";
        }
    }
    for (const auto& route : doc.GetRoutes()) {
        std::size_t position = 0;
        for (const auto& section : route->m_sections) {
            ++sections;
            ++position;
            if (section->m_way != nullptr) continue;
            ++sectionsWithoutWay;
            problems += "  section " + std::to_string(position) + " of route " + std::to_string(route->m_id) + " " +
                        Quoted(route->m_name) + ": ";
            problems += section->m_wayId == 0 ? "no way" : "way " + std::to_string(section->m_wayId) + " not found";
            problems += "\n";
        }
    }

    std::cout << path << '\n'
              << "  sheets: " << doc.GetSheets().size() << '\n'
              << "  places: " << places << '\n'
              << "  ways: " << ways << " (" << unlinkedWays << " with an end not found)\n"
              << "  pictures: " << pictures << '\n'
              << "  routes: " << doc.GetRoutes().size() << '\n'
              << "  sections: " << sections << " (" << sectionsWithoutWay << " without way)\n"
              << "  next numbers: sheet " << doc.GetNextSheetId() << ", place " << doc.GetNextPlaceId() << ", picture "
              << doc.GetNextPictureId() << ", way " << doc.GetNextWayId() << ", route " << doc.GetNextRouteId() << '\n'
              << problems;
    // The warning itself went to the error stream through the prompts.
    return doc.GetOpenWarning().empty() ? 0 : 2;
}

int Resave(const std::string& in, const std::string& out) {
    CConsolePrompts prompts;
    CItinerixDoc doc(nullptr, &prompts);
    if (!Open(doc, in)) return 1;
    doc.SetEditMode(true);
    return doc.OnSaveDocument(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    const std::string_view command = argc > 1 ? argv[1] : "";
    if (command == "check" && argc == 3) return Check(argv[2]);
    if (command == "resave" && argc == 4) return Resave(argv[2], argv[3]);
    std::cerr << kUsage;
    return 64;  // 2 is a file that opened with losses
}
