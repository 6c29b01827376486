#pragma once

#include "platform/forms/Controls.h"

#include <array>
#include <string>

namespace kelo {

// The texts of a shop as both shop forms lay them out: the bound path, the
// path of the field's message (empty for a field without a rule), the
// caption and the hint, and the keyboard of the table form.
struct ShopFormRow {
    const char* Id;
    const char* Path;
    const char* MessagePath;
    std::string (*Caption)();
    std::string (*Placeholder)();
    platform::forms::Keyboard KeyboardKind;
};

const std::array<ShopFormRow, 9>& ShopFormRows();

} // namespace kelo
