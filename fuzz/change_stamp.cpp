// Change stamps as other devices send them.

#include "FuzzCheck.h"

#include "shared/ui/DateFormatHelper.h"

#include "platform/core/Errors.h"

using kelo::DateFormatHelper;
using platform::core::DateTime;
using kelo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = kelo::fuzz::AsText(data, size);
    DateTime stamp;
    try {
        stamp = DateFormatHelper::ParseChangeStamp(text);
    } catch (const platform::core::FormatException&) {
        return 0;
    }

    // A stamp this device writes reads back to every tick, in either form.
    const std::string written = stamp.ToString(DateFormatHelper::StampFormat, DateFormatHelper::Culture());
    Require(DateFormatHelper::ParseChangeStamp(written) == stamp, "a written stamp does not read back", written);
    const std::string shortForm = stamp.ToString(DateFormatHelper::StampFormatAlt, DateFormatHelper::Culture());
    const auto wholeSeconds = DateTime(stamp.Ticks() - stamp.Ticks() % 10'000'000);
    Require(DateFormatHelper::ParseChangeStamp(shortForm) == wholeSeconds, "a short stamp does not read back",
            shortForm);
    return 0;
}
