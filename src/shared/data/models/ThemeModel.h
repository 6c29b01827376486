#pragma once

#include "platform/core/Color.h"
#include "platform/core/Guid.h"
#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_THEME_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                            \
    PLAIN(std::optional<std::string>, ChangeStamp)    \
    NOTIFYING(platform::core::Guid, Id)               \
    NOTIFYING(std::optional<std::string>, Name)       \
    NOTIFYING(platform::core::Color, Colour1)         \
    NOTIFYING(platform::core::Color, Colour2)         \
    NOTIFYING(platform::core::Color, Colour3)         \
    NOTIFYING(bool, Flag2)

// The bindable copy of one Theme row, its three colour texts read as colours.
// It notifies changes but has no validation.
class ThemeModel : public ObservableBase {
public:
    ThemeModel() = default;

    KELO_PROPERTIES(ThemeModel, KELO_THEME_MODEL_PROPERTIES)
};

} // namespace kelo
