#pragma once

#include "platform/core/Decimal.h"

#include <string>
#include <string_view>

namespace kelo {

// Why a text is not taken as an amount.
enum class AmountProblem {
    None,
    // No digit at all.
    NotAnAmount,
    // Digits, but not in the form the current culture writes amounts, or
    // open to more than one reading.
    NotInForm,
    // More decimals than the current culture's currency shows.
    TooManyDecimals,
    // Beyond what a decimal holds exactly.
    TooLarge,
};

struct AmountReading {
    platform::core::Decimal Value;
    AmountProblem Problem = AmountProblem::None;
};

// Money amounts as the owner types or pastes them, with or without a
// currency symbol: "1.234,56 €", "$1,234.56", "(1,234.56 $)", "1.234,56".
//
// The current culture always reads the digits. A group separator counts
// only in groups of three, so "12.50" is never 1250. Where the culture's
// decimal separator is not ".", a "." is also read as the decimal point (the
// only one a phone keypad may offer); the text is taken only when the
// readings that give an amount its currency can show agree on it, so
// "1.234" stays 1234 in de-DE and "12.50" is 12,50. A text read two ways is
// refused.
//
// A currency symbol may be another culture's ("€12.50" in en-US, "$12.50"
// in en): among the cultures that write it, the current culture when it is
// one of them, else the first that reads numbers as the current culture
// does. When that culture reads numbers otherwise, it could take the digits
// for another amount, and the text is refused. When several symbols occur
// ("R$" holds "R" and "$"), the longest one counts.
//
// Amounts are exact: more decimals than the currency shows, more digits
// than a decimal keeps, or a value beyond its range, are refused, never
// rounded.
class CurrencyAmountParser {
public:
    // The amount, or why the text is none.
    static AmountReading ReadAmount(std::string_view text);
    // FormatException for text that is no amount, OverflowException for an
    // amount a decimal cannot hold exactly.
    static platform::core::Decimal ParseAmount(std::string_view text);
    // As ParseAmount, but answers false instead of throwing; value is then 0.
    static bool TryParseAmount(std::string_view text, platform::core::Decimal& value);
    // As TryParseAmount, but the symbol's culture is always the first that
    // writes it, whatever the current culture.
    static bool TryParseAmountFirstCulture(std::string_view text, platform::core::Decimal& value);
    // The amount rewritten in the number format of the current culture
    // (group separators, at least two decimals, every decimal it has), or
    // the text as it is when it holds no amount.
    static std::string NormalizeAmountText(std::string_view text);
    // An amount written as the current culture expects it ("1.234,56" in
    // de-DE), for messages that show the form.
    static std::string ExampleAmount();
};

} // namespace kelo
