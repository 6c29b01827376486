#include "head/native/IntervalTimer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <vector>

namespace {

using kelo::head::IntervalTimer;
using kelo::head::IntervalTimerEventArgs;

TEST(IntervalTimerTest, StopRenewsTheSourceEachTimeAndTheTimerStartsAgain) {
    IntervalTimer timer;
    timer.Stop();
    timer.Stop();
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

} // namespace
