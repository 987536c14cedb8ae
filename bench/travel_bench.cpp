// Opening and saving travel files of 1, 10 and 50 MB in two shapes, against pugixml
// parsing the same bytes into a DOM and saving that DOM.
//
// Each save pair writes the same bytes into the same sink: pugixml keeps every blank
// between elements, writes the header's nodes as it read them and leaves empty elements
// as a start and an end tag; the counter written_MB says what each wrote. Save and
// PugiSave go to the disk as the editor saves (a temporary file in pieces of 1 MB, flushed,
// renamed over the file); SaveText and PugiSaveText build the text in memory only; and
// SyncAndRename writes the editor's bytes, already made, as a save does: what the disk
// costs on its own.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <pugixml.hpp>

#include "bench/travel_generator.h"
#include "model/itinerix_doc.h"
#include "model/safe_save.h"

namespace {

namespace fs = std::filesystem;

// A folder for the generated files, removed when the run ends.
class CBenchFolder {
public:
    CBenchFolder() : m_path(fs::temp_directory_path() / ("itinerix-bench-" + std::to_string(getpid()))) {
        fs::create_directories(m_path);
    }
    ~CBenchFolder() {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& Folder() {
    static const CBenchFolder folder;
    return folder.Path();
}

TravelShape ShapeOf(const benchmark::State& state) {
    return state.range(0) == 0 ? TravelShape::kManySheets : TravelShape::kOneSheet;
}

// The generated file for the benchmark's shape and size, made once per run.
const fs::path& TravelFile(const benchmark::State& state) {
    static std::map<std::pair<int64_t, int64_t>, fs::path> files;
    const auto key = std::make_pair(state.range(0), state.range(1));
    auto found = files.find(key);
    if (found == files.end()) {
        const std::string text = MakeTravelText(static_cast<std::size_t>(state.range(1)) << 20, ShapeOf(state));
        const fs::path path = Folder() / ("travel-" + std::to_string(key.first) + "-" + std::to_string(key.second) + ".trv");
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        found = files.emplace(key, path).first;
    }
    return found->second;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

void SetFileCounters(benchmark::State& state, const fs::path& path) {
    const auto bytes = static_cast<int64_t>(fs::file_size(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
    state.counters["file_MB"] = static_cast<double>(bytes) / (1 << 20);
}

void BM_Open(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    {
        malloc_trim(0);
        const std::size_t before = HeapInUse();
        CItinerixDoc doc(nullptr, nullptr);
        if (!doc.OnOpenDocument(path.string())) state.SkipWithError("cannot open");
        state.counters["heap_per_file_byte"] =
            static_cast<double>(HeapInUse() - before) / static_cast<double>(fs::file_size(path));
    }
    for (auto _ : state) {
        auto doc = std::make_unique<CItinerixDoc>(nullptr, nullptr);
        benchmark::DoNotOptimize(doc->OnOpenDocument(path.string()));
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    SetFileCounters(state, path);
}

void BM_PugiParse(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    for (auto _ : state) {
        auto doc = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result = doc->load_file(path.c_str());
        if (!result) state.SkipWithError(result.description());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
    SetFileCounters(state, path);
}

void SetWrittenCounter(benchmark::State& state, std::size_t bytes) {
    state.counters["written_MB"] = static_cast<double>(bytes) / (1 << 20);
}

// The travel as the editor holds it after opening the file, in edit mode.
struct COpenedTravel {
    explicit COpenedTravel(const fs::path& path) : doc(nullptr, nullptr) {
        doc.OnOpenDocument(path.string());
        doc.SetEditMode(true);
    }
    CItinerixDoc doc;
};

// The same file in a pugixml DOM that writes it back byte for byte where it can: every
// node kept, ends of lines as they were.
struct CPugiTravel {
    static constexpr unsigned kParse = (pugi::parse_full | pugi::parse_ws_pcdata) & ~pugi::parse_eol;
    static constexpr unsigned kFormat = pugi::format_raw | pugi::format_no_declaration |
                                        pugi::format_no_empty_element_tags;
    explicit CPugiTravel(const fs::path& path) { doc.load_file(path.c_str(), kParse); }
    // Hands the text to the sink in the pieces pugixml's writer makes.
    void Save(const std::function<void(std::string_view)>& sink) const {
        struct CWriter : pugi::xml_writer {
            explicit CWriter(const std::function<void(std::string_view)>& to) : sink(to) {}
            void write(const void* data, size_t size) override {
                sink(std::string_view(static_cast<const char*>(data), size));
            }
            const std::function<void(std::string_view)>& sink;
        } writer(sink);
        doc.save(writer, PUGIXML_TEXT(""), kFormat, pugi::encoding_utf8);
    }
    pugi::xml_document doc;
};

void BM_Save(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    COpenedTravel travel(path);
    const std::string out = path.string() + ".saved";
    for (auto _ : state) benchmark::DoNotOptimize(travel.doc.OnSaveDocument(out));
    SetFileCounters(state, path);
    SetWrittenCounter(state, fs::file_size(out));
}

void BM_PugiSave(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    const CPugiTravel travel(path);
    const std::string out = path.string() + ".pugi";
    CDocMessage error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFileSafely(out, [&](const auto& sink) { travel.Save(sink); }, false, error));
    }
    SetFileCounters(state, path);
    SetWrittenCounter(state, fs::file_size(out));
}

// Builds the whole text in memory, again and again, with `write`, which appends it to the
// string it is given.
void TimeText(benchmark::State& state, const std::function<void(std::string&)>& write) {
    std::size_t written = 0;
    for (auto _ : state) {
        std::string text;
        write(text);
        written = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetFileCounters(state, TravelFile(state));
    SetWrittenCounter(state, written);
}

void BM_SaveText(benchmark::State& state) {
    const COpenedTravel travel(TravelFile(state));
    TimeText(state, [&travel](std::string& text) { text = travel.doc.BuildFileText(); });
}

void BM_PugiSaveText(benchmark::State& state) {
    const CPugiTravel travel(TravelFile(state));
    TimeText(state, [&travel](std::string& text) {
        travel.Save([&text](std::string_view piece) { text.append(piece); });
    });
}

void BM_SyncAndRename(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    const std::string text = COpenedTravel(path).doc.BuildFileText();
    const std::string out = path.string() + ".synced";
    CDocMessage error;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SaveFileSafely(out, [&](const auto& sink) { sink(text); }, false, error));
    }
    SetFileCounters(state, path);
    SetWrittenCounter(state, text.size());
}

// Arguments: shape (0 many sheets, 1 one sheet), size in MB.
void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"one_sheet", "MB"});
    for (const int64_t shape : {0, 1}) {
        for (const int64_t megabytes : {1, 10, 50}) benchmark->Args({shape, megabytes});
    }
    benchmark->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Open)->Apply(Sizes);
BENCHMARK(BM_PugiParse)->Apply(Sizes);
BENCHMARK(BM_Save)->Apply(Sizes);
BENCHMARK(BM_PugiSave)->Apply(Sizes);
BENCHMARK(BM_SaveText)->Apply(Sizes);
BENCHMARK(BM_PugiSaveText)->Apply(Sizes);
BENCHMARK(BM_SyncAndRename)->Apply(Sizes);

}  // namespace
