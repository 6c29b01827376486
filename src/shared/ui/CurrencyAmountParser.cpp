#include "shared/ui/CurrencyAmountParser.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberFormat.h"

#include <optional>
#include <vector>

namespace kelo {

using platform::core::CultureInfo;
using platform::core::Decimal;
using platform::core::NumberFormat;
using platform::core::NumberStyles;

namespace {

constexpr std::string_view NotAnAmountMessage = "The text is not an amount.";
// Every decimal the amount has, at least two, grouped.
constexpr std::string_view NormalFormat = "#,##0.00##########################";

// The cultures that write the currency symbol found in a text, in the
// platform's order.
struct SymbolMatch {
    std::string Symbol;
    std::vector<CultureInfo> Cultures;
};

// Built on every call from the platform's cultures, so that a culture the
// platform learns of is seen at once.
std::optional<SymbolMatch> FindSymbol(std::string_view text) {
    std::optional<SymbolMatch> found;
    for (const auto& culture : CultureInfo::GetCultures()) {
        const auto& symbol = culture.NumberFormat().CurrencySymbol;
        if (symbol.empty() || text.find(symbol) == std::string_view::npos) continue;
        if (!found || symbol.size() > found->Symbol.size()) {
            found = SymbolMatch{symbol, {culture}};
        } else if (symbol == found->Symbol) {
            found->Cultures.push_back(culture);
        }
    }
    return found;
}

// The current culture when it writes the symbol, else the first that does.
const CultureInfo& ChooseCulture(const SymbolMatch& match) {
    const auto current = CultureInfo::CurrentCulture();
    for (const auto& culture : match.Cultures)
        if (culture.Name() == current.Name()) return culture;
    return match.Cultures.front();
}

bool TryParseWith(std::string_view text, bool firstCulture, Decimal& value) {
    value = Decimal::Zero();
    std::optional<Decimal> parsed;
    if (const auto match = FindSymbol(text)) {
        const auto& culture = firstCulture ? match->Cultures.front() : ChooseCulture(*match);
        parsed = NumberFormat::TryParseDecimal(text, NumberStyles::Currency, culture);
    } else {
        parsed = NumberFormat::TryParseDecimal(text, NumberStyles::Number, CultureInfo::CurrentCulture());
    }
    if (!parsed) return false;
    value = *parsed;
    return true;
}

} // namespace

Decimal CurrencyAmountParser::ParseAmount(std::string_view text) {
    if (const auto match = FindSymbol(text))
        return NumberFormat::ParseDecimal(text, NumberStyles::Currency, ChooseCulture(*match));
    try {
        return NumberFormat::ParseDecimal(text, NumberStyles::Number, CultureInfo::CurrentCulture());
    } catch (const platform::core::FormatException&) {
        throw platform::core::FormatException(std::string(NotAnAmountMessage));
    }
}

bool CurrencyAmountParser::TryParseAmount(std::string_view text, Decimal& value) {
    return TryParseWith(text, false, value);
}

bool CurrencyAmountParser::TryParseAmountFirstCulture(std::string_view text, Decimal& value) {
    return TryParseWith(text, true, value);
}

std::string CurrencyAmountParser::NormalizeAmountText(std::string_view text) {
    if (const auto match = FindSymbol(text)) {
        const auto& culture = ChooseCulture(*match);
        if (const auto amount = NumberFormat::TryParseDecimal(text, NumberStyles::Currency, culture))
            return NumberFormat::Format(*amount, NormalFormat, culture);
    } else {
        const auto culture = CultureInfo::CurrentCulture();
        if (const auto amount = NumberFormat::TryParseDecimal(text, NumberStyles::Number, culture))
            return NumberFormat::Format(*amount, NormalFormat, culture);
    }
    return std::string(text);
}

} // namespace kelo
