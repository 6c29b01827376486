#pragma once

#include <concepts>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/TimeSpan.h"

namespace platform::core {

class CultureInfo;

// One argument of a composite format: nothing (shown as empty text), text,
// a flag, a number, a date or a span.
class FormatArgument {
public:
    using Storage = std::variant<std::monostate, std::string, bool, long long, double, Decimal, DateTime, TimeSpan>;

    FormatArgument() = default;
    FormatArgument(std::nullptr_t) {}
    FormatArgument(const char* text) : value_(std::string(text)) {}
    FormatArgument(std::string_view text) : value_(std::string(text)) {}
    FormatArgument(std::string text) : value_(std::move(text)) {}
    FormatArgument(bool flag) : value_(flag) {}
    template <std::integral I>
        requires(!std::same_as<I, bool>)
    FormatArgument(I number) : value_(static_cast<long long>(number)) {}
    FormatArgument(double number) : value_(number) {}
    FormatArgument(Decimal number) : value_(number) {}
    FormatArgument(DateTime date) : value_(date) {}
    FormatArgument(TimeSpan span) : value_(span) {}

    const Storage& Get() const noexcept { return value_; }

private:
    Storage value_;
};

// Composite formats in the manner of .NET's string.Format.
class StringFormat {
public:
    // Items are "{index[,alignment][:format]}"; "{{" and "}}" stand for
    // braces. Numbers take NumberFormat::Format's formats, dates DateTime's
    // patterns ("G" when none is given), spans TimeSpan's formats; text and
    // flags ignore theirs. A positive alignment pads on the left, a negative
    // one on the right, counting code points. FormatException for a
    // malformed format or an index beyond the arguments.
    static std::string Format(const CultureInfo& culture, std::string_view format,
                              std::span<const FormatArgument> arguments);

    template <class... Args>
        requires(std::constructible_from<FormatArgument, const Args&> && ...)
    static std::string Format(const CultureInfo& culture, std::string_view format, const Args&... arguments) {
        const FormatArgument list[] = {FormatArgument(arguments)..., FormatArgument()};
        return Format(culture, format, std::span<const FormatArgument>(list, sizeof...(Args)));
    }
};

} // namespace platform::core
