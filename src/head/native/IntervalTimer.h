#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace kelo::head {

struct IntervalTimerEventArgs {
    std::int64_t Value = 0;
};

// A restartable background job: Start runs a job on a thread of its own that
// waits for the given task and then raises Elapsed with the given value.
// Stop cancels the current stop source and puts a fresh one in its place, so
// the timer can be started again; a job cancelled before it begins does
// nothing, one that has begun raises its event when its task completes.
//
// Handlers run on the job's thread: a handler that touches pages posts to
// the main thread. Subscribing is safe from any thread; Start and Stop are
// called from one thread. A finished job's thread is joined at the next
// Start; the destructor waits for the jobs whose task has completed, while a
// job still waiting for its task ends without raising.
class IntervalTimer {
public:
    using Handler = std::function<void(IntervalTimer& /*sender*/, const IntervalTimerEventArgs&)>;

    IntervalTimer();
    ~IntervalTimer();
    IntervalTimer(const IntervalTimer&) = delete;
    IntervalTimer& operator=(const IntervalTimer&) = delete;

    // A reference its owner may keep with the timer; the timer does not use it.
    std::shared_ptr<void> Tag;

    // Yields a number that RemoveHandler takes.
    int AddHandler(Handler handler);
    void RemoveHandler(int id);

    void Start(std::int64_t value, std::shared_future<void> task);
    void Stop();

    // Whether the current source has been asked to stop (never, since Stop renews it).
    bool IsStopRequested() const { return source_.stop_requested(); }
    // How many times the source was renewed.
    int Generation() const noexcept { return generation_; }
    // The job threads still kept, once the finished ones are joined.
    std::size_t KeptJobCount();

private:
    struct Subscriber {
        int id;
        Handler handler;
    };
    using Subscribers = std::vector<Subscriber>;

    struct Job {
        std::shared_ptr<std::atomic<bool>> Finished;
        std::jthread Thread;
    };

    void Raise(std::int64_t value);
    void RunJob(const std::stop_token& cancel, const std::stop_token& closing, std::int64_t value,
                const std::shared_future<void>& task);
    // Called with jobsMutex_ held.
    void JoinFinishedJobs();

    // Replaced whole on every change, by compare and swap, so that raising
    // reads a list nobody changes under it.
    std::atomic<std::shared_ptr<const Subscribers>> subscribers_;
    std::atomic<int> nextId_{1};
    std::stop_source source_;
    int generation_ = 0;
    std::mutex jobsMutex_;
    std::vector<Job> jobs_;
};

} // namespace kelo::head
