/*
 * Routes unresolved bindings to gtest failures while the test environment is set up, and clears
 * the handler with null on teardown.
 */
#include "platform/forms/testing/StrictBindings.h"

#include <string>

namespace platform::forms {
namespace {

void FailTheTest(std::string_view message) {
    ADD_FAILURE() << std::string(message);
}

} // namespace

void StrictBindings::SetUp() {
    SetUnresolvedBindingHandler(&FailTheTest);
}

void StrictBindings::TearDown() {
    SetUnresolvedBindingHandler(nullptr);
}

} // namespace platform::forms
