#include "shared/ui/SmallHelpers.h"

namespace kelo {

using platform::forms::BindableObject;
using platform::forms::BindableProperty;
using platform::forms::ICommand;
using platform::forms::Value;

const BindableProperty AttachedCommandProperties::AttachedCommandProperty =
    BindableProperty::CreateAttached<std::shared_ptr<ICommand>, AttachedCommandProperties>("AttachedCommand",
                                                                                           nullptr);
const BindableProperty AttachedCommandProperties::AttachedCommandParameterProperty =
    BindableProperty::CreateAttached<Value, AttachedCommandProperties>("AttachedCommandParameter", Value());

std::shared_ptr<ICommand> AttachedCommandProperties::GetAttachedCommand(const BindableObject& object) {
    return object.GetValue<std::shared_ptr<ICommand>>(AttachedCommandProperty);
}

void AttachedCommandProperties::SetAttachedCommand(BindableObject& object, std::shared_ptr<ICommand> command) {
    object.SetValue(AttachedCommandProperty, Value(std::move(command)));
}

Value AttachedCommandProperties::GetAttachedCommandParameter(const BindableObject& object) {
    return object.GetValue(AttachedCommandParameterProperty);
}

void AttachedCommandProperties::SetAttachedCommandParameter(BindableObject& object, Value parameter) {
    object.SetValue(AttachedCommandParameterProperty, parameter);
}

NamedBaseObject::NamedBaseObject() : NotSupportedException("This operation is not offered here") {}

} // namespace kelo
