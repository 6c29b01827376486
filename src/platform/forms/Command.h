#pragma once

#include "platform/async/FireAndForget.h"
#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/forms/TypeConversion.h"
#include "platform/forms/Value.h"

#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace platform::forms {

// An action that buttons, gestures and menu items execute with their
// command parameter.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute(const Value& parameter) = 0;
    virtual bool CanExecute(const Value& parameter) const = 0;

    // Raised when CanExecute may answer differently now.
    core::Event<ICommand& /*sender*/> CanExecuteChanged;
};

namespace detail {

template <class T>
struct IsTask : std::false_type {};
template <class T>
struct IsTask<async::Task<T>> : std::true_type {};

template <class T>
struct CommandFunctions {
    using Action = std::function<void(T)>;
    using Predicate = std::function<bool(T)>;
};
template <>
struct CommandFunctions<void> {
    using Action = std::function<void()>;
    using Predicate = std::function<bool()>;
};

} // namespace detail

// A command from a function: Command<> ignores the parameter, Command<T>
// hands it over converted to T (a parameter that does not convert is
// logged and not executed; CanExecute answers false for it).
//
// A function that returns a Task is started and left to run on: the
// command returns at its first real suspension, and a failure is logged,
// never thrown at the caller.
template <class T = void>
class Command final : public ICommand {
    using Action = typename detail::CommandFunctions<T>::Action;
    using Predicate = typename detail::CommandFunctions<T>::Predicate;

public:
    template <class F>
    explicit Command(F execute, Predicate canExecute = {})
        : execute_(Wrap(std::move(execute))), canExecute_(std::move(canExecute)) {}

    void Execute(const Value& parameter) override {
        if constexpr (std::is_void_v<T>) {
            execute_();
        } else {
            auto argument = ConvertValue<T>(parameter);
            if (!argument) {
                core::Log::Warning("Command: a parameter of type " + parameter.TypeName() + " is not a " +
                                   detail::Demangle(typeid(T)) + "; nothing executed");
                return;
            }
            execute_(std::move(*argument));
        }
    }

    bool CanExecute(const Value& parameter) const override {
        if constexpr (std::is_void_v<T>) {
            return !canExecute_ || canExecute_();
        } else {
            auto argument = ConvertValue<T>(parameter);
            return argument && (!canExecute_ || canExecute_(std::move(*argument)));
        }
    }

    // Tells the command's users to ask CanExecute again.
    void ChangeCanExecute() { CanExecuteChanged.Invoke(*this); }

private:
    template <class F>
    static Action Wrap(F execute) {
        if constexpr (std::is_void_v<T>) {
            if constexpr (detail::IsTask<std::invoke_result_t<F&>>::value)
                return [execute = std::move(execute)]() mutable { async::FireAndForget(execute(), "command"); };
            else
                return execute;
        } else {
            if constexpr (detail::IsTask<std::invoke_result_t<F&, T>>::value)
                return [execute = std::move(execute)](T argument) mutable {
                    async::FireAndForget(execute(std::move(argument)), "command");
                };
            else
                return execute;
        }
    }

    Action execute_;
    Predicate canExecute_;
};

// Makes an event handler of a coroutine: the handler starts it and lets it
// run on; a failure is logged and never ends the program.
template <class F>
auto AsyncHandler(F handler, std::string what = "event handler") {
    return [handler = std::move(handler), what = std::move(what)](auto&&... args) mutable {
        async::FireAndForget(std::invoke(handler, std::forward<decltype(args)>(args)...), what);
    };
}

} // namespace platform::forms
