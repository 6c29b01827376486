/*
 * Words each binding fault as one message and passes it to the log and, when one is set, to a
 * single process-wide handler.
 */
#include "platform/forms/BindingDiagnostics.h"

#include "platform/core/Log.h"

#include <string>

namespace platform::forms {
namespace {

// The one switch tests turn; bindings read it only on the faulty path.
UnresolvedBindingHandler unresolvedHandler = nullptr;

// The log comes first, so the warning has been handed over even when the handler throws. A handler
// that keeps the text has to copy it, as the message ends with the call.
void Report(const std::string& message) {
    core::Log::Warning(message);
    if (unresolvedHandler) unresolvedHandler(message);
}

} // namespace

UnresolvedBindingHandler SetUnresolvedBindingHandler(UnresolvedBindingHandler handler) noexcept {
    const UnresolvedBindingHandler previous = unresolvedHandler;
    unresolvedHandler = handler;
    return previous;
}

void ReportUnresolvedBinding(const Value& owner, std::string_view member) {
    Report("Binding: " + owner.TypeName() + " has no bindable property '" + std::string(member) + "'");
}

void ReportUnshowableBindingValue(const Value& value, std::string_view property) {
    Report("Binding: a value of type " + value.TypeName() + " cannot be shown in the property " + std::string(property));
}

} // namespace platform::forms
