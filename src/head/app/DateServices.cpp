/*
 * Converts between date-times counted in ticks and instants of the system clock, with UTC as the
 * meeting point, and builds the date texts on top of that. The formatters send a date to an
 * instant and back, so a UTC and a local input both arrive as local time before the culture's text
 * is made.
 */
#include "head/app/DateServices.h"

#include "platform/core/CultureInfo.h"
#include "shared/ui/DateFormatHelper.h"

namespace kelo::head {

using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::DateTimeKind;

namespace {

// Ticks of 1970-01-01 00:00:00 UTC.
constexpr long long UnixEpochTicks = 621'355'968'000'000'000;
// One tick is 100 ns.
using Ticks = std::chrono::duration<long long, std::ratio<1, 10'000'000>>;

// Moves the zero point to 1970 and rescales: a value 10,000,000 ticks above UnixEpochTicks becomes
// one second after the epoch. The kind is not looked at, so the caller must pass UTC.
PlatformDate FromUtc(DateTime utc) {
    return PlatformDate(std::chrono::duration_cast<PlatformDate::duration>(Ticks(utc.Ticks() - UnixEpochTicks)));
}

} // namespace

PlatformDate DateConversionHelper::ToUtcNSDate(DateTime dateTime) {
    if (dateTime.Kind() == DateTimeKind::Unspecified) {
        dateTime = DateTime::SpecifyKind(dateTime, DateTimeKind::Utc);
    }
    return FromUtc(dateTime.ToUniversalTime());
}

PlatformDate DateConversionHelper::ToLocalKindNSDate(DateTime dateTime) {
    if (dateTime.Kind() == DateTimeKind::Unspecified) {
        dateTime = DateTime::SpecifyKind(dateTime, DateTimeKind::Local);
    }
    return FromUtc(dateTime.ToUniversalTime());
}

DateTime DateConversionHelper::ToLocalDateTime(PlatformDate date) {
    // The reverse of FromUtc; a clock finer than 100 ns loses the remainder here.
    const auto ticks = std::chrono::duration_cast<Ticks>(date.time_since_epoch()).count() + UnixEpochTicks;
    return DateTime(ticks, DateTimeKind::Utc).ToLocalTime();
}

std::string DateFormatService::FormatDate(DateTime dateTime, bool withTime) {
    const auto local = DateConversionHelper::ToLocalDateTime(DateConversionHelper::ToLocalKindNSDate(dateTime));
    return local.ToString(withTime ? PatternB : PatternA, CultureInfo::CurrentCulture());
}

std::string DateFormatService::FormatDateShort(DateTime dateTime) {
    const auto local = DateConversionHelper::ToLocalDateTime(DateConversionHelper::ToLocalKindNSDate(dateTime));
    return DateFormatHelper::FormatShownDate(local);
}

std::string DateDisplayService::GetDateText(DateTime date, int mode) {
    return mode == DocumentDate ? DateFormatService::FormatDateShort(date) : DateFormatService::FormatDate(date, false);
}

} // namespace kelo::head
