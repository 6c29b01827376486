#pragma once

#include "platform/core/Errors.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>

// The converters that bindings of the pages use. Apart from
// ElementMatchConverter they ignore the target type, the parameter and the
// culture argument: texts are read and written in the process's current
// culture.
namespace kelo {

// A text in its display form (ToDisplayText); null stays null, any other
// value is an InvalidCastException. One way only.
class OneWayConverter final : public platform::forms::IValueConverter {
public:
    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info& targetType,
                                   const platform::forms::Value& parameter,
                                   const platform::core::CultureInfo& culture) override;
    // NotSupportedException.
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info& targetType,
                                       const platform::forms::Value& parameter,
                                       const platform::core::CultureInfo& culture) override;
};

// An amount of money edited as a run of digits with two implied decimals:
// shown with group separators and two decimals, read back from its digits
// alone (whatever else the text holds), so that typing 1, 2, 3, 4 gives 12.34.
class NumberTextConverter final : public platform::forms::IValueConverter {
public:
    // The shown form of an amount.
    static constexpr std::string_view Format = "N2";

    // The value's text read as a number: FormatException when it is none.
    // Null gives the empty text.
    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info& targetType,
                                   const platform::forms::Value& parameter,
                                   const platform::core::CultureInfo& culture) override;
    // Always a Decimal: the digits as hundredths, 0 when there are none, when
    // they make 0 or when they do not fit a 64-bit integer.
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info& targetType,
                                       const platform::forms::Value& parameter,
                                       const platform::core::CultureInfo& culture) override;
};

// The negation of a boolean (false for null); InvalidCastException for any
// other value. One way only.
class InverseBoolConverter final : public platform::forms::IValueConverter {
public:
    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info& targetType,
                                   const platform::forms::Value& parameter,
                                   const platform::core::CultureInfo& culture) override;
    // NotSupportedException.
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info& targetType,
                                       const platform::forms::Value& parameter,
                                       const platform::core::CultureInfo& culture) override;
};

// An optional decimal and its text: the empty text for anything but a
// Decimal; back, null for a text that is no number. Never throws.
class ParsingConverterB final : public platform::forms::IValueConverter {
public:
    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info& targetType,
                                   const platform::forms::Value& parameter,
                                   const platform::core::CultureInfo& culture) override;
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info& targetType,
                                       const platform::forms::Value& parameter,
                                       const platform::core::CultureInfo& culture) override;
};

// An optional 32-bit integer and its text, as ParsingConverterB: a text
// reads back only when it is a whole number (blanks and a sign allowed)
// within the int range.
class ParsingConverterC final : public platform::forms::IValueConverter {
public:
    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info& targetType,
                                   const platform::forms::Value& parameter,
                                   const platform::core::CultureInfo& culture) override;
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info& targetType,
                                       const platform::forms::Value& parameter,
                                       const platform::core::CultureInfo& culture) override;
};

// Whether the value is the item that the element given as converter
// parameter shows: the element's binding context (the very object), or, on
// the platform that draws such rows as a layout with a label, the first
// plain label's text (the value's text, compared exactly). Null is never
// matched; back, always null.
class ElementMatchConverter final : public platform::forms::IValueConverter {
public:
    // The running platform on which the label's text decides.
    static constexpr std::string_view LabelMatchPlatform = "macOS";

    // InvalidCastException when the parameter is something other than a view
    // (on the label platform: false when it is not a layout).
    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info& targetType,
                                   const platform::forms::Value& parameter,
                                   const platform::core::CultureInfo& culture) override;
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info& targetType,
                                       const platform::forms::Value& parameter,
                                       const platform::core::CultureInfo& culture) override;
};

namespace detail {

// The value as a T, as a cast would give it: null is an empty pointer or
// optional; anything else that is not a T is an InvalidCastException.
template <class T>
T CastValue(const platform::forms::Value& value) {
    if constexpr (platform::forms::IsOptionalV<T>) {
        if (value.IsNull()) return T{};
        return T(value.As<typename T::value_type>());
    } else {
        return value.As<T>();
    }
}

} // namespace detail

// A converter made of two functions, from Source to Target and back; the
// second may be absent (ConvertBack is then a NotImplementedException).
// Values of another type than the function takes are an InvalidCastException.
template <class Source, class Target>
class DelegateValueConverter final : public platform::forms::IValueConverter {
public:
    using ConvertFunction = std::function<Target(Source)>;
    using ConvertBackFunction = std::function<Source(Target)>;

    explicit DelegateValueConverter(ConvertFunction convert, ConvertBackFunction convertBack = {})
        : convert_(std::move(convert)), convertBack_(std::move(convertBack)) {}

    platform::forms::Value Convert(const platform::forms::Value& value, const std::type_info&,
                                   const platform::forms::Value&, const platform::core::CultureInfo&) override {
        return platform::forms::Value(convert_(detail::CastValue<Source>(value)));
    }
    platform::forms::Value ConvertBack(const platform::forms::Value& value, const std::type_info&,
                                       const platform::forms::Value&, const platform::core::CultureInfo&) override {
        if (!convertBack_) throw platform::core::NotImplementedException("This converter converts one way only");
        return platform::forms::Value(convertBack_(detail::CastValue<Target>(value)));
    }

private:
    const ConvertFunction convert_;
    const ConvertBackFunction convertBack_;
};

class DelegateValueConverterFactory {
public:
    DelegateValueConverterFactory() = delete;

    template <class Source, class Target>
    static std::shared_ptr<DelegateValueConverter<Source, Target>> Create(std::function<Target(Source)> convert) {
        return std::make_shared<DelegateValueConverter<Source, Target>>(std::move(convert));
    }
    template <class Source, class Target>
    static std::shared_ptr<DelegateValueConverter<Source, Target>> Create(std::function<Target(Source)> convert,
                                                                          std::function<Source(Target)> convertBack) {
        return std::make_shared<DelegateValueConverter<Source, Target>>(std::move(convert), std::move(convertBack));
    }
};

} // namespace kelo
