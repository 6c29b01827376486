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
#define KELO_RECORD_T11_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    READONLY(std::optional<std::string>, ErrorText)                                               \
    READONLY(bool, VehiclesReady)                                                                 \
    COMPUTED(std::string, FirstValueText)                                                         \
    COMPUTED(std::string, SecondValueText)                                                        \
    DERIVED(std::string, VehicleMessage)                                                          \
    DERIVED(std::string, FirstValueMessage)                                                       \
    DERIVED(std::string, SecondValueMessage)                                                      \
    DERIVED(std::string, DateMessage)

class RecordT11EditViewModel final : public WithVehiclePicker<EditorViewModel<RecordT11Model>> {
public:
    RecordT11EditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> vehicleFacade,
                           std::shared_ptr<IRecordT11Facade> facade, std::uint8_t editorMode,
                           std::shared_ptr<RecordT11Model> model);

    KELO_VIEW_MODEL(RecordT11EditViewModel, WithVehiclePicker<EditorViewModel<RecordT11Model>>,
                    KELO_RECORD_T11_EDIT_MEMBERS)

    // The vehicles, sorted; chooses the entry's vehicle when editing, the
    // first otherwise; then VehiclesReady. A failure ends it with the failure.
    platform::async::Task<> LoadVehiclesAsync();

    // The entry's result: first times second.
    static platform::core::Decimal Product(const platform::core::Decimal& first, const platform::core::Decimal& second);

protected:
    void CopyChoicesIntoModel() override;
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    std::shared_ptr<RecordT11> ToRecord(bool update) const;
    platform::async::Task<> WriteAsync(bool update);

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IRecordT11Facade> facade_;
    AmountField first_{AmountKind::Quantity};
    AmountField second_{AmountKind::Quantity};
};

} // namespace kelo
