#pragma once

#include "platform/core/Decimal.h"

#include <string>
#include <string_view>

namespace kelo {

// Money amounts as the owner types them, with or without a currency symbol:
// "1.234,56 €", "$1,234.56", "(1,234.56 $)", "1.234,56".
//
// With a symbol, the culture comes from the symbol: among the cultures that
// write it, the current culture when it is one of them, else the first one
// the platform lists; the text is then read by that culture's currency rules.
// When several symbols occur ("R$" holds "R" and "$"), the longest one
// counts, so that a symbol is never mistaken for a part of another. Without a
// symbol the text is read as a plain number of the current culture.
//
// Amounts are exact: more digits than a decimal keeps, or a value beyond its
// range, are refused (OverflowException), never rounded.
class CurrencyAmountParser {
public:
    // FormatException for text that is no amount, OverflowException for an
    // amount a decimal cannot hold exactly.
    static platform::core::Decimal ParseAmount(std::string_view text);
    // As ParseAmount, but answers false instead of throwing; value is then 0.
    static bool TryParseAmount(std::string_view text, platform::core::Decimal& value);
    // As TryParseAmount, but always with the first culture that writes the
    // symbol, whatever the current culture.
    static bool TryParseAmountFirstCulture(std::string_view text, platform::core::Decimal& value);
    // The amount rewritten in the number format of its culture (group
    // separators, at least two decimals, every decimal it has), or the text
    // as it is when it holds no amount.
    static std::string NormalizeAmountText(std::string_view text);
};

} // namespace kelo
