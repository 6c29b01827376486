#include "shared/viewmodels/StartWork.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/Log.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// Runs the work inside a task, so that a failure it throws before it hands
// back its task is caught like a later one.
Task<> Guarded(std::function<Task<>()> work) {
    auto task = work();
    co_await std::move(task);
}

} // namespace

Task<> ReportFailuresAsync(Task<> work, std::string what) {
    std::exception_ptr failure;
    try {
        co_await work;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    const auto detail = ViewModelBase::DescribeFailure(failure);
    platform::core::Log::Error("Operation failed (" + what + "): " + detail);
    auto shown = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText() + "\n" + detail);
    co_await shown;
}

void StartWork(Task<> work, std::string what) {
    // The report itself (the error dialog) may fail too: that is only logged.
    platform::async::FireAndForget(ReportFailuresAsync(std::move(work), what), what);
}

void StartWork(std::function<Task<>()> work, std::string what) {
    StartWork(Guarded(std::move(work)), std::move(what));
}

} // namespace kelo
