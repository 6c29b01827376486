#pragma once

#include "platform/forms/BindingDiagnostics.h"

#include <gtest/gtest.h>

namespace platform::forms {

// Makes a binding path step that resolves to nothing (a misspelt name in a
// page), or a value its target property cannot take (the binding context
// itself bound to a text), fail the running test; the program itself only
// logs it. A test
// program turns it on once, before its tests run:
//
//     [[maybe_unused]] auto* const strict =
//         ::testing::AddGlobalTestEnvironment(new platform::forms::StrictBindings);
class StrictBindings : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;
};

// While it lives, such paths only log: for tests of that very case.
class LenientBindings {
public:
    LenientBindings() : previous_(SetUnresolvedBindingHandler(nullptr)) {}
    ~LenientBindings() { SetUnresolvedBindingHandler(previous_); }
    LenientBindings(const LenientBindings&) = delete;
    LenientBindings& operator=(const LenientBindings&) = delete;

private:
    UnresolvedBindingHandler previous_;
};

} // namespace platform::forms
