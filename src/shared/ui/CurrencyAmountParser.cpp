#include "shared/ui/CurrencyAmountParser.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberFormat.h"

#include <algorithm>
#include <vector>

namespace kelo {

using platform::core::CultureInfo;
using platform::core::Decimal;
using platform::core::NumberFormat;
using platform::core::NumberFormatInfo;
using platform::core::NumberParse;
using platform::core::NumberStyles;

namespace {

constexpr std::string_view NotAnAmountMessage = "The text is not an amount.";
// Every decimal the amount has, at least two, grouped.
constexpr std::string_view NormalFormat = "#,##0.00##########################";

// The cultures that write one currency symbol, in the platform's order.
struct SymbolEntry {
    std::string Symbol;
    std::vector<CultureInfo> Cultures;
};

// Built once: the platform's cultures do not change while the program runs,
// and enumerating them costs far more than a parse.
const std::vector<SymbolEntry>& SymbolTable() {
    static const std::vector<SymbolEntry> table = [] {
        std::vector<SymbolEntry> entries;
        for (const auto& culture : CultureInfo::GetCultures()) {
            const auto& symbol = culture.NumberFormat().CurrencySymbol;
            if (symbol.empty()) continue;
            auto entry = std::find_if(entries.begin(), entries.end(),
                                      [&](const SymbolEntry& e) { return e.Symbol == symbol; });
            if (entry == entries.end()) entries.push_back({symbol, {culture}});
            else entry->Cultures.push_back(culture);
        }
        return entries;
    }();
    return table;
}

// The longest symbol that occurs in the text; the first in the table's
// order among those as long.
const SymbolEntry* FindSymbol(std::string_view text) {
    const SymbolEntry* found = nullptr;
    for (const auto& entry : SymbolTable()) {
        if ((!found || entry.Symbol.size() > found->Symbol.size()) && text.find(entry.Symbol) != std::string_view::npos)
            found = &entry;
    }
    return found;
}

bool IsBlank(std::string_view separator) {
    return separator == " " || separator == "\u00A0" || separator == "\u202F";
}

bool SameSeparator(std::string_view a, std::string_view b) { return a == b || (IsBlank(a) && IsBlank(b)); }

// Two cultures that read every number text alike.
bool ReadAlike(const NumberFormatInfo& a, const NumberFormatInfo& b) {
    return SameSeparator(a.NumberDecimalSeparator, b.NumberDecimalSeparator) &&
           SameSeparator(a.NumberGroupSeparator, b.NumberGroupSeparator) &&
           SameSeparator(a.CurrencyDecimalSeparator, b.CurrencyDecimalSeparator) &&
           SameSeparator(a.CurrencyGroupSeparator, b.CurrencyGroupSeparator);
}

// The culture the symbol speaks for: the current one when it writes the
// symbol; else the first (firstCulture) or the first that reads numbers
// as the current culture does.
const CultureInfo& SymbolCulture(const SymbolEntry& entry, const CultureInfo& current, bool firstCulture) {
    if (firstCulture) return entry.Cultures.front();
    for (const auto& culture : entry.Cultures)
        if (culture.Name() == current.Name()) return culture;
    for (const auto& culture : entry.Cultures)
        if (ReadAlike(culture.NumberFormat(), current.NumberFormat())) return culture;
    return entry.Cultures.front();
}

bool HasDigit(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The apostrophe a keyboard types where the culture groups with U+2019
// ("1'234.50" in de-CH): it has no other meaning in an amount there.
std::string WithCultureApostrophe(std::string_view text, const NumberFormatInfo& format) {
    constexpr std::string_view Apostrophe = "\u2019";
    std::string out(text);
    if (format.NumberGroupSeparator != Apostrophe && format.CurrencyGroupSeparator != Apostrophe) return out;
    for (auto at = out.find('\''); at != std::string::npos; at = out.find('\'', at + Apostrophe.size()))
        out.replace(at, 1, Apostrophe);
    return out;
}

AmountReading Read(std::string_view typed, bool firstCulture) {
    const auto current = CultureInfo::CurrentCulture();
    NumberFormatInfo format = current.NumberFormat();
    const std::string text = WithCultureApostrophe(typed, format);
    auto style = NumberStyles::Number;
    if (const SymbolEntry* symbol = FindSymbol(text)) {
        if (!ReadAlike(SymbolCulture(*symbol, current, firstCulture).NumberFormat(), format))
            return {Decimal::Zero(), HasDigit(text) ? AmountProblem::NotInForm : AmountProblem::NotAnAmount};
        format.CurrencySymbol = symbol->Symbol;
        style = NumberStyles::Currency;
    }
    // The culture's reading, and the keypad's: "." as the decimal point and
    // no grouping, where the culture writes another decimal separator.
    std::vector<NumberFormatInfo> readings{format};
    if (format.NumberDecimalSeparator != "." || format.CurrencyDecimalSeparator != ".") {
        NumberFormatInfo keypad = format;
        keypad.NumberDecimalSeparator = keypad.CurrencyDecimalSeparator = ".";
        keypad.NumberGroupSeparator = keypad.CurrencyGroupSeparator = "";
        readings.push_back(std::move(keypad));
    }
    const int decimals = NumberFormat::CurrencyDecimals(current);
    std::vector<Decimal> sound;
    bool tooLarge = false;
    bool tooPrecise = false;
    for (const auto& reading : readings) {
        Decimal value;
        switch (NumberFormat::TryParseDecimal(text, style, reading, value)) {
        case NumberParse::Parsed:
            // Text without separators reads alike both ways.
            if (value.Scale() > decimals) tooPrecise = true;
            else if (sound.empty() || sound.front() != value) sound.push_back(value);
            break;
        case NumberParse::TooLarge:
            tooLarge = true;
            break;
        case NumberParse::NotANumber:
            break;
        }
    }
    if (sound.size() == 1) return {sound.front(), AmountProblem::None};
    if (sound.empty() && tooLarge) return {Decimal::Zero(), AmountProblem::TooLarge};
    if (sound.empty() && tooPrecise) return {Decimal::Zero(), AmountProblem::TooManyDecimals};
    return {Decimal::Zero(), HasDigit(text) ? AmountProblem::NotInForm : AmountProblem::NotAnAmount};
}

} // namespace

AmountReading CurrencyAmountParser::ReadAmount(std::string_view text) { return Read(text, false); }

Decimal CurrencyAmountParser::ParseAmount(std::string_view text) {
    const AmountReading reading = Read(text, false);
    switch (reading.Problem) {
    case AmountProblem::None:
        return reading.Value;
    case AmountProblem::TooLarge:
        throw platform::core::OverflowException("The amount has more digits than a Decimal holds: '" +
                                                std::string(text) + "'");
    default:
        throw platform::core::FormatException(std::string(NotAnAmountMessage));
    }
}

bool CurrencyAmountParser::TryParseAmount(std::string_view text, Decimal& value) {
    const AmountReading reading = Read(text, false);
    value = reading.Value;
    return reading.Problem == AmountProblem::None;
}

bool CurrencyAmountParser::TryParseAmountFirstCulture(std::string_view text, Decimal& value) {
    const AmountReading reading = Read(text, true);
    value = reading.Value;
    return reading.Problem == AmountProblem::None;
}

std::string CurrencyAmountParser::NormalizeAmountText(std::string_view text) {
    const AmountReading reading = Read(text, false);
    if (reading.Problem != AmountProblem::None) return std::string(text);
    return NumberFormat::Format(reading.Value, NormalFormat, CultureInfo::CurrentCulture());
}

std::string CurrencyAmountParser::ExampleAmount() {
    const auto culture = CultureInfo::CurrentCulture();
    return NumberFormat::Number(Decimal::Parse("1234.56"), NumberFormat::CurrencyDecimals(culture), culture);
}

} // namespace kelo
