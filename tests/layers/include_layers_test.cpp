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
    std::set<std::string> mayInclude;  // project folders, itself included
    bool standardLibraryOnly;          // no Qt header either
};

// Folders that sit above every layer; no layer may include them.
const std::set<std::string> kAboveAll = {"tests", "bench", "tool", "fuzz", "examples"};


const std::map<std::string, CLayer>& Layers() {
    static const std::map<std::string, CLayer> layers = {
        {"xml", {{"xml"}, true}},
        {"image", {{"image"}, false}},
        {"core", {{"core"}, true}},
        {"model", {{"model", "xml", "image", "core"}, false}},
        // The framework stands beside the model, never on it.
        {"framework", {{"framework", "core", "xml"}, false}},
        {"res", {{"res", "framework", "core", "xml"}, false}},
        {"ui", {{"ui", "res", "framework", "model", "image", "xml", "core"}, false}},
        {"app", {{"app", "ui", "res", "framework", "model", "image", "xml", "core"}, false}},
    };
    return layers;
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

// One line per include of `text` (a file of folder `layer`) that its layer may not make.
std::vector<std::string> WrongIncludes(const std::string& layer, const std::string& text) {
    std::vector<std::string> wrong;
    const auto found = Layers().find(layer);
    if (found == Layers().end()) return wrong;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        char opening = 0;
        std::string target;
        if (!IncludeOf(line, opening, target)) continue;
        const auto slash = target.find('/');
        const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash);
        const bool project = opening == '"' && (Layers().contains(folder) || kAboveAll.contains(folder));
        const bool qt = opening == '<' && target.starts_with('Q');
        if ((project && !found->second.mayInclude.contains(folder)) || (qt && found->second.standardLibraryOnly)) {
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(!WrongIncludes(c.layer, c.text).empty(), c.wrong) << c.layer << ": " << c.text;
    }
}

TEST(IncludeLayers, EveryFileOfTheProjectIncludesDownwardOnly) {
    const fs::path root = ITX_SOURCE_DIR;
    std::size_t files = 0;
    for (const auto& [layer, rules] : Layers()) {
        if (!fs::exists(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++files;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& line : WrongIncludes(layer, text)) {
                ADD_FAILURE() << fs::relative(entry.path(), root).string() << ": " << line;
            }
        }
    }
    EXPECT_GT(files, 0u) << "no sources found under " << root;
}

}  // namespace
