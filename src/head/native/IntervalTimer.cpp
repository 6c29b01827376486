#include "head/native/IntervalTimer.h"

#include "platform/core/Log.h"

#include <chrono>
#include <exception>
#include <string>
#include <utility>

namespace kelo::head {

IntervalTimer::IntervalTimer() : subscribers_(std::make_shared<const Subscribers>()) {}

namespace {

// How often a job waiting for its task looks whether the timer is going away.
constexpr auto TimerJobPoll = std::chrono::milliseconds(20);

} // namespace

IntervalTimer::~IntervalTimer() {
    std::vector<Job> jobs;
    {
        std::lock_guard lock(jobsMutex_);
        jobs.swap(jobs_);
    }
    // Each jthread asks its own job to stop before joining it: a job whose
    // task never completes gives up instead of holding the destructor.
    jobs.clear();
}

void IntervalTimer::JoinFinishedJobs() {
    std::erase_if(jobs_, [](const Job& job) { return job.Finished->load(); });
}

std::size_t IntervalTimer::KeptJobCount() {
    std::lock_guard lock(jobsMutex_);
    JoinFinishedJobs();
    return jobs_.size();
}

int IntervalTimer::AddHandler(Handler handler) {
    const int id = nextId_++;
    auto current = subscribers_.load();
    for (;;) {
        auto next = std::make_shared<Subscribers>(*current);
        next->push_back({id, handler});
        if (subscribers_.compare_exchange_weak(current, std::shared_ptr<const Subscribers>(std::move(next)))) break;
    }
    return id;
}

void IntervalTimer::RemoveHandler(int id) {
    auto current = subscribers_.load();
    for (;;) {
        auto next = std::make_shared<Subscribers>(*current);
        std::erase_if(*next, [id](const Subscriber& subscriber) { return subscriber.id == id; });
        if (subscribers_.compare_exchange_weak(current, std::shared_ptr<const Subscribers>(std::move(next)))) break;
    }
}

void IntervalTimer::Start(std::int64_t value, std::shared_future<void> task) {
    std::stop_token cancel = source_.get_token();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard lock(jobsMutex_);
    // A timer started again and again keeps only the jobs still running.
    JoinFinishedJobs();
    std::jthread thread([this, cancel = std::move(cancel), value, task = std::move(task),
                         finished](std::stop_token closing) {
        RunJob(cancel, closing, value, task);
        finished->store(true);
    });
    jobs_.push_back(Job{std::move(finished), std::move(thread)});
}

void IntervalTimer::RunJob(const std::stop_token& cancel, const std::stop_token& closing, std::int64_t value,
                           const std::shared_future<void>& task) {
    if (cancel.stop_requested()) return;
    try {
        if (task.valid()) {
            while (task.wait_for(TimerJobPoll) != std::future_status::ready)
                if (closing.stop_requested()) return;
            task.get();
        }
        Raise(value);
    } catch (const std::exception& error) {
        // Nobody awaits the job: its failure is logged, never ends the program.
        platform::core::Log::Warning(std::string("Timer job failed: ") + error.what());
    } catch (...) {
        platform::core::Log::Warning("Timer job failed.");
    }
}

void IntervalTimer::Stop() {
    if (source_.stop_requested()) return;
    source_.request_stop();
    source_ = std::stop_source();
    ++generation_;
}

void IntervalTimer::Raise(std::int64_t value) {
    const auto subscribers = subscribers_.load();
    if (subscribers->empty()) return;
    const IntervalTimerEventArgs args{value};
    for (const auto& subscriber : *subscribers) subscriber.handler(*this, args);
}

} // namespace kelo::head
