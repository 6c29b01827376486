#pragma once

#include "platform/core/CultureInfo.h"
#include "platform/forms/BindableProperty.h"
#include "platform/forms/Value.h"

#include <memory>
#include <vector>
#include <string>
#include <string_view>
#include <typeinfo>

namespace platform::forms {

// Turns a source value into what a bound property shows, and back. Errors
// thrown here reach whoever triggered the binding.
class IValueConverter {
public:
    virtual ~IValueConverter() = default;
    virtual Value Convert(const Value& value, const std::type_info& targetType, const Value& parameter,
                          const core::CultureInfo& culture) = 0;
    virtual Value ConvertBack(const Value& value, const std::type_info& targetType, const Value& parameter,
                              const core::CultureInfo& culture) = 0;
};

// What a bound property follows: a path from the binding context (or from
// Source, when given) to a value. Path steps are property names separated by
// dots ("Vehicle.Name"); "." or the empty path is the source itself.
// Converters get the current culture. StringFormat is a composite format
// with the value as argument 0 ("{0:N2} km"), applied after the converter.
struct Binding {
    std::string Path = ".";
    BindingMode Mode = BindingMode::Default;
    std::shared_ptr<IValueConverter> Converter{};
    Value ConverterParameter{};
    std::string StringFormat{};
    Value Source{};
};

// Follows a binding's path from the source once, through the converter and
// the format: what the binding would show. Nothing when the path does not
// resolve (a missing source, member or intermediate object).
std::optional<Value> EvaluateBinding(const Binding& binding, const Value& source,
                                     const std::type_info& targetType = typeid(Value));

// Fills a composite format with bound values, as core::StringFormat does
// ("{0:N2} km", "{0} of {1}"): dates, decimals, spans, flags and numbers
// keep their type; other values show their text. FormatException for a
// malformed format or an index beyond the arguments.
std::string FormatString(std::string_view format, const std::vector<Value>& arguments, const core::CultureInfo& culture);
std::string FormatString(std::string_view format, const Value& argument, const core::CultureInfo& culture);

} // namespace platform::forms
