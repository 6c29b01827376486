#include "shared/ui/DateFormatHelper.h"

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"

#include <cstdlib>

namespace kelo {

using platform::core::Clock;
using platform::core::CultureInfo;
using platform::core::DateTime;

const CultureInfo& DateFormatHelper::Culture() { return CultureInfo::InvariantCulture(); }

int DateFormatHelper::MonthsBetween(DateTime a, DateTime b) {
    return std::abs((a.Year() - b.Year()) * 12 + (a.Month() - b.Month()));
}

std::string DateFormatHelper::FormatDateRange(DateTime from, DateTime to) {
    return FormatDate(from) + std::string(RangeSeparator) + FormatDate(to);
}

std::string DateFormatHelper::FormatDate(DateTime date) { return date.ToString(RangeDateFormat, Culture()); }

DateTime DateFormatHelper::ParseDate(std::string_view text) {
    return DateTime::ParseExact(text, RangeDateFormat, Culture());
}

std::string DateFormatHelper::FormatDayDate(DateTime date) { return date.ToString(DayDateFormat, Culture()); }

DateTime DateFormatHelper::ParseDayDateOrNow(std::string_view text) {
    if (text.empty()) return Clock::Now();
    return DateTime::ParseExact(text, DayDateFormat, Culture());
}

std::string DateFormatHelper::FormatOptionalDate(std::optional<DateTime> date) {
    return date ? date->ToString(OptionalDateFormat, Culture()) : std::string();
}

DateTime DateFormatHelper::ParseOptionalDateOrNow(std::string_view text) {
    if (text.empty()) return Clock::UtcNow();
    return DateTime::ParseExact(text, OptionalDateFormat, Culture());
}

} // namespace kelo
