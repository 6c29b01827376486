#pragma once

#include <chrono>
#include <coroutine>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "platform/async/Task.h"
#include "platform/core/TimeSpan.h"

namespace platform::async {

// Stops a timer started on a dispatcher. Copies refer to the same timer;
// an empty token stops nothing.
class TimerToken {
public:
    TimerToken() = default;
    // The timer's work does not run from now on, even if it is already due.
    void Cancel() const;
    // Started and neither cancelled nor finished (a one-shot timer that has
    // run, a repeating one whose tick returned false).
    bool IsActive() const;

private:
    friend class Dispatcher;
    struct State;
    explicit TimerToken(std::shared_ptr<State> state) : state_(std::move(state)) {}
    std::shared_ptr<State> state_;
};

// A run loop: work posted to it runs in order, one item at a time, on the
// thread that drives it; coroutines waiting for it to be idle (WhenIdle)
// run only when no other work is queued. The application's one main thread
// drives Main(); tests drive it, or a dispatcher of their own, with
// RunUntilIdle and RunUntilComplete. Only Post may be called from other threads.
//
// Timed work (PostAfter, StartTimer, Delay) is measured on the process clock
// (core::Clock): it joins the queue once the clock reaches its due time.
// With a fixed clock a test moves time forward itself and runs the
// dispatcher, so retries and debounces are deterministic.
class Dispatcher {
public:
    Dispatcher();
    // Discards the work still queued. Coroutines waiting in the queue (Yield)
    // can never continue: their frames are destroyed, and with them the
    // coroutines that await their tasks.
    ~Dispatcher();
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // The process's main-thread dispatcher.
    static Dispatcher& Main();

    // Queues work; thread-safe. Throws ArgumentNullException for empty work.
    void Post(std::function<void()> work);

    // Runs the oldest queued item; returns false when the queue was empty.
    // An exception thrown by the item propagates; the item is gone by then.
    bool RunOne();

    // Runs items until the queue is empty, including items posted by the work
    // it runs and timers that fall due meanwhile. Timers not yet due stay
    // waiting. Returns how many items ran.
    std::size_t RunUntilIdle();

    // Blocks the calling thread until work is ready to run (posted work or a
    // due timer) or the deadline passes; returns whether work is ready. The
    // wait for a timer is measured in real time from the clock's distance to
    // its due time. For a real run loop: wait, run until idle, repeat.
    bool WaitForWork(std::chrono::steady_clock::time_point deadline);

    // Runs queued work until the task finishes, then returns its result or
    // rethrows its exception. When only timers are left it waits for them.
    // Throws InvalidOperationException when nothing left could complete the
    // task: no work is queued and either no timer is waiting or the clock did
    // not move while waiting for one (a fixed clock nobody advances).
    template <class T>
    T RunUntilComplete(Task<T> task) {
        while (!task.IsCompleted()) {
            if (!RunOne()) WaitForTimersOrThrow();
        }
        return std::move(task).Result();
    }

    // Runs the work once, after the delay (zero or less: as soon as Post would).
    // Throws ArgumentNullException for empty work.
    TimerToken PostAfter(core::TimeSpan delay, std::function<void()> work);

    // Runs tick every interval, measured from the end of the previous tick,
    // until it returns false or the token is cancelled. Throws
    // ArgumentNullException for an empty tick and ArgumentOutOfRangeException
    // for an interval that is not positive.
    TimerToken StartTimer(core::TimeSpan interval, std::function<bool()> tick);

    // `co_await dispatcher.Delay(span);` resumes the coroutine from the queue
    // once the delay has passed. Zero continues at once; a negative delay
    // throws ArgumentOutOfRangeException.
    class DelayAwaiter {
    public:
        bool await_ready() const noexcept { return delay_ == core::TimeSpan::Zero(); }
        void await_suspend(std::coroutine_handle<> coroutine) const { dispatcher_->ResumeAfter(delay_, coroutine); }
        void await_resume() const noexcept {}

    private:
        friend class Dispatcher;
        DelayAwaiter(Dispatcher& dispatcher, core::TimeSpan delay) noexcept : dispatcher_(&dispatcher), delay_(delay) {}
        Dispatcher* dispatcher_;
        core::TimeSpan delay_;
    };

    DelayAwaiter Delay(core::TimeSpan delay);

    // `co_await dispatcher.Yield();` suspends the coroutine and queues its
    // continuation, letting the caller and earlier queued work run first.
    // `co_await dispatcher.WhenIdle();` waits until no other work is queued:
    // work queued before and after it (a render asked for by the event that
    // started the coroutine) runs first. For work that may lag behind what
    // the owner sees; those waiting resume in order.
    class YieldAwaiter {
    public:
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> coroutine) const { dispatcher_->PostResume(coroutine, whenIdle_); }
        void await_resume() const noexcept {}

    private:
        friend class Dispatcher;
        YieldAwaiter(Dispatcher& dispatcher, bool whenIdle) noexcept : dispatcher_(&dispatcher), whenIdle_(whenIdle) {}
        Dispatcher* dispatcher_;
        bool whenIdle_;
    };

    YieldAwaiter Yield() noexcept { return YieldAwaiter(*this, false); }
    YieldAwaiter WhenIdle() noexcept { return YieldAwaiter(*this, true); }

private:
    struct Queue;

    void PostResume(std::coroutine_handle<> coroutine, bool whenIdle);
    void ResumeAfter(core::TimeSpan delay, std::coroutine_handle<> coroutine);
    void WaitForTimersOrThrow();

    std::unique_ptr<Queue> queue_;
};

} // namespace platform::async
