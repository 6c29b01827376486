#pragma once

#include "platform/core/Color.h"
#include "platform/core/DateTime.h"
#include "platform/core/Event.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Command.h"
#include "platform/forms/Enums.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/Subscription.h"
#include "platform/forms/TextElements.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {

class Label : public View, public WithTextColor<Label>, public WithFont<Label>, public WithTextAlignment<Label> {
public:
    KELO_ELEMENT_KIND(Label, View)

    KELO_BINDABLE_PROPERTY(std::string, Text)
    KELO_BINDABLE_PROPERTY(forms::LineBreakMode, LineBreakMode)
    // The label shows the message of the field before it (the rule it
    // fails, or nothing): a head ties the two for assistive technology.
    KELO_BINDABLE_PROPERTY(bool, IsFieldMessage)
};

// A button: a click executes its command (when the command can execute)
// and raises Clicked. While its command cannot execute the button is not
// enabled.
class Button : public View, public WithTextColor<Button>, public WithFont<Button>, public WithPadding<Button> {
public:
    KELO_ELEMENT_KIND(Button, View)

    KELO_BINDABLE_PROPERTY(std::string, Text)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ICommand>, Command)
    KELO_BINDABLE_PROPERTY(Value, CommandParameter)

    core::Event<Button& /*sender*/> Clicked;

    // The user clicked: nothing happens while the button is not enabled.
    void SendClicked();

protected:
    bool IsEnabledCore() const override;

private:
    static void OnCommandChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnCommandParameterChanged(BindableObject& object, const Value& oldValue, const Value& newValue);

    Subscription canExecuteWatch_;
};

struct TextChangedEventArgs {
    std::string OldTextValue;
    std::string NewTextValue;
};

// A text input; its text is bound two-way by default.
class InputView : public View, public WithTextColor<InputView>, public WithFont<InputView> {
public:
    KELO_ELEMENT_KIND(InputView, View)

    KELO_BINDABLE_PROPERTY(std::string, Text)
    KELO_BINDABLE_PROPERTY(std::string, Placeholder)
    KELO_BINDABLE_PROPERTY(forms::Keyboard, Keyboard)

    // After every change of Text, however it came about.
    core::Event<InputView& /*sender*/, const TextChangedEventArgs&> TextChanged;
    core::Event<InputView& /*sender*/> Completed;

    // The user finished the input (the return key).
    void SendCompleted() { Completed.Invoke(*this); }

private:
    static void OnTextChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
};

// A one-line text input.
class Entry : public InputView, public WithTextAlignment<Entry> {
public:
    KELO_ELEMENT_KIND(Entry, InputView)

};

// A multi-line text input.
class Editor : public InputView {
public:
    KELO_ELEMENT_KIND(Editor, InputView)
};

// Chooses one item of ItemsSource. SelectedItem and SelectedIndex follow
// each other (both two-way by default): the index of an item that is not
// among the items is -1, and an index outside the items selects nothing. A
// selected item stays selected when the items change and is found again in
// the new items. The picker shows each item through ItemDisplayBinding, or
// as its own text.
class Picker : public View, public WithTextColor<Picker>, public WithFont<Picker> {
public:
    KELO_ELEMENT_KIND(Picker, View)

    Picker();

    KELO_BINDABLE_PROPERTY(Value, ItemsSource)
    KELO_BINDABLE_PROPERTY(int, SelectedIndex)
    KELO_BINDABLE_PROPERTY(Value, SelectedItem)
    KELO_BINDABLE_PROPERTY(std::string, Title)

    const std::optional<Binding>& ItemDisplayBinding() const noexcept { return itemDisplayBinding_; }
    void SetItemDisplayBinding(std::optional<Binding> binding);

    // The texts shown for the items, in order.
    const std::vector<std::string>& Items() const noexcept { return items_; }

    // After every change of SelectedIndex, once the selected item followed it.
    core::Event<Picker& /*sender*/> SelectedIndexChanged;

private:
    static void OnItemsSourceChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnSelectedIndexChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    static void OnSelectedItemChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
    void ResetItems();
    int IndexOf(const Value& item) const;

    std::optional<Binding> itemDisplayBinding_;
    std::vector<Value> itemValues_;
    std::vector<std::string> items_;
    Subscription collectionWatch_;
    bool syncing_ = false;
};

// Picks a date; Date is two-way by default and today until set.
class DatePicker : public View, public WithTextColor<DatePicker>, public WithFont<DatePicker> {
public:
    KELO_ELEMENT_KIND(DatePicker, View)

    KELO_BINDABLE_PROPERTY(core::DateTime, Date)
    KELO_BINDABLE_PROPERTY(std::string, Format)
};

// Picks a time of day; Time is two-way by default.
class TimePicker : public View, public WithTextColor<TimePicker>, public WithFont<TimePicker> {
public:
    KELO_ELEMENT_KIND(TimePicker, View)

    KELO_BINDABLE_PROPERTY(core::TimeSpan, Time)
    KELO_BINDABLE_PROPERTY(std::string, Format)
};

struct CheckedChangedEventArgs {
    bool Value;
};

// IsChecked is two-way by default.
class CheckBox : public View {
public:
    KELO_ELEMENT_KIND(CheckBox, View)

    KELO_BINDABLE_PROPERTY(bool, IsChecked)
    KELO_BINDABLE_PROPERTY(core::Color, Color)

    core::Event<CheckBox& /*sender*/, const CheckedChangedEventArgs&> CheckedChanged;

private:
    static void OnIsCheckedChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
};

struct ToggledEventArgs {
    bool Value;
};

// IsToggled is two-way by default.
class Switch : public View {
public:
    KELO_ELEMENT_KIND(Switch, View)

    KELO_BINDABLE_PROPERTY(bool, IsToggled)
    KELO_BINDABLE_PROPERTY(core::Color, OnColor)
    KELO_BINDABLE_PROPERTY(core::Color, ThumbColor)

    core::Event<Switch& /*sender*/, const ToggledEventArgs&> Toggled;

private:
    static void OnIsToggledChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
};

class ActivityIndicator : public View {
public:
    KELO_ELEMENT_KIND(ActivityIndicator, View)

    KELO_BINDABLE_PROPERTY(bool, IsRunning)
    KELO_BINDABLE_PROPERTY(core::Color, Color)
};

// How far an operation has come: Progress from 0 (nothing) to 1 (done); a
// renderer shows values beyond that range at its ends.
class ProgressBar : public View {
public:
    KELO_ELEMENT_KIND(ProgressBar, View)

    KELO_BINDABLE_PROPERTY(double, Progress)
    KELO_BINDABLE_PROPERTY(core::Color, ProgressColor)
};

// A plain area drawn in its colour.
class BoxView : public View {
public:
    KELO_ELEMENT_KIND(BoxView, View)

    KELO_BINDABLE_PROPERTY(core::Color, Color)
};

} // namespace platform::forms
