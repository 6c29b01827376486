#pragma once

#include "platform/forms/Value.h"

namespace kelo {

// An object that a model holds for its pages (an image source, a list, a
// related model), boxed as the page toolkit boxes values so that a binding
// hands it on as what it is. Boxed objects compare by identity, so a
// different object of equal content is a change.
using ObjectRef = platform::forms::Value;

} // namespace kelo
