#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"

#include <optional>
#include <string>
#include <string_view>

// The change stamp every synchronised row carries: the UTC time of its last
// change. Most kinds keep it as text, two as a date-time; both are written
// and read here, so that every device writes the same form and reads every
// form another device may have written.
namespace kelo {

// A change stamp could not be read.
class StampFormatException : public platform::core::FormatException {
public:
    using FormatException::FormatException;
};

// Round-trips every tick; the trailing Z says the time is UTC.
inline constexpr std::string_view ChangeStampFormat = "yyyy-MM-ddTHH:mm:ss.fffffffZ";
// Also accepted when reading a stamp.
inline constexpr std::string_view ChangeStampFormatAlt = "yyyy-MM-dd HH:mm:ss";

// The current UTC time: the stamp of the kinds whose stamp is a date-time.
// UTC so that devices in different time zones compare their changes correctly.
platform::core::DateTime CurrentChangeDate();
// The current UTC time as a text stamp.
std::string CurrentChangeStamp();
// The time as a text stamp, in ChangeStampFormat.
std::string ChangeStampText(platform::core::DateTime time);
// A text stamp in either format, exactly: no surrounding blanks, no other
// form. StampFormatException when it is missing or has another form.
platform::core::DateTime ReadChangeStamp(const std::optional<std::string>& text);

} // namespace kelo
