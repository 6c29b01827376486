/*
 * Turns a source value into what a bound property shows, once and without listening for changes.
 * EvaluateBinding walks the path member by member, then applies the converter and last the format,
 * so the format sees the converted value. FormatString scans the composite format and hands each
 * item to FormatArgument, which chooses the form by the value's type. The whole format string is
 * passed down with it so that an error can quote it.
 */
#include "platform/forms/Binding.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/BindingDiagnostics.h"
#include "platform/forms/BindingExpression.h"
#include "platform/forms/TypeConversion.h"

#include <cstdlib>

namespace platform::forms {
namespace {

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw core::FormatException("Malformed format string '" + std::string(format) + "'");
}

// "N2" -> ('N', 2); "N" -> ('N', default); nothing for other specifiers.
std::optional<std::pair<char, std::optional<int>>> NumericSpecifier(std::string_view pattern) {
    if (pattern.empty()) return std::nullopt;
    const char letter = static_cast<char>(pattern.front() & ~0x20); // upper case
    if (letter != 'N' && letter != 'F' && letter != 'D') return std::nullopt;
    if (pattern.size() == 1) return std::pair{letter, std::optional<int>()};
    const auto digits = detail::ParseInteger(pattern.substr(1));
    // The sign is tested apart from the range, since "N-0" could otherwise pass as 0. "N29" gives
    // nothing either, which FormatArgument turns into a FormatException.
    if (!digits || *digits < 0 || *digits > 28 || pattern[1] == '+' || pattern[1] == '-') return std::nullopt;
    return std::pair{letter, std::optional<int>(static_cast<int>(*digits))};
}

std::string FormatNumber(char letter, std::optional<int> digits, const detail::Number& number,
                         const core::Decimal* decimal, const core::CultureInfo& culture, std::string_view format) {
    if (letter == 'D') {
        if (!number.IsInteger) ThrowBadFormat(format);
        // The digit count leaves out the sign: D3 turns -7 into "7", pads it to "007" and puts the
        // minus in front, "-007".
        std::string text = std::to_string(number.Integer < 0 ? -number.Integer : number.Integer);
        if (digits && text.size() < static_cast<std::size_t>(*digits)) text.insert(0, *digits - text.size(), '0');
        return number.Integer < 0 ? "-" + text : text;
    }
    const int decimals = digits.value_or(2);
    // Integers and decimals are formatted from an exact Decimal. The empty one is a filler for
    // floating values, which the calls below take from number.Floating.
    const core::Decimal exact = decimal ? *decimal : number.IsInteger ? core::Decimal(number.Integer) : core::Decimal();
    if (letter == 'N')
        return decimal || number.IsInteger ? core::NumberFormat::Number(exact, decimals, culture)
                                           : core::NumberFormat::Number(number.Floating, decimals, culture);
    return decimal || number.IsInteger ? core::NumberFormat::Fixed(exact, decimals, culture)
                                       : core::NumberFormat::Fixed(number.Floating, decimals, culture);
}

std::string FormatArgument(const Value& value, std::string_view pattern, const core::CultureInfo& culture,
                           std::string_view format) {
    if (value.IsNull()) return {};
    if (const auto* date = value.TryGet<core::DateTime>()) return date->ToString(pattern.empty() ? "G" : pattern, culture);
    const auto* decimal = value.TryGet<core::Decimal>();
    // A decimal gets an empty Number just to pass the next test; its digits are read through the
    // decimal pointer. A value that is no number shows its text or its type name, and a pattern on
    // it is ignored without an error.
    const auto number = decimal ? std::optional(detail::Number{}) : value.ToNumber();
    if (!number) return value.ToText().value_or(value.TypeName());
    if (!pattern.empty()) {
        const auto specifier = NumericSpecifier(pattern);
        if (!specifier) ThrowBadFormat(format);
        return FormatNumber(specifier->first, specifier->second, *number, decimal, culture, format);
    }
    if (decimal) return core::NumberFormat::Fixed(*decimal, decimal->Scale(), culture);
    if (!number->IsInteger) return core::NumberFormat::General(number->Floating, culture);
    return *value.ToText();
}

} // namespace

std::string FormatString(std::string_view format, const Value& argument, const core::CultureInfo& culture) {
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        // A closing brace met here belongs to no item, so it has to be doubled: "{{0}}" comes out
        // as "{0}", while "0}" is malformed.
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result += '}';
                ++i;
                continue;
            }
            ThrowBadFormat(format);
        }
        if (c != '{') {
            result += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            result += '{';
            ++i;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos) ThrowBadFormat(format);
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        // The colon is split off before the comma, so a comma inside the pattern stays there.
        // "{0,8:N2}" gives the pattern "N2", then the width 8, then the index "0".
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        std::optional<long long> width;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            width = detail::ParseInteger(item.substr(comma + 1));
            if (!width) ThrowBadFormat(format);
            item = item.substr(0, comma);
        }
        if (detail::Trim(item) != "0") ThrowBadFormat(format);
        std::string text = FormatArgument(argument, pattern, culture, format);
        // A positive width pads on the left and a negative one on the right, so "ab" gets two
        // spaces before it for 4 and after it for -4. Longer text is not cut.
        if (width && text.size() < static_cast<std::size_t>(std::llabs(*width))) {
            const std::string padding(static_cast<std::size_t>(std::llabs(*width)) - text.size(), ' ');
            text = *width > 0 ? padding + text : text + padding;
        }
        result += text;
        i = close;
    }
    return result;
}

std::optional<Value> EvaluateBinding(const Binding& binding, const Value& source, const std::type_info& targetType) {
    Value current = binding.Source.IsNull() ? source : binding.Source;
    for (const auto& step : BindingExpression::ParsePath(binding.Path)) {
        Value next;
        // Null is tested before each step but not after the last: a null on the way ends quietly
        // with nothing, while a null final value still goes to the converter and the format, where
        // "{0} km" becomes " km".
        if (current.IsNull()) return std::nullopt;
        if (!current.TryGetMember(step, next)) {
            ReportUnresolvedBinding(current, step);
            return std::nullopt;
        }
        current = std::move(next);
    }
    const auto culture = core::CultureInfo::CurrentCulture();
    if (binding.Converter) current = binding.Converter->Convert(current, targetType, binding.ConverterParameter, culture);
    if (!binding.StringFormat.empty()) current = FormatString(binding.StringFormat, current, culture);
    return current;
}

} // namespace platform::forms
