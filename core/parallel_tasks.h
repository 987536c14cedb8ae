#pragma once

#include <cstddef>
#include <functional>

// Runs task(0) ... task(count - 1), each exactly once, on the calling thread and on up to
// `helpers` threads of a pool kept for the purpose; returns when every task has run. Task 0
// runs on the calling thread; the others are taken in order of their number, so the larger
// ones should come first. Helpers join as they wake, and one that wakes after the last task
// was taken is not waited for; a helper with no work sleeps. With no helpers (or one task)
// everything runs on the calling thread, in order.
void RunTasks(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task);

// The CPUs the process may run on: its affinity mask, and its control group's quota.
std::size_t UsableCpus();

// How many helper threads one such run may have: one fewer than the CPUs the process may use.
std::size_t AvailableHelpers();
