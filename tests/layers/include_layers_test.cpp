// Every project include must run down the layer table; a wrong-way include fails here
// instead of waiting for a review.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct CLayer {
    std::set<std::string> mayInclude;  // project units, itself included
    bool standardLibraryOnly;          // no Qt header either
};

// Folders that sit above every layer; no layer may include them.
const std::set<std::string> kAboveAll = {"tests", "bench", "tool", "fuzz", "examples"};

// One unit per library: a top folder, or a subfolder that holds a library of its own
// and so obeys rules narrower than its parent's.
const std::map<std::string, CLayer>& Layers() {
    static const std::map<std::string, CLayer> layers = {
        {"xml", {{"xml"}, true}},
        {"image", {{"image"}, false}},
        {"core", {{"core"}, true}},
        {"model", {{"model", "xml", "image", "core"}, false}},
        // The framework stands beside the model, never on it.
        {"framework", {{"framework", "core", "xml"}, false}},
        {"res", {{"res", "framework", "core", "xml"}, false}},
        // The sheet drawing and the journal serve the tool too: the model and Qt GUI only.
        {"ui/sheet", {{"ui/sheet", "model", "image", "xml", "core"}, false}},
        {"ui/journal", {{"ui/journal", "ui/sheet", "model", "image", "xml", "core"}, false}},
        {"ui", {{"ui", "ui/sheet", "ui/journal", "res", "framework", "model", "image", "xml", "core"}, false}},
        {"app",
         {{"app", "ui", "ui/sheet", "ui/journal", "res", "framework", "model", "image", "xml", "core"}, false}},
    };
    return layers;
}

// The unit a project path (a file or an include's target) belongs to: its longest leading
// folders that name a layer or a folder above all; empty for no project path.
std::string UnitOf(std::string_view path) {
    std::string unit;
    for (auto slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/', slash + 1)) {
        const std::string folders(path.substr(0, slash));
        if (Layers().contains(folders) || kAboveAll.contains(folders)) unit = folders;
    }
    return unit;
}

// `#include "target"` or `#include <target>`, blanks allowed around the `#`.
bool IncludeOf(std::string_view line, char& opening, std::string& target) {
    const auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#')) return false;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include")) return false;
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || (line.front() != '"' && line.front() != '<')) return false;
    opening = line.front();
    const auto close = line.find(opening == '"' ? '"' : '>', 1);
    if (close == std::string_view::npos) return false;
    target = std::string(line.substr(1, close - 1));
    return true;
}

// The model's door to the writable insides of its objects: only the model opens it.
constexpr std::string_view kModelDoor = "model/model_access.h";
// Still build their fixtures by writing into objects instead of reading .trv text or
// calling the document's operations; each leaves this list when it no longer does.
const std::set<std::string> kStillBuildByHand = {"tests", "bench", "examples"};

// One line per include of `text` (a file of unit `unit`) that its unit may not make.
std::vector<std::string> WrongIncludes(const std::string& unit, const std::string& text) {
    std::vector<std::string> wrong;
    const auto found = Layers().find(unit);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        char opening = 0;
        std::string target;
        if (!IncludeOf(line, opening, target)) continue;
        if (opening == '"' && target == kModelDoor && unit != "model" && !kStillBuildByHand.contains(unit)) {
            wrong.push_back(line);
            continue;
        }
        if (found == Layers().end()) continue;
        const std::string included = opening == '"' ? UnitOf(target) : "";
        const bool qt = opening == '<' && target.starts_with('Q');
        if ((!included.empty() && !found->second.mayInclude.contains(included)) ||
            (qt && found->second.standardLibraryOnly)) {
            wrong.push_back(line);
        }
    }
    return wrong;
}

TEST(IncludeLayers, TheCheckCatchesWrongWayIncludes) {
    const struct {
        const char* layer;
        const char* text;
        bool wrong;
    } cases[] = {
        {"framework", "#include \"framework/view.h\"\n#include \"core/doc_hint.h\"\n", false},
        {"framework", "#include \"model/itinerix_doc.h\"\n", true},
        {"model", "#include \"ui/map/itinerix_view.h\"\n", true},
        {"model", "  #  include \"framework/frames.h\"\n", true},
        {"core", "#include <vector>\n#include <QString>\n", true},
        {"xml", "#include <string_view>\n", false},
        {"res", "#include \"model/place.h\"\n", true},
        {"ui", "#include \"tests/support/qt_app.h\"\n", true},
        {"model", "#include \"bench/travel_generator.h\"\n", true},
        {"tests", "#include \"ui/map/itinerix_view.h\"\n", false},
        {"ui/sheet", "#include \"model/map_sheet.h\"\n#include \"ui/sheet/sheet_drawing.h\"\n", false},
        {"ui/sheet", "#include \"ui/map/itinerix_view.h\"\n", true},
        {"ui/sheet", "#include \"ui/journal/journal_page.h\"\n", true},
        {"ui/sheet", "#include \"framework/frames.h\"\n", true},
        {"ui/journal", "#include \"ui/sheet/sheet_export.h\"\n#include \"model/itinerix_doc.h\"\n", false},
        {"ui/journal", "#include \"ui/shell/main_frame.h\"\n", true},
        {"ui/journal", "#include \"ui/dialogs/way_dlg.h\"\n", true},
        {"ui/journal", "#include \"ui/route/route_view.h\"\n", true},
        {"ui/journal", "#include \"res/resource_ids.h\"\n", true},
        {"ui", "#include \"ui/journal/journal_export.h\"\n#include \"ui/sheet/sheet_export.h\"\n", false},
        {"model", "#include \"model/model_access.h\"\n", false},
        {"ui", "#include \"model/model_access.h\"\n", true},
        {"ui/sheet", "#include \"model/model_access.h\"\n", true},
        {"tool", "#include \"model/model_access.h\"\n", true},
        {"fuzz", "#include \"model/model_access.h\"\n", true},
        {"app", "#include \"model/model_access.h\"\n", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!WrongIncludes(c.layer, c.text).empty(), c.wrong) << c.layer << ": " << c.text;
    }
}

TEST(IncludeLayers, EveryFileOfTheProjectIncludesDownwardOnly) {
    const fs::path root = ITX_SOURCE_DIR;
    std::set<std::string> unitsSeen;
    std::set<std::string> tops(kAboveAll);
    for (const auto& [layer, rules] : Layers()) {
        // A subfolder's unit is walked with its top folder.
        if (layer.find('/') == std::string::npos) tops.insert(layer);
    }
    for (const std::string& top : tops) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string unit = UnitOf(fs::relative(entry.path(), root).generic_string());
            unitsSeen.insert(unit);
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& line : WrongIncludes(unit, text)) {
                ADD_FAILURE() << fs::relative(entry.path(), root).string() << ": " << line;
            }
        }
    }
    // A library folder that moved or was renamed would leave its rules checking nothing.
    for (const auto& [layer, rules] : Layers()) {
        EXPECT_TRUE(unitsSeen.contains(layer)) << "no sources of " << layer << " under " << root;
    }
}

}  // namespace
