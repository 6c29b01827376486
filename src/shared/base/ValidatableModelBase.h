#pragma once

#include "shared/base/ObservableBase.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelo {

// One validation error: a message. Two errors are the same when their
// messages are equal.
class IValidationError {
public:
    virtual ~IValidationError() = default;
    virtual const std::string& Message() const = 0;
};

// The error the models' rules create.
class ValidationError final : public IValidationError {
public:
    ValidationError() = default;
    explicit ValidationError(std::string message) : message_(std::move(message)) {}
    const std::string& Message() const override { return message_; }
    void SetMessage(std::string message) { message_ = std::move(message); }

private:
    std::string message_;
};

using ValidationErrorPtr = std::shared_ptr<IValidationError>;

// Property name → the errors that currently stand against it, enumerated in
// the order in which the names were first added.
class ErrorDictionary {
public:
    using Entry = std::pair<std::string, std::vector<ValidationErrorPtr>>;

    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    // The list of a name, or null when the name is absent.
    std::vector<ValidationErrorPtr>* Find(std::string_view name);
    const std::vector<ValidationErrorPtr>* Find(std::string_view name) const;
    // The list of a name, added empty when absent.
    std::vector<ValidationErrorPtr>& GetOrAdd(std::string_view name);
    bool Remove(std::string_view name);
    void Reserve(std::size_t count) { entries_.reserve(count); }

    bool Empty() const { return entries_.empty(); }
    std::size_t Size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    std::vector<Entry> entries_;
};

// Base of the bindable record models: change notification (ObservableBase)
// and the current validation errors per property. A model's Validate() runs its rules through
// the Validate(rule, ...) forms below, which file a failing rule's error under
// the property and withdraw it when the rule passes.
class ValidatableModelBase : public ObservableBase {
public:
    ValidatableModelBase() = default;
    ~ValidatableModelBase() override = default;

    void RaiseAllChanged() { OnPropertyChanged(""); }

    // Runs every rule of the model; the base has none and only raises RaiseAllChanged.
    virtual void Validate() { RaiseAllChanged(); }

    const ErrorDictionary& Errors() const { return errors_; }
    ErrorDictionary& Errors() { return errors_; }
    // Replaces the dictionary and raises the change of "Errors".
    void SetErrors(ErrorDictionary errors);
    // Replaces the dictionary without notification.
    void SetErrorsQuietly(ErrorDictionary errors) { errors_ = std::move(errors); }

    // Adds an empty list for each name not present yet.
    void EnsureErrorLists(std::initializer_list<std::string_view> propertyNames);

    // With a name: whether that property has at least one error. With the
    // empty name: whether any property has an error of type T.
    template <class T = IValidationError>
    bool HasErrors(std::string_view propertyName = {}) const;

    // Appends the error to the property's list unless an equal one is there.
    void AddError(ValidationErrorPtr error, std::string_view propertyName);
    // Removes the first error with this message; the property's list stays.
    void RemoveError(std::string_view message, std::string_view propertyName);
    // Removes the property's list.
    void ClearErrors(std::string_view propertyName);

    // Runs rule(message) and files or withdraws its result under the property.
    template <class Rule>
    ValidationErrorPtr ValidateMessage(Rule&& rule, std::string_view message, std::string_view propertyName) {
        return Apply(std::forward<Rule>(rule)(std::string(message)), message, propertyName);
    }

    // Runs rule(value, propertyName, message) — or rule(value, message) for a
    // rule that takes no name — and files or withdraws its result.
    template <class Rule, class Value>
    ValidationErrorPtr Validate(Rule&& rule, const Value& value, std::string_view message,
                                std::string_view propertyName) {
        if constexpr (std::is_invocable_v<Rule, const Value&, std::string, std::string>)
            return Apply(std::forward<Rule>(rule)(value, std::string(propertyName), std::string(message)), message,
                         propertyName);
        else
            return Apply(std::forward<Rule>(rule)(value, std::string(message)), message, propertyName);
    }

    // Runs rule(value, second, propertyName, message) and files or withdraws its result.
    template <class Rule, class Value, class Second>
    ValidationErrorPtr Validate(Rule&& rule, const Value& value, const Second& second, std::string_view message,
                                std::string_view propertyName) {
        return Apply(std::forward<Rule>(rule)(value, second, std::string(propertyName), std::string(message)), message,
                     propertyName);
    }

protected:
    ValidatableModelBase(const ValidatableModelBase&) = default;
    ValidatableModelBase& operator=(const ValidatableModelBase&) = default;

private:
    ValidationErrorPtr Apply(ValidationErrorPtr result, std::string_view message, std::string_view propertyName);

    ErrorDictionary errors_;
};

template <class T>
bool ValidatableModelBase::HasErrors(std::string_view propertyName) const {
    if (!propertyName.empty()) {
        const auto* list = errors_.Find(propertyName);
        return list && !list->empty();
    }
    for (const auto& [name, list] : errors_)
        for (const auto& error : list)
            if (dynamic_cast<const T*>(error.get())) return true;
    return false;
}

} // namespace kelo
