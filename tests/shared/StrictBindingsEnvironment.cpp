#include "platform/forms/testing/StrictBindings.h"

#include <gtest/gtest.h>

namespace {

// A binding path that resolves to nothing fails the test that made it.
[[maybe_unused]] auto* const strictBindings = ::testing::AddGlobalTestEnvironment(new platform::forms::StrictBindings);

} // namespace
