// Arbitrary bytes opened as a travel file, saved, and twice more opened and saved: what the
// first save wrote reads back as the same document, so the three saves are the same bytes,
// and every opened document's links and counters hold. The bytes opened again with their
// lists read in small pieces on several threads give the same save and the same warning, and
// bytes that need no mending read by ReadXml alone (over the bytes, without the index of tags
// opening takes from its scan) give the same save too.
// Any crash, sanitizer report or difference is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "fuzz/scratch_folder.h"
#include "model/itinerix_doc.h"
#include "model/read_split.h"
#include "tests/support/link_check.h"
#include "xml/text_encoding.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<CScratchFolder> g_scratch;  // for the whole run

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opens `from` and saves it to `to`; false when the file does not open.
bool OpenAndSave(const fs::path& from, const fs::path& to, std::optional<CDocMessage>* warning = nullptr,
                 CReadSplit split = CReadSplit::kUsual) {
    CItinerixDoc doc(nullptr, nullptr);
    doc.SetReadSplit(split);
    if (!doc.OnOpenDocument(from.string())) return false;
    if (warning != nullptr) *warning = doc.GetOpenWarning();
    if (!link_check::BrokenLink(doc).empty()) abort();
    doc.SetEditMode(true);
    if (!doc.OnSaveDocument(to.string())) abort();
    return true;
}

// The file text ReadXml reads from the bytes, linked.
std::string ReadWithoutIndex(std::string_view bytes) {
    CItinerixDoc doc(nullptr, nullptr);
    doc.ReadXml(CAttributeMap(), bytes);
    doc.LinkAfterLoad();
    return doc.BuildFileText();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_scratch = std::make_unique<CScratchFolder>("itinerix-fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = g_scratch->Path() / "input.trv";
    const fs::path& folder = g_scratch->Path();
    const fs::path first = folder / "first.trv", second = folder / "second.trv", third = folder / "third.trv";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::optional<CDocMessage> warning;
    if (!OpenAndSave(input, first, &warning)) return 0;  // an empty file does not open
    if (!OpenAndSave(first, second) || !OpenAndSave(second, third)) abort();
    if (ReadBytes(first) != ReadBytes(second) || ReadBytes(second) != ReadBytes(third)) abort();

    const fs::path split = g_scratch->Path() / "split.trv";
    std::optional<CDocMessage> splitWarning;
    if (!OpenAndSave(input, split, &splitWarning, {1 + static_cast<std::size_t>(data[0]) % 200, 0})) abort();
    if (splitWarning != warning || ReadBytes(split) != ReadBytes(first)) abort();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (IsValidUtf8(bytes) && ReadWithoutIndex(bytes) != ReadBytes(first)) abort();
    return 0;
}
