#pragma once

#include "platform/core/Lifetime.h"
#include "platform/forms/Command.h"
#include "platform/forms/ElementEvent.h"
#include "platform/forms/VisualElement.h"

#include <memory>

namespace platform::forms {

// Executes Command each time the element it is attached to raises the
// event. The behaviour takes the element's binding context, so Command
// binds to the view model of the element.
//
// The command runs from the main dispatcher's queue, once the change that
// raised the event is complete: by then a two-way binding of the same
// change (a picked item written to the view model) has written its source,
// and the command sees the new value.
class EventToCommandBehavior : public BehaviorBase {
public:
    explicit EventToCommandBehavior(ElementEvent event);
    ~EventToCommandBehavior() override;

    KELO_BINDABLE_PROPERTY(std::shared_ptr<ICommand>, Command)

    // InvalidOperationException when the behaviour is attached already or
    // the element does not raise the event.
    void AttachTo(BindableObject& element) override;
    void DetachFrom(BindableObject& element) override;

private:
    void OnEvent();

    ElementEvent event_;
    BindableObject* element_ = nullptr;
    ElementEvent::Handle eventHandle_;
    ElementEvent::Handle contextHandle_;
    // Queued runs check it, so that a behaviour gone meanwhile is not touched.
    core::Lifetime lifetime_;
};

} // namespace platform::forms
