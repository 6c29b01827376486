#pragma once

#include "platform/forms/Value.h"

#include <string_view>

namespace platform::forms {

// A binding path step that names a member its source does not have (a
// misspelt name, a context of the wrong type), and a resolved value that the
// target property cannot take (a view model bound to a text), are logged as
// warnings. Tests add a handler that fails the running test as well. Only
// those faults pay for the check: a binding that works costs nothing more.
using UnresolvedBindingHandler = void (*)(std::string_view message);

// Null logs only. Returns the handler it replaces.
UnresolvedBindingHandler SetUnresolvedBindingHandler(UnresolvedBindingHandler handler) noexcept;

// What binding code calls on such a step: logs it and hands it to the handler.
void ReportUnresolvedBinding(const Value& owner, std::string_view member);
// The same for a value the target property cannot take.
void ReportUnshowableBindingValue(const Value& value, std::string_view property);

} // namespace platform::forms
