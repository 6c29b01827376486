// Change stamps as other devices send them.

#include "FuzzCheck.h"

#include "shared/data/ChangeStamps.h"

#include "platform/core/CultureInfo.h"

using platform::core::CultureInfo;
using platform::core::DateTime;
using kelo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(kelo::fuzz::AsText(data, size));
    DateTime stamp;
    try {
        stamp = kelo::ReadChangeStamp(text);
    } catch (const kelo::StampFormatException&) {
        return 0;
    }

    // A stamp this device writes reads back to every tick, in either form.
    const std::string written = kelo::ChangeStampText(stamp);
    Require(kelo::ReadChangeStamp(written) == stamp, "a written stamp does not read back", written);
    const std::string shortForm = stamp.ToString(kelo::ChangeStampFormatAlt, CultureInfo::InvariantCulture());
    const auto wholeSeconds = DateTime(stamp.Ticks() - stamp.Ticks() % 10'000'000);
    Require(kelo::ReadChangeStamp(shortForm) == wholeSeconds, "a short stamp does not read back", shortForm);
    return 0;
}
