#pragma once

#include "platform/forms/DataTemplate.h"

namespace kelo {

// The row of the chooser lists: a check box, ticked on the opener's current
// choice (the model's ExtraFlag1), then the item's name on one line.
class SelectionListItemTemplate : public platform::forms::DataTemplate {
public:
    SelectionListItemTemplate();
};

} // namespace kelo
