#include "platform/core/StringFormat.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/NumberFormat.h"

namespace platform::core {
namespace {

[[noreturn]] void ThrowBadCompositeFormat(std::string_view format) {
    throw FormatException("Input string was not in a correct format: '" + std::string(format) + "'");
}

std::string FormatOne(const FormatArgument& argument, std::string_view pattern, const CultureInfo& culture) {
    struct Visitor {
        std::string_view pattern;
        const CultureInfo& culture;

        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "True" : "False"; }
        std::string operator()(long long n) const { return NumberFormat::Format(n, pattern, culture); }
        std::string operator()(double n) const { return NumberFormat::Format(n, pattern, culture); }
        std::string operator()(const Decimal& n) const { return NumberFormat::Format(n, pattern, culture); }
        std::string operator()(const DateTime& date) const {
            return date.ToString(pattern.empty() ? "G" : pattern, culture);
        }
        std::string operator()(const TimeSpan& span) const { return span.ToString(pattern); }
    };
    return std::visit(Visitor{pattern, culture}, argument.Get());
}

std::size_t CodePoints(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// A non-negative decimal number, or nothing.
std::optional<long long> ParseIndex(std::string_view text) {
    if (text.empty() || text.size() > 9) return std::nullopt;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

} // namespace

std::string StringFormat::Format(const CultureInfo& culture, std::string_view format,
                                 std::span<const FormatArgument> arguments) {
    std::string result;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                result += '}';
                ++i;
                continue;
            }
            ThrowBadCompositeFormat(format);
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
        if (close == std::string_view::npos) ThrowBadCompositeFormat(format);
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view pattern;
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            pattern = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        long long width = 0;
        if (const std::size_t comma = item.find(','); comma != std::string_view::npos) {
            std::string_view alignment = Trim(item.substr(comma + 1));
            const bool left = !alignment.empty() && alignment.front() == '-';
            const auto magnitude = ParseIndex(left ? alignment.substr(1) : alignment);
            if (!magnitude) ThrowBadCompositeFormat(format);
            width = left ? -*magnitude : *magnitude;
            item = item.substr(0, comma);
        }
        const auto index = ParseIndex(Trim(item));
        if (!index || *index >= static_cast<long long>(arguments.size())) ThrowBadCompositeFormat(format);
        std::string text = FormatOne(arguments[static_cast<std::size_t>(*index)], pattern, culture);
        const std::size_t length = CodePoints(text);
        const auto wanted = static_cast<std::size_t>(width < 0 ? -width : width);
        if (length < wanted) {
            const std::string padding(wanted - length, ' ');
            text = width > 0 ? padding + text : text + padding;
        }
        result += text;
        i = close;
    }
    return result;
}

} // namespace platform::core
