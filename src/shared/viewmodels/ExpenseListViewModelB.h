#pragma once

#include "platform/async/Task.h"
#include "shared/viewmodels/ExpenseListViewModelBase.h"

#include <memory>

namespace kelo {

#define KELO_EXPENSE_LIST_B_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COMMAND(VehicleCommand)

// The list of the short editor's expenses (kind 7) of one vehicle in one
// year: the vehicle row, the year choice (the years with such expenses, then
// all years; the first year chosen after each year load), the rows (Id,
// Amount, Date without time, ExtraText1 date text, ExtraText2 amount text)
// and their total. A delete asks the owner first and updates the total.
//
// Made with make_shared: the vehicle chooser holds it.
class ExpenseListViewModelB final : public ExpenseListViewModelBase {
public:
    ExpenseListViewModelB(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IExpenseFacade> expenseFacade,
                          platform::forms::INavigation& navigation, ExpensePageMakers pages = {});

    // VehicleCommand opens the vehicle chooser.
    KELO_VIEW_MODEL(ExpenseListViewModelB, ExpenseListViewModelBase, KELO_EXPENSE_LIST_B_MEMBERS)

    // Vehicles, years and rows; ends the busy state the page began.
    platform::async::Task<> InitializeAsync();
    platform::async::Task<> LoadVehiclesAsync();
    platform::async::Task<> LoadYearsAsync();
    platform::async::Task<> LoadExpensesAsync();
    platform::async::Task<> LoadVehiclesAndYearsAsync();
    platform::async::Task<> ReloadForVehicleAsync();
};

} // namespace kelo
