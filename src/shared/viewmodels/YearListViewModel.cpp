/*
 * Loads one vehicle's records by year in a fixed order: the vehicles, then the year options of the
 * selected vehicle, then the rows. The derived class supplies the vehicles, year dates and rows,
 * while the code here turns the dates into options and selects the first. The chooser looks at the
 * header row, not at the selection, so the header has to be rebuilt when the vehicle changes.
 */
#include "shared/viewmodels/YearListViewModel.h"

#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/ExpenseListParts.h"

#include <utility>

namespace kelo {

using platform::async::Task;

YearListViewModel::YearListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                     platform::forms::INavigation& navigation, ChooserMaker vehicleChooser)
    : vehicleFacade_(std::move(vehicleFacade)), navigation_(navigation), vehicleChooser_(std::move(vehicleChooser)) {
    IsEmpty_ = true;
}

Task<> YearListViewModel::InitializeAsync() {
    // A failed load must end the busy state too, before the exception goes on to the awaiter.
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto years = BuildYearOptionsAsync();
        co_await years;
        auto records = LoadRecordsAsync();
        co_await records;
    } catch (...) {
        SetIsBusy(false);
        throw;
    }
    SetIsBusy(false);
}

Task<> YearListViewModel::BuildYearOptionsAsync() {
    YearOptions_.Clear();
    std::vector<platform::core::DateTime> dates;
    if (const auto& vehicle = SelectedVehicle()) {
        auto reading = YearDatesAsync(vehicle->Id());
        dates = co_await reading;
    }
    // Without a selected vehicle the date list stays empty, and the options are built from that.
    YearOptions_.ReplaceRange(expenselist::YearOptions(dates));
    // The first option: the latest year with records.
    SetSelectedYearIndex(0);
}

int YearListViewModel::SelectedYear() const {
    // A negative index becomes a huge size_t in the cast, so at() throws std::out_of_range for -1
    // just as for an index past the end.
    return YearOptions_.ToVector().at(static_cast<std::size_t>(SelectedYearIndex_))->Value;
}

void YearListViewModel::BuildVehicleHeader() {
    HeaderEntries_.Replace(expenselist::VehicleRow(SelectedVehicle().get()));
}

Task<> YearListViewModel::OpenVehicleChooserAsync() {
    for (const auto& entry : HeaderEntries_)
        if (entry->Number2() == NoVehicleRowCode) co_return;
    if (!vehicleChooser_) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(vehicleChooser_(shared_from_this()), 4, 3);
    auto presenting = navigation_.PushModalAsync(std::move(sheet));
    co_await presenting;
}

Task<> YearListViewModel::SaveCurrentVehicleAsync() {
    if (!SelectedVehicle()) co_return;
    auto storing = vehicleFacade_->SetPrimaryAsync(SelectedVehicle()->Id());
    co_await storing;
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(YearListViewModel, WithVehiclePicker<ViewModelBase>, KELO_YEAR_LIST_MEMBERS)

} // namespace kelo
