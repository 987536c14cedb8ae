// Reading a whole travel file into memory: ReadWholeFile as opening uses it (in parts at once
// on the helpers, into a buffer that asks for huge pages), the same in one read on this
// thread, against one plain read into a malloc'd buffer and
// against QFile::map with every page touched (what a reader of the mapping then pays for on
// its first pass; a file truncated meanwhile would kill the reader with SIGBUS).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <QFile>

#include "bench/travel_generator.h"
#include "core/parallel_tasks.h"
#include "model/read_buffer.h"

namespace {

namespace fs = std::filesystem;

const std::string& FileOf(std::int64_t megabytes) {
    static std::map<std::int64_t, std::string> files;
    auto found = files.find(megabytes);
    if (found == files.end()) {
        const std::string text = MakeTravelText(static_cast<std::size_t>(megabytes) << 20, TravelShape::kManySheets);
        const fs::path path = fs::temp_directory_path() / ("itinerix-read-bench-" + std::to_string(getpid()) + "-" +
                                                           std::to_string(megabytes) + ".trv");
        std::ofstream(path, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        found = files.emplace(megabytes, path.string()).first;
        static const struct CRemover {
            ~CRemover() {
                for (const auto& [size, name] : files) fs::remove(name);
            }
        } remover;
    }
    return found->second;
}

void ReadWith(benchmark::State& state, std::size_t helpers) {
    const std::string& path = FileOf(state.range(0));
    for (auto _ : state) {
        CBuffer bytes;
        std::size_t size = 0;
        CDocMessage error;
        if (!ReadWholeFile(path, bytes, size, error, UINT64_MAX, helpers)) state.SkipWithError("the file cannot be read");
        benchmark::DoNotOptimize(bytes.get()[size / 2]);
    }
}

void BM_ReadWholeFile(benchmark::State& state) { ReadWith(state, AvailableHelpers()); }
void BM_ReadWholeFileOnOneThread(benchmark::State& state) { ReadWith(state, 0); }

void BM_PlainRead(benchmark::State& state) {
    const std::string& path = FileOf(state.range(0));
    for (auto _ : state) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        ::fstat(fd, &status);
        const auto capacity = static_cast<std::size_t>(status.st_size) + 1;
        char* bytes = static_cast<char*>(std::malloc(capacity));
        std::size_t size = 0;
        for (ssize_t got; (got = ::read(fd, bytes + size, capacity - size)) > 0;) size += static_cast<std::size_t>(got);
        ::close(fd);
        benchmark::DoNotOptimize(bytes[size / 2]);
        std::free(bytes);
    }
}

void BM_MapAndTouch(benchmark::State& state) {
    const std::string& path = FileOf(state.range(0));
    for (auto _ : state) {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) state.SkipWithError("cannot open");
        const qint64 size = file.size();
        const uchar* bytes = file.map(0, size);
        unsigned sum = 0;
        for (qint64 i = 0; i < size; i += 4096) sum += bytes[i];
        benchmark::DoNotOptimize(sum);
    }
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgNames({"MB"})->Arg(1)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_ReadWholeFile)->Apply(Sizes);
BENCHMARK(BM_ReadWholeFileOnOneThread)->Apply(Sizes);
BENCHMARK(BM_PlainRead)->Apply(Sizes);
BENCHMARK(BM_MapAndTouch)->Apply(Sizes);

}  // namespace
