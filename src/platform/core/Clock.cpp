#include "platform/core/Clock.h"

#include <chrono>
#include <mutex>
#include <utility>

namespace platform::core {
namespace {

// Ticks from 0001-01-01 to the Unix epoch.
constexpr long long ClockEpochTicks = 621355968000000000LL;

std::mutex& ClockMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IClock>& CurrentClock() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}

std::shared_ptr<IClock> Current() {
    std::lock_guard lock(ClockMutex());
    return CurrentClock();
}

} // namespace

DateTime SystemClock::UtcNow() const {
    using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;
    auto sinceEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    return DateTime(ClockEpochTicks + sinceEpoch.count(), DateTimeKind::Utc);
}

DateTime FixedClock::Now() const {
    if (!localOffset_) return utcNow_.ToLocalTime();
    return DateTime::SpecifyKind(utcNow_ + *localOffset_, DateTimeKind::Local);
}

DateTime Clock::UtcNow() { return Current()->UtcNow(); }

DateTime Clock::Now() { return Current()->Now(); }

std::shared_ptr<IClock> Clock::Set(std::shared_ptr<IClock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    std::lock_guard lock(ClockMutex());
    return std::exchange(CurrentClock(), std::move(clock));
}

} // namespace platform::core
