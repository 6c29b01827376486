#include "platform/forms/EventToCommandBehavior.h"

#include "platform/forms/Device.h"

#include <utility>

namespace platform::forms {

const BindableProperty EventToCommandBehavior::CommandProperty =
    BindableProperty::Create<std::shared_ptr<ICommand>, EventToCommandBehavior>("Command", nullptr);

EventToCommandBehavior::EventToCommandBehavior(ElementEvent event) : event_(std::move(event)) {}

// The element owns its behaviours, so it may be half destroyed by now: the
// handlers left on it and the queued runs see alive_ gone and do nothing.
EventToCommandBehavior::~EventToCommandBehavior() = default;

void EventToCommandBehavior::AttachTo(BindableObject& element) {
    if (element_) throw core::InvalidOperationException("The behaviour is attached to an element already");
    const std::weak_ptr<bool> alive = alive_;
    removeEventHandler_ = event_.Add(element, [this, alive] {
        if (!alive.expired()) OnEvent();
    });
    element_ = &element;
    contextToken_ = element.PropertyChanged.Add(
        [this, alive](core::INotifyPropertyChanged&, const core::PropertyChangedEventArgs& e) {
            if (!alive.expired() && e.PropertyName == BindableObject::BindingContextProperty.PropertyName())
                SetInheritedBindingContext(element_->BindingContext());
        });
    SetInheritedBindingContext(element.BindingContext());
}

void EventToCommandBehavior::DetachFrom(BindableObject& element) {
    if (element_ != &element) return;
    std::exchange(removeEventHandler_, {})();
    element.PropertyChanged.Remove(contextToken_);
    element_ = nullptr;
    SetInheritedBindingContext(Value());
}

void EventToCommandBehavior::OnEvent() {
    Device::BeginInvokeOnMainThread([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.expired()) return;
        const auto command = Command();
        if (command && command->CanExecute(Value())) command->Execute(Value());
    });
}

} // namespace platform::forms
