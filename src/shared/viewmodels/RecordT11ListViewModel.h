#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehiclePicker.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
class Page;
} // namespace platform::forms

namespace kelo {

class IRecordT11Facade;
class IVehicleFacade;
struct RecordT11;

// The log entries (RecordT11) of one vehicle for the chosen year, under the
// vehicle's header row and the year choice, with the sum of the results of
// the entries that count. A delete asks the owner first.
//
// The rows are RecordT11Models with ExtraText1 (the result in the currency
// format), ExtraText2 (the date and the two amounts, one a line) and
// ExtraText3 (the date).
//
// Made with make_shared: the vehicle chooser holds it.
#define KELO_RECORD_T11_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RecordCollection, Records)                                                         \
    COLLECTION(RowCollection, HeaderEntries)                                                      \
    COLLECTION(OptionCollection, YearOptions)                                                     \
    READONLY(std::optional<std::string>, Message)                                                 \
    READONLY(std::optional<std::string>, TotalText)                                               \
    READONLY(std::optional<std::string>, TotalCaption)                                            \
    NOTIFYING(bool, IsEmpty)                                                                      \
    READONLY(bool, VehiclesReady)                                                                 \
    NOTIFYING(int, SelectedYearIndex)                                                             \
    COMMAND(DeleteCommand)

class RecordT11ListViewModel final : public WithVehiclePicker<ViewModelBase>,
                                     public ICurrentVehicleHost,
                                     public std::enable_shared_from_this<RecordT11ListViewModel> {
public:
    using ModelPtr = std::shared_ptr<RecordT11Model>;
    using RecordCollection = platform::core::RangeObservableCollection<ModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;
    using ChooserMaker =
        std::function<std::shared_ptr<platform::forms::Page>(std::shared_ptr<IVehicleSelectionHost>)>;

    static constexpr int AllYears = -1;

    RecordT11ListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IRecordT11Facade> facade,
                           platform::forms::INavigation& navigation, ChooserMaker vehicleChooser = {});

    KELO_VIEW_MODEL(RecordT11ListViewModel, WithVehiclePicker<ViewModelBase>, KELO_RECORD_T11_LIST_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { WithVehiclePicker::SetSelectedVehicle(std::move(value)); }

    // Vehicles, years and entries; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> BuildYearOptionsAsync();
    // A failed load keeps what was shown and is logged.
    platform::async::Task<> LoadRecordsAsync();
    void ComputeTotal();
    void BuildVehicleHeader();
    platform::async::Task<> OpenVehicleChooserAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override;
    // Asks the owner, then deletes; a failure leaves the row and is shown.
    platform::async::Task<> DeleteRecordAsync(ModelPtr row);

private:
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IRecordT11Facade> facade_;
    platform::forms::INavigation& navigation_;
    ChooserMaker vehicleChooser_;
};

} // namespace kelo
