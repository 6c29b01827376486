/*
 * Runs a list of actions when an element raises an event, from AttachTo until DetachFrom, on one
 * element at a time.
 */
#include "platform/forms/Triggers.h"

#include <utility>

namespace platform::forms {

EventTrigger::EventTrigger(ElementEvent event, std::vector<std::shared_ptr<TriggerAction>> actions)
    : event_(std::move(event)), actions_(std::move(actions)) {}

void EventTrigger::AttachTo(BindableObject& element) {
    if (element_) throw core::InvalidOperationException("The trigger is attached to an element already");
    auto* visual = dynamic_cast<VisualElement*>(&element);
    if (!visual) throw core::InvalidOperationException("Triggers work on visual elements only");
    handle_ = event_.Listen(element, [this] {
        // A copy: an action may change the list.
        for (const auto& action : std::vector(actions_)) action->Invoke(*element_);
    });
    // Set only after Listen has succeeded, so a throw from it leaves the trigger free to attach
    // elsewhere.
    element_ = visual;
}

void EventTrigger::DetachFrom(BindableObject& element) {
    // Detaching from some other element must not end this registration.
    if (element_ != &element) return;
    handle_.Remove();
    element_ = nullptr;
}

} // namespace platform::forms
