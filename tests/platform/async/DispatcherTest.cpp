/*
 * Exercises the dispatcher's work queue and the coroutines that suspend on it. Posted work waits
 * until the test drives the queue with RunOne, RunUntilIdle or RunUntilComplete, and it then runs
 * on the calling thread. Coroutines start at once and run up to their first suspension; Yield
 * queues the rest behind work already posted, while WhenIdle holds it back until no other work is
 * left. The counts returned by RunUntilIdle are checked closely, since they show what takes a
 * place in the queue. The last test covers a dispatcher destroyed while coroutines still wait in
 * it.
 */
#include "platform/async/Dispatcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/async/TaskCompletionSource.h"
#include "platform/core/Errors.h"

namespace {

using platform::async::Dispatcher;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::core::ArgumentNullException;
using platform::core::InvalidOperationException;

// Puts a coroutine between the test and the input task, so completing the input has to resume a
// real awaiter.
Task<int> Await(Task<int> input) {
    co_return co_await std::move(input);
}

// Both parameters are references kept in the coroutine frame, so the dispatcher and the vector
// must outlive the suspended task.
Task<> YieldAndRecord(Dispatcher& dispatcher, std::vector<std::string>& steps) {
    steps.push_back("before yield");
    co_await dispatcher.Yield();
    steps.push_back("after yield");
}

TEST(DispatcherQueue, RunsWorkInOrderIncludingWorkPostedByWork) {
    Dispatcher dispatcher;
    std::vector<std::string> ran;
    EXPECT_FALSE(dispatcher.RunOne());

    dispatcher.Post([&] {
        ran.push_back("a");
        dispatcher.Post([&] { ran.push_back("c"); });
    });
    dispatcher.Post([&] { ran.push_back("b"); });

    // Two items were posted up front and the third while the first ran; the same call picks it up,
    // and it lands behind "b".
    EXPECT_EQ(dispatcher.RunUntilIdle(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(dispatcher.RunUntilIdle(), 0u);
}

TEST(DispatcherQueue, RejectsEmptyWork) {
    Dispatcher dispatcher;
    EXPECT_THROW(dispatcher.Post({}), ArgumentNullException);
    // The throw happens at the Post call and leaves nothing in the queue.
    EXPECT_EQ(dispatcher.RunUntilIdle(), 0u);
}

TEST(DispatcherQueue, FailingWorkPropagatesAndTheQueueGoesOn) {
    Dispatcher dispatcher;
    bool laterRan = false;
    dispatcher.Post([] { throw std::runtime_error("work failed"); });
    dispatcher.Post([&] { laterRan = true; });

    // The exception reaches the caller of RunOne, and the failed item is gone afterwards: the next
    // run counts only the one item left.
    EXPECT_THROW(dispatcher.RunOne(), std::runtime_error);
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(dispatcher.RunUntilIdle(), 1u);
    EXPECT_TRUE(laterRan);
}

TEST(DispatcherQueue, WorkPostedFromOtherThreadsRunsOnTheDrivingThreadInPostingOrder) {
    Dispatcher dispatcher;
    constexpr int threadCount = 4;
    constexpr int postsPerThread = 500;
    const auto drivingThread = std::this_thread::get_id();
    // One list per posting thread, because order is guaranteed only among posts from the same
    // thread. The lists need no lock, as they are written by the posted work and not by the
    // posting threads.
    std::vector<std::vector<int>> seen(threadCount);
    bool allOnDrivingThread = true;

    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < postsPerThread; ++i) {
                // The indices are captured by value because the work runs after the loops and
                // threads have ended.
                dispatcher.Post([&, t, i] {
                    seen[t].push_back(i);
                    allOnDrivingThread = allOnDrivingThread && std::this_thread::get_id() == drivingThread;
                });
            }
        });
    }
    // Joining first puts all 4 * 500 = 2000 items in the queue. Driving it earlier could find it
    // briefly empty and return a smaller count.
    for (auto& thread : threads) thread.join();

    EXPECT_EQ(dispatcher.RunUntilIdle(), static_cast<std::size_t>(threadCount * postsPerThread));
    EXPECT_TRUE(allOnDrivingThread);
    for (int t = 0; t < threadCount; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(postsPerThread));
        for (int i = 0; i < postsPerThread; ++i) EXPECT_EQ(seen[t][i], i);
    }
}

TEST(DispatcherCompletion, SourceCompletedByPostedWorkResumesTheAwaiter) {
    Dispatcher dispatcher;
    TaskCompletionSource<int> source;
    Task<int> task = Await(source.Task());

    // The lambda holds a copy of the source, and completing the copy completes the task taken from
    // the original.
    dispatcher.Post([source]() mutable { source.SetResult(11); });
    EXPECT_FALSE(task.IsCompleted()); // posting alone runs nothing

    // The awaiter resumes inside the posted work that sets the result, so it adds nothing to the
    // count.
    EXPECT_EQ(dispatcher.RunUntilIdle(), 1u);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), 11);
}

TEST(DispatcherCompletion, CompletionPostedFromAWorkerThread) {
    Dispatcher dispatcher;
    TaskCompletionSource<int> source;
    Task<int> task = Await(source.Task());

    // As platform code does: the worker posts, the main thread completes.
    std::thread worker([&dispatcher, source] { dispatcher.Post([source]() mutable { source.SetResult(5); }); });
    worker.join();

    EXPECT_EQ(dispatcher.RunUntilComplete(task), 5);
}

TEST(DispatcherRunUntilComplete, ReturnsTheResultOrRethrows) {
    Dispatcher dispatcher;

    TaskCompletionSource<int> value;
    dispatcher.Post([value]() mutable { value.SetResult(3); });
    EXPECT_EQ(dispatcher.RunUntilComplete(Await(value.Task())), 3);

    TaskCompletionSource<int> failure;
    dispatcher.Post([failure]() mutable {
        failure.SetException(std::make_exception_ptr(std::out_of_range("no such vehicle")));
    });
    // The exception passes through the awaiting coroutine and keeps its type.
    EXPECT_THROW(dispatcher.RunUntilComplete(Await(failure.Task())), std::out_of_range);

    TaskCompletionSource<std::unique_ptr<int>> moveOnly;
    dispatcher.Post([moveOnly]() mutable { moveOnly.SetResult(std::make_unique<int>(4)); });
    // A unique_ptr cannot be copied, so the result has to be moved out of the task. The source's
    // task is passed directly, since the Await helper takes only Task<int>.
    std::unique_ptr<int> pointer = dispatcher.RunUntilComplete(moveOnly.Task());
    ASSERT_NE(pointer, nullptr);
    EXPECT_EQ(*pointer, 4);

    std::vector<std::string> steps;
    dispatcher.RunUntilComplete(YieldAndRecord(dispatcher, steps));
    EXPECT_EQ(steps.back(), "after yield");

    // Work not needed by the task stays queued.
    dispatcher.Post([] {});
    // The task is already complete, so the call returns without touching the queue; the item
    // posted above is still there for the next line to count.
    EXPECT_EQ(dispatcher.RunUntilComplete(Task<int>::FromResult(1)), 1);
    EXPECT_EQ(dispatcher.RunUntilIdle(), 1u);
}

TEST(DispatcherRunUntilComplete, ThrowsWhenIdleWithTheTaskUnfinished) {
    Dispatcher dispatcher;
    TaskCompletionSource<int> source;
    Task<int> task = Await(source.Task());
    bool ran = false;
    dispatcher.Post([&] { ran = true; });

    // Once the queue is empty nothing on this thread could complete the task, so the call throws
    // instead of blocking.
    EXPECT_THROW(dispatcher.RunUntilComplete(task), InvalidOperationException);
    EXPECT_TRUE(ran); // queued work ran before giving up

    // The task is unharmed and can still finish.
    dispatcher.Post([source]() mutable { source.SetResult(8); });
    EXPECT_EQ(dispatcher.RunUntilComplete(task), 8);
}

TEST(DispatcherYield, ContinuationRunsAfterWorkQueuedBeforeIt) {
    Dispatcher dispatcher;
    std::vector<std::string> steps;
    dispatcher.Post([&] { steps.push_back("queued earlier"); });

    // The call runs the coroutine up to its yield, so its continuation is queued between the two
    // posts.
    Task<> task = YieldAndRecord(dispatcher, steps);
    dispatcher.Post([&] { steps.push_back("queued later"); });

    EXPECT_EQ(steps, std::vector<std::string>{"before yield"});
    EXPECT_FALSE(task.IsCompleted());
    // Two posts and one continuation: a yield takes a place in the queue like any other item.
    EXPECT_EQ(dispatcher.RunUntilIdle(), 3u);
    EXPECT_EQ(steps, (std::vector<std::string>{"before yield", "queued earlier", "after yield", "queued later"}));
    EXPECT_TRUE(task.IsCompleted());
}

TEST(DispatcherYield, WorksOnTheMainDispatcher) {
    Dispatcher& main = Dispatcher::Main();
    std::vector<std::string> steps;
    main.RunUntilComplete(YieldAndRecord(main, steps));
    EXPECT_EQ(steps, (std::vector<std::string>{"before yield", "after yield"}));
    // Nothing may stay behind in this shared queue for later tests in the same process.
    EXPECT_EQ(main.RunUntilIdle(), 0u);
}

// The name is taken by value so that the frame owns it across the wait; a reference to the
// caller's temporary would dangle by the time it is recorded.
Task<> WaitForIdleAndRecord(Dispatcher& dispatcher, std::vector<std::string>& steps, std::string name) {
    co_await dispatcher.WhenIdle();
    steps.push_back(std::move(name));
}

// Work queued after the wait began, and work that work queues, runs first;
// the waiters then resume in order, and running until idle includes them.
TEST(DispatcherWhenIdle, ContinuationRunsOnceNoOtherWorkIsQueued) {
    Dispatcher dispatcher;
    std::vector<std::string> steps;
    dispatcher.Post([&] { steps.push_back("queued earlier"); });
    Task<> first = WaitForIdleAndRecord(dispatcher, steps, "first idle");
    Task<> second = WaitForIdleAndRecord(dispatcher, steps, "second idle");
    dispatcher.Post([&] {
        steps.push_back("queued later");
        dispatcher.Post([&] { steps.push_back("queued by later work"); });
    });

    // With the deadline already reached the call only reports whether work is queued; it runs none
    // of it.
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::steady_clock::now()));
    // Two posts, one item posted by the second of them, and two idle waiters.
    EXPECT_EQ(dispatcher.RunUntilIdle(), 5u);
    EXPECT_EQ(steps, (std::vector<std::string>{"queued earlier", "queued later", "queued by later work", "first idle",
                                               "second idle"}));
    EXPECT_TRUE(second.IsCompleted());
    // Alone in the queue, a waiter is work to wait for and to complete a task with.
    steps.clear();
    Task<> alone = WaitForIdleAndRecord(dispatcher, steps, "alone");
    // The waiter is now the only entry, and it still counts as work.
    EXPECT_TRUE(dispatcher.WaitForWork(std::chrono::steady_clock::now()));
    dispatcher.RunUntilComplete(alone);
    EXPECT_EQ(steps, std::vector<std::string>{"alone"});
}

// Counts its destruction: a coroutine local, so the count shows the frame was freed.
struct DispatcherFrameProbe {
    // Points to a counter owned by the test, which must outlive the frame holding the probe.
    int* destroyed;
    ~DispatcherFrameProbe() { ++*destroyed; }
};

// The probe is created before the suspension, so it lives in the frame while the coroutine waits.
// The flag is set only if the coroutine is resumed, which tells a freed frame from a finished one.
Task<int> YieldWithProbe(Dispatcher& dispatcher, int* destroyed, bool* finished) {
    DispatcherFrameProbe probe{destroyed};
    co_await dispatcher.Yield();
    *finished = true;
    co_return 1;
}

Task<> WaitForIdleWithProbe(Dispatcher& dispatcher, int* destroyed, bool* finished) {
    DispatcherFrameProbe probe{destroyed};
    co_await dispatcher.WhenIdle();
    *finished = true;
}

// Waits on another task rather than on the dispatcher, so its frame can be freed only through the
// chain that starts at the input's coroutine.
Task<int> AwaitOnDispatcherWithProbe(Task<int> input, int* destroyed, bool* finished) {
    DispatcherFrameProbe probe{destroyed};
    const int value = co_await std::move(input);
    *finished = true;
    co_return value;
}

TEST(DispatcherLifetime, DestroyedDispatcherFreesTheCoroutinesWaitingInIt) {
    int destroyed = 0;
    bool yieldFinished = false;
    bool awaiterFinished = false;
    bool idleFinished = false;
    bool workRan = false;
    // Declared outside the block so that the handles outlive the dispatcher. The frames must be
    // freed even though these tasks are still held.
    Task<int> yielding;
    Task<int> awaiting;
    Task<> idling;
    {
        Dispatcher dispatcher;
        yielding = YieldWithProbe(dispatcher, &destroyed, &yieldFinished);
        // The yielding task stays usable after being passed, as the handle is copied; both handles
        // refer to the same pending result.
        awaiting = AwaitOnDispatcherWithProbe(yielding, &destroyed, &awaiterFinished);
        idling = WaitForIdleWithProbe(dispatcher, &destroyed, &idleFinished);
        dispatcher.Post([&] { workRan = true; });
    }
    // No coroutine can continue, so none is resumed; their frames are gone.
    EXPECT_EQ(destroyed, 3);
    EXPECT_FALSE(yieldFinished);
    EXPECT_FALSE(awaiterFinished);
    EXPECT_FALSE(idleFinished);
    // Work still queued is dropped on destruction, not run.
    EXPECT_FALSE(workRan);
    // The tasks can still be queried after their frames are gone, and they stay unfinished for
    // good.
    EXPECT_FALSE(yielding.IsCompleted());
    EXPECT_FALSE(awaiting.IsCompleted());
}

} // namespace
