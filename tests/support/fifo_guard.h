#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace test_support {

// Runs action on a thread and waits at most `limit` for it, so that a test of reading a
// FIFO fails instead of hanging. An action still running is blocked on the FIFO: a writer
// that opens and closes it lets the action go on to its end of file.
inline bool FinishesWithin(std::chrono::seconds limit, const std::string& fifo, const std::function<void()>& action) {
    std::packaged_task<void()> task(action);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    const bool finished = done.wait_for(limit) == std::future_status::ready;
    while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    thread.join();
    return finished;
}

}  // namespace test_support
