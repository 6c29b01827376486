#include "platform/forms/EventToCommandBehavior.h"

#include "platform/forms/Device.h"

#include <utility>

namespace platform::forms {

const BindableProperty EventToCommandBehavior::CommandProperty =
    BindableProperty::Create<std::shared_ptr<ICommand>, EventToCommandBehavior>("Command", nullptr);

EventToCommandBehavior::EventToCommandBehavior(ElementEvent event) : event_(std::move(event)) {}

// The element owns its behaviours, so it may be half destroyed by now: the
// handlers left on it see their handles gone, the queued runs its lifetime.
EventToCommandBehavior::~EventToCommandBehavior() = default;

void EventToCommandBehavior::AttachTo(BindableObject& element) {
    if (element_) throw core::InvalidOperationException("The behaviour is attached to an element already");
    eventHandle_ = event_.Listen(element, [this] { OnEvent(); });
    element_ = &element;
    // Follows the element's context; an unchanged context changes nothing.
    contextHandle_ = ElementEvent(&core::INotifyPropertyChanged::PropertyChanged).Listen(element, [this] {
        SetInheritedBindingContext(element_->BindingContext());
    });
    SetInheritedBindingContext(element.BindingContext());
}

void EventToCommandBehavior::DetachFrom(BindableObject& element) {
    if (element_ != &element) return;
    eventHandle_.Remove();
    contextHandle_.Remove();
    element_ = nullptr;
    SetInheritedBindingContext(Value());
}

void EventToCommandBehavior::OnEvent() {
    Device::BeginInvokeOnMainThread([this, alive = lifetime_.Watch()] {
        if (!alive) return;
        const auto command = Command();
        if (command && command->CanExecute(Value())) command->Execute(Value());
    });
}

} // namespace platform::forms
