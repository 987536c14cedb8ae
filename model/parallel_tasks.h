#pragma once

#include <cstddef>
#include <functional>

// Runs task(0) ... task(count - 1), each exactly once, on the calling thread and on up to
// `helpers` threads of a pool kept for the purpose; returns when every task has run. Tasks
// are taken in order of their number, so the larger ones should come first. With no
// helpers (or one task) everything runs on the calling thread, in order.
void RunTasks(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task);

// How many helper threads the machine offers to one such run.
std::size_t AvailableHelpers();
