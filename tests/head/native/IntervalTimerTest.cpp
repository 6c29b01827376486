/*
 * Drives a timer whose jobs wait on a shared future and then raise an event with the number given
 * to Start. The tests keep the promise side, so they decide whether a wait ends with a value, with
 * an exception or not at all. Outcomes come back through promises and atomic counters, because
 * handlers may run off the test's own thread.
 */
#include "head/native/IntervalTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using kelo::head::IntervalTimer;
using kelo::head::IntervalTimerEventArgs;

TEST(IntervalTimerTest, StopRenewsTheSourceEachTimeAndTheTimerStartsAgain) {
    IntervalTimer timer;
    timer.Stop();
    timer.Stop();
    // Two stops on an idle timer give generation 2, and the stop request does not stick, so the
    // Start below still runs its job.
    EXPECT_EQ(timer.Generation(), 2);
    EXPECT_FALSE(timer.IsStopRequested());

    std::promise<std::int64_t> raised;
    timer.AddHandler([&raised](IntervalTimer&, const IntervalTimerEventArgs& args) { raised.set_value(args.Value); });
    std::promise<void> task;
    timer.Start(42, task.get_future().share());
    task.set_value();
    auto value = raised.get_future();
    ASSERT_EQ(value.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(value.get(), 42);
}

TEST(IntervalTimerTest, EachJobRaisesOnceAndNothingWithoutSubscribers) {
    std::atomic<int> calls{0};
    {
        IntervalTimer timer;
        std::promise<void> first;
        timer.Start(1, first.get_future().share());
        first.set_value(); // nobody listens yet: nothing to raise, nothing fails
    }
    {
        IntervalTimer timer;
        timer.AddHandler([&calls](IntervalTimer&, const IntervalTimerEventArgs&) { ++calls; });
        std::promise<void> done;
        timer.Start(2, done.get_future().share());
        done.set_value();
    } // the destructor waits for the job
    EXPECT_EQ(calls.load(), 1);
}

TEST(IntervalTimerTest, AFailedTaskIsLoggedNotThrown) {
    std::atomic<int> calls{0};
    {
        IntervalTimer timer;
        timer.AddHandler([&calls](IntervalTimer&, const IntervalTimerEventArgs&) { ++calls; });
        std::promise<void> failing;
        timer.Start(3, failing.get_future().share());
        failing.set_exception(std::make_exception_ptr(std::runtime_error("away")));
    }
    EXPECT_EQ(calls.load(), 0);
}

TEST(IntervalTimerTest, FinishedJobsAreNotKeptAndAJobWaitingForeverDoesNotHoldTheDestructor) {
    auto timer = std::make_unique<IntervalTimer>();
    std::atomic<int> calls{0};
    timer->AddHandler([&calls](IntervalTimer&, const IntervalTimerEventArgs&) { ++calls; });
    for (int i = 0; i < 3; ++i) {
        std::promise<void> done;
        // The future is ready before Start, and the promise may die at the end of the pass because
        // the shared state already holds its value.
        done.set_value();
        timer->Start(i, done.get_future().share());
    }
    // Waits for the jobs to end; a generous bound, only so a fault fails instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (timer->KeptJobCount() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(timer->KeptJobCount(), 0u) << "a finished job's thread is joined";
    EXPECT_EQ(calls.load(), 3);

    // Must outlive the wait below: destroying an unfulfilled promise completes its future with a
    // broken-promise error, and the job would then end by itself.
    std::promise<void> never;
    timer->Start(9, never.get_future().share());
    auto destroyed = std::make_shared<std::promise<void>>();
    auto gone = destroyed->get_future();
    // Destruction runs on a detached thread so that a blocked destructor fails the timed wait
    // instead of hanging the test. The shared promise stays valid for that thread even if the test
    // has already returned.
    std::thread([doomed = std::move(timer), destroyed]() mutable {
        doomed.reset();
        destroyed->set_value();
    }).detach();
    ASSERT_EQ(gone.wait_for(std::chrono::seconds(10)), std::future_status::ready)
        << "the destructor waits for a task that never completes";
    EXPECT_EQ(calls.load(), 3) << "the abandoned job raises nothing";
}

} // namespace
