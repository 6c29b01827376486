/*
 * Defines the properties of menu and toolbar items and what choosing one does: the item's own flag
 * and its command's CanExecute must both allow it, then the Clicked handlers run, and the command
 * last.
 */
#include "platform/forms/MenuItem.h"

#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P MenuItem::TextProperty = P::Create<std::string, MenuItem>("Text", std::string());
const P MenuItem::IconImageSourceProperty =
    P::Create<std::shared_ptr<ImageSource>, MenuItem>("IconImageSource", nullptr);
const P MenuItem::CommandProperty = P::Create<std::shared_ptr<ICommand>, MenuItem>("Command", nullptr);
const P MenuItem::CommandParameterProperty = P::Create<Value, MenuItem>("CommandParameter", Value());
const P MenuItem::IsDestructiveProperty = P::Create<bool, MenuItem>("IsDestructive", false);
const P MenuItem::IsEnabledProperty = P::Create<bool, MenuItem>("IsEnabled", true);

const P ToolbarItem::OrderProperty = P::Create<ToolbarItemOrder, ToolbarItem>("Order", ToolbarItemOrder::Default);
const P ToolbarItem::PriorityProperty = P::Create<int, ToolbarItem>("Priority", 0);

bool MenuItem::IsEnabled() const {
    if (!GetValue<bool>(IsEnabledProperty)) return false;
    const auto command = Command();
    // Without a command the flag alone decides. With one, CanExecute is asked at each call with
    // the current parameter, so the answer can change without any property being set.
    return !command || command->CanExecute(CommandParameter());
}

bool MenuItem::Activate() {
    if (!IsEnabled()) return false;
    // The command may close the page that holds this item and so end the
    // item: nothing of the item is touched once it has run.
    const auto command = Command();
    const auto parameter = CommandParameter();
    // Command and parameter were copied above, so a handler that replaces either one affects the
    // next activation, not this one.
    Clicked.Invoke(*this);
    if (command) command->Execute(parameter);
    return true;
}

ToolbarItem::ToolbarItem(std::string text, std::string icon, std::function<void()> activated, ToolbarItemOrder order,
                         int priority) {
    SetText(std::move(text));
    if (!icon.empty()) SetIconImageSource(ImageSource::FromFile(std::move(icon)));
    // The wrapper drops the sender argument. An empty function is not added, because calling it
    // would throw std::bad_function_call.
    if (activated) Clicked.Add([activated = std::move(activated)](MenuItem&) { activated(); });
    SetOrder(order);
    SetPriority(priority);
}

} // namespace platform::forms
