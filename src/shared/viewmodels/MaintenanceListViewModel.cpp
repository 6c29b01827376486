/*
 * Fills the list of maintenance entries for one vehicle, narrowed by a year or by a search text. A
 * load picks a filter, reads the entries through the facade, turns them into display rows with
 * ToRow and sums the rows into the total. Overlapping loads share loadsStarted_, so a result that
 * arrives late gives way to the newest load. Loading entries and deleting one catch their own
 * failures and show them as a message or notice. The vehicle and the year options should be in
 * place first, because a load reads both.
 */
#include "shared/viewmodels/MaintenanceListViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IMaintenanceFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/filters/KeyFilters.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/services/ILinkOpener.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/viewmodels/ContactLink.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/TrimmedText.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Decimal;

// The base class is initialised before the members, so it reads pages.VehicleChooser while pages
// is still whole; the move into pages_ comes after.
MaintenanceListViewModel::MaintenanceListViewModel(std::shared_ptr<IMaintenanceFacade> maintenanceFacade,
                                                   std::shared_ptr<IVehicleFacade> vehicleFacade,
                                                   platform::forms::INavigation& navigation,
                                                   MaintenancePageMakers pages)
    : YearListViewModel(std::move(vehicleFacade), navigation, pages.VehicleChooser),
      maintenanceFacade_(std::move(maintenanceFacade)), pages_(std::move(pages)) {}

Task<> MaintenanceListViewModel::LoadVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(VehicleData());
    const auto records = co_await reading;
    if (records.empty()) Vehicles().Clear();
    else Vehicles().ReplaceRange(VehicleChoices(records, VehicleOrder::DefaultFirst));
    SelectFirstVehicle();
}

// Takes Date1 from the entries the facade returns, one per year: entries in 2022 and 2024 give two
// dates, and a vehicle without entries gives an empty vector.
Task<std::vector<platform::core::DateTime>> MaintenanceListViewModel::YearDatesAsync(const Guid& vehicle) {
    auto reading = maintenanceFacade_->GetOnePerYearAsync(vehicle);
    const auto entries = co_await reading;
    std::vector<platform::core::DateTime> dates;
    for (const auto& entry : entries) dates.push_back(entry->Date1);
    co_return dates;
}

void MaintenanceListViewModel::ShowNoRecords(std::string text) {
    SetIsEmpty(true);
    Records_.Clear();
    SetMessage(std::move(text));
}

MaintenanceListViewModel::ModelPtr MaintenanceListViewModel::ToRow(const Maintenance& entry) const {
    auto row = std::make_shared<MaintenanceModel>(entry.Date1, entry.Date2);
    row->SetId(entry.Id);
    row->SetName(entry.Name);
    // Name keeps the stored text, while ExtraText1 holds the form made for display; an entry
    // without a name leaves both unset.
    row->SetExtraText1(entry.Name ? std::optional<std::string>(ToDisplayText(*entry.Name)) : std::nullopt);
    row->SetDescription(entry.Description);
    row->SetFlag1(entry.Flag1);
    row->SetText1(entry.Text1);
    row->SetDate1(entry.Date1);
    row->SetExtraText3(ExpenseTexts::DateText(entry.Date1));
    row->SetVehicleId(entry.VehicleId);
    row->SetShopId(entry.ShopId);
    row->SetExpenseId(entry.ExpenseId);
    Decimal cost;
    if (entry.Expense) {
        cost = entry.Expense->Amount;
    } else {
        // A synchronisation may have left a broken expense out: the entry
        // still shows, and its own next save writes the expense again.
        platform::core::Log::Warning("The maintenance entry " + entry.Id.ToString() +
                                     " has no expense; it shows a cost of 0");
    }
    row->SetCost(cost);
    row->SetExtraText2(ExpenseTexts::AmountText(cost));
    row->SetShopText(AppResources::MaintenanceShopPrefixText() +
                     (entry.Shop && entry.Shop->Name ? *entry.Shop->Name : std::string()));
    row->SetVehicleText(entry.Vehicle ? entry.Vehicle->Name : std::nullopt);
    // The icon shows only with the due mark: the other rows need none.
    const bool due = entry.Flag1 && entry.Date2.Date() <= platform::core::Clock::Today();
    // Whole days are compared: with Flag1 set, a Date2 of 14 March is due on 14 March whatever its
    // time, and stays due on later days.
    if (due) row->SetExtraObject1(platform::forms::Value(std::make_shared<ServiceImage>()));
    row->SetExtraFlag1(due);
    row->SetDate2(entry.Date2);
    row->SetChangeStamp(entry.ChangeStamp);
    row->SetRecordFlag(entry.RecordFlag);
    row->SetExtraText4(entry.Shop ? entry.Shop->Detail1 : std::nullopt);
    row->SetExtraFlag2(entry.Documents && !entry.Documents->empty());
    return row;
}

// Each load takes the next number: if load 1 is still waiting when load 2 starts, load 1 finds 1
// != 2 on its return and leaves without touching rows, message or busy state. An outdated load
// that fails is logged but shows nothing.
Task<> MaintenanceListViewModel::LoadRecordsAsync() {
    const std::uint64_t load = ++loadsStarted_;
    try {
        SetMessage(std::nullopt);
        SetIsEmpty(true);
        SetTotalText(std::nullopt);
        const auto search = TrimmedText(SearchText_);
        std::optional<Guid> vehicleKey;
        if (SelectedVehicle()) vehicleKey = SelectedVehicle()->Id();
        std::unique_ptr<QueryFilter<Maintenance>> filter;
        if (search && !search->empty()) {
            // A search covers all years, so the year choice is moved to match; max keeps the index
            // from falling below 0.
            if (YearOptions().Count() > 0)
                SetSelectedYearIndex(std::max(0, expenselist::IndexOfYear(YearOptions(), AllYears)));
            filter = std::make_unique<MaintenanceRecordFilter>(vehicleKey, *search, false);
        } else {
            // Without year options there is no selected year to ask for, so the filter falls back
            // to all years.
            int year = AllYears;
            if (YearOptions().Count() > 0) year = SelectedYear();
            filter = std::make_unique<MaintenanceKeyFilter>(year, vehicleKey);
        }
        auto reading = maintenanceFacade_->GetFilteredAsync(*filter);
        const auto entries = co_await reading;
        if (load != loadsStarted_) co_return;
        if (entries.empty()) {
            ShowNoRecords(AppResources::EmptyListText());
        } else {
            SetIsEmpty(false);
            std::vector<ModelPtr> rows;
            rows.reserve(entries.size());
            for (const auto& entry : entries) rows.push_back(ToRow(*entry));
            Records_.ReplaceRange(std::move(rows));
        }
        ComputeTotal();
    } catch (...) {
        LogDropped("The maintenance entries could not load");
        if (load == loadsStarted_) ShowNoRecords(AppResources::RecordListLoadFailedText());
    }
    if (load == loadsStarted_) SetIsBusy(false);
}

// Clears the old rows at once, whereas a search leaves them until its result arrives. The busy
// state set here is ended by the newest load, which need not be the one started here.
Task<> MaintenanceListViewModel::RefreshRecordsAsync() {
    SetIsBusy(true);
    Records_.Clear();
    auto loading = LoadRecordsAsync();
    co_await loading;
}

Task<> MaintenanceListViewModel::SearchAsync(std::optional<std::string> text) {
    SetSearchText(std::move(text));
    auto loading = LoadRecordsAsync();
    co_await loading;
}

// Adds up the rows in the list, not the stored entries, so it has to run again after Records_
// changes; costs of 80 and 45.50 give 125.50, and no rows give 0.
void MaintenanceListViewModel::ComputeTotal() {
    Decimal sum;
    for (const auto& row : Records_) sum = sum + row->Cost();
    SetTotalText(ExpenseTexts::AmountText(sum));
    SetTotalCaption(ExpenseTexts::TotalCaption());
}

Task<> MaintenanceListViewModel::DeleteRecordAsync(ModelPtr record) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::MaintenanceDeleteQuestion());
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    BusyScope busy(*this);
    bool deleted = false;
    try {
        auto deleting = maintenanceFacade_->DeleteByIdAsync(record->Id(), record->ExpenseId());
        (void)co_await deleting;
        deleted = true;
    } catch (...) {
        LogDropped("A maintenance entry could not be deleted");
    }
    // The notice waits until here because C++ allows no co_await inside a catch block; deleted
    // carries the outcome out of it.
    if (!deleted) {
        auto showing = expenselist::ShowDeleteFailedAsync();
        co_await showing;
        co_return;
    }
    Records_.Remove(record);
    if (Records_.Count() == 0) ShowNoRecords(AppResources::EmptyListText());
    // The total follows the rows, so that it never counts a deleted cost.
    ComputeTotal();
}

// The page gets the row object itself, not a copy, so what the editor writes into the model lands
// in this list's row.
Task<> MaintenanceListViewModel::ShowRecordEditorAsync(ModelPtr record) {
    if (!pages_.MaintenanceEditor) co_return;
    auto pushing = PageNavigation().PushAsync(pages_.MaintenanceEditor(std::move(record)));
    co_await pushing;
}

// record is held by value, so the coroutine keeps the row alive across its awaits even if the list
// drops it meanwhile.
Task<> MaintenanceListViewModel::OpenShopLinkAsync(ModelPtr record) {
    const auto& number = record->ExtraText4();
    if (!number || number->empty()) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ShopPhoneMissingText());
        co_await shown;
        co_return;
    }
    bool opened = false;
    // A missing opener and an opener that reports false both leave opened false and lead to the
    // same notice.
    if (auto opener = platform::core::DependencyService::TryGet<ILinkOpener>()) {
        auto opening = opener->OpenAsync(ContactLink(*number));
        opened = co_await opening;
    }
    if (!opened) {
        auto shown = DialogHelper::ShowNoticeAsync(AppResources::ShopLinkNotOpenedText());
        co_await shown;
    }
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(MaintenanceListViewModel, YearListViewModel, KELO_MAINTENANCE_LIST_MEMBERS)

} // namespace kelo
