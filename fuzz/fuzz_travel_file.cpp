// Arbitrary bytes opened as a travel file, saved, and twice more opened and saved: what the
// first save wrote reads back as the same document, so the three saves are the same bytes,
// and every opened document's links and counters hold. The bytes opened again with their
// lists read in small pieces on several threads give the same save and the same warning.
// Any crash, sanitizer report or difference is a finding.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "model/itinerix_doc.h"
#include "model/read_split.h"
#include "tests/support/link_check.h"

namespace {

namespace fs = std::filesystem;

fs::path g_folder;

// Takes the files away when the run ends.
struct CFolderCleaner {
    ~CFolderCleaner() {
        std::error_code error;
        if (!g_folder.empty()) fs::remove_all(g_folder, error);
    }
} g_cleaner;

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Opens `from` and saves it to `to`; false when the file does not open.
bool OpenAndSave(const fs::path& from, const fs::path& to, std::string* warning = nullptr,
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The files live in memory where there is such a place.
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    g_folder = base / ("itinerix-fuzz-" + std::to_string(getpid()));
    fs::create_directories(g_folder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path input = g_folder / "input.trv";
    const fs::path first = g_folder / "first.trv", second = g_folder / "second.trv", third = g_folder / "third.trv";
    std::ofstream(input, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::string warning;
    if (!OpenAndSave(input, first, &warning)) return 0;  // an empty file does not open
    if (!OpenAndSave(first, second) || !OpenAndSave(second, third)) abort();
    if (ReadBytes(first) != ReadBytes(second) || ReadBytes(second) != ReadBytes(third)) abort();

    const fs::path split = g_folder / "split.trv";
    std::string splitWarning;
    if (!OpenAndSave(input, split, &splitWarning, {1 + static_cast<std::size_t>(data[0]) % 200, 0})) abort();
    if (splitWarning != warning || ReadBytes(split) != ReadBytes(first)) abort();
    return 0;
}
