#pragma once

#include "platform/core/Decimal.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo {

// What the text of an amount field gives: the amount to keep, or the message
// to show next to the field while the amount stays as it was.
struct AmountInput {
    std::optional<platform::core::Decimal> Amount;
    std::string Message;

    // A blank field is no amount yet (zero, no message): the check before a
    // save says what is missing.
    static AmountInput Read(std::string_view text);
    // A quantity or a unit price rather than money: every decimal a Decimal
    // holds, read in the owner's culture or with "." as the decimal point
    // (a phone keypad's only one). A text that reads as two numbers
    // ("1.799" in de-DE: 1799 or 1,799) is refused with both, never taken
    // as thousands.
    static AmountInput ReadQuantity(std::string_view text);
};

// What a field holds: money (the decimals its currency shows) or a quantity.
enum class AmountKind { Money, Quantity };

// A quantity as the lists show it: grouped, with every decimal it has.
std::string QuantityText(const platform::core::Decimal& quantity);

// An amount field of a form: the text as the owner typed it over the amount
// the form keeps, read in the owner's culture with or without a currency
// symbol. Text that is no amount keeps the amount as it was and says why.
class AmountField {
public:
    explicit AmountField(AmountKind kind = AmountKind::Money) : kind_(kind) {}

    // The typed text, or else the amount with every decimal it has in the
    // current culture (empty for zero); a quantity without grouping, so
    // that the text reads back as the same number.
    std::string Text(const platform::core::Decimal& amount) const;
    // Keeps the text and reads it.
    AmountInput Set(std::string text);
    // Forgets the typed text: the field shows the amount again.
    void Reset();
    // Why the typed text is no amount; empty when it is one.
    const std::string& Problem() const { return problem_; }

private:
    AmountKind kind_;
    std::optional<std::string> text_;
    std::string problem_;
};

} // namespace kelo
