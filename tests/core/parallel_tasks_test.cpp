#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/parallel_tasks.h"

namespace {

// Runs from several threads at once, with helpers asleep or still busy with another run:
// each run's tasks run exactly once, task 0 on the caller, and each run returns only when
// its own are done.
TEST(RunTasks, EveryTaskRunsOnceWhateverTheHelpersDo) {
    constexpr std::size_t kTasks = 2000;
    constexpr int kCallers = 3;
    for (const bool pauses : {false, true}) {
        if (pauses) std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the helpers sleep
        for (int round = 0; round < 20; ++round) {
            std::vector<std::vector<std::atomic<int>>> runs(kCallers);
            for (auto& counts : runs) counts = std::vector<std::atomic<int>>(kTasks);
            std::vector<std::thread> callers;
            for (int c = 0; c < kCallers; ++c) {
                callers.emplace_back([&, c] {
                    std::vector<std::atomic<int>>& counts = runs[static_cast<std::size_t>(c)];
                    // Uneven tasks, the first of each hundred slow, so that helpers overlap.
                    const std::thread::id caller = std::this_thread::get_id();
                    std::atomic<bool> firstHere{false};
                    RunTasks(kTasks, AvailableHelpers(), [&](std::size_t i) {
                        if (i % 100 == 0) std::this_thread::sleep_for(std::chrono::microseconds(50));
                        if (i == 0) firstHere = std::this_thread::get_id() == caller;
                        counts[i].fetch_add(1);
                    });
                    EXPECT_TRUE(firstHere.load());
                    for (std::size_t i = 0; i < kTasks; ++i) ASSERT_EQ(counts[i].load(), 1) << "caller " << c << ", task " << i;
                });
            }
            for (std::thread& caller : callers) caller.join();
        }
    }
}

TEST(RunTasks, WithoutHelpersTheTasksRunInOrderOnTheCallingThread) {
    std::vector<std::size_t> order;
    const std::thread::id caller = std::this_thread::get_id();
    RunTasks(5, 0, [&](std::size_t i) {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        order.push_back(i);
    });
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

}  // namespace
