#pragma once

#include "platform/forms/Layouts.h"

namespace kelo {

// The card row of the RecordT03 list: a rounded, theme-coloured frame with
// the group image and two lines of the record's texts (Name, Detail1).
class ItemView01 : public platform::forms::ContentView {
public:
    ItemView01();
};

// The card row of the expense list's third template: the same card with a
// symbol icon and two of the expense's display texts (ExtraText2, ExtraText1).
class ItemView02 : public platform::forms::ContentView {
public:
    ItemView02();
};

} // namespace kelo
