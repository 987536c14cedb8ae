// Every project include must run down the layer table, and the interface's words stay in
// res/; a wrong-way include or a stray text fails here instead of waiting for a review.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <initializer_list>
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
        {"image", {{"image", "core"}, false}},
        {"core", {{"core"}, true}},
        {"model", {{"model", "xml", "image", "core"}, false}},
        // The framework stands beside the model, never on it.
        {"framework", {{"framework", "res/text", "core", "xml"}, false}},
        // The words, free of any widget, so that the tool says what the editor says.
        {"res/text", {{"res/text", "core"}, true}},
        {"res", {{"res", "res/text", "framework", "core", "xml"}, false}},
        // The sheet drawing and the journal serve the tool too: the model and Qt GUI only.
        {"ui/sheet", {{"ui/sheet", "model", "image", "xml", "core"}, false}},
        {"ui/journal", {{"ui/journal", "ui/sheet", "res/text", "model", "image", "xml", "core"}, false}},
        {"ui",
         {{"ui", "ui/sheet", "ui/journal", "res", "res/text", "framework", "model", "image", "xml", "core"}, false}},
        {"app",
         {{"app", "ui", "ui/sheet", "ui/journal", "res", "res/text", "framework", "model", "image", "xml", "core"},
          false}},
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
// The one file outside the model that opens it: the link checker's own test must break
// links, which neither a file nor any document operation can.
const std::set<std::string> kBreaksLinksOnPurpose = {"tests/model/link_check_test.cpp"};

// One line per include of `text` (the file `path`, of unit `unit`) that its unit may not make.
std::vector<std::string> WrongIncludes(const std::string& unit, const std::string& text, const std::string& path = {}) {
    std::vector<std::string> wrong;
    const auto found = Layers().find(unit);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        char opening = 0;
        std::string target;
        if (!IncludeOf(line, opening, target)) continue;
        if (opening == '"' && target == kModelDoor && unit != "model" && !kBreaksLinksOnPurpose.contains(path)) {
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

// The string literals of a C++ source, each with its quotes, that `holds` accepts;
// comments and character literals are passed over.
std::vector<std::string> LiteralsWhere(std::string_view text, bool (*holds)(std::string_view literal)) {
    const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // The end of a quoted literal or character literal opened at `open`, past its closing quote.
    const auto quotedEnd = [&text](std::size_t open) {
        std::size_t i = open + 1;
        while (i < text.size() && text[i] != text[open] && text[i] != '\n') i += text[i] == '\\' ? 2 : 1;
        return std::min(i + 1, text.size());
    };
    std::vector<std::string> found;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        std::size_t end = i + 1;
        if (rest.starts_with("//")) {
            end = std::min(text.find('\n', i), text.size());
        } else if (rest.starts_with("/*")) {
            end = std::min(text.find("*/", i + 2), text.size() - 2) + 2;
        } else if (text[i] == '"' && i > 0 && text[i - 1] == 'R' && (i < 2 || !word(text[i - 2]) || text[i - 2] == '8' ||
                                                                     text[i - 2] == 'L' || text[i - 2] == 'u' ||
                                                                     text[i - 2] == 'U')) {
            const std::size_t open = text.find('(', i);
            const std::string close = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
            end = open == std::string_view::npos ? text.size() : std::min(text.find(close, open), text.size());
            end = std::min(end + close.size(), text.size());
            if (holds(text.substr(i, end - i))) found.emplace_back(text.substr(i, end - i));
        } else if (text[i] == '"') {
            end = quotedEnd(i);
            if (holds(text.substr(i, end - i))) found.emplace_back(text.substr(i, end - i));
        } else if (text[i] == '\'') {
            // A digit separator (1'000) stands inside a number; a character literal does not.
            std::size_t start = i;
            while (start > 0 && word(text[start - 1])) --start;
            const bool separator = start < i && std::isdigit(static_cast<unsigned char>(text[start]));
            if (!separator) end = quotedEnd(i);
        }
        i = end;
    }
    return found;
}

// A Cyrillic letter: U+0400 to U+04FF in UTF-8.
bool HoldsCyrillic(std::string_view literal) {
    for (std::size_t i = 0; i + 1 < literal.size(); ++i) {
        const auto lead = static_cast<unsigned char>(literal[i]);
        const auto next = static_cast<unsigned char>(literal[i + 1]);
        if (lead >= 0xD0 && lead <= 0xD3 && next >= 0x80 && next <= 0xBF) return true;
    }
    return false;
}

std::vector<std::string> CyrillicLiterals(std::string_view text) { return LiteralsWhere(text, HoldsCyrillic); }

// What begins like an English sentence or a step's name: a capitalised word, a blank and a
// word in lower case ("The file is empty.", "Insert place"). Keys, element and attribute
// names, tags and a name in capitals ("Default Name", "GB 18030") do not.
bool BeginsASentence(std::string_view literal) {
    const auto lower = [](char c) { return c >= 'a' && c <= 'z'; };
    if (literal.size() < 4 || literal[0] != '"' || literal[1] < 'A' || literal[1] > 'Z') return false;
    std::size_t i = 2;
    while (i < literal.size() && lower(literal[i])) ++i;
    return i > 2 && i + 1 < literal.size() && literal[i] == ' ' && lower(literal[i + 1]);
}

std::vector<std::string> SentenceLiterals(std::string_view text) { return LiteralsWhere(text, BeginsASentence); }

using LiteralFinder = std::vector<std::string> (*)(std::string_view text);

// Fails on each literal `find` finds in a C++ source under the folders of the project.
void ExpectNoLiteralUnder(std::initializer_list<const char*> folders, LiteralFinder find) {
    const fs::path root = ITX_SOURCE_DIR;
    for (const char* folder : folders) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& literal : find(text)) {
                ADD_FAILURE() << fs::relative(entry.path(), root).generic_string() << ": " << literal;
            }
        }
    }
}

// A source text, and whether a check finds a literal in it.
struct CFinding {
    const char* text;
    bool found;
};

void ExpectFindings(LiteralFinder find, std::initializer_list<CFinding> cases) {
    for (const CFinding& c : cases) EXPECT_EQ(!find(c.text).empty(), c.found) << c.text;
}

TEST(InterfaceTexts, TheCheckFindsCyrillicInLiteralsOnly) {
    ExpectFindings(CyrillicLiterals, {
        {"const char* s = \"Привет\";", true},
        {"auto s = u8\"Ё\";", true},
        {"auto s = R\"x(a \"quoted\" Привет)x\";", true},
        {"auto s = \"a \\\" Привет\";", true},
        {"int n = 1'000; auto s = \"Привет\";", true},
        {"// \"Привет\"\nauto s = \"hello\";", false},
        {"/* \"Привет\" */ auto s = \"hello\";", false},
        {"auto s = \"hello\"; // Привет", false},
        {"char c = '\"'; auto s = \"x\"; // \"Привет\"", false},
        {"auto s = \"«ok» – ü\";", false},
        {"auto s = R\"(\")\"; // \"Привет\"", false},
    });
}

// res/ holds the words; tests, benchmarks, fuzz targets and the sample travel's maker hold
// a travel's contents, not the interface's, and are not walked.
TEST(InterfaceTexts, NoSourceOutsideResHoldsARussianText) {
    ExpectNoLiteralUnder({"xml", "core", "image", "model", "framework", "ui", "app", "tool"}, CyrillicLiterals);
}

TEST(InterfaceTexts, TheCheckFindsSentencesNotNamesOrKeys) {
    ExpectFindings(SentenceLiterals, {
        {"error = \"The file is empty.\";", true},
        {"Push(\"Insert place\", told);", true},
        {"return \"Not a regular file\";", true},
        {"std::string m_mapName = \"Default Name\";", false},
        {"{\"\\x84\\x31\\x95\\x33\", \"GB 18030\"},", false},
        {"attributes.SetAt(\"placeName\", m_name);", false},
        {"ReadElement(map, element, \"TRAVEL\");", false},
        {"auto tag = \"</ROOT>\"; auto x = \"a space here\";", false},
        {"// \"The file is empty.\"\nauto s = \"Move\";", false},
    });
}

// The layers below the interface tell by code (core/doc_message.h, core/step_kind.h): an
// English sentence there is a word the interface cannot translate or change.
TEST(InterfaceTexts, NoLayerBelowTheInterfaceHoldsASentence) {
    ExpectNoLiteralUnder({"xml", "core", "image", "model"}, SentenceLiterals);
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
        {"ui/journal", "#include \"res/text/journal_texts.h\"\n", false},
        {"ui", "#include \"ui/journal/journal_export.h\"\n#include \"ui/sheet/sheet_export.h\"\n", false},
        {"model", "#include \"res/text/messages.h\"\n", true},
        {"framework", "#include \"res/text/ui_texts.h\"\n", false},
        {"framework", "#include \"res/strings.h\"\n", true},
        {"res/text", "#include \"framework/message_box.h\"\n", true},
        {"res/text", "#include <QString>\n", true},
        {"model", "#include \"model/model_access.h\"\n", false},
        {"ui", "#include \"model/model_access.h\"\n", true},
        {"ui/sheet", "#include \"model/model_access.h\"\n", true},
        {"tool", "#include \"model/model_access.h\"\n", true},
        {"fuzz", "#include \"model/model_access.h\"\n", true},
        {"app", "#include \"model/model_access.h\"\n", true},
        {"tests", "#include \"model/model_access.h\"\n", true},
        {"bench", "#include \"model/model_access.h\"\n", true},
        {"examples", "#include \"model/model_access.h\"\n", true},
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
            const std::string path = fs::relative(entry.path(), root).generic_string();
            const std::string unit = UnitOf(path);
            unitsSeen.insert(unit);
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (const std::string& line : WrongIncludes(unit, text, path)) {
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
