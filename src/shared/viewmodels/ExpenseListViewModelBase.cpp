/*
 * Holds what the expense lists do alike: the total, the vehicle header row, the vehicle chooser
 * and the deletion of a row. A deletion runs from the command through the question to the facade,
 * and only then changes the rows, calls the derived class's RowDeleted and renews the total.
 */
#include "shared/viewmodels/ExpenseListViewModelBase.h"

#include "platform/forms/MemberTable.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/ExpenseWrites.h"

#include <utility>

namespace kelo {

using platform::async::Task;

// The navigation is held by reference, so it has to outlive the view model.
ExpenseListViewModelBase::ExpenseListViewModelBase(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                                   std::shared_ptr<IExpenseFacade> expenseFacade,
                                                   platform::forms::INavigation& navigation, ExpensePageMakers pages)
    : vehicleFacade_(std::move(vehicleFacade)), expenseFacade_(std::move(expenseFacade)), navigation_(navigation),
      pages_(std::move(pages)) {}

// Adds up the rows now in the list, so it must run after they change. Rows of 20.00 and 5.50 give
// 25.50 in the culture's currency format.
void ExpenseListViewModelBase::UpdateTotal() {
    SetTotalText(ExpenseTexts::AmountText(expenselist::Total(Expenses_.ToVector())));
    SetTitle(ExpenseTexts::TotalCaption());
}

void ExpenseListViewModelBase::BuildVehicleRow() {
    // Replace leaves this as the only row. A null selection gives the no-vehicle row.
    VehicleRows_.Replace(expenselist::VehicleRow(SelectedVehicle().get()));
}

Task<> ExpenseListViewModelBase::ChooseVehicleAsync() {
    for (const auto& row : VehicleRows_)
        if (row->Number2() == NoVehicleRowCode) co_return;
    // Hands the chooser shared ownership, which throws unless a shared_ptr already owns this
    // object.
    auto opening = expenselist::OpenVehicleChooserAsync(navigation_, pages_, shared_from_this());
    co_await opening;
}

Task<> ExpenseListViewModelBase::StoreSelectedVehicleAsync() {
    if (!SelectedVehicle()) co_return;
    auto storing = vehicleFacade_->SetPrimaryAsync(SelectedVehicle()->Id());
    co_await storing;
}

Task<> ExpenseListViewModelBase::DeleteExpenseAsync(ModelPtr row) {
    BusyScope busy(*this);
    auto deleting = expensewrites::DeleteAsync(*expenseFacade_, row->Id());
    const bool deleted = co_await deleting;
    // When nothing was deleted, the row and the total stay as they are.
    if (!deleted) co_return;
    Expenses_.Remove(row);
    // Runs after the removal, so that an override sees the list without the row.
    RowDeleted();
    // The total follows the rows, so that it never counts a deleted expense.
    UpdateTotal();
}

// The question comes before DeleteExpenseAsync begins the busy state, so the list is not made busy
// by a delete the owner may still decline.
Task<> ExpenseListViewModelBase::ConfirmDeleteAsync(ModelPtr row) {
    auto asking = expenselist::ConfirmDeleteAsync();
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    auto deleting = DeleteExpenseAsync(std::move(row));
    co_await deleting;
}

const ViewModelBase::CommandPtr& ExpenseListViewModelBase::DeleteCommand() {
    // Leads to the question first; DeleteExpenseAsync itself deletes without asking.
    return LazyCommand<ModelPtr>(DeleteCommand_, [this](ModelPtr row) { return ConfirmDeleteAsync(std::move(row)); },
                                 "delete expense");
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseListViewModelBase, WithVehiclePicker<ViewModelBase>,
                               KELO_EXPENSE_LIST_BASE_MEMBERS)

} // namespace kelo
