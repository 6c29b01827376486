#include "platform/forms/BindingDiagnostics.h"

#include "platform/core/Log.h"

#include <string>

namespace platform::forms {
namespace {

// The one switch tests turn; bindings read it only on the faulty path.
UnresolvedBindingHandler unresolvedHandler = nullptr;

} // namespace

UnresolvedBindingHandler SetUnresolvedBindingHandler(UnresolvedBindingHandler handler) noexcept {
    const UnresolvedBindingHandler previous = unresolvedHandler;
    unresolvedHandler = handler;
    return previous;
}

void ReportUnresolvedBinding(const Value& owner, std::string_view member) {
    const std::string message = "Binding: " + owner.TypeName() + " has no bindable property '" + std::string(member) + "'";
    core::Log::Warning(message);
    if (unresolvedHandler) unresolvedHandler(message);
}

} // namespace platform::forms
