#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform::core {
class CultureInfo;
}

namespace kelo {

// Dates as text in fixed formats of the invariant culture (kept for what
// is stored or read back), the date as the owner sees it, and month
// arithmetic. (Change stamps have their home in the data layer:
// shared/data/ChangeStamps.h.)
//
// Two clock readings are used, each always for the same purposes: the UTC
// clock for ParseOptionalDateOrNow, and the local clock for ParseDayDateOrNow
// and the date fields the owner sees.
class DateFormatHelper {
public:
    static constexpr std::string_view RangeDateFormat = "dd.MM.yyyy";
    static constexpr std::string_view RangeSeparator = " - ";
    static constexpr std::string_view DayDateFormat = "yyyy-MM-dd";
    static constexpr std::string_view OptionalDateFormat = "dd.MM.yyyy HH:mm";

    // The culture every format and parse here uses: the invariant culture.
    static const platform::core::CultureInfo& Culture();

    // |months(a) - months(b)| counting calendar months only; days and times are ignored.
    static int MonthsBetween(platform::core::DateTime a, platform::core::DateTime b);

    // "from - to", both in RangeDateFormat.
    static std::string FormatDateRange(platform::core::DateTime from, platform::core::DateTime to);
    static std::string FormatDate(platform::core::DateTime date);
    // Exact parse with RangeDateFormat; throws FormatException.
    static platform::core::DateTime ParseDate(std::string_view text);

    // The date as shown: the current culture's own short date ("19.12.2026",
    // "12/19/2026"). Only for the eye: nothing parses it back.
    static std::string FormatShownDate(platform::core::DateTime date);

    static std::string FormatDayDate(platform::core::DateTime date);
    // Empty text gives the current local time; else an exact parse with DayDateFormat.
    static platform::core::DateTime ParseDayDateOrNow(std::string_view text);

    // No value gives the empty text.
    static std::string FormatOptionalDate(std::optional<platform::core::DateTime> date);
    // Empty text gives the current UTC time; else an exact parse with OptionalDateFormat.
    static platform::core::DateTime ParseOptionalDateOrNow(std::string_view text);
};

} // namespace kelo
