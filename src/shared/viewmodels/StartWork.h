#pragma once

#include "platform/async/Task.h"

#include <functional>
#include <string>
#include <utility>

namespace kelo {

// Awaits the work; its failure is logged (naming `what`) and shown to the
// owner in the error dialog, and the returned task then completes normally.
platform::async::Task<> ReportFailuresAsync(platform::async::Task<> work, std::string what);

// The one way a tap, a page event or a command starts work that nobody
// awaits: a failure is reported as ReportFailuresAsync does, so a write that
// failed never looks like one that worked, and it never ends the program.
// Background work the owner did not start (uploads, sounds, start-up) uses
// platform::async::FireAndForget, which only logs.
void StartWork(platform::async::Task<> work, std::string what);

// The same for work that may throw before it hands back its task.
void StartWork(std::function<platform::async::Task<>()> work, std::string what);

// The same for work whose result nobody needs (a page popped, a choice made).
template <class T>
void StartWork(platform::async::Task<T> work, std::string what) {
    StartWork(
        [](platform::async::Task<T> task) -> platform::async::Task<> { (void)co_await std::move(task); }(std::move(work)),
        std::move(what));
}

} // namespace kelo
