#pragma once

#include "shared/viewmodels/ExpenseListViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo {

#define KELO_EXPENSE_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(ExpenseKindCollection, Kinds)                                                   \
    NOTIFYING(std::optional<std::string>, SearchText)                                          \
    NOTIFYING(bool, IsRefreshing)                                                              \
    READONLY(bool, HasExpenses)                                                                \
    NOTIFYING(bool, IsPanelOpen)                                                               \
    NOTIFYING(std::shared_ptr<ExpenseKindItem>, SelectedKind)                                  \
    COMMAND(EditCommand)                                                                       \
    COMMAND(ChooseVehicleCommand)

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
class ExpenseListViewModel final : public ExpenseListViewModelBase {
public:
    // The kind of the vehicle row.
    static constexpr int VehicleRowKind = 18;
    // The value of the all-years option.
    static constexpr int AllYears = -1;

    ExpenseListViewModel(std::shared_ptr<IExpenseFacade> expenseFacade, std::shared_ptr<IVehicleFacade> vehicleFacade,
                         platform::forms::INavigation& navigation, ExpensePageMakers pages = {});

    KELO_VIEW_MODEL(ExpenseListViewModel, ExpenseListViewModelBase, KELO_EXPENSE_LIST_MEMBERS)

    // Loads vehicles, years and expenses; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> LoadYearsAsync();
    platform::async::Task<> LoadExpensesAsync();
    platform::async::Task<> RefreshAsync();
    // One keystroke of the search: the trimmed text (all years) or, when it
    // is blank, the chosen year again.
    platform::async::Task<> SearchAsync(std::optional<std::string> text);
    void FillKinds() { FillExpenseKinds(Kinds_); }

    platform::async::Task<> SelectVehicleAsync(VehicleModelPtr vehicle);
    platform::async::Task<> SelectFirstVehicleAsync();
    platform::async::Task<> EditExpenseAsync(ModelPtr row);
    platform::async::Task<> OpenEditorAsync(ModelPtr row);

private:
    void MarkSelectedVehicle(bool clearOthers);
    void ShowNoExpenses(std::string text);
    void RowDeleted() override;
};

} // namespace kelo
