#pragma once

// Dates between the application's date-times and the instants the platform
// side (the server, the browser) works with, and the fixed date formats of
// the head.

#include "platform/core/DateTime.h"
#include "shared/data/facades/IDateDisplayService.h"

#include <chrono>
#include <string>

namespace kelo::head {

// An instant on the system clock, as the platform side keeps dates.
using PlatformDate = std::chrono::system_clock::time_point;

class DateConversionHelper {
public:
    // A date-time of unspecified kind is read as UTC.
    static PlatformDate ToUtcNSDate(platform::core::DateTime dateTime);
    // A date-time of unspecified kind is read as local time.
    static PlatformDate ToLocalKindNSDate(platform::core::DateTime dateTime);
    // The instant as a local date-time.
    static platform::core::DateTime ToLocalDateTime(PlatformDate date);
};

class DateFormatService {
public:
    // Pattern B when withTime is set, else pattern A, in the current culture
    // and the local time zone.
    static std::string FormatDate(platform::core::DateTime dateTime, bool withTime);
    // The current culture's short date, in the local time zone.
    static std::string FormatDateShort(platform::core::DateTime dateTime);

    static constexpr const char* PatternA = "d MMMM yyyy";
    static constexpr const char* PatternB = "d MMMM yyyy HH:mm";
};

// The lists' date texts: a medium's date in pattern A, a document's in
// culture's short date (any other mode as a medium's).
class DateDisplayService final : public IDateDisplayService {
public:
    std::string GetDateText(platform::core::DateTime date, int mode) override;
};

} // namespace kelo::head
