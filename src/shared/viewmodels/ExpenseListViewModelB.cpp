#include "shared/viewmodels/ExpenseListViewModelB.h"

#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/ExpenseWrites.h"
#include "shared/viewmodels/RowsByKey.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

constexpr bool ListedFlag = false;

void LogDropped(const char* what) {
    platform::core::Log::Warning(std::string(what) + ": " +
                                 ViewModelBase::DescribeFailure(std::current_exception()));
}

} // namespace

ExpenseListViewModelB::ExpenseListViewModelB(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                             std::shared_ptr<IExpenseFacade> expenseFacade,
                                             platform::forms::INavigation& navigation, ExpensePageMakers pages)
    : vehicleFacade_(std::move(vehicleFacade)), expenseFacade_(std::move(expenseFacade)), navigation_(navigation),
      pages_(std::move(pages)) {}

Task<> ExpenseListViewModelB::InitializeAsync() {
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
        vehicles_.Clear();
    } else {
        vehicles_.ReplaceRange(VehicleChoices(records, VehicleOrder::DefaultFirst));
    }
    SetSelectedVehicle(vehicles_.Count() > 0 ? vehicles_[0] : nullptr);
}

Task<> ExpenseListViewModelB::LoadYearsAsync() {
    yearOptions_.Clear();
    try {
        std::vector<platform::core::DateTime> dates;
        if (selectedVehicle_) {
            auto reading = expenseFacade_->GetOnePerYearByVehicleAndKindAsync(
                selectedVehicle_->Id(), ExpenseTexts::ShortEditorKind, ListedFlag);
            const auto records = co_await reading;
            for (const auto& record : records) dates.push_back(record->Date);
        }
        yearOptions_.ReplaceRange(expenselist::YearOptions(dates));
        // The first year listed: the latest with such expenses.
        SetSelectedYearIndex(0);
    } catch (...) {
        LogDropped("The years of the expense list could not load");
    }
}

Task<> ExpenseListViewModelB::LoadExpensesAsync() {
    try {
        SetTotalText(std::nullopt);
        std::vector<std::shared_ptr<Expense>> records;
        if (selectedVehicle_) {
            const int year = yearOptions_.ToVector().at(static_cast<std::size_t>(selectedYearIndex_))->Value;
            auto reading = expenseFacade_->GetByKindAndYearAsync(ExpenseTexts::ShortEditorKind, year,
                                                                 selectedVehicle_->Id(), ListedFlag);
            records = co_await reading;
        }
        const auto make = [](const Expense& record) { return std::make_shared<ExpenseModel>(record.Date.Date()); };
        const auto copy = [](const Expense& record, ExpenseModel& row) {
            row.SetId(record.Id);
            row.SetAmount(record.Amount);
            row.SetExtraText2(ExpenseTexts::AmountText(record.Amount));
            row.SetDate(record.Date.Date());
            row.SetExtraText1(ExpenseTexts::DateText(record.Date));
        };
        expenses_.Reconcile(RowsByKey(expenses_, records, make, copy));
        if (!records.empty()) {
            SetIsEmpty(false);
        } else {
            SetIsEmpty(true);
            SetEmptyText(AppResources::EmptyListText());
        }
        UpdateTotal();
    } catch (...) {
        LogDropped("The expenses could not load");
    }
}

Task<> ExpenseListViewModelB::LoadVehiclesAndYearsAsync() {
    auto vehicles = LoadVehiclesAsync();
    co_await vehicles;
    auto years = LoadYearsAsync();
    co_await years;
}

Task<> ExpenseListViewModelB::ReloadForVehicleAsync() {
    if (!selectedVehicle_) co_return;
    auto years = LoadYearsAsync();
    co_await years;
    auto expenses = LoadExpensesAsync();
    co_await expenses;
}

void ExpenseListViewModelB::UpdateTotal() {
    SetTotalText(ExpenseTexts::AmountText(expenselist::Total(expenses_.ToVector())));
    SetTitle(ExpenseTexts::TotalCaption());
}

void ExpenseListViewModelB::BuildVehicleRow() { vehicleRows_.Replace(expenselist::VehicleRow(selectedVehicle_.get())); }

Task<> ExpenseListViewModelB::ChooseVehicleAsync() {
    for (const auto& row : vehicleRows_)
        if (row->Number2() == -1) co_return;
    auto opening = expenselist::OpenVehicleChooserAsync(navigation_, pages_, shared_from_this());
    co_await opening;
}

Task<> ExpenseListViewModelB::StoreSelectedVehicleAsync() {
    if (!selectedVehicle_) co_return;
    auto storing = vehicleFacade_->SetPrimaryAsync(selectedVehicle_->Id());
    co_await storing;
}

Task<> ExpenseListViewModelB::DeleteExpenseAsync(ModelPtr row) {
    BusyScope busy(*this);
    auto deleting = expensewrites::DeleteAsync(*expenseFacade_, row->Id());
    if (!co_await deleting) co_return;
    expenses_.Remove(row);
    UpdateTotal();
}

Task<> ExpenseListViewModelB::ConfirmDeleteAsync(ModelPtr row) {
    auto asking = expenselist::ConfirmDeleteAsync();
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    auto deleting = DeleteExpenseAsync(std::move(row));
    co_await deleting;
}

const ViewModelBase::CommandPtr& ExpenseListViewModelB::VehicleCommand() {
    return LazyCommand(vehicleCommand_, [this] { return ChooseVehicleAsync(); }, "choose vehicle");
}

const ViewModelBase::CommandPtr& ExpenseListViewModelB::DeleteCommand() {
    return LazyCommand<ModelPtr>(deleteCommand_, [this](ModelPtr row) { return ConfirmDeleteAsync(std::move(row)); },
                                 "delete expense");
}

const platform::forms::MemberTable<ExpenseListViewModelB>& ExpenseListViewModelB::BindableMembers() {
    using Self = ExpenseListViewModelB;
    static const auto members =
        platform::forms::MemberTable<Self>()
            .Include(ViewModelBase::BindableMembers())
            .ReadOnly("VehicleRows", [](Self& self) -> RowCollection& { return self.vehicleRows_; })
            .ReadOnly("EmptyText", &Self::EmptyText)
            .Property("IsEmpty", &Self::IsEmpty, &Self::SetIsEmpty)
            .ReadOnly("YearOptions", [](Self& self) -> OptionCollection& { return self.yearOptions_; })
            .Property("SelectedVehicle", &Self::SelectedVehicle, &Self::SetSelectedVehicle)
            .Property("SelectedYearIndex", &Self::SelectedYearIndex, &Self::SetSelectedYearIndex)
            .ReadOnly("Expenses", [](Self& self) -> ExpenseCollection& { return self.expenses_; })
            .ReadOnly("Vehicles", [](Self& self) -> VehicleCollection& { return self.vehicles_; })
            .ReadOnly("Title", &Self::Title)
            .ReadOnly("TotalText", &Self::TotalText)
            .ReadOnly("VehicleCommand", &Self::VehicleCommand)
            .ReadOnly("DeleteCommand", &Self::DeleteCommand);
    return members;
}

} // namespace kelo
