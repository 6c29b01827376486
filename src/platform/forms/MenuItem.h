#pragma once

#include "platform/core/Event.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/Command.h"
#include "platform/forms/Element.h"
#include "platform/forms/Image.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::forms {

// An entry of a menu (a cell's context actions, a page's toolbar): a text,
// an icon and what happens when it is chosen.
class MenuItem : public Element {
public:
    KELO_ELEMENT_KIND(MenuItem, Element)

    KELO_BINDABLE_PROPERTY(std::string, Text)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ImageSource>, IconImageSource)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ICommand>, Command)
    KELO_BINDABLE_PROPERTY(Value, CommandParameter)
    // Shown as a destructive choice (a red delete action).
    KELO_BINDABLE_PROPERTY(bool, IsDestructive)

    static const BindableProperty IsEnabledProperty;
    // Enabled as set, and as far as the command allows.
    bool IsEnabled() const;
    void SetIsEnabled(bool value) { SetValue(IsEnabledProperty, value); }

    core::Event<MenuItem& /*sender*/> Clicked;

    // The user chose the item: when it is enabled, executes the command with
    // the command parameter and raises Clicked. Returns whether it was enabled.
    bool Activate();
};

enum class ToolbarItemOrder { Default, Primary, Secondary };

// A menu item of a page's toolbar.
class ToolbarItem : public MenuItem {
public:
    KELO_ELEMENT_KIND(ToolbarItem, MenuItem)

    ToolbarItem() = default;
    // The item as code builds it: text, icon file name, action, order, priority.
    ToolbarItem(std::string text, std::string icon, std::function<void()> activated,
                ToolbarItemOrder order = ToolbarItemOrder::Default, int priority = 0);

    KELO_BINDABLE_PROPERTY(ToolbarItemOrder, Order)
    // Lower first among items of the same order.
    KELO_BINDABLE_PROPERTY(int, Priority)
};

} // namespace platform::forms
