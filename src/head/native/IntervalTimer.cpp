#include "head/native/IntervalTimer.h"

#include "platform/core/Log.h"

#include <exception>
#include <string>
#include <utility>

namespace kelo::head {

IntervalTimer::IntervalTimer() : subscribers_(std::make_shared<const Subscribers>()) {}

IntervalTimer::~IntervalTimer() {
    std::vector<std::jthread> jobs;
    {
        std::lock_guard lock(jobsMutex_);
        jobs.swap(jobs_);
    }
    // A job's own token is not the thread's: jthread's stop request changes
    // nothing, the join waits for each job's task.
    jobs.clear();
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
    std::stop_token token = source_.get_token();
    std::lock_guard lock(jobsMutex_);
    jobs_.emplace_back([this, token = std::move(token), value, task = std::move(task)] {
        if (token.stop_requested()) return;
        try {
            if (task.valid()) task.get();
            Raise(value);
        } catch (const std::exception& error) {
            // Nobody awaits the job: its failure is logged, never ends the program.
            platform::core::Log::Warning(std::string("Timer job failed: ") + error.what());
        } catch (...) {
            platform::core::Log::Warning("Timer job failed.");
        }
    });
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
