/*
 * Turns tick counts into text and back. Formatting splits the ticks into a sign and unsigned
 * parts, then writes a standard form directly or walks a custom format character by character.
 * Parsing goes through one routine that reports an error code instead of throwing, so that Parse
 * can pick the exception and TryParse can return empty under the same rules. The arithmetic is on
 * integers throughout.
 */
#include "platform/core/TimeSpan.h"

#include <fmt/format.h>

namespace platform::core {
namespace {

constexpr long long TicksPerSecond = TimeSpan::TicksPerSecond;

// The parts of the absolute value of a span.
struct Parts {
    bool negative;
    unsigned long long days;
    unsigned hours;
    unsigned minutes;
    unsigned seconds;
    unsigned fraction; // in ticks, 0..9,999,999

    explicit Parts(long long ticks) : negative(ticks < 0) {
        // Unsigned, so that the magnitude of MinValue fits.
        const unsigned long long magnitude =
            negative ? 0ULL - static_cast<unsigned long long>(ticks) : static_cast<unsigned long long>(ticks);
        // Each part is the total in its own unit, less what the next larger unit takes. For
        // 937,845,000,000 ticks the total is 93,784 seconds with a fraction of 5,000,000: 1 day, 2
        // hours, 3 minutes, 4 seconds and a half.
        const unsigned long long totalSeconds = magnitude / TicksPerSecond;
        fraction = static_cast<unsigned>(magnitude % TicksPerSecond);
        seconds = static_cast<unsigned>(totalSeconds % 60);
        minutes = static_cast<unsigned>(totalSeconds / 60 % 60);
        hours = static_cast<unsigned>(totalSeconds / 3600 % 24);
        days = totalSeconds / 86400;
    }
};

// The first `digits` digits of a seven-digit fraction.
unsigned LeadingFractionDigits(unsigned fraction, int digits) {
    // Cuts rather than rounds: 1,234,567 with three digits is divided by ten four times and gives
    // 123.
    unsigned value = fraction;
    for (int i = digits; i < 7; ++i) value /= 10;
    return value;
}

// Pads to the full width first, so that only zeros at the end are dropped: 500,000 with seven
// digits is "0500000" and becomes "05". A zero fraction gives an empty text.
std::string TrimmedFraction(unsigned fraction, int digits) {
    std::string text = fmt::format("{:0{}}", LeadingFractionDigits(fraction, digits), digits);
    while (!text.empty() && text.back() == '0') text.pop_back();
    return text;
}

[[noreturn]] void ThrowBadFormat() { throw FormatException("Input string was not in a correct format"); }

std::string CustomFormat(const Parts& parts, std::string_view format) {
    std::string out;
    std::size_t i = 0;
    // How often the character at i repeats from there.
    auto run = [&](char c) {
        std::size_t n = 0;
        while (i + n < format.size() && format[i + n] == c) ++n;
        return static_cast<int>(n);
    };
    while (i < format.size()) {
        const char c = format[i];
        // The number of format characters this round consumes. It stays 1 unless a case sets it,
        // and i moves on by it at the end of the loop.
        int n = 1;
        switch (c) {
        case 'd':
            n = run(c);
            if (n > 8) ThrowBadFormat();
            // The run length is a minimum width: "ddd" writes 5 days as "005", while 1234 days
            // keep all four digits.
            out += fmt::format("{:0{}}", parts.days, n);
            break;
        case 'h':
        case 'm':
        case 's': {
            n = run(c);
            if (n > 2) ThrowBadFormat();
            const unsigned value = c == 'h' ? parts.hours : c == 'm' ? parts.minutes : parts.seconds;
            out += fmt::format("{:0{}}", value, n);
            break;
        }
        case 'f':
            n = run(c);
            if (n > 7) ThrowBadFormat();
            // The padding brings back leading zeros that the number has lost: a fraction of
            // 500,000 with "ff" is 5, written "05".
            out += fmt::format("{:0{}}", LeadingFractionDigits(parts.fraction, n), n);
            break;
        case 'F':
            n = run(c);
            if (n > 7) ThrowBadFormat();
            out += TrimmedFraction(parts.fraction, n);
            break;
        case '\'':
        case '"': {
            // Only the same quote character closes the literal, so the other kind can stand inside
            // it. The text between is copied unread, and n counts both quotes.
            const auto close = format.find(c, i + 1);
            if (close == std::string_view::npos) ThrowBadFormat();
            out.append(format.substr(i + 1, close - i - 1));
            n = static_cast<int>(close - i + 1);
            break;
        }
        case '\\':
            if (i + 1 >= format.size()) ThrowBadFormat();
            out += format[i + 1];
            n = 2;
            break;
        case '%':
            // Marks the next character as a custom specifier; it adds nothing itself.
            if (i + 1 >= format.size() || format[i + 1] == '%') ThrowBadFormat();
            // With n left at 1, the next round reads the following character as an ordinary
            // specifier, so "%h" writes what "h" does.
            break;
        default:
            ThrowBadFormat();
        }
        i += static_cast<std::size_t>(n);
    }
    return out;
}

enum class TimeSpanParseError { None, Format, Overflow };

// Reads an unsigned decimal number at pos; nullopt without a digit. Values
// beyond the range of any part saturate, so they fail the range checks.
std::optional<unsigned long long> ReadNumber(std::string_view text, std::size_t& pos, int* digitCount = nullptr) {
    const std::size_t start = pos;
    unsigned long long value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        // Further digits are still consumed once the value has reached 10^12, but no longer added,
        // so a long run of digits cannot wrap round to a small, valid number.
        if (value < 1'000'000'000'000ULL) value = value * 10 + static_cast<unsigned>(text[pos] - '0');
        ++pos;
    }
    // The count tells "05" from "5", which the value alone cannot; the fraction needs it for its
    // scale.
    if (digitCount) *digitCount = static_cast<int>(pos - start);
    if (pos == start) return std::nullopt;
    return value;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Writes ticks only when it returns None. A text of the wrong shape is reported as Format before
// any hour, minute or second is checked for range, so "99:xx" is Format and "99:00" is Overflow.
TimeSpanParseError ParseSpan(std::string_view text, long long& ticks) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    std::size_t pos = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++pos;

    auto first = ReadNumber(text, pos);
    if (!first) return TimeSpanParseError::Format;
    unsigned long long days = 0, hours = 0, minutes = 0, seconds = 0, fraction = 0;
    // Moves on only when the character matches, so a failed try leaves pos in place for the next
    // alternative.
    auto expect = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    // A lone number is days. Otherwise the character after it decides: "5.12:00" starts with days,
    // "5:12" with hours.
    if (pos == text.size()) {
        days = *first;
    } else {
        if (expect('.')) {
            days = *first;
            auto h = ReadNumber(text, pos);
            if (!h) return TimeSpanParseError::Format;
            hours = *h;
        } else {
            hours = *first;
        }
        if (!expect(':')) return TimeSpanParseError::Format;
        auto m = ReadNumber(text, pos);
        if (!m) return TimeSpanParseError::Format;
        minutes = *m;
        if (expect(':')) {
            auto s = ReadNumber(text, pos);
            if (!s) return TimeSpanParseError::Format;
            seconds = *s;
            if (expect('.')) {
                int digits = 0;
                auto f = ReadNumber(text, pos, &digits);
                if (!f) return TimeSpanParseError::Format;
                if (digits > 7) return TimeSpanParseError::Overflow;
                fraction = *f;
                // Scales the digits read to ticks: ".05" is the value 5 with two digits,
                // multiplied by ten five times to give 500,000.
                for (int i = digits; i < 7; ++i) fraction *= 10;
            }
        }
        if (pos != text.size()) return TimeSpanParseError::Format;
    }
    if (hours > 23 || minutes > 59 || seconds > 59) return TimeSpanParseError::Overflow;
    // The tick range holds 10,675,199 days and a bit.
    if (days > 10'675'199) return TimeSpanParseError::Overflow;
    // The checks above keep this well below 2^64, so the unsigned sum cannot wrap and can be
    // compared with the limit afterwards.
    const unsigned long long magnitude =
        ((days * 24 + hours) * 60 + minutes) * 60 * TicksPerSecond + seconds * TicksPerSecond + fraction;
    // The negative side reaches one tick further, which lets the text of MinValue be read back.
    const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<long long>::max()) + (negative ? 1 : 0);
    if (magnitude > limit) return TimeSpanParseError::Overflow;
    // Negating while still unsigned covers a magnitude of 2^63, which has no positive signed
    // counterpart.
    ticks = negative ? static_cast<long long>(0ULL - magnitude) : static_cast<long long>(magnitude);
    return TimeSpanParseError::None;
}

} // namespace

std::string TimeSpan::ToString() const {
    const Parts p(ticks_);
    std::string out = p.negative ? "-" : "";
    // Days are followed by a dot and left out when zero, which is how ParseSpan tells them from
    // hours on the way back.
    if (p.days != 0) out += fmt::format("{}.", p.days);
    out += fmt::format("{:02}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
    if (p.fraction != 0) out += fmt::format(".{:07}", p.fraction);
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
    if (format.empty() || format == "c" || format == "t" || format == "T") return ToString();
    const Parts p(ticks_);
    const char* sign = p.negative ? "-" : "";
    // The short form pads neither days nor hours and trims the fraction: 1 day, 2:03:04.5 is
    // "1:2:03:04.5", where "G" gives "1:02:03:04.5000000".
    if (format == "g") {
        std::string out = sign;
        if (p.days != 0) out += fmt::format("{}:", p.days);
        out += fmt::format("{}:{:02}:{:02}", p.hours, p.minutes, p.seconds);
        if (p.fraction != 0) {
            out += '.';
            out += TrimmedFraction(p.fraction, 7);
        }
        return out;
    }
    if (format == "G") {
        return fmt::format("{}{}:{:02}:{:02}:{:02}.{:07}", sign, p.days, p.hours, p.minutes, p.seconds, p.fraction);
    }
    return CustomFormat(p, format);
}

TimeSpan TimeSpan::Parse(std::string_view text) {
    long long ticks = 0;
    switch (ParseSpan(text, ticks)) {
    case TimeSpanParseError::None:
        return TimeSpan(ticks);
    case TimeSpanParseError::Overflow:
        throw OverflowException("The TimeSpan text has a part out of range: '" + std::string(text) + "'");
    case TimeSpanParseError::Format:
        // Leaves the switch for the throw below, so every path returns a value or throws.
        break;
    }
    throw FormatException("The text is not a TimeSpan: '" + std::string(text) + "'");
}

std::optional<TimeSpan> TimeSpan::TryParse(std::string_view text) {
    long long ticks = 0;
    if (ParseSpan(text, ticks) != TimeSpanParseError::None) return std::nullopt;
    return TimeSpan(ticks);
}

} // namespace platform::core
