#include "platform/async/Dispatcher.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

namespace platform::async {

struct TimerToken::State {
    std::atomic<bool> active{true};
};

void TimerToken::Cancel() const {
    if (state_) state_->active = false;
}

bool TimerToken::IsActive() const { return state_ && state_->active; }

namespace {

using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;

long long ClockTicks() { return core::Clock::UtcNow().Ticks(); }

// The steady time that many ticks from now, saturating instead of overflowing.
std::chrono::steady_clock::time_point SteadyAfter(long long ticks) {
    const auto now = std::chrono::steady_clock::now();
    const auto room = std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::time_point::max() - now);
    if (ticks >= room.count()) return std::chrono::steady_clock::time_point::max();
    return now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Ticks(ticks));
}

} // namespace

struct Dispatcher::Queue {
    // Either work or a suspended coroutine to resume.
    struct Item {
        std::function<void()> work;
        std::coroutine_handle<> coroutine;
    };
    struct Timer {
        Item item;
        // Null for a delay, which cannot be cancelled.
        std::shared_ptr<TimerToken::State> token;
    };
    // By due time in clock ticks, then in the order they were scheduled.
    using TimerKey = std::pair<long long, std::uint64_t>;

    std::mutex mutex;
    std::condition_variable ready;
    std::deque<Item> items;
    // Run only when `items` is empty (WhenIdle).
    std::deque<Item> idle;
    std::map<TimerKey, Timer> timers;
    std::uint64_t lastTimer = 0;

    void Push(Item item, bool whenIdle = false) {
        {
            std::lock_guard lock(mutex);
            (whenIdle ? idle : items).push_back(std::move(item));
        }
        ready.notify_all();
    }

    bool HasWork() const { return !items.empty() || !idle.empty(); }

    void Schedule(core::TimeSpan delay, Timer timer) {
        const long long due = ClockTicks() + std::max<long long>(delay.Ticks(), 0);
        {
            std::lock_guard lock(mutex);
            timers.emplace(TimerKey{due, ++lastTimer}, std::move(timer));
        }
        ready.notify_all();
    }

    // The due time of the earliest live timer; cancelled ones ahead of it are
    // dropped. Call with the mutex held.
    std::optional<long long> NextDue() {
        while (!timers.empty()) {
            const auto& [key, timer] = *timers.begin();
            if (!timer.token || timer.token->active) return key.first;
            timers.erase(timers.begin());
        }
        return std::nullopt;
    }

    // Moves the timers due at `now` to the queue. Call with the mutex held.
    void PromoteDue(long long now) {
        for (auto due = NextDue(); due && *due <= now; due = NextDue()) {
            items.push_back(std::move(timers.begin()->second.item));
            timers.erase(timers.begin());
        }
    }
};

Dispatcher::Dispatcher() : queue_(std::make_unique<Queue>()) {}

Dispatcher::~Dispatcher() {
    // Destroying a frame runs destructors that may post again; repeat until
    // nothing is left.
    for (;;) {
        std::deque<Queue::Item> discarded;
        {
            std::lock_guard lock(queue_->mutex);
            discarded.swap(queue_->items);
            for (auto& item : queue_->idle) discarded.push_back(std::move(item));
            queue_->idle.clear();
            for (auto& [key, timer] : queue_->timers) discarded.push_back(std::move(timer.item));
            queue_->timers.clear();
        }
        if (discarded.empty()) break;
        for (auto& item : discarded) {
            if (item.coroutine) item.coroutine.destroy();
        }
    }
}

Dispatcher& Dispatcher::Main() {
    static Dispatcher main;
    return main;
}

void Dispatcher::Post(std::function<void()> work) {
    if (!work) throw core::ArgumentNullException("work");
    queue_->Push({std::move(work), {}});
}

void Dispatcher::PostResume(std::coroutine_handle<> coroutine, bool whenIdle) {
    queue_->Push({{}, coroutine}, whenIdle);
}

void Dispatcher::ResumeAfter(core::TimeSpan delay, std::coroutine_handle<> coroutine) {
    queue_->Schedule(delay, {{{}, coroutine}, nullptr});
}

Dispatcher::DelayAwaiter Dispatcher::Delay(core::TimeSpan delay) {
    if (delay < core::TimeSpan::Zero()) {
        throw core::ArgumentOutOfRangeException("delay", "The delay must not be negative");
    }
    return DelayAwaiter(*this, delay);
}

TimerToken Dispatcher::PostAfter(core::TimeSpan delay, std::function<void()> work) {
    if (!work) throw core::ArgumentNullException("work");
    auto token = std::make_shared<TimerToken::State>();
    // Checked again when it runs: a cancel may come after it joined the queue.
    auto once = [token, work = std::move(work)] {
        if (token->active.exchange(false)) work();
    };
    queue_->Schedule(delay, {{std::move(once), {}}, token});
    return TimerToken(std::move(token));
}

TimerToken Dispatcher::StartTimer(core::TimeSpan interval, std::function<bool()> tick) {
    if (!tick) throw core::ArgumentNullException("tick");
    if (interval <= core::TimeSpan::Zero()) {
        throw core::ArgumentOutOfRangeException("interval", "The timer interval must be positive");
    }
    auto token = std::make_shared<TimerToken::State>();
    // Each tick schedules the next one; the tick is shared between them.
    struct Repeat {
        Dispatcher* dispatcher;
        core::TimeSpan interval;
        std::shared_ptr<std::function<bool()>> tick;
        std::shared_ptr<TimerToken::State> token;

        void operator()() const {
            if (!token->active) return;
            const bool again = (*tick)();
            if (!again) {
                token->active = false;
            } else if (token->active) {
                dispatcher->queue_->Schedule(interval, {{*this, {}}, token});
            }
        }
    };
    Repeat repeat{this, interval, std::make_shared<std::function<bool()>>(std::move(tick)), token};
    queue_->Schedule(interval, {{std::move(repeat), {}}, token});
    return TimerToken(std::move(token));
}

bool Dispatcher::RunOne() {
    Queue::Item item;
    {
        std::unique_lock lock(queue_->mutex);
        if (!queue_->timers.empty()) {
            // Reading the clock takes its own lock; do not hold ours meanwhile.
            lock.unlock();
            const long long now = ClockTicks();
            lock.lock();
            queue_->PromoteDue(now);
        }
        auto& from = queue_->items.empty() ? queue_->idle : queue_->items;
        if (from.empty()) return false;
        item = std::move(from.front());
        from.pop_front();
    }
    if (item.coroutine) {
        detail::Resume(item.coroutine);
    } else {
        item.work();
    }
    return true;
}

std::size_t Dispatcher::RunUntilIdle() {
    std::size_t count = 0;
    while (RunOne()) ++count;
    return count;
}

bool Dispatcher::WaitForWork(std::chrono::steady_clock::time_point deadline) {
    for (;;) {
        const long long now = ClockTicks();
        std::unique_lock lock(queue_->mutex);
        if (queue_->HasWork()) return true;
        auto wakeAt = deadline;
        if (auto due = queue_->NextDue()) {
            if (*due <= now) return true;
            wakeAt = std::min(deadline, SteadyAfter(*due - now));
        }
        if (std::chrono::steady_clock::now() >= deadline) return false;
        // Post and the timer calls wake the wait; the loop then looks again.
        queue_->ready.wait_until(lock, wakeAt);
    }
}

void Dispatcher::WaitForTimersOrThrow() {
    const long long before = ClockTicks();
    std::optional<long long> due;
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->HasWork()) return;
        due = queue_->NextDue();
    }
    if (!due) {
        throw core::InvalidOperationException(
            "The task cannot complete: it is still waiting and the dispatcher has no more work to run");
    }
    if (*due <= before) return;
    // A short slice is enough to tell a moving clock from one that stands
    // still; the caller comes back for the rest of the wait.
    constexpr long long slice = 10 * core::TimeSpan::TicksPerMillisecond;
    if (WaitForWork(SteadyAfter(std::min(*due - before, slice)))) return;
    if (ClockTicks() == before) {
        throw core::InvalidOperationException(
            "The task cannot complete: it waits for a timer and the clock does not move; advance the clock");
    }
}

} // namespace platform::async
