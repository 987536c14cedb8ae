#include "model/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <latch>

#include <QThread>
#include <QThreadPool>

namespace {

// A pool of its own: pictures are decoded on the global one, and a run must not wait
// behind them for helpers that would then find nothing left to do.
QThreadPool& Pool() {
    static QThreadPool* const pool = [] {
        auto* created = new QThreadPool;  // left to the end of the process: its threads may be busy at exit
        created->setMaxThreadCount(static_cast<int>(AvailableHelpers()));
        return created;
    }();
    return *pool;
}

}  // namespace

std::size_t AvailableHelpers() {
    return static_cast<std::size_t>(std::max(QThread::idealThreadCount() - 1, 0));
}

void RunTasks(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task) {
    helpers = std::min({helpers, count > 0 ? count - 1 : 0, AvailableHelpers()});
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        for (std::size_t i = next.fetch_add(1, std::memory_order_relaxed); i < count;
             i = next.fetch_add(1, std::memory_order_relaxed)) {
            task(i);
        }
    };
    std::latch finished(static_cast<std::ptrdiff_t>(helpers));
    for (std::size_t h = 0; h < helpers; ++h) {
        Pool().start([&] {
            work();
            finished.count_down();
        });
    }
    work();
    finished.wait();
}
