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

#define KELO_EXPENSE_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    READONLY(std::optional<std::string>, TotalText)                                            \
    READONLY(std::optional<std::string>, EmptyText)                                            \
    COLLECTION(ExpenseKindCollection, Kinds)                                                   \
    COLLECTION(RowCollection, VehicleRows)                                                     \
    READONLY(std::optional<std::string>, Title)                                                \
    NOTIFYING(std::optional<std::string>, SearchText)                                          \
    NOTIFYING(bool, IsRefreshing)                                                              \
    NOTIFYING(bool, IsEmpty)                                                                   \
    READONLY(bool, HasExpenses)                                                                \
    COLLECTION(ExpenseCollection, Expenses)                                                    \
    COLLECTION(OptionCollection, YearOptions)                                                  \
    COLLECTION(VehicleCollection, Vehicles)                                                    \
    NOTIFYING(int, SelectedYearIndex)                                                          \
    NOTIFYING(bool, IsPanelOpen)                                                               \
    NOTIFYING(std::shared_ptr<ExpenseKindItem>, SelectedKind)                                  \
    COMMAND(EditCommand)                                                                       \
    COMMAND(DeleteCommand)                                                                     \
    COMMAND(ChooseVehicleCommand)

class IExpenseFacade;
class IVehicleFacade;

// The expenses of one vehicle: the vehicle as one header row, a year choice
// (the years with expenses, then all years), the expenses of the chosen year
// or those that a search text finds, and their total in the current
// culture's currency format. Rows of other entries (IsLinked, the model's
// Flag1) are edited where they were written; the others open the expense form.
// A delete asks the owner first and takes the row out of the list and the total.
//
// The rows are ExpenseModels with their display texts: VehicleText (vehicle
// name), ExtraText1 (date), ExtraText2 (amount), ExtraText3 (kind name),
// Flag1 (linked), ExtraObject1 (the linked image), ChangeStamp, RecordFlag.
// The vehicle row is a ListRowItem: Name, ValueText (hint), ValueObject
// (icon), Number1 (kind 18), Number2 (-1 without vehicle). The vehicles are
// VehicleModels with ExtraText1 (name in upper case) and ExtraFlag1 (selected).
//
// Made with make_shared: the vehicle chooser holds it.
class ExpenseListViewModel final : public ViewModelBase,
                                   public ICurrentVehicleHost,
                                   public std::enable_shared_from_this<ExpenseListViewModel> {
public:
    using ModelPtr = std::shared_ptr<ExpenseModel>;
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;
    using ExpenseCollection = platform::core::RangeObservableCollection<ModelPtr>;
    using VehicleCollection = platform::core::RangeObservableCollection<VehicleModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;

    // The kind of the vehicle row, and its code without a vehicle.
    static constexpr int VehicleRowKind = 18;
    static constexpr int NoVehicleRowCode = -1;
    // The value of the all-years option.
    static constexpr int AllYears = -1;

    ExpenseListViewModel(std::shared_ptr<IExpenseFacade> expenseFacade, std::shared_ptr<IVehicleFacade> vehicleFacade,
                         platform::forms::INavigation& navigation, ExpensePageMakers pages = {});

    KELO_VIEW_MODEL(ExpenseListViewModel, ViewModelBase, KELO_EXPENSE_LIST_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return selectedVehicle_; }
    void SetSelectedVehicle(VehicleModelPtr value) override {
        SetProperty(selectedVehicle_, std::move(value), "SelectedVehicle");
    }

    // Loads vehicles, years and expenses; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> LoadYearsAsync();
    platform::async::Task<> LoadExpensesAsync();
    platform::async::Task<> RefreshAsync();
    // One keystroke of the search: the trimmed text (all years) or, when it
    // is blank, the chosen year again.
    platform::async::Task<> SearchAsync(std::optional<std::string> text);
    void UpdateTotal();
    void BuildVehicleRow();
    void FillKinds() { FillExpenseKinds(Kinds_); }

    platform::async::Task<> SelectVehicleAsync(VehicleModelPtr vehicle);
    platform::async::Task<> SelectFirstVehicleAsync();
    platform::async::Task<> ChooseVehicleAsync();
    platform::async::Task<> StoreSelectedVehicleAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override { return StoreSelectedVehicleAsync(); }
    platform::async::Task<> EditExpenseAsync(ModelPtr row);
    platform::async::Task<> OpenEditorAsync(ModelPtr row);
    // Deletes without asking; a failure leaves the row and is shown.
    platform::async::Task<> DeleteExpenseAsync(ModelPtr row);
    // Asks the owner, then deletes.
    platform::async::Task<> ConfirmDeleteAsync(ModelPtr row);

private:
    void MarkSelectedVehicle(bool clearOthers);
    void ShowNoExpenses(std::string text);

    std::shared_ptr<IExpenseFacade> expenseFacade_;
    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    platform::forms::INavigation& navigation_;
    ExpensePageMakers pages_;

    VehicleModelPtr selectedVehicle_;
};

} // namespace kelo
