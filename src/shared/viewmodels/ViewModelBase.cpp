/*
 * Keeps the messages of failed rules and derives validity and the display text from them.
 * CheckRule edits the list silently, so a view model can run several rules and then call
 * RaiseValidationChanged once to let bindings and listeners see the finished result. The member
 * table makes the busy flag writable and the two validation values read-only.
 */
#include "shared/viewmodels/ViewModelBase.h"

#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"

#include <algorithm>
#include <exception>

namespace kelo {

using platform::async::Task;

std::string ViewModelBase::DescribeFailure(const std::exception_ptr& failure) {
    try {
        // Rethrowing gives access to the exception's type and text; the pointer must not be null,
        // as rethrow_exception requires.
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
    // base() points one past the last non-space character, so "a\nb\n" gives "a\nb". In blank text
    // first is the end and last the beginning, so the comparison fails.
    const auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

void ViewModelBase::CheckRule(const std::function<bool()>& condition, const std::string& message) {
    // The text identifies the rule, so two rules sharing a message would withdraw each other's
    // entry. The condition must not change the list, since this iterator is used after it runs.
    const auto found = std::find(validationMessages_.begin(), validationMessages_.end(), message);
    if (condition()) {
        if (found == validationMessages_.end()) validationMessages_.push_back(message);
    } else if (found != validationMessages_.end()) {
        validationMessages_.erase(found);
    }
}

void ViewModelBase::RaiseValidationChanged() {
    OnPropertyChanged(Names::IsValid);
    OnPropertyChanged(Names::ValidationText);
    ValidationChanged.Invoke(*this);
}

const platform::forms::MemberTable<ViewModelBase>& ViewModelBase::BindableMembers() {
    static const auto members = platform::forms::MemberTable<ViewModelBase>()
                                    .Property(std::string(Names::IsBusy), &ViewModelBase::IsBusy, &ViewModelBase::SetIsBusy)
                                    .ReadOnly(std::string(Names::IsValid), &ViewModelBase::IsValid)
                                    .ReadOnly(std::string(Names::ValidationText), &ViewModelBase::ValidationText);
    return members;
}

} // namespace kelo
