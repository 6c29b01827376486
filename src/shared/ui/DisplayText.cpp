#include "shared/ui/DisplayText.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/TextCase.h"
#include "shared/app/AppResources.h"

namespace kelo {

std::string ToDisplayText(std::string_view text) { return platform::core::TextCase::ToUpper(text); }

std::string ToLowerDisplayText(std::string_view text) {
    const auto culture = AppResources::Culture();
    return platform::core::TextCase::ToLowerStyle(text, culture ? *culture : platform::core::CultureInfo::CurrentUICulture());
}

} // namespace kelo
