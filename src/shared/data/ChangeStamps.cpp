#include "shared/data/ChangeStamps.h"

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"

#include <vector>

namespace kelo {

using platform::core::CultureInfo;
using platform::core::DateTime;

DateTime CurrentChangeDate() { return platform::core::Clock::UtcNow(); }

std::string CurrentChangeStamp() { return ChangeStampText(CurrentChangeDate()); }

std::string ChangeStampText(DateTime time) {
    return time.ToString(ChangeStampFormat, CultureInfo::InvariantCulture());
}

DateTime ReadChangeStamp(const std::optional<std::string>& text) {
    static const std::vector<std::string> formats = {std::string(ChangeStampFormat), std::string(ChangeStampFormatAlt)};
    if (!text) throw StampFormatException("The change stamp is missing");
    if (auto stamp = DateTime::TryParseExact(*text, formats, CultureInfo::InvariantCulture())) return *stamp;
    throw StampFormatException("The change stamp '" + *text + "' has no stamp format");
}

} // namespace kelo
