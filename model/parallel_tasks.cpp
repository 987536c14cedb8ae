#include "model/parallel_tasks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <latch>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// How long a helper looks for more work after its last job before it sleeps. An opening
// runs several rounds of tasks with a little work of its own between them, and waking a
// sleeping thread takes tens of microseconds here, as long as a whole round on a small travel.
constexpr Clock::duration kKeepAwake = std::chrono::microseconds(300);

void Pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
}

// A run's offer of work to as many helpers as it has copies left.
struct COffer {
    const std::function<void()>* job;
    std::size_t copies;
};

// Threads kept for these runs, started on the first one. Kept apart from Qt's global pool,
// on which pictures are decoded: a run must not wait behind them for helpers that would
// then find nothing left to do.
class CHelperPool {
public:
    using Ticket = std::list<COffer>::iterator;

    explicit CHelperPool(std::size_t threads) {
        for (std::size_t i = 0; i < threads; ++i) m_threads.emplace_back([this] { Serve(); });
    }

    Ticket Offer(const std::function<void()>& job, std::size_t copies) {
        bool sleeping = false;
        Ticket ticket;
        {
            const std::lock_guard lock(m_mutex);
            ticket = m_offers.insert(m_offers.end(), COffer{&job, copies});
            m_offered.fetch_add(copies, std::memory_order_release);
            sleeping = m_sleeping > 0;
        }
        if (sleeping) m_wake.notify_all();
        return ticket;
    }

    // Takes back the copies no helper has taken; returns how many were taken.
    std::size_t Withdraw(Ticket ticket, std::size_t copies) {
        const std::lock_guard lock(m_mutex);
        const std::size_t left = ticket->copies;
        m_offered.fetch_sub(left, std::memory_order_relaxed);
        m_offers.erase(ticket);
        return copies - left;
    }

    void KeepAwakeUntil(Clock::time_point until) {
        const Clock::rep wanted = until.time_since_epoch().count();
        Clock::rep expected = m_awakeUntil.load(std::memory_order_relaxed);
        while (expected < wanted && !m_awakeUntil.compare_exchange_weak(expected, wanted, std::memory_order_relaxed)) {
        }
        bool sleeping = false;
        {
            const std::lock_guard lock(m_mutex);
            sleeping = m_sleeping > 0;
            ++m_alarms;
        }
        if (sleeping) m_wake.notify_all();
    }

private:
    const std::function<void()>* TakeLocked() {
        for (COffer& offer : m_offers) {
            if (offer.copies == 0) continue;
            --offer.copies;
            m_offered.fetch_sub(1, std::memory_order_relaxed);
            return offer.job;
        }
        return nullptr;
    }

    bool StaysAwake(Clock::time_point lastJob) const {
        const Clock::time_point asked{Clock::duration(m_awakeUntil.load(std::memory_order_relaxed))};
        return Clock::now() < std::max(lastJob + kKeepAwake, asked);
    }

    void Serve() {
        Clock::time_point lastJob = Clock::now();
        for (;;) {
            const std::function<void()>* job = nullptr;
            // An awake helper never blocks on the lock: one that finds it taken looks again.
            if (m_offered.load(std::memory_order_acquire) > 0 && m_mutex.try_lock()) {
                job = TakeLocked();
                m_mutex.unlock();
            } else if (StaysAwake(lastJob)) {
                for (int i = 0; i < 64 && m_offered.load(std::memory_order_relaxed) == 0; ++i) Pause();
                continue;
            } else {
                std::unique_lock lock(m_mutex);
                const std::uint64_t alarms = m_alarms;
                ++m_sleeping;
                m_wake.wait(lock, [&] { return m_offered.load(std::memory_order_relaxed) > 0 || m_alarms != alarms; });
                --m_sleeping;
                job = TakeLocked();
            }
            if (job != nullptr) (*job)();
            lastJob = Clock::now();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::list<COffer> m_offers;
    std::atomic<std::size_t> m_offered{0};  // copies not yet taken, of all offers
    std::atomic<Clock::rep> m_awakeUntil{0};
    std::size_t m_sleeping = 0;
    std::uint64_t m_alarms = 0;  // calls to KeepAwakeUntil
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

void WakeHelpers(std::chrono::microseconds forAbout) {
    if (AvailableHelpers() > 0) Pool().KeepAwakeUntil(Clock::now() + forAbout);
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
    // One count for each copy offered: a helper's last step counts its copy down, after
    // which the run, this job among it, may be gone.
    std::latch finished(static_cast<std::ptrdiff_t>(helpers));
    const std::function<void()> help = [&] {
        work();
        finished.count_down();
    };
    CHelperPool& pool = Pool();
    const CHelperPool::Ticket ticket = pool.Offer(help, helpers);
    work();
    // A helper that comes after this would find nothing left: the copies not taken are
    // counted down here, and the run waits only for the helpers that came before.
    const std::size_t taken = pool.Withdraw(ticket, helpers);
    if (taken < helpers) finished.count_down(static_cast<std::ptrdiff_t>(helpers - taken));
    finished.wait();
}
