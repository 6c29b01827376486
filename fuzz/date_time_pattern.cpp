// Date-time patterns and exact parsing. The input is a pattern, a line break
// and the text to read with it.

#include "FuzzCheck.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"

#include <array>
#include <optional>

using platform::core::DateTime;
using kelo::fuzz::Require;

namespace {

// Patterns that keep every part they format, so that a value read with one
// formats to a text that reads back as the same value.
constexpr std::array RoundTripPatterns{
    std::string_view("o"),
    std::string_view("yyyy-MM-dd HH:mm:ss.fffffff"),
    std::string_view("yyyy-MM-dd'T'HH:mm:ss.fffffff"),
    std::string_view("dd.MM.yyyy HH:mm"),
    std::string_view("s"),
    std::string_view("u"),
    std::string_view("R"),
};

// Reads with the pattern; nothing for a text or pattern it refuses as it
// documents.
std::optional<DateTime> Read(std::string_view text, std::string_view pattern) {
    try {
        return DateTime::TryParseExact(text, pattern);
    } catch (const platform::core::NotSupportedException&) {
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = kelo::fuzz::AsText(data, size);
    const auto newline = input.find('\n');
    const auto pattern = input.substr(0, newline);
    const auto text = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);

    // Any pattern: reading and formatting either work or refuse as documented.
    const auto value = Read(text, pattern);
    if (!value) {
        try {
            (void)DateTime::ParseExact(text, pattern);
            Require(false, "ParseExact reads what TryParseExact refuses", input);
        } catch (const platform::core::FormatException&) {
        } catch (const platform::core::NotSupportedException&) {
        }
    }
    try {
        (void)value.value_or(DateTime(630'822'816'000'000'000)).ToString(pattern);
    } catch (const platform::core::FormatException&) {
        Require(!value, "a pattern that read a value cannot format it", input);
    }

    for (const auto roundTrip : RoundTripPatterns) {
        const auto read = Read(text, roundTrip);
        if (!read) continue;
        const std::string formatted = read->ToString(roundTrip);
        const auto again = Read(formatted, roundTrip);
        Require(again && *again == *read, "a formatted value does not read back", formatted);
        Require(again->ToString(roundTrip) == formatted, "formatting is not stable", formatted);
    }
    return 0;
}
