#include "platform/forms/Binding.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/StringFormat.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/BindingDiagnostics.h"
#include "platform/forms/BindingExpression.h"

#include <vector>

namespace platform::forms {
namespace {

core::FormatArgument ToFormatArgument(const Value& value) {
    if (value.IsNull()) return {};
    if (const auto* date = value.TryGet<core::DateTime>()) return *date;
    if (const auto* decimal = value.TryGet<core::Decimal>()) return *decimal;
    if (const auto* span = value.TryGet<core::TimeSpan>()) return *span;
    if (const auto* flag = value.TryGet<bool>()) return *flag;
    if (const auto number = value.ToNumber()) {
        if (number->IsInteger) return number->Integer;
        return number->Floating;
    }
    return value.ToText().value_or(value.TypeName());
}

} // namespace

std::string FormatString(std::string_view format, const std::vector<Value>& arguments, const core::CultureInfo& culture) {
    std::vector<core::FormatArgument> converted;
    converted.reserve(arguments.size());
    for (const auto& argument : arguments) converted.push_back(ToFormatArgument(argument));
    return core::StringFormat::Format(culture, format, std::span<const core::FormatArgument>(converted));
}

std::string FormatString(std::string_view format, const Value& argument, const core::CultureInfo& culture) {
    const core::FormatArgument converted[] = {ToFormatArgument(argument)};
    return core::StringFormat::Format(culture, format, std::span<const core::FormatArgument>(converted));
}

std::optional<Value> EvaluateBinding(const Binding& binding, const Value& source, const std::type_info& targetType) {
    Value current = binding.Source.IsNull() ? source : binding.Source;
    for (const auto& step : BindingExpression::ParsePath(binding.Path)) {
        Value next;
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
