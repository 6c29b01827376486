#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/viewmodels/EditorViewModel.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <memory>
#include <string>

namespace kelo {

#define KELO_RECORD_T13_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(RecordT04ModelPtr, SelectedRecordT04)                                               \
    COLLECTION(RecordT04Collection, RecordT04s)                                                   \
    NOTIFYING(bool, IsLoaded)                                                                     \
    DERIVED(std::string, VehicleMessage)                                                          \
    DERIVED(std::string, RecordT04Message)                                                        \
    DERIVED(std::string, DateMessage)

class IRecordT04Facade;
class IRecordT13Facade;
class IVehicleFacade;
struct RecordT13;

// The add-or-edit form of one contract period (RecordT13): its two dates, the
// vehicle and the provider, both chosen from every stored one. The form can
// save only once InitializeAsync has filled both pickers (IsLoaded); a
// missing choice or an end not after the start is refused with its message
// next to the field and in one alert.
class RecordT13EditViewModel final : public WithVehiclePicker<EditorViewModel<RecordT13Model>> {
public:
    using RecordT04ModelPtr = std::shared_ptr<RecordT04Model>;
    using RecordT04Collection = platform::core::RangeObservableCollection<RecordT04ModelPtr>;

    RecordT13EditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IRecordT13Facade> facade,
                           std::shared_ptr<IVehicleFacade> vehicleFacade,
                           std::shared_ptr<IRecordT04Facade> recordT04Facade, std::uint8_t editorMode,
                           std::shared_ptr<RecordT13Model> model);

    // RecordT04s: the same collection for the whole life of the view model; only refilled.
    KELO_VIEW_MODEL(RecordT13EditViewModel, WithVehiclePicker, KELO_RECORD_T13_EDIT_MEMBERS)

    // Fills both pickers and, in edit mode, chooses the record's vehicle and
    // provider, then sets IsLoaded. A failure ends it with IsLoaded unchanged.
    platform::async::Task<> InitializeAsync();
    // What the page runs each time it is shown: InitializeAsync, a failure
    // shown to the owner (the form then stays hidden).
    void Initialize();
    platform::async::Task<> LoadVehiclesAsync();
    // Refills RecordT04s with every provider; without any it keeps what it held.
    platform::async::Task<> LoadRecordT04sAsync();

protected:
    void CopyChoicesIntoModel() override;
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;
    void ClearModel() override;

private:
    // The row of the model and the two choices; key and flag only for an update.
    std::shared_ptr<RecordT13> ToRecord(bool update) const;

    std::shared_ptr<IRecordT13Facade> facade_;
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IRecordT04Facade> recordT04Facade_;
};

} // namespace kelo
