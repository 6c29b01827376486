/*
 * Loads and shows one vehicle's expenses of the short editor's kind for a chosen year. The vehicle
 * load selects the first vehicle, the year load fills the options for it and chooses the first,
 * and the expense load reads the rows for both, so they have to run in that order. Errors in the
 * years and the expenses are logged where they occur, while an error in the vehicles reaches the
 * caller.
 */
#include "shared/viewmodels/ExpenseListViewModelB.h"

#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/RowsByKey.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// Passed to both the year read and the row read, so that the years offered come from the same set
// of expenses as the rows.
constexpr bool ListedFlag = false;

} // namespace

ExpenseListViewModelB::ExpenseListViewModelB(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                             std::shared_ptr<IExpenseFacade> expenseFacade,
                                             platform::forms::INavigation& navigation, ExpensePageMakers pages)
    : ExpenseListViewModelBase(std::move(vehicleFacade), std::move(expenseFacade), navigation, std::move(pages)) {}

Task<> ExpenseListViewModelB::InitializeAsync() {
    // Keeps the error until the busy state has ended, then passes it on to the caller. In the main
    // it comes from LoadVehiclesAsync, as the two other loads catch errors from their reads.
    std::exception_ptr failure;
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto years = LoadYearsAsync();
        co_await years;
        auto expenses = LoadExpensesAsync();
        co_await expenses;
    } catch (...) {
        failure = std::current_exception();
    }
    SetIsBusy(false);
    if (failure) std::rethrow_exception(failure);
}

Task<> ExpenseListViewModelB::LoadVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(*vehicleFacade_);
    const auto records = co_await reading;
    if (records.empty()) {
        Vehicles().Clear();
    } else {
        // The default vehicle is put in front, which makes it the one selected below.
        Vehicles().ReplaceRange(VehicleChoices(records, VehicleOrder::DefaultFirst));
    }
    // Each load starts again from the first vehicle, whatever was selected before. An empty list
    // gives no selection.
    SetSelectedVehicle(Vehicles().Count() > 0 ? Vehicles()[0] : nullptr);
}

Task<> ExpenseListViewModelB::LoadYearsAsync() {
    YearOptions().Clear();
    try {
        // Stays empty without a vehicle; the options are then the current year and all years.
        std::vector<platform::core::DateTime> dates;
        if (SelectedVehicle()) {
            auto reading = expenseFacade_->GetOnePerYearByVehicleAndKindAsync(
                SelectedVehicle()->Id(), ExpenseTexts::ShortEditorKind, ListedFlag);
            const auto records = co_await reading;
            for (const auto& record : records) dates.push_back(record->Date);
        }
        // Has to come before the index is set, so that index 0 already points at an option of the
        // new list.
        YearOptions().ReplaceRange(expenselist::YearOptions(dates));
        // The first year listed: the latest with such expenses.
        SetSelectedYearIndex(0);
    } catch (...) {
        // After a failed read the options stay empty. With a vehicle selected, the lookup of the
        // year in LoadExpensesAsync then throws and ends in the catch there.
        ViewModelBase::LogDropped("The years of the expense list could not load");
    }
}

Task<> ExpenseListViewModelB::LoadExpensesAsync() {
    try {
        SetTotalText(std::nullopt);
        std::vector<std::shared_ptr<Expense>> records;
        if (SelectedVehicle()) {
            // Uses at, so an index outside the options, a negative one included, throws instead of
            // reading past the end. The all-years option passes -1 on as the year.
            const int year = YearOptions().ToVector().at(static_cast<std::size_t>(SelectedYearIndex()))->Value;
            auto reading = expenseFacade_->GetByKindAndYearAsync(ExpenseTexts::ShortEditorKind, year,
                                                                 SelectedVehicle()->Id(), ListedFlag);
            records = co_await reading;
        }
        // The time of day is cut off here and again in copy, so new and reused rows both hold the
        // plain date.
        const auto make = [](const Expense& record) { return std::make_shared<ExpenseModel>(record.Date.Date()); };
        const auto copy = [](const Expense& record, ExpenseModel& row) {
            row.SetId(record.Id);
            row.SetAmount(record.Amount);
            row.SetExtraText2(ExpenseTexts::AmountText(record.Amount));
            row.SetDate(record.Date.Date());
            row.SetExtraText1(ExpenseTexts::DateText(record.Date));
        };
        // Without a vehicle the records are empty, and this takes the rows of the earlier choice
        // out of the list.
        Expenses().Reconcile(RowsByKey(Expenses(), records, make, copy));
        if (!records.empty()) {
            SetIsEmpty(false);
        } else {
            SetIsEmpty(true);
            SetEmptyText(AppResources::EmptyListText());
        }
        UpdateTotal();
    } catch (...) {
        // When the read fails, the rows shown before stay in the list, but the total has already
        // been unset.
        ViewModelBase::LogDropped("The expenses could not load");
    }
}

// Stops short of the rows; a caller that wants them for the new selection runs LoadExpensesAsync
// afterwards.
Task<> ExpenseListViewModelB::LoadVehiclesAndYearsAsync() {
    auto vehicles = LoadVehiclesAsync();
    co_await vehicles;
    auto years = LoadYearsAsync();
    co_await years;
}

Task<> ExpenseListViewModelB::ReloadForVehicleAsync() {
    // Without a selection the years and rows stay as they are.
    if (!SelectedVehicle()) co_return;
    auto years = LoadYearsAsync();
    co_await years;
    auto expenses = LoadExpensesAsync();
    co_await expenses;
}

const ViewModelBase::CommandPtr& ExpenseListViewModelB::VehicleCommand() {
    // The chooser comes from the base class, which opens nothing while the no-vehicle row is
    // shown.
    return LazyCommand(VehicleCommand_, [this] { return ChooseVehicleAsync(); }, "choose vehicle");
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseListViewModelB, ExpenseListViewModelBase, KELO_EXPENSE_LIST_B_MEMBERS)

} // namespace kelo
