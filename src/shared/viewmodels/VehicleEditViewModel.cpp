/*
 * Reads the vehicle form's typed numbers into the model and turns the model into the record a save
 * stores. Number texts go through ReadNumber, which sets the model's number or files an error
 * under it, and keeps the typed text either way. A save builds its record with ToRecord, waits for
 * the facade and then sends one VehicleChange through the message hub, so a write that throws
 * announces nothing.
 */
#include "shared/viewmodels/VehicleEditViewModel.h"

#include "platform/core/Errors.h"
#include "platform/forms/MessageHub.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/viewmodels/TrimmedText.h"
#include "shared/viewmodels/VehicleChange.h"

#include <charconv>
#include <utility>
#include <vector>

namespace kelo {

using platform::async::Task;

namespace {

// A whole number with an optional sign and blanks around it; nothing for
// any other text, or one an int cannot hold.
std::optional<int> WholeNumber(const std::string& text) {
    // Trimmed first because from_chars skips no blanks, and a plus is stepped over below because
    // from_chars accepts a minus but no plus.
    const auto trimmed = TrimmedText(text).value_or(std::string());
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    if (first != last && *first == '+') ++first;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // The text counts when it was read to its end: " +42 " gives 42, "12 km" stops after the 2 and
    // is refused, and a number too large for an int comes back as an error.
    if (error != std::errc() || end != last || first == last) return std::nullopt;
    return value;
}

// WholeNumber gives nothing for a blank text and for a wrong one; this tells the two apart, as a
// blank clears the number and a wrong text is refused.
bool IsBlank(const std::string& text) { return TrimmedText(text).value_or(std::string()).empty(); }

} // namespace

VehicleEditViewModel::VehicleEditViewModel(platform::forms::INavigation& navigation,
                                           std::shared_ptr<IVehicleFacade> facade, std::uint8_t editorMode,
                                           std::shared_ptr<VehicleModel> model)
    : EditorViewModel(navigation, editorMode, std::move(model), EditorPresentation::Stack,
                      AppResources::VehicleAddTitleText(), AppResources::VehicleEditTitleText()),
      facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    // A text refused by an earlier form on the same row is not this form's.
    for (const char* property : {"Number1", "Number2"})
        Model()->RemoveError(AppResources::VehicleNumberInvalidText(), property);
}

// The typed text wins over the number, so a refused "12 km" and an accepted "007" both stay in the
// field as they were typed.
std::string VehicleEditViewModel::NumberText(const std::optional<std::string>& typed, const std::optional<int>& number) {
    if (typed) return *typed;
    return number ? std::to_string(*number) : std::string();
}

std::string VehicleEditViewModel::Number1Text() const { return NumberText(number1Text_, Model()->Number1()); }

void VehicleEditViewModel::SetNumber1Text(std::string text) {
    ReadNumber(std::move(text), number1Text_, &VehicleModel::SetNumber1, "Number1", Names::Number1Text,
               "Number1Message");
}

std::string VehicleEditViewModel::Number2Text() const { return NumberText(number2Text_, Model()->Number2()); }

void VehicleEditViewModel::SetNumber2Text(std::string text) {
    ReadNumber(std::move(text), number2Text_, &VehicleModel::SetNumber2, "Number2", Names::Number2Text,
               "Number2Message");
}

void VehicleEditViewModel::ReadNumber(std::string text, std::optional<std::string>& typed, NumberSetter set,
                                      const char* property, std::string_view textName,
                                      std::string_view messageName) {
    auto& model = *Model();
    // The refusal is added and removed by this same text, so both calls, and the removal in the
    // constructor, must use the same resource.
    const std::string refused = AppResources::VehicleNumberInvalidText();
    const auto number = WholeNumber(text);
    // A blank text passes an empty number to the setter. After an accepted 50, typing "5x" leaves
    // 50 in the model and files the error.
    if (number || IsBlank(text)) {
        (model.*set)(number);
        model.RemoveError(refused, property);
    } else {
        model.AddError(std::make_shared<ValidationError>(refused), property);
    }
    // Kept before the notifications go out, because a binding that reads the text again at once
    // would otherwise get the previous one.
    typed = std::move(text);
    OnPropertyChanged(textName);
    OnPropertyChanged(messageName);
}

std::shared_ptr<Vehicle> VehicleEditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    auto record = std::make_shared<Vehicle>();
    // The form has no field for these three, so an update carries them over from the model; left
    // out, the facade would be given a record with their default values.
    if (update) {
        record->Id = model.Id();
        record->RecordFlag = model.RecordFlag();
        record->Guid1 = model.Guid1();
    }
    record->Name = TrimmedText(model.Name());
    record->Text1 = TrimmedText(model.Text1());
    record->Detail9 = TrimmedText(model.Detail9());
    record->Number1 = model.Number1().value_or(0);
    record->Number2 = model.Number2().value_or(0);
    record->Text2 = TrimmedText(model.Text2());
    record->Text3 = TrimmedText(model.Text3());
    record->Text4 = TrimmedText(model.Text4());
    record->Text5 = TrimmedText(model.Text5());
    record->Text6 = TrimmedText(model.Text6());
    record->Text7 = TrimmedText(model.Text7());
    record->Text8 = TrimmedText(model.Text8());
    record->Flag1 = model.Flag1();
    record->Date1 = model.Date1();
    return record;
}

Task<> VehicleEditViewModel::WriteNewRecordAsync() {
    auto record = ToRecord(false);
    auto adding = facade_->AddAsync(record);
    (void)co_await adding;
    // The key is read from the record after the add has finished, from the same object the facade
    // was given.
    TellGarage(record->Id, VehicleChange::Added);
}

Task<> VehicleEditViewModel::WriteChangedRecordAsync() {
    auto record = ToRecord(true);
    auto updating = facade_->UpdateAndSaveAsync(record);
    (void)co_await updating;
    TellGarage(record->Id, VehicleChange::Changed);
}

void VehicleEditViewModel::TellGarage(const platform::core::Guid& id, int state) {
    // The hub call uses the sender type and the list type with which the garage subscribes, so
    // even a single change travels in a list.
    std::vector<VehicleChange> changes{{id, state}};
    platform::forms::MessageHub::Send<ViewModelBase>(*this, VehiclesChangedMessage, changes);
}

void VehicleEditViewModel::ClearModel() {
    EditorViewModel::ClearModel();
    // The typed texts go as well, since NumberText prefers them and the cleared form would still
    // show the old numbers.
    number1Text_.reset();
    number2Text_.reset();
    OnPropertyChanged(Names::Number1Text);
    OnPropertyChanged(Names::Number2Text);
}

std::string VehicleEditViewModel::NameMessage() const { return FieldMessage("Name"); }
std::string VehicleEditViewModel::Text1Message() const { return FieldMessage("Text1"); }
std::string VehicleEditViewModel::Detail9Message() const { return FieldMessage("Detail9"); }
std::string VehicleEditViewModel::Number1Message() const { return FieldMessage("Number1"); }
std::string VehicleEditViewModel::Number2Message() const { return FieldMessage("Number2"); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(VehicleEditViewModel, EditorViewModel, KELO_VEHICLE_EDIT_MEMBERS)

} // namespace kelo
