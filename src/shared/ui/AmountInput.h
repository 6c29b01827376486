#pragma once

#include "platform/core/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// How a stored amount shows in its field: grouped, with every decimal it
// has, as the owner would type it.
inline constexpr std::string_view AmountEditFormat = "#,##0.############################";

// What the text of an amount field gives: the amount to keep, or the message
// to show next to the field while the amount stays as it was.
struct AmountInput {
    std::optional<platform::core::Decimal> Amount;
    std::string Message;

    // A blank field is no amount yet (zero, no message): the check before a
    // save says what is missing.
    static AmountInput Read(std::string_view text);
};

} // namespace kelo
