#include "model/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <latch>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// Threads kept for these runs, started on the first one. Kept apart from Qt's global pool,
// on which pictures are decoded: a run must not wait behind them for helpers that would
// then find nothing left to do.
class CHelperPool {
public:
    explicit CHelperPool(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i) m_threads.emplace_back([this] { Serve(); });
    }

    void Start(std::function<void()> job) {
        {
            const std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

private:
    void Serve() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return !m_jobs.empty(); });
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::vector<std::thread> m_threads;
};

CHelperPool& Pool() {
    // Never destroyed: its threads wait for work until the process ends.
    static CHelperPool* const pool = new CHelperPool(AvailableHelpers());
    return *pool;
}

}  // namespace

std::size_t AvailableHelpers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores > 1 ? cores - 1 : 0;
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
        Pool().Start([&] {
            work();
            finished.count_down();
        });
    }
    work();
    finished.wait();
}
