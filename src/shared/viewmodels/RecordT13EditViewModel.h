#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/viewmodels/EditorViewModel.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <memory>
#include <string>

namespace kelo {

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

    const RecordT04ModelPtr& SelectedRecordT04() const { return selectedRecordT04_; }
    void SetSelectedRecordT04(RecordT04ModelPtr value) {
        SetProperty(selectedRecordT04_, std::move(value), "SelectedRecordT04");
    }
    // The same collection for the whole life of the view model; only refilled.
    RecordT04Collection& RecordT04s() { return recordT04s_; }

    bool IsLoaded() const { return isLoaded_; }
    void SetIsLoaded(bool value) { SetProperty(isLoaded_, value, "IsLoaded"); }

    std::string VehicleMessage() { return FieldMessage("VehicleText"); }
    std::string RecordT04Message() { return FieldMessage("ExtraText3"); }
    std::string DateMessage() { return FieldMessage("DateRange"); }

    // Fills both pickers and, in edit mode, chooses the record's vehicle and
    // provider, then sets IsLoaded. A failure ends it with IsLoaded unchanged.
    platform::async::Task<> InitializeAsync();
    // What the page runs each time it is shown: InitializeAsync, a failure
    // shown to the owner (the form then stays hidden).
    void Initialize();
    platform::async::Task<> LoadVehiclesAsync();
    // Refills RecordT04s with every provider; without any it keeps what it held.
    platform::async::Task<> LoadRecordT04sAsync();

    static const platform::forms::MemberTable<RecordT13EditViewModel>& BindableMembers();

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
    RecordT04ModelPtr selectedRecordT04_;
    RecordT04Collection recordT04s_;
    bool isLoaded_ = false;
};

} // namespace kelo
