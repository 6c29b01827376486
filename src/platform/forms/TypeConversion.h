#pragma once

#include "platform/core/Color.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"
#include "platform/forms/Value.h"

#include <cmath>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace platform::forms {

// Reads a T from its text form, in the invariant culture: what the property
// system does with a text assigned to a property of another type (a colour
// text in a style, "16,24,16,4" for a thickness, the text of an entry bound
// to a number). Specialised next to each type that has a text form; FromText
// answers nothing for a text it cannot read.
template <class T>
struct TextConverter;

template <class T>
concept TextConvertible = requires(std::string_view text) {
    { TextConverter<T>::FromText(text) } -> std::same_as<std::optional<T>>;
};

namespace detail {

std::string_view Trim(std::string_view text);
std::optional<bool> ParseBoolean(std::string_view text);
std::optional<long long> ParseInteger(std::string_view text);
std::optional<double> ParseFloating(std::string_view text);
std::optional<core::Decimal> DecimalFromNumber(const Number& number);

// A number as T: integers must fit, and a floating value goes to an integer
// type only when it is whole.
template <class T>
std::optional<T> NumberTo(const Number& number) {
    if constexpr (std::is_floating_point_v<T>) {
        return number.IsInteger ? static_cast<T>(number.Integer) : static_cast<T>(number.Floating);
    } else {
        using Target = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        long long whole = number.Integer;
        if (!number.IsInteger) {
            if (!std::isfinite(number.Floating) || std::trunc(number.Floating) != number.Floating ||
                number.Floating < -9.2e18 || number.Floating > 9.2e18)
                return std::nullopt;
            whole = static_cast<long long>(number.Floating);
        }
        if (!std::in_range<Target>(whole)) return std::nullopt;
        return static_cast<T>(whole);
    }
}

} // namespace detail

// A colour text: "#RGB", "#ARGB", "#RRGGBB", "#AARRGGBB" or a colour name.
// Declared beside the primary template so that every conversion to a colour
// sees it, not only those that include the colour names.
template <>
struct TextConverter<core::Color> {
    static std::optional<core::Color> FromText(std::string_view text);
};

template <>
struct TextConverter<bool> {
    static std::optional<bool> FromText(std::string_view text) { return detail::ParseBoolean(text); }
};

template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct TextConverter<T> {
    static std::optional<T> FromText(std::string_view text) {
        const auto parsed = detail::ParseInteger(text);
        return parsed ? detail::NumberTo<T>(detail::Number{true, *parsed, 0}) : std::nullopt;
    }
};

template <class T>
    requires std::is_floating_point_v<T>
struct TextConverter<T> {
    static std::optional<T> FromText(std::string_view text) {
        const auto parsed = detail::ParseFloating(text);
        return parsed ? std::optional<T>(static_cast<T>(*parsed)) : std::nullopt;
    }
};

template <>
struct TextConverter<core::Decimal> {
    static std::optional<core::Decimal> FromText(std::string_view text) {
        return core::Decimal::TryParse(detail::Trim(text));
    }
};

template <>
struct TextConverter<core::Guid> {
    static std::optional<core::Guid> FromText(std::string_view text) { return core::Guid::TryParse(detail::Trim(text)); }
};

// A boxed value as a T, converting where the property system does: null to
// an empty optional or shared_ptr; an object to a class it derives from;
// anything with a text form to a text; a text to any TextConvertible type;
// numbers between number types, enumerations and decimals. Nothing when the
// value does not convert.
template <class T>
std::optional<T> ConvertValue(const Value& value) {
    if constexpr (std::is_same_v<T, Value>) {
        return value;
    } else if constexpr (IsOptionalV<T>) {
        // Built in place: g++ 12 takes a moved optional<optional<U>> for uninitialised.
        if (value.IsNull()) return std::optional<T>(std::in_place);
        if (auto converted = ConvertValue<typename T::value_type>(value))
            return std::optional<T>(std::in_place, std::in_place, std::move(*converted));
        return std::nullopt;
    } else if constexpr (IsSharedPtrV<T>) {
        if (value.IsNull()) return T{};
        if (auto pointer = value.AsPointer<typename T::element_type>()) return pointer;
        if constexpr (TextConvertible<T>) {
            if (const auto* text = value.TryGet<std::string>()) return TextConverter<T>::FromText(*text);
        }
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.ToText();
    } else {
        if (const T* exact = value.TryGet<T>()) return *exact;
        if (const auto* text = value.TryGet<std::string>()) {
            if constexpr (TextConvertible<T>) return TextConverter<T>::FromText(*text);
            else return std::nullopt;
        }
        if constexpr ((std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>) {
            if (const auto number = value.ToNumber()) return detail::NumberTo<T>(*number);
        } else if constexpr (std::is_same_v<T, core::Decimal>) {
            if (const auto number = value.ToNumber()) return detail::DecimalFromNumber(*number);
        }
        return std::nullopt;
    }
}

} // namespace platform::forms
