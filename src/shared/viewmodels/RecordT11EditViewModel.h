#pragma once

#include "shared/data/models/RecordT11Model.h"
#include "shared/ui/AmountInput.h"
#include "shared/viewmodels/EditorViewModel.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kelo {

class IRecordT11Facade;
class IVehicleFacade;
struct RecordT11;

// The sheet of one log entry (RecordT11): its vehicle (from the picker), its
// date, a quantity and a unit price typed in the owner's culture, whether it
// counts towards the list's total, and a note. The entry's result is the
// quantity times the unit price, an exact product of the two decimals
// (digits beyond a decimal's 28 are rounded half to even); it is written
// afresh at every save.
//
// A save refuses an entry without a vehicle, a quantity of 0 or less, a date
// after today and amount text that is no amount. A failed write keeps the
// sheet open with ErrorText and the error dialog.
class RecordT11EditViewModel final : public WithVehiclePicker<EditorViewModel<RecordT11Model>> {
public:
    RecordT11EditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> vehicleFacade,
                           std::shared_ptr<IRecordT11Facade> facade, std::uint8_t editorMode,
                           std::shared_ptr<RecordT11Model> model);

    const std::optional<std::string>& ErrorText() const { return errorText_; }
    bool VehiclesReady() const { return vehiclesReady_; }

    std::string FirstValueText() const { return first_.Text(Model()->Amount1()); }
    void SetFirstValueText(std::string text);
    std::string SecondValueText() const { return second_.Text(Model()->Amount2()); }
    void SetSecondValueText(std::string text);

    std::string VehicleMessage() { return FieldMessage("VehicleText"); }
    std::string FirstValueMessage() { return FieldMessage("Amount1"); }
    std::string SecondValueMessage() { return FieldMessage("Amount2"); }
    std::string DateMessage() { return FieldMessage("Date"); }

    // The vehicles, sorted; chooses the entry's vehicle when editing, the
    // first otherwise; then VehiclesReady. A failure ends it with the failure.
    platform::async::Task<> LoadVehiclesAsync();

    // The entry's result: first times second.
    static platform::core::Decimal Product(const platform::core::Decimal& first, const platform::core::Decimal& second);

    static const platform::forms::MemberTable<RecordT11EditViewModel>& BindableMembers();

protected:
    void CopyChoicesIntoModel() override;
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    std::shared_ptr<RecordT11> ToRecord(bool update) const;
    platform::async::Task<> WriteAsync(bool update);
    void SetErrorText(std::optional<std::string> value) { SetProperty(errorText_, std::move(value), "ErrorText"); }

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IRecordT11Facade> facade_;
    std::optional<std::string> errorText_;
    bool vehiclesReady_ = false;
    AmountField first_;
    AmountField second_;
};

} // namespace kelo
