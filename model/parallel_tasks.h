#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

// Runs task(0) ... task(count - 1), each exactly once, on the calling thread and on up to
// `helpers` threads of a pool kept for the purpose; returns when every task has run. Tasks
// are taken in order of their number, so the larger ones should come first. The calling
// thread starts at once; helpers join as they come, and one that comes after the last task
// was taken is not waited for. With no helpers (or one task) everything runs on the calling
// thread, in order.
void RunTasks(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task);

// How many helper threads the machine offers to one such run.
std::size_t AvailableHelpers();

// Has the helpers wait awake for about this long, so that runs soon to come start at once
// instead of waiting for sleeping threads to be woken.
void WakeHelpers(std::chrono::microseconds forAbout);
