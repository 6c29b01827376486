#include "shared/ui/DisplayText.h"

#include "platform/core/TextCase.h"

namespace kelo {

std::string ToDisplayText(std::string_view text) { return platform::core::TextCase::ToUpper(text); }

} // namespace kelo
