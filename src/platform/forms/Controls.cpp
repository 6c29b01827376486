/*
 * Registers the controls' bindable properties and holds the logic behind their changes. A button's
 * enabled state follows its command and is worked out again when the command, its parameter or the
 * command's own answer changes. A picker keeps its index and item in step, with syncing_ marking
 * the writes it makes itself so that they do not echo back. InputView, CheckBox and Switch turn
 * property changes into typed events.
 */
#include "platform/forms/Controls.h"

#include "platform/core/Clock.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ScopedFlag.h"

#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P Label::TextProperty = P::Create<std::string, Label>("Text", std::string());
const P Label::LineBreakModeProperty =
    P::Create<forms::LineBreakMode, Label>("LineBreakMode", forms::LineBreakMode::WordWrap);
const P Label::IsFieldMessageProperty = P::Create<bool, Label>("IsFieldMessage", false);

const P Button::TextProperty = P::Create<std::string, Button>("Text", std::string());
const P Button::CommandProperty =
    P::Create<std::shared_ptr<ICommand>, Button>("Command", nullptr, {.Changed = &Button::OnCommandChanged});
const P Button::CommandParameterProperty =
    P::Create<Value, Button>("CommandParameter", Value(), {.Changed = &Button::OnCommandParameterChanged});

const P InputView::TextProperty = P::Create<std::string, InputView>(
    "Text", std::string(), {.DefaultMode = BindingMode::TwoWay, .Changed = &InputView::OnTextChanged});
const P InputView::PlaceholderProperty = P::Create<std::string, InputView>("Placeholder", std::string());
const P InputView::KeyboardProperty = P::Create<forms::Keyboard, InputView>("Keyboard", forms::Keyboard::Default);


const P Picker::ItemsSourceProperty =
    P::Create<Value, Picker>("ItemsSource", Value(), {.Changed = &Picker::OnItemsSourceChanged});
const P Picker::SelectedIndexProperty = P::Create<int, Picker>(
    "SelectedIndex", -1, {.DefaultMode = BindingMode::TwoWay, .Changed = &Picker::OnSelectedIndexChanged});
const P Picker::SelectedItemProperty = P::Create<Value, Picker>(
    "SelectedItem", Value(), {.DefaultMode = BindingMode::TwoWay, .Changed = &Picker::OnSelectedItemChanged});
const P Picker::TitleProperty = P::Create<std::string, Picker>("Title", std::string());

// The default comes from a function, so it is the current day when it is asked for and not the day
// this static was initialised.
const P DatePicker::DateProperty = P::Create<core::DateTime, DatePicker>(
    "Date", core::DateTime(),
    {.DefaultMode = BindingMode::TwoWay, .CreateDefault = [](const BindableObject&) { return Value(core::Clock::Today()); }});
const P DatePicker::FormatProperty = P::Create<std::string, DatePicker>("Format", std::string("d"));

const P TimePicker::TimeProperty =
    P::Create<core::TimeSpan, TimePicker>("Time", core::TimeSpan::Zero(), BindingMode::TwoWay);
const P TimePicker::FormatProperty = P::Create<std::string, TimePicker>("Format", std::string("t"));

const P CheckBox::IsCheckedProperty = P::Create<bool, CheckBox>(
    "IsChecked", false, {.DefaultMode = BindingMode::TwoWay, .Changed = &CheckBox::OnIsCheckedChanged});
const P CheckBox::ColorProperty = P::Create<core::Color, CheckBox>("Color", Colors::Default);

const P Switch::IsToggledProperty = P::Create<bool, Switch>(
    "IsToggled", false, {.DefaultMode = BindingMode::TwoWay, .Changed = &Switch::OnIsToggledChanged});
const P Switch::OnColorProperty = P::Create<core::Color, Switch>("OnColor", Colors::Default);
const P Switch::ThumbColorProperty = P::Create<core::Color, Switch>("ThumbColor", Colors::Default);

const P ActivityIndicator::IsRunningProperty = P::Create<bool, ActivityIndicator>("IsRunning", false);
const P ActivityIndicator::ColorProperty = P::Create<core::Color, ActivityIndicator>("Color", Colors::Default);

const P ProgressBar::ProgressProperty = P::Create<double, ProgressBar>("Progress", 0.0);
const P ProgressBar::ProgressColorProperty = P::Create<core::Color, ProgressBar>("ProgressColor", Colors::Default);

const P BoxView::ColorProperty = P::Create<core::Color, BoxView>("Color", Colors::Default);

void Button::SendClicked() {
    if (!IsEnabled()) return;
    // The command may close the page and so free this button: it runs last,
    // with what it needs taken before.
    const auto command = Command();
    // These copies also fix what this click executes: a Clicked handler that sets another command
    // or parameter affects only later clicks.
    const Value parameter = CommandParameter();
    Clicked.Invoke(*this);
    // CanExecute is asked only now, after the Clicked handlers, since they may have changed its
    // answer. Nothing may touch the button after Execute.
    if (command && command->CanExecute(parameter)) command->Execute(parameter);
}

bool Button::IsEnabledCore() const {
    const auto command = Command();
    // A button without a command is not held back here. The answer depends on the parameter too,
    // which is why a parameter change has it worked out again.
    return !command || command->CanExecute(CommandParameter());
}

void Button::OnCommandChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& button = static_cast<Button&>(object);
    // Cancelled first and in every case, so the previous command stops notifying this button even
    // when the new command is null.
    button.canExecuteWatch_.Cancel();
    if (const auto command = newValue.As<std::shared_ptr<ICommand>>()) {
        const auto token = command->CanExecuteChanged.Add([&button](ICommand&) { button.OnIsEnabledCoreChanged(); });
        // The watch holds the command weakly: it does not keep the command alive, and cancelling
        // after the command is gone does nothing.
        button.canExecuteWatch_ = Subscription([weak = std::weak_ptr<ICommand>(command), token] {
            if (auto alive = weak.lock()) alive->CanExecuteChanged.Remove(token);
        });
    }
    // Also needed for a null command: removing one that could not execute lifts its hold on the
    // button.
    button.OnIsEnabledCoreChanged();
}

void Button::OnCommandParameterChanged(BindableObject& object, const Value&, const Value&) {
    static_cast<Button&>(object).OnIsEnabledCoreChanged();
}

void InputView::OnTextChanged(BindableObject& object, const Value& oldValue, const Value& newValue) {
    auto& input = static_cast<InputView&>(object);
    input.TextChanged.Invoke(input, TextChangedEventArgs{oldValue.As<std::string>(), newValue.As<std::string>()});
}

Picker::Picker() = default;

void Picker::SetItemDisplayBinding(std::optional<Binding> binding) {
    itemDisplayBinding_ = std::move(binding);
    // The shown texts are stored strings, so a new binding takes effect only by making them again.
    ResetItems();
}

void Picker::OnItemsSourceChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& picker = static_cast<Picker&>(object);
    picker.collectionWatch_ = newValue.SubscribeCollectionChanged([&picker](const CollectionChange&) { picker.ResetItems(); });
    picker.ResetItems();
}

void Picker::ResetItems() {
    // Indexes are looked up in this copy of the items, so it must be refreshed before the
    // selection is matched below.
    itemValues_ = ItemsSource().Items();
    std::vector<std::string> items;
    for (const auto& item : itemValues_) {
        std::optional<std::string> text;
        if (itemDisplayBinding_) {
            if (const auto shown = EvaluateBinding(*itemDisplayBinding_, item, typeid(std::string)))
                text = ConvertValue<std::string>(*shown);
        } else {
            text = item.ToText();
        }
        // Each item adds exactly one text, which keeps items_ and itemValues_ aligned by index.
        // With a display binding, an item that yields no text shows as empty; without one, it
        // shows its type name.
        items.push_back(text.value_or(itemDisplayBinding_ ? std::string() : item.TypeName()));
    }
    // The texts change before the selection does, so a SelectedIndexChanged handler already finds
    // the new ones.
    ChangeField(items_, std::move(items), "Items");
    // A selected item stays the truth and may have moved; without one, an
    // index set before the items came selects its item now.
    const Value selected = SelectedItem();
    const int index = SelectedIndex();
    // Without the flag, an index of -1 for an item missing from the new list would make
    // OnSelectedIndexChanged clear SelectedItem.
    const ScopedFlag syncing(syncing_);
    // With B selected in A, B, C, the new items X, A, B move the index from 1 to 2, while A, C
    // give -1 and SelectedItem stays B. With no item selected and an index of 2 set early, the
    // arrival of A, B, C selects C.
    if (!selected.IsNull()) SetValueFromPlatform(SelectedIndexProperty, IndexOf(selected));
    else if (index >= 0 && static_cast<std::size_t>(index) < itemValues_.size())
        SetValueFromPlatform(SelectedItemProperty, itemValues_[index]);
}

// Finds the first equal item, so among A, B, A the item A has index 0. A null item gives -1 unless
// the items hold an equal value.
int Picker::IndexOf(const Value& item) const {
    for (std::size_t i = 0; i < itemValues_.size(); ++i)
        if (itemValues_[i] == item) return static_cast<int>(i);
    return -1;
}

void Picker::OnSelectedIndexChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& picker = static_cast<Picker&>(object);
    // When the flag is set, the change came from the item side or from ResetItems, and the item
    // already has its value.
    if (!picker.syncing_) {
        const int index = newValue.As<int>();
        const bool inRange = index >= 0 && static_cast<std::size_t>(index) < picker.itemValues_.size();
        const ScopedFlag syncing(picker.syncing_);
        // An index outside the items sets the item to null but stays as it was set, so ResetItems
        // can still use it once enough items have come.
        picker.SetValueFromPlatform(SelectedItemProperty, inRange ? picker.itemValues_[index] : Value());
    }
    // Outside the guard, so an index moved by a change of item or of the items is reported as
    // well.
    picker.SelectedIndexChanged.Invoke(picker);
}

void Picker::OnSelectedItemChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& picker = static_cast<Picker&>(object);
    if (picker.syncing_) return;
    // The flag keeps OnSelectedIndexChanged from writing the item back. An item that is not in the
    // list therefore stays in SelectedItem while the index becomes -1.
    const ScopedFlag syncing(picker.syncing_);
    picker.SetValueFromPlatform(SelectedIndexProperty, picker.IndexOf(newValue));
}

void CheckBox::OnIsCheckedChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& checkBox = static_cast<CheckBox&>(object);
    checkBox.CheckedChanged.Invoke(checkBox, CheckedChangedEventArgs{newValue.As<bool>()});
}

void Switch::OnIsToggledChanged(BindableObject& object, const Value&, const Value& newValue) {
    auto& toggle = static_cast<Switch&>(object);
    // The argument is built from the value of this change, so handlers get the state it set
    // without reading the property.
    toggle.Toggled.Invoke(toggle, ToggledEventArgs{newValue.As<bool>()});
}

} // namespace platform::forms
