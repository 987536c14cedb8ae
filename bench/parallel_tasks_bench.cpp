// What a run of RunTasks costs beyond its tasks: waking the sleeping helpers and waiting for
// the last task, against the same tasks one after the other on this thread. Each task spins
// for a fixed time, so the pair shows from what task length a run on the helpers pays, on
// the CPUs this process may use.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>

#include "core/parallel_tasks.h"

namespace {

void Spin(std::chrono::microseconds length) {
    const auto until = std::chrono::steady_clock::now() + length;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Range 0: how long each task takes (µs); a task for every thread.
void RunWith(benchmark::State& state, std::size_t helpers) {
    const std::chrono::microseconds length(state.range(0));
    const std::size_t tasks = AvailableHelpers() + 1;
    for (auto _ : state) RunTasks(tasks, helpers, [length](std::size_t) { Spin(length); });
    state.counters["threads"] = static_cast<double>(AvailableHelpers() + 1);
}

void BM_RunTasksOnHelpers(benchmark::State& state) { RunWith(state, AvailableHelpers()); }
void BM_RunTasksOnThisThread(benchmark::State& state) { RunWith(state, 0); }

BENCHMARK(BM_RunTasksOnHelpers)->ArgName("task_us")->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RunTasksOnThisThread)->ArgName("task_us")->Arg(0)->Arg(20)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
