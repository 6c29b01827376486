#include "platform/async/Dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"

namespace {

using platform::async::Dispatcher;
using platform::async::Task;
using platform::async::TimerToken;
using platform::core::ArgumentNullException;
using platform::core::ArgumentOutOfRangeException;
using platform::core::Clock;
using platform::core::DateTime;
using platform::core::FixedClock;
using platform::core::InvalidOperationException;
using platform::core::SystemClock;
using platform::core::TimeSpan;

TimeSpan Seconds(int seconds) { return TimeSpan::FromSeconds(seconds); }

// A dispatcher on a clock that moves only when the test says so.
class DispatcherTimer : public testing::Test {
protected:
    void Advance(TimeSpan by) {
        clock_->Advance(by);
        dispatcher_.RunUntilIdle();
    }

    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(DateTime(2024, 3, 1, 8, 0, 0));
    Clock::Override overrideClock_{clock_};
    Dispatcher dispatcher_;
};

// Tries up to three times, waiting between attempts, the way a retry policy does.
Task<int> RetryThreeTimes(Dispatcher& dispatcher, std::vector<std::string>& log) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
        log.push_back("attempt " + std::to_string(attempt));
        if (attempt == 3) co_return attempt;
        co_await dispatcher.Delay(TimeSpan::FromSeconds(4));
    }
    co_return 0;
}

TEST_F(DispatcherTimer, DelayResumesOnlyOnceTheClockReachesItsDueTime) {
    std::vector<std::string> log;
    Task<int> retry = RetryThreeTimes(dispatcher_, log);
    EXPECT_EQ(log, std::vector<std::string>{"attempt 1"});

    EXPECT_EQ(dispatcher_.RunUntilIdle(), 0u);
    Advance(Seconds(3));
    EXPECT_EQ(log.size(), 1u);
    Advance(Seconds(1));
    EXPECT_EQ(log.size(), 2u);
    // Time that passed beyond a due time does not count toward the next delay.
    Advance(Seconds(10));
    ASSERT_TRUE(retry.IsCompleted());
    EXPECT_EQ(retry.Result(), 3);
    EXPECT_EQ(log.back(), "attempt 3");
}

TEST_F(DispatcherTimer, DueTimersRunByDueTimeThenInSchedulingOrderAfterQueuedWork) {
    std::vector<std::string> ran;
    dispatcher_.PostAfter(Seconds(2), [&] { ran.push_back("2s"); });
    dispatcher_.PostAfter(Seconds(1), [&] { ran.push_back("1s first"); });
    dispatcher_.PostAfter(Seconds(1), [&] { ran.push_back("1s second"); });
    dispatcher_.PostAfter(Seconds(0), [&] { ran.push_back("now"); });
    dispatcher_.Post([&] { ran.push_back("posted"); });

    clock_->Advance(Seconds(5));
    EXPECT_EQ(dispatcher_.RunUntilIdle(), 5u);
    EXPECT_EQ(ran, (std::vector<std::string>{"posted", "now", "1s first", "1s second", "2s"}));
}

TEST_F(DispatcherTimer, DebounceByCancellingAndRestarting) {
    std::vector<std::string> searches;
    TimerToken pending;
    auto typed = [&](std::string text) {
        pending.Cancel();
        pending = dispatcher_.PostAfter(TimeSpan::FromMilliseconds(300), [&searches, text] { searches.push_back(text); });
    };
    typed("b");
    Advance(TimeSpan::FromMilliseconds(200));
    typed("bo");
    Advance(TimeSpan::FromMilliseconds(200));
    typed("bol");
    EXPECT_TRUE(searches.empty());
    Advance(TimeSpan::FromMilliseconds(300));
    EXPECT_EQ(searches, std::vector<std::string>{"bol"});
    EXPECT_FALSE(pending.IsActive());

    // A cancel after the timer fell due but before its turn still stops it.
    auto late = dispatcher_.PostAfter(Seconds(1), [&] { searches.push_back("late"); });
    dispatcher_.Post([&] { late.Cancel(); });
    clock_->Advance(Seconds(1));
    dispatcher_.RunUntilIdle();
    EXPECT_EQ(searches.size(), 1u);
}

TEST_F(DispatcherTimer, RepeatingTimerTicksUntilItReturnsFalseOrIsCancelled) {
    int ticks = 0;
    auto stopsItself = dispatcher_.StartTimer(Seconds(1), [&] { return ++ticks < 3; });
    int cancelledTicks = 0;
    auto cancelled = dispatcher_.StartTimer(Seconds(1), [&] {
        ++cancelledTicks;
        return true;
    });
    for (int second = 0; second < 5; ++second) {
        Advance(Seconds(1));
        if (second == 1) cancelled.Cancel();
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(stopsItself.IsActive());
    EXPECT_EQ(cancelledTicks, 2);
    EXPECT_FALSE(cancelled.IsActive());
    EXPECT_FALSE(TimerToken().IsActive());
}

TEST_F(DispatcherTimer, RejectsBadArguments) {
    EXPECT_THROW(dispatcher_.Delay(TimeSpan::FromTicks(-1)), ArgumentOutOfRangeException);
    EXPECT_THROW(dispatcher_.StartTimer(TimeSpan::Zero(), [] { return true; }), ArgumentOutOfRangeException);
    EXPECT_THROW(dispatcher_.StartTimer(Seconds(1), nullptr), ArgumentNullException);
    EXPECT_THROW(dispatcher_.PostAfter(Seconds(1), nullptr), ArgumentNullException);
}

Task<> DelayZero(Dispatcher& dispatcher, bool& done) {
    co_await dispatcher.Delay(TimeSpan::Zero());
    done = true;
}

TEST_F(DispatcherTimer, ZeroDelayContinuesAtOnce) {
    bool done = false;
    auto task = DelayZero(dispatcher_, done);
    EXPECT_TRUE(done);
}

TEST_F(DispatcherTimer, RunUntilCompleteFailsWhenTheClockNeverReachesTheTimer) {
    std::vector<std::string> log;
    EXPECT_THROW(dispatcher_.RunUntilComplete(RetryThreeTimes(dispatcher_, log)), InvalidOperationException);
}

TEST_F(DispatcherTimer, WaitForWorkSeesPostedWorkAndDueTimersAndOtherwiseKeepsTheDeadline) {
    using std::chrono::steady_clock;
    EXPECT_FALSE(dispatcher_.WaitForWork(steady_clock::now() + std::chrono::milliseconds(5)));

    dispatcher_.PostAfter(Seconds(60), [] {});
    EXPECT_FALSE(dispatcher_.WaitForWork(steady_clock::now() + std::chrono::milliseconds(5)));
    clock_->Advance(Seconds(60));
    EXPECT_TRUE(dispatcher_.WaitForWork(steady_clock::time_point::max()));
    EXPECT_EQ(dispatcher_.RunUntilIdle(), 1u);

    std::thread poster([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        dispatcher_.Post([] {});
    });
    EXPECT_TRUE(dispatcher_.WaitForWork(steady_clock::time_point::max()));
    poster.join();
}

Task<int> ShortRealDelay(Dispatcher& dispatcher) {
    co_await dispatcher.Delay(TimeSpan::FromMilliseconds(20));
    co_return 7;
}

TEST(DispatcherTimerRealClock, RunLoopWaitsForARealDelay) {
    Clock::Override realClock(std::make_shared<SystemClock>());
    Dispatcher dispatcher;
    EXPECT_EQ(dispatcher.RunUntilComplete(ShortRealDelay(dispatcher)), 7);

    bool ran = false;
    dispatcher.PostAfter(TimeSpan::FromMilliseconds(20), [&] { ran = true; });
    while (!ran) {
        if (dispatcher.WaitForWork(std::chrono::steady_clock::now() + std::chrono::seconds(5))) dispatcher.RunUntilIdle();
    }
}

struct TimerFrameProbe {
    int* destroyed;
    ~TimerFrameProbe() { ++*destroyed; }
};

Task<> DelayWithProbe(Dispatcher& dispatcher, int* destroyed) {
    TimerFrameProbe probe{destroyed};
    co_await dispatcher.Delay(TimeSpan::FromSeconds(1));
}

TEST(DispatcherTimerLifetime, DestroyedDispatcherFreesCoroutinesWaitingOnADelay) {
    int destroyed = 0;
    Task<> waiting;
    {
        Dispatcher dispatcher;
        waiting = DelayWithProbe(dispatcher, &destroyed);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(waiting.IsCompleted());
}

} // namespace
