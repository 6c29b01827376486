#pragma once

#include "platform/forms/Value.h"

#include <string_view>

namespace platform::forms {

// A binding path step that names a member its source does not have (a
// misspelt name, a context of the wrong type) is logged as a warning. Tests
// add a handler that fails the running test as well. Only that fault pays
// for the check: a path that resolves costs nothing more.
using UnresolvedBindingHandler = void (*)(std::string_view message);

// Null logs only. Returns the handler it replaces.
UnresolvedBindingHandler SetUnresolvedBindingHandler(UnresolvedBindingHandler handler) noexcept;

// What binding code calls on such a step: logs it and hands it to the handler.
void ReportUnresolvedBinding(const Value& owner, std::string_view member);

} // namespace platform::forms
