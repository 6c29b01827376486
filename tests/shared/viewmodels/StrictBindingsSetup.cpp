#include "platform/forms/testing/StrictBindings.h"

#include <gtest/gtest.h>

// A binding path that resolves to nothing fails the test that made it.
[[maybe_unused]] static auto* const strictBindings =
    ::testing::AddGlobalTestEnvironment(new platform::forms::StrictBindings);
