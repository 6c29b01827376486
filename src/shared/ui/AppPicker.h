#pragma once

#include "platform/forms/Controls.h"

namespace kelo {

// The application's picker: the toolkit's, under a kind of the application's own.
class AppPicker : public platform::forms::Picker {
public:
    KELO_ELEMENT_KIND(AppPicker, platform::forms::Picker)
};

} // namespace kelo
