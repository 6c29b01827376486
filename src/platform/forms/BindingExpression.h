#pragma once

#include "platform/forms/BindableObject.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {

// One binding at work on one property of one object: it follows the path
// from the source, listens to the change notifications of every object on
// the way, and carries values to the target (and back, for two-way modes).
// Owned by the target object.
class BindingExpression : public std::enable_shared_from_this<BindingExpression> {
public:
    // ArgumentException for a malformed path.
    BindingExpression(BindableObject& target, const BindableProperty& property, Binding binding);

    const Binding& Description() const noexcept { return binding_; }
    // The effective mode: the binding's, or the property's default.
    BindingMode Mode() const noexcept { return mode_; }

    // Resolves the path from the current source again and updates the
    // target (or, one-way-to-source, the source).
    void Apply();
    // The target's value changed other than through this binding.
    void OnTargetChanged();
    // Stops for good; the target no longer holds the binding.
    void Detach();

    // The path's steps; empty for the source itself.
    static std::vector<std::string> ParsePath(const std::string& path);

private:
    Value Source() const;
    void OnSourceChanged();
    void WriteBack();

    BindableObject& target_;
    const BindableProperty& property_;
    Binding binding_;
    BindingMode mode_;
    std::vector<std::string> steps_;
    std::vector<Subscription> subscriptions_;
    bool detached_ = false;
    bool writing_ = false;
};

} // namespace platform::forms
