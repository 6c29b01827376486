#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/ExpensePageMakers.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_EXPENSE_LIST_B_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RowCollection, VehicleRows)                                                       \
    READONLY(std::optional<std::string>, EmptyText)                                              \
    NOTIFYING(bool, IsEmpty)                                                                     \
    COLLECTION(OptionCollection, YearOptions)                                                    \
    NOTIFYING(int, SelectedYearIndex)                                                            \
    COLLECTION(ExpenseCollection, Expenses)                                                      \
    COLLECTION(VehicleCollection, Vehicles)                                                      \
    READONLY(std::optional<std::string>, Title)                                                  \
    READONLY(std::optional<std::string>, TotalText)                                              \
    COMMAND(VehicleCommand)                                                                      \
    COMMAND(DeleteCommand)

class IExpenseFacade;
class IVehicleFacade;

// The list of the short editor's expenses (kind 7) of one vehicle in one
// year: the vehicle row, the year choice (the years with such expenses, then
// all years; the first year chosen after each year load), the rows (Id,
// Amount, Date without time, ExtraText1 date text, ExtraText2 amount text)
// and their total. A delete asks the owner first and updates the total.
//
// Made with make_shared: the vehicle chooser holds it.
class ExpenseListViewModelB final : public ViewModelBase,
                                    public ICurrentVehicleHost,
                                    public std::enable_shared_from_this<ExpenseListViewModelB> {
public:
    using ModelPtr = std::shared_ptr<ExpenseModel>;
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;
    using ExpenseCollection = platform::core::RangeObservableCollection<ModelPtr>;
    using VehicleCollection = platform::core::RangeObservableCollection<VehicleModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;

    ExpenseListViewModelB(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IExpenseFacade> expenseFacade,
                          platform::forms::INavigation& navigation, ExpensePageMakers pages = {});

    // VehicleCommand opens the vehicle chooser.
    KELO_VIEW_MODEL(ExpenseListViewModelB, ViewModelBase, KELO_EXPENSE_LIST_B_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return selectedVehicle_; }
    void SetSelectedVehicle(VehicleModelPtr value) override {
        SetProperty(selectedVehicle_, std::move(value), "SelectedVehicle");
    }

    // Vehicles, years and rows; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> LoadYearsAsync();
    platform::async::Task<> LoadExpensesAsync();
    platform::async::Task<> LoadVehiclesAndYearsAsync();
    platform::async::Task<> ReloadForVehicleAsync();
    platform::async::Task<> ChooseVehicleAsync();
    platform::async::Task<> StoreSelectedVehicleAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override { return StoreSelectedVehicleAsync(); }
    // Deletes without asking; a failure leaves the row and is shown.
    platform::async::Task<> DeleteExpenseAsync(ModelPtr row);
    // Asks the owner, then deletes.
    platform::async::Task<> ConfirmDeleteAsync(ModelPtr row);
    void BuildVehicleRow();
    void UpdateTotal();

private:
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IExpenseFacade> expenseFacade_;
    platform::forms::INavigation& navigation_;
    ExpensePageMakers pages_;

    VehicleModelPtr selectedVehicle_;
};

} // namespace kelo
