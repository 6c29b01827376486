#pragma once

#include "platform/core/Guid.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelo {

#define KELO_VEHICLE_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COMPUTED(std::string, Number1Text)                                                         \
    COMPUTED(std::string, Number2Text)                                                         \
    DERIVED(std::string, NameMessage)                                                          \
    DERIVED(std::string, Text1Message)                                                         \
    DERIVED(std::string, Detail9Message)                                                       \
    DERIVED(std::string, Number1Message)                                                       \
    DERIVED(std::string, Number2Message)

class IVehicleFacade;
struct Vehicle;

// The long form of one vehicle, pushed by the garage: adds a vehicle
// (EditorMode 0) or changes the garage row's model in place. Name, Text1
// and Detail9 are required and Number1 must be above zero; each failed
// rule shows next to its field and all of them in one alert.
//
// The two numbers are typed as text (Number1Text, Number2Text): an empty
// text is no value, a whole number is taken, and anything else keeps the
// number as it was and is refused next to the field, so a save cannot
// store a number the owner did not mean. An update keeps the cover chosen
// on the photos page (Guid1) and RecordFlag; an add stores neither. Each
// save is told to an open garage (VehiclesChangedMessage).
class VehicleEditViewModel final : public EditorViewModel<VehicleModel> {
public:
    VehicleEditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> facade,
                         std::uint8_t editorMode, std::shared_ptr<VehicleModel> model);

    KELO_VIEW_MODEL(VehicleEditViewModel, EditorViewModel, KELO_VEHICLE_EDIT_MEMBERS)

    // The record the model stands for, as the save writes it: texts
    // trimmed, numbers without a value as 0; key, RecordFlag and Guid1 only
    // for an update.
    std::shared_ptr<Vehicle> ToRecord(bool update) const;

protected:
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    void TellGarage(const platform::core::Guid& id, int state);
    static std::string NumberText(const std::optional<std::string>& typed, const std::optional<int>& number);
    // Takes the text into the model's number, or files the refusal under it.
    using NumberSetter = void (VehicleModel::*)(std::optional<int>);
    void ReadNumber(std::string text, std::optional<std::string>& typed, NumberSetter set, const char* property,
                    std::string_view textName, std::string_view messageName);

    std::shared_ptr<IVehicleFacade> facade_;
    // What the owner typed, while it differs from the number's own text.
    std::optional<std::string> number1Text_;
    std::optional<std::string> number2Text_;
};

} // namespace kelo
