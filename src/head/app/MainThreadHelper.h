#pragma once

#include "head/app/DateServices.h"

#include <functional>

namespace platform::async {
class Dispatcher;
}

namespace kelo::head {

class MainThreadHelper {
public:
    // Runs the action on the main thread's dispatcher, after the work already
    // queued there; safe to call from any thread.
    static void RunOnMainThread(std::function<void()> action);
    static void RunOnMainThread(platform::async::Dispatcher& mainThread, std::function<void()> action);
    // A date-time of unspecified kind is taken as local time.
    static PlatformDate ToLocalNSDate(platform::core::DateTime dateTime) {
        return DateConversionHelper::ToLocalKindNSDate(dateTime);
    }
};

} // namespace kelo::head
