#pragma once

#include "platform/async/Task.h"
#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehiclePicker.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
class Page;
} // namespace platform::forms

namespace kelo {

class IVehicleFacade;

#define KELO_YEAR_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RowCollection, HeaderEntries)                                                \
    COLLECTION(OptionCollection, YearOptions)                                               \
    READONLY(std::optional<std::string>, Message)                                           \
    READONLY(std::optional<std::string>, TotalText)                                         \
    READONLY(std::optional<std::string>, TotalCaption)                                      \
    NOTIFYING(bool, IsEmpty)                                                                \
    NOTIFYING(int, SelectedYearIndex)

// What the view models of one vehicle's records by year share, under the
// summary header of ListPageScaffold: the vehicle as one header row (which
// opens the vehicle chooser), the year choice (the years with records, then
// all years; the latest chosen after each build), the total line and the
// message when there are no rows. A kind of list says how its vehicles,
// years and rows load.
//
// Made with make_shared: the vehicle chooser holds it.
class YearListViewModel : public WithVehiclePicker<ViewModelBase>,
                          public ICurrentVehicleHost,
                          public std::enable_shared_from_this<YearListViewModel> {
public:
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;
    using ChooserMaker =
        std::function<std::shared_ptr<platform::forms::Page>(std::shared_ptr<IVehicleSelectionHost>)>;

    static constexpr int AllYears = -1;
    static constexpr int NoVehicleRowCode = -1;

    KELO_VIEW_MODEL(YearListViewModel, WithVehiclePicker<ViewModelBase>, KELO_YEAR_LIST_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { WithVehiclePicker::SetSelectedVehicle(std::move(value)); }

    // Vehicles, years and rows, in that order; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    virtual platform::async::Task<> LoadVehiclesAsync() = 0;
    platform::async::Task<> BuildYearOptionsAsync();
    virtual platform::async::Task<> LoadRecordsAsync() = 0;
    void BuildVehicleHeader();
    // Nothing opens while the header row says there is no vehicle.
    platform::async::Task<> OpenVehicleChooserAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override;

protected:
    YearListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade, platform::forms::INavigation& navigation,
                      ChooserMaker vehicleChooser);

    // One date per year in which the vehicle has records, latest first.
    virtual platform::async::Task<std::vector<platform::core::DateTime>> YearDatesAsync(
        const platform::core::Guid& vehicle) = 0;
    // The value of the chosen year option; an index outside the options
    // fails, as a broken choice should.
    int SelectedYear() const;

    IVehicleFacade& VehicleData() { return *vehicleFacade_; }
    platform::forms::INavigation& PageNavigation() { return navigation_; }

private:
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    platform::forms::INavigation& navigation_;
    ChooserMaker vehicleChooser_;
};

} // namespace kelo
