#include "shared/ui/ValueConverters.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "shared/ui/DisplayText.h"

#include <charconv>
#include <climits>
#include <cstdint>
#include <string>
#include <typeinfo>

namespace kelo {

using platform::core::CultureInfo;
using platform::core::Decimal;
using platform::core::NumberFormat;
using platform::core::NumberStyles;
using platform::forms::Value;

namespace {

// The value's own text in the current culture: numbers as ToString() writes
// them, other values in their invariant form, null as the empty text.
std::string CultureText(const Value& value) {
    const auto culture = CultureInfo::CurrentCulture();
    if (const auto* text = value.TryGet<std::string>()) return *text;
    if (const auto* number = value.TryGet<Decimal>()) return NumberFormat::Format(*number, "G", culture);
    if (const auto* number = value.TryGet<double>()) return NumberFormat::General(*number, culture);
    if (const auto* number = value.TryGet<float>()) return NumberFormat::General(*number, culture);
    if (value.TryGet<bool>() == nullptr) {
        if (const auto number = value.ToNumber(); number && number->IsInteger)
            return NumberFormat::Format(number->Integer, "G", culture);
    }
    return value.ToText().value_or(std::string());
}

[[noreturn]] void ThrowOneWay() { throw platform::core::NotSupportedException("This converter converts one way only"); }

bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsAsciiBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsAsciiBlank(text.back())) text.remove_suffix(1);
    return text;
}

// A whole number in the culture's signs (a leading sign, blanks around);
// nothing when the text is anything else or the number leaves the int range.
std::optional<int> ParseInt32(std::string_view text, const CultureInfo& culture) {
    text = Trim(text);
    const auto& format = culture.NumberFormat();
    bool negative = false;
    if (!format.NegativeSign.empty() && text.starts_with(format.NegativeSign)) {
        negative = true;
        text.remove_prefix(format.NegativeSign.size());
    } else if (!format.PositiveSign.empty() && text.starts_with(format.PositiveSign)) {
        text.remove_prefix(format.PositiveSign.size());
    }
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    long long magnitude = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    const long long number = negative ? -magnitude : magnitude;
    if (number < INT_MIN || number > INT_MAX) return std::nullopt;
    return static_cast<int>(number);
}

bool IsExactlyLabel(const platform::forms::View& view) { return typeid(view) == typeid(platform::forms::Label); }

} // namespace

Value OneWayConverter::Convert(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    if (value.IsNull()) return {};
    return ToDisplayText(value.As<std::string>());
}

Value OneWayConverter::ConvertBack(const Value&, const std::type_info&, const Value&, const CultureInfo&) {
    ThrowOneWay();
}

Value NumberTextConverter::Convert(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    if (value.IsNull()) return std::string();
    const auto culture = CultureInfo::CurrentCulture();
    const Decimal amount = NumberFormat::ParseDecimal(CultureText(value), NumberStyles::Number, culture);
    return NumberFormat::Format(amount, Format, culture);
}

Value NumberTextConverter::ConvertBack(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    // Only the digits count: group and decimal separators, signs and
    // anything else typed are dropped.
    std::string digits;
    for (const char c : CultureText(value))
        if (c >= '0' && c <= '9') digits.push_back(c);
    long long hundredths = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), hundredths);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || hundredths <= 0)
        return Decimal::Zero();
    const auto magnitude = static_cast<std::uint64_t>(hundredths);
    return Decimal::FromParts(static_cast<std::uint32_t>(magnitude), static_cast<std::uint32_t>(magnitude >> 32), 0,
                              false, 2);
}

Value InverseBoolConverter::Convert(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    if (value.IsNull()) return false;
    return !value.As<bool>();
}

Value InverseBoolConverter::ConvertBack(const Value&, const std::type_info&, const Value&, const CultureInfo&) {
    ThrowOneWay();
}

Value ParsingConverterB::Convert(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    if (const auto* number = value.TryGet<Decimal>())
        return NumberFormat::Format(*number, "G", CultureInfo::CurrentCulture());
    return std::string();
}

Value ParsingConverterB::ConvertBack(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    const auto* text = value.TryGet<std::string>();
    if (!text) return {};
    return NumberFormat::TryParseDecimal(*text, NumberStyles::Number, CultureInfo::CurrentCulture());
}

Value ParsingConverterC::Convert(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    if (const auto* number = value.TryGet<int>())
        return NumberFormat::Format(static_cast<long long>(*number), "G", CultureInfo::CurrentCulture());
    return std::string();
}

Value ParsingConverterC::ConvertBack(const Value& value, const std::type_info&, const Value&, const CultureInfo&) {
    const auto* text = value.TryGet<std::string>();
    if (!text) return {};
    return ParseInt32(*text, CultureInfo::CurrentCulture());
}

Value ElementMatchConverter::Convert(const Value& value, const std::type_info&, const Value& parameter,
                                     const CultureInfo&) {
    using namespace platform::forms;
    if (value.IsNull()) return false;
    if (Device::RuntimePlatform() == LabelMatchPlatform) {
        const auto layout = parameter.AsPointer<MultiChildLayout>();
        if (!layout) return false;
        for (const auto& child : layout->Children()) {
            if (!IsExactlyLabel(*child)) continue;
            const auto& shown = static_cast<const Label&>(*child).Text();
            return !shown.empty() && CultureText(value) == shown;
        }
        return false;
    }
    if (parameter.IsNull()) return false;
    const auto view = parameter.As<std::shared_ptr<View>>();
    return view->BindingContext() == value;
}

Value ElementMatchConverter::ConvertBack(const Value&, const std::type_info&, const Value&, const CultureInfo&) {
    return {};
}

} // namespace kelo
