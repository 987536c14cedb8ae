// The main of the Google Benchmark executables. Unless the command line says otherwise, every
// benchmark warms up first and runs in repetitions that take turns with those of the others
// in a random order, so that the two members of a pair compared here (ours and a yardstick)
// run alternately, on a machine in the same state; the repetitions' mean, median, spread and
// coefficient of variation are shown. Compare pairs by their medians.
#include <benchmark/benchmark.h>

#include <vector>

int main(int argc, char** argv) {
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    static char repetitions[] = "--benchmark_repetitions=8";
    static char warmUp[] = "--benchmark_min_warmup_time=0.3";
    static char aggregates[] = "--benchmark_display_aggregates_only=true";
    // Ahead of the caller's flags, which override them.
    std::vector<char*> args{argv[0], interleave, repetitions, warmUp, aggregates};
    args.insert(args.end(), argv + 1, argv + argc);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
