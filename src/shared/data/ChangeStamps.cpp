#include "shared/data/ChangeStamps.h"

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"

#include <array>
#include <vector>

namespace kelo {

using platform::core::CultureInfo;
using platform::core::DateTime;

namespace {

// Which characters of a stamp form are digits: those of its pattern letters.
// Anything else, the T and Z among it, is literal.
template <std::size_t N>
constexpr std::array<bool, N> DigitPositions(std::string_view form) {
    std::array<bool, N> digits{};
    for (std::size_t i = 0; i < N; ++i) {
        const char f = form[i];
        digits[i] = f == 'y' || f == 'M' || f == 'd' || f == 'H' || f == 'm' || f == 's' || f == 'f';
    }
    return digits;
}
constexpr auto FullFormDigits = DigitPositions<ChangeStampFormat.size()>(ChangeStampFormat);
constexpr auto AltFormDigits = DigitPositions<ChangeStampFormatAlt.size()>(ChangeStampFormatAlt);

// A stamp as this program writes it, read by position: a merge reads one
// for every record it compares, and the general pattern parser costs many
// times more. None for anything else, which the parser then judges.
std::optional<DateTime> ReadWrittenForm(std::string_view text) {
    const bool full = text.size() == ChangeStampFormat.size();
    if (!full && text.size() != ChangeStampFormatAlt.size()) return std::nullopt;
    const std::string_view form = full ? ChangeStampFormat : ChangeStampFormatAlt;
    const bool* digits = full ? FullFormDigits.data() : AltFormDigits.data();
    for (std::size_t i = 0; i < text.size(); ++i)
        if (digits[i] ? static_cast<unsigned char>(text[i] - '0') > 9 : text[i] != form[i]) return std::nullopt;
    auto number = [&](std::size_t at, std::size_t count) {
        long long n = 0;
        for (std::size_t i = at; i < at + count; ++i) n = n * 10 + (text[i] - '0');
        return static_cast<int>(n);
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59)
        return std::nullopt;
    const DateTime time(year, month, day, hour, minute, second);
    return full ? time.AddTicks(number(20, 7)) : time;
}

} // namespace

DateTime CurrentChangeDate() { return platform::core::Clock::UtcNow(); }

std::string CurrentChangeStamp() { return ChangeStampText(CurrentChangeDate()); }

std::string ChangeStampText(DateTime time) {
    return time.ToString(ChangeStampFormat, CultureInfo::InvariantCulture());
}

DateTime ReadChangeStamp(const std::optional<std::string>& text) {
    static const std::vector<std::string> formats = {std::string(ChangeStampFormat), std::string(ChangeStampFormatAlt)};
    if (!text) throw StampFormatException("The change stamp is missing");
    if (auto stamp = ReadWrittenForm(*text)) return *stamp;
    if (auto stamp = DateTime::TryParseExact(*text, formats, CultureInfo::InvariantCulture())) return *stamp;
    throw StampFormatException("The change stamp '" + *text + "' has no stamp format");
}

} // namespace kelo
