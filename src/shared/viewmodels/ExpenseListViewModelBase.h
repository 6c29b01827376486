#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/ExpensePageMakers.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/VehiclePicker.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

class IExpenseFacade;
class IVehicleFacade;

#define KELO_EXPENSE_LIST_BASE_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(RowCollection, VehicleRows)                                                          \
    READONLY(std::optional<std::string>, EmptyText)                                                 \
    NOTIFYING(bool, IsEmpty)                                                                        \
    COLLECTION(OptionCollection, YearOptions)                                                       \
    NOTIFYING(int, SelectedYearIndex)                                                               \
    COLLECTION(ExpenseCollection, Expenses)                                                         \
    READONLY(std::optional<std::string>, Title)                                                     \
    READONLY(std::optional<std::string>, TotalText)                                                 \
    COMMAND(DeleteCommand)

// What the two expense lists share: the vehicle row (which opens the vehicle
// chooser) over the year choice, the rows and their total under its caption
// (Title), the message when there are none, and the delete that asks the
// owner first and takes the row out of the list and the total.
// A list that shows its empty state after a delete says so in RowDeleted.
//
// Made with make_shared: the vehicle chooser holds it.
class ExpenseListViewModelBase : public WithVehiclePicker<ViewModelBase>,
                                 public ICurrentVehicleHost,
                                 public std::enable_shared_from_this<ExpenseListViewModelBase> {
public:
    using ModelPtr = std::shared_ptr<ExpenseModel>;
    using ExpenseCollection = platform::core::RangeObservableCollection<ModelPtr>;
    using RowCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;

    // The code of the vehicle row without a vehicle.
    static constexpr int NoVehicleRowCode = -1;

    KELO_VIEW_MODEL(ExpenseListViewModelBase, WithVehiclePicker<ViewModelBase>, KELO_EXPENSE_LIST_BASE_MEMBERS)

    const VehicleModelPtr& SelectedVehicle() const override { return WithVehiclePicker::SelectedVehicle(); }
    void SetSelectedVehicle(VehicleModelPtr value) override { WithVehiclePicker::SetSelectedVehicle(std::move(value)); }

    void UpdateTotal();
    void BuildVehicleRow();
    // Nothing opens while the vehicle row says there is no vehicle.
    platform::async::Task<> ChooseVehicleAsync();
    platform::async::Task<> StoreSelectedVehicleAsync();
    platform::async::Task<> SaveCurrentVehicleAsync() override { return StoreSelectedVehicleAsync(); }
    // Deletes without asking; a failure leaves the row and is shown.
    platform::async::Task<> DeleteExpenseAsync(ModelPtr row);
    // Asks the owner, then deletes.
    platform::async::Task<> ConfirmDeleteAsync(ModelPtr row);

protected:
    ExpenseListViewModelBase(std::shared_ptr<IVehicleFacade> vehicleFacade,
                             std::shared_ptr<IExpenseFacade> expenseFacade, platform::forms::INavigation& navigation,
                             ExpensePageMakers pages);

    // After a deleted row left the list, before the total follows.
    virtual void RowDeleted() {}

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IExpenseFacade> expenseFacade_;
    platform::forms::INavigation& navigation_;
    ExpensePageMakers pages_;
};

} // namespace kelo
