/*
 * Turns text into booleans, integers and floating values, and boxed numbers into decimals. Each
 * parser trims the text, then takes the whole of it or answers nothing, so a caller can tell a bad
 * text from a zero or false.
 */
#include "platform/forms/TypeConversion.h"

#include "platform/core/Errors.h"

#include <cctype>
#include <charconv>
#include <system_error>

namespace platform::forms::detail {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// from_chars takes no leading '+'; the invariant culture does.
std::string_view WithoutPlus(std::string_view text) {
    // "+5" becomes "5", but "+-5" keeps its plus and so fails to parse; without that test it would
    // be read as -5. A lone "+" is kept and fails too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<bool> ParseBoolean(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true")) return true;
    if (EqualsIgnoringCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = WithoutPlus(Trim(text));
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so end must be the text's end: "12px"
    // stops after 12 and is refused, as is a number too large for long long.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ParseFloating(std::string_view text) {
    text = WithoutPlus(Trim(text));
    double value = 0;
    // The general format takes both "1500" and "1.5e3".
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<core::Decimal> DecimalFromNumber(const Number& number) {
    // Integers go over directly, without a detour through double, which would round large ones.
    if (number.IsInteger) return core::Decimal(number.Integer);
    try {
        return core::Decimal::FromDouble(number.Floating);
    } catch (const core::OverflowException&) {
        return std::nullopt; // NaN, infinity or too large: no decimal stands for it
    }
}

} // namespace platform::forms::detail
