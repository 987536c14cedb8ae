#include "core/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// One call of RunTasks, shared with the helpers that join it: a helper that comes after
// the last task was taken still finds it, and touches nothing of the caller's.
struct CRun {
    CRun(std::size_t count, const std::function<void(std::size_t)>& task) : count(count), task(&task) {}

    // Runs tasks until none is left; true when this thread ran the last one to finish.
    bool Work() {
        bool finished = false;
        for (std::size_t i = next.fetch_add(1); i < count; i = next.fetch_add(1)) {
            (*task)(i);
            // The caller may return as soon as the last one is done: `task` is not read again.
            finished = done.fetch_add(1) + 1 == count;
        }
        return finished;
    }

    const std::size_t count;
    const std::function<void(std::size_t)>* task;
    std::atomic<std::size_t> next{1};  // task 0 is the caller's
    std::atomic<std::size_t> done{0};
    std::mutex mutex;
    std::condition_variable allDone;
};

// Threads kept for these runs, started on the first one; they sleep while there is no work.
// Kept apart from Qt's global pool, on which pictures are decoded: a run must not wait
// behind them.
class CHelperPool {
public:
    explicit CHelperPool(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i) m_threads.emplace_back([this] { Serve(); });
    }
    ~CHelperPool() {
        {
            const std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_all();
    }

    void Offer(const std::shared_ptr<CRun>& run, std::size_t helpers) {
        {
            const std::lock_guard lock(m_mutex);
            m_queue.insert(m_queue.end(), helpers, run);
        }
        for (std::size_t i = 0; i < helpers; ++i) m_wake.notify_one();
    }

private:
    void Serve() {
        while (true) {
            std::shared_ptr<CRun> run;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
                if (m_queue.empty()) return;
                run = std::move(m_queue.front());
                m_queue.pop_front();
            }
            if (run->Work()) {
                const std::lock_guard lock(run->mutex);
                run->allDone.notify_all();
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::shared_ptr<CRun>> m_queue;
    bool m_stopping = false;
    std::vector<std::jthread> m_threads;  // last: they are joined before the rest goes
};

CHelperPool& Pool() {
    static CHelperPool pool(AvailableHelpers());
    return pool;
}

}  // namespace

std::size_t UsableCpus() {
    std::size_t cpus = std::max(1u, std::thread::hardware_concurrency());
#if defined(__linux__)
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof(set), &set) == 0) cpus = std::max(1, CPU_COUNT(&set));
    std::ifstream quota("/sys/fs/cgroup/cpu.max");
    long long allowed = 0;
    long long period = 0;
    if (quota >> allowed >> period && allowed > 0 && period > 0) {
        cpus = std::min(cpus, static_cast<std::size_t>(std::max(1LL, (allowed + period - 1) / period)));
    }
#endif
    return cpus;
}

std::size_t AvailableHelpers() {
    static const std::size_t helpers = UsableCpus() - 1;
    return helpers;
}

void RunTasks(std::size_t count, std::size_t helpers, const std::function<void(std::size_t)>& task) {
    helpers = std::min({helpers, AvailableHelpers(), count > 0 ? count - 1 : 0});
    if (helpers == 0) {
        for (std::size_t i = 0; i < count; ++i) task(i);
        return;
    }
    const auto run = std::make_shared<CRun>(count, task);
    Pool().Offer(run, helpers);
    task(0);
    const bool finished = run->done.fetch_add(1) + 1 == count;
    if (finished || run->Work()) return;
    std::unique_lock lock(run->mutex);
    run->allDone.wait(lock, [&run] { return run->done.load() == run->count; });
}
