// Opening and saving travel files of 1, 10 and 50 MB in two shapes, against pugixml
// parsing the same bytes into a DOM and saving that DOM.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <pugixml.hpp>

#include "bench/travel_generator.h"
#include "model/itinerix_doc.h"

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

void BM_Save(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    CItinerixDoc doc(nullptr, nullptr);
    doc.OnOpenDocument(path.string());
    doc.SetEditMode(true);
    const std::string out = path.string() + ".saved";
    for (auto _ : state) benchmark::DoNotOptimize(doc.OnSaveDocument(out));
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

void BM_PugiSave(benchmark::State& state) {
    const fs::path& path = TravelFile(state);
    pugi::xml_document doc;
    doc.load_file(path.c_str());
    const std::string out = path.string() + ".pugi";
    for (auto _ : state) benchmark::DoNotOptimize(doc.save_file(out.c_str()));
    SetFileCounters(state, path);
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

}  // namespace
