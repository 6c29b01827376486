#pragma once

#include "platform/forms/ElementEvent.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <vector>

namespace platform::forms {

// Something a trigger does when it fires, to the element that carries it.
class TriggerAction {
public:
    virtual ~TriggerAction() = default;
    virtual void Invoke(VisualElement& sender) = 0;
};

// Works on a visual element while it is in the element's Triggers.
class TriggerBase {
public:
    virtual ~TriggerBase() = default;
    // InvalidOperationException when the element is not a visual element,
    // or the trigger cannot work on it.
    virtual void AttachTo(BindableObject& element) = 0;
    virtual void DetachFrom(BindableObject& element) = 0;
};

// Runs its actions, in order, each time the element raises the event
// (&Page::Appearing for an entrance effect).
class EventTrigger : public TriggerBase {
public:
    EventTrigger(ElementEvent event, std::vector<std::shared_ptr<TriggerAction>> actions = {});

    std::vector<std::shared_ptr<TriggerAction>>& Actions() noexcept { return actions_; }

    // InvalidOperationException also when the trigger is attached already.
    void AttachTo(BindableObject& element) override;
    void DetachFrom(BindableObject& element) override;

private:
    ElementEvent event_;
    std::vector<std::shared_ptr<TriggerAction>> actions_;
    VisualElement* element_ = nullptr;
    ElementEvent::Handle handle_;
};

} // namespace platform::forms
