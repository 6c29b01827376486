#include "shared/viewmodels/ViewModelBase.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/ui/DialogHelper.h"

#include <algorithm>
#include <exception>

namespace kelo {

using platform::async::Task;

std::string ViewModelBase::DescribeFailure(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown failure";
    }
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

} // namespace

Task<> ViewModelBase::ReportFailuresAsync(Task<> operation, std::string what) {
    std::exception_ptr failure;
    try {
        co_await operation;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    const auto detail = ViewModelBase::DescribeFailure(failure);
    platform::core::Log::Error("Operation failed (" + what + "): " + detail);
    auto shown = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText() + "\n" + detail);
    co_await shown;
}

ViewModelBase::ViewModelBase() {
    // A fresh view model has no messages; nobody listens yet, so this only
    // settles the derived state the way every later change does.
    RaiseValidationChanged();
}

std::string ViewModelBase::ValidationText() const {
    std::string text;
    for (const auto& message : validationMessages_) {
        text += message;
        text += '\n';
    }
    const auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

void ViewModelBase::CheckRule(const std::function<bool()>& condition, const std::string& message) {
    const auto found = std::find(validationMessages_.begin(), validationMessages_.end(), message);
    if (condition()) {
        if (found == validationMessages_.end()) validationMessages_.push_back(message);
    } else if (found != validationMessages_.end()) {
        validationMessages_.erase(found);
    }
}

void ViewModelBase::RaiseValidationChanged() {
    OnPropertyChanged("IsValid");
    OnPropertyChanged("ValidationText");
    ValidationChanged.Invoke(*this);
}

void ViewModelBase::StartOperation(Task<> operation, std::string what) {
    // The report itself (the error dialog) may fail too: that is only logged.
    platform::async::FireAndForget(ReportFailuresAsync(std::move(operation), what), what);
}

const platform::forms::MemberTable<ViewModelBase>& ViewModelBase::BindableMembers() {
    static const auto members = platform::forms::MemberTable<ViewModelBase>()
                                    .Property("IsBusy", &ViewModelBase::IsBusy, &ViewModelBase::SetIsBusy)
                                    .ReadOnly("IsValid", &ViewModelBase::IsValid)
                                    .ReadOnly("ValidationText", &ViewModelBase::ValidationText);
    return members;
}

} // namespace kelo
