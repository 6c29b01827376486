#pragma once

#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/forms/Command.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/viewmodels/StartWork.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::forms {
template <class T>
class MemberTable;
}

namespace kelo {

// The base of every view model: notifying properties (ObservableBase), the
// busy flag, the validation messages of the view model's own rules, and the
// way commands and event handlers start operations.
//
// Commands and handlers never let a failure vanish: an operation they start
// that fails is logged and shown to the owner in the error dialog, so a write
// that failed never looks like one that worked.
class ViewModelBase : public ObservableBase {
public:
    using CommandPtr = std::shared_ptr<platform::forms::ICommand>;

    // The names of the members below, as KELO_VIEW_MODEL gives them to view models.
    struct Names {
        static constexpr std::string_view IsBusy = "IsBusy";
        static constexpr std::string_view IsValid = "IsValid";
        static constexpr std::string_view ValidationText = "ValidationText";
    };

    ViewModelBase();
    ~ViewModelBase() override = default;
    ViewModelBase(const ViewModelBase&) = delete;
    ViewModelBase& operator=(const ViewModelBase&) = delete;

    // Raised by Notify and by RaiseValidationChanged, each with the view model as sender.
    platform::core::Event<ViewModelBase&> Notified;
    platform::core::Event<ViewModelBase&> ValidationChanged;

    bool IsBusy() const { return isBusy_; }
    void SetIsBusy(bool value) { SetProperty(isBusy_, value, Names::IsBusy); }

    void Notify() { Notified.Invoke(*this); }

    // The messages of the rules that currently fail, in the order they failed, each once.
    const std::vector<std::string>& ValidationMessages() const { return validationMessages_; }
    bool IsValid() const { return validationMessages_.empty(); }
    // One message a line, trimmed; empty without messages.
    std::string ValidationText() const;

    // Adds the message while the condition holds (once), withdraws it when
    // it does not. Raises nothing: RaiseValidationChanged does.
    void CheckRule(const std::function<bool()>& condition, const std::string& message);
    // Raises the changes of IsValid and ValidationText, then ValidationChanged.
    void RaiseValidationChanged();

    static const platform::forms::MemberTable<ViewModelBase>& BindableMembers();

    // The message of a caught failure, for the log and the owner.
    static std::string DescribeFailure(const std::exception_ptr& failure);

protected:
    // The command behind a command property: made on the first read from the
    // operation (a callable returning Task<>), kept in `field` and returned as
    // it is on later reads. With T the command parameter, converted to T, is
    // handed to the operation.
    template <class T = void, class Operation>
    static const CommandPtr& LazyCommand(CommandPtr& field, Operation operation, std::string what = "command") {
        if (!field) {
            if constexpr (std::is_void_v<T>)
                field = std::make_shared<platform::forms::Command<>>(
                    [operation = std::move(operation), what = std::move(what)]() mutable {
                        StartWork(operation(), what);
                    });
            else
                field = std::make_shared<platform::forms::Command<T>>(
                    [operation = std::move(operation), what = std::move(what)](T parameter) mutable {
                        StartWork(operation(std::move(parameter)), what);
                    });
        }
        return field;
    }

    // An event handler that starts the operation with the event's arguments
    // and reports its failure as StartWork does.
    template <class Handler>
    auto ReportingHandler(Handler handler, std::string what = "event handler") {
        return [handler = std::move(handler), what = std::move(what)](auto&&... args) mutable {
            StartWork(std::invoke(handler, std::forward<decltype(args)>(args)...), what);
        };
    }

private:
    std::vector<std::string> validationMessages_;
    bool isBusy_ = false;
};

// Sets IsBusy for the life of an operation's body and clears it on every way
// out, a failure included.
class BusyScope {
public:
    explicit BusyScope(ViewModelBase& viewModel) : viewModel_(viewModel) { viewModel_.SetIsBusy(true); }
    ~BusyScope() { viewModel_.SetIsBusy(false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    ViewModelBase& viewModel_;
};

} // namespace kelo
