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

    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { WithVehiclePicker::SetSelectedVehicle(std::move(value)); }

    RecordCollection& Records() { return records_; }
    RowCollection& HeaderEntries() { return headerEntries_; }
    OptionCollection& YearOptions() { return yearOptions_; }
    const std::optional<std::string>& Message() const { return message_; }
    const std::optional<std::string>& TotalText() const { return totalText_; }
    const std::optional<std::string>& TotalCaption() const { return totalCaption_; }
    bool IsEmpty() const { return isEmpty_; }
    void SetIsEmpty(bool value) { SetProperty(isEmpty_, value, "IsEmpty"); }
    bool VehiclesReady() const { return vehiclesReady_; }
    int SelectedYearIndex() const { return selectedYearIndex_; }
    void SetSelectedYearIndex(int value) { SetProperty(selectedYearIndex_, value, "SelectedYearIndex"); }

    const CommandPtr& DeleteCommand();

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

    static const platform::forms::MemberTable<RecordT11ListViewModel>& BindableMembers();

private:
    void SetMessage(std::optional<std::string> value) { SetProperty(message_, std::move(value), "Message"); }
    void SetTotalText(std::optional<std::string> value) { SetProperty(totalText_, std::move(value), "TotalText"); }
    void SetTotalCaption(std::optional<std::string> value) {
        SetProperty(totalCaption_, std::move(value), "TotalCaption");
    }
    void SetVehiclesReady(bool value) { SetProperty(vehiclesReady_, value, "VehiclesReady"); }

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IRecordT11Facade> facade_;
    platform::forms::INavigation& navigation_;
    ChooserMaker vehicleChooser_;
    RecordCollection records_;
    RowCollection headerEntries_;
    OptionCollection yearOptions_;
    std::optional<std::string> message_;
    std::optional<std::string> totalText_;
    std::optional<std::string> totalCaption_;
    bool isEmpty_ = true;
    bool vehiclesReady_ = false;
    int selectedYearIndex_ = 0;
    CommandPtr deleteCommand_;
};

} // namespace kelo
