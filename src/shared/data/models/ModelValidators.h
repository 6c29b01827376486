#pragma once

#include "shared/base/ValidatableModelBase.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::core {
class DateTime;
class Decimal;
} // namespace platform::core

namespace kelo {

// The rules of the record models. Each answers null when the value passes and
// otherwise a new ValidationError carrying the message; the property name is
// ignored (it is there for the models' Validate forms). Dates are judged by
// their day against today's local date from the process clock.
class ModelValidators {
public:
    ModelValidators() = delete;

    // Fails on null or the empty text; a text of blanks passes.
    static ValidationErrorPtr RequiredText(const std::optional<std::string>& value, std::string_view propertyName,
                                           std::string message);

    // Fails when the value's day is after today. Any time of the current day
    // passes, so that a new record dated "now" is valid.
    static ValidationErrorPtr NotAfterToday(const platform::core::DateTime& value, std::string_view propertyName,
                                            std::string message);
    static ValidationErrorPtr DayNotAfterToday(const platform::core::DateTime& value, std::string_view propertyName,
                                               std::string message);
    // Fails when the value's day is before today.
    static ValidationErrorPtr NotBeforeToday(const platform::core::DateTime& value, std::string_view propertyName,
                                             std::string message);

    // Fails unless end is later than start (equal instants fail).
    static ValidationErrorPtr EndAfterStart(const platform::core::DateTime& start, const platform::core::DateTime& end,
                                            std::string_view propertyName, std::string message);

    // Fails when the amount is zero or below.
    static ValidationErrorPtr PositiveAmount(const platform::core::Decimal& value, std::string_view propertyName,
                                             std::string message);

    // Fails when the count is absent, zero or below.
    static ValidationErrorPtr PositiveCount(const std::optional<int>& value, std::string_view propertyName,
                                            std::string message);
};

} // namespace kelo
