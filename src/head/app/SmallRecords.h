#pragma once

// Plain records that carry values between the head's views.

#include "platform/forms/Value.h"

namespace kelo::head {

struct ObjectIntObjectRecord {
    platform::forms::Value Object1;
    int Number = 0;
    platform::forms::Value Object2;
};

struct ObjectRecord {
    platform::forms::Value Object1;
};

struct IntObjectRecord {
    int Number = 0;
    platform::forms::Value Object1;
};

struct ThreeObjectsFlagRecord {
    platform::forms::Value Object1;
    platform::forms::Value Object2;
    platform::forms::Value Object3;
    bool Flag = false;
};

} // namespace kelo::head
