/*
 * Loads and shows the expenses of one vehicle, by year or by search text. The loads build on each
 * other: the vehicles give the selection, the years are read for that selection and settle the
 * year index, and the expenses are read for both. Choosing a vehicle runs the last two again,
 * while a search or a refresh runs only the last. Load errors are logged here, and a failed
 * expense load also leaves an empty list with a failure text.
 */
#include "shared/viewmodels/ExpenseListViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Image.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PageAlert.h"
#include "shared/data/filters/ExpenseSearchFilter.h"
#include "shared/data/filters/KeyFilters.h"
#include "shared/services/ICurrentVehicleService.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/RowsByKey.h"
#include "shared/viewmodels/TrimmedText.h"
#include "shared/viewmodels/VehiclePicker.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// The search's kinds: the names the kind choice shows.
std::vector<ExpenseSearchFilter::KindName> SearchKindNames() {
    // An expense stores only the code of its kind, so the search filter is handed each localised
    // name together with its code.
    std::vector<ExpenseSearchFilter::KindName> names;
    for (const int kind : ExpenseTexts::KindCodes) names.push_back({ExpenseTexts::KindName(kind), kind});
    return names;
}

} // namespace

// The facades come in the opposite order to the base class, which takes the vehicle facade first.
ExpenseListViewModel::ExpenseListViewModel(std::shared_ptr<IExpenseFacade> expenseFacade,
                                           std::shared_ptr<IVehicleFacade> vehicleFacade,
                                           platform::forms::INavigation& navigation, ExpensePageMakers pages)
    : ExpenseListViewModelBase(std::move(vehicleFacade), std::move(expenseFacade), navigation, std::move(pages)) {}

// The order matters: the years need the selected vehicle, and the expenses need the year options
// and their index.
Task<> ExpenseListViewModel::InitializeAsync() {
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto years = LoadYearsAsync();
        co_await years;
        auto expenses = LoadExpensesAsync();
        co_await expenses;
    } catch (...) {
        ViewModelBase::LogDropped("The expense list could not load");
    }
    // Reached after a failure too, because the catch above does not throw again.
    SetIsBusy(false);
}

Task<> ExpenseListViewModel::LoadVehiclesAsync() {
    try {
        auto reading = ReadAllVehiclesAsync(*vehicleFacade_);
        auto records = co_await reading;
        if (records.empty()) co_return;
        // The current vehicle first, as every vehicle list orders them.
        std::stable_sort(records.begin(), records.end(),
                         [](const auto& a, const auto& b) { return a->Flag1 && !b->Flag1; });
        std::vector<VehicleModelPtr> models;
        models.reserve(records.size());
        for (const auto& record : records) {
            auto model = std::make_shared<VehicleModel>();
            model->SetId(record->Id);
            model->SetName(record->Name);
            // A vehicle without a name gets no upper-case text either.
            if (record->Name) model->SetExtraText1(platform::core::TextCase::ToUpper(*record->Name));
            model->SetFlag1(record->Flag1);
            models.push_back(std::move(model));
        }
        // Filled before the selection below, which takes its vehicle from this list.
        Vehicles().ReplaceRange(std::move(models));
        // The vehicle made current elsewhere (in the garage) is the one shown.
        const bool otherCurrent =
            SelectedVehicle() && records.front()->Flag1 && records.front()->Id != SelectedVehicle()->Id();
        // After the sort a current vehicle stands in front. With A selected and the records A, B,
        // C where B is current, the order becomes B, A, C, and B is selected because its id
        // differs from A's. When no record is current, an existing selection stays.
        if (!SelectedVehicle() || otherCurrent) {
            // Runs on by itself; it has set the selection when the call returns.
            auto selecting = SelectVehicleAsync(Vehicles().Count() > 0 ? Vehicles()[0] : nullptr);
            (void)selecting;
        }
        MarkSelectedVehicle(false);
    } catch (...) {
        ViewModelBase::LogDropped("The vehicles of the expense list could not load");
    }
}

// Needs the selection to be set. Without a vehicle nothing is read, and the options are the
// current year and all years.
Task<> ExpenseListViewModel::LoadYearsAsync() {
    // The chosen year is kept by its value, so that a reload for another
    // vehicle never leaves the choice on another year or outside the options.
    const bool chosen = SelectedYearIndex() >= 0 && static_cast<std::size_t>(SelectedYearIndex()) < YearOptions().Count();
    // AllYears - 1, that is -2, stands for no earlier choice, since -1 is itself the value of an
    // option. The value must be read before the options are cleared in the next step.
    const int chosenYear = chosen ? YearOptions()[static_cast<std::size_t>(SelectedYearIndex())]->Value : AllYears - 1;
    YearOptions().Clear();
    std::vector<platform::core::DateTime> dates;
    if (SelectedVehicle()) {
        auto reading = expenseFacade_->GetOnePerYearByVehicleAsync(SelectedVehicle()->Id());
        const auto models = co_await reading;
        for (const auto& model : models) dates.push_back(model->Date());
    }
    YearOptions().ReplaceRange(expenselist::YearOptions(dates));
    if (chosenYear != AllYears - 1) {
        // The same year may sit at another index now. If 2022 was chosen and the new values are
        // 2025, 2024, 2022, -1, the index becomes 2. If 2022 is gone, IndexOfYear gives -1 and max
        // turns it into 0, the first option.
        SetSelectedYearIndex(std::max(0, expenselist::IndexOfYear(YearOptions(), chosenYear)));
    } else if (static_cast<std::size_t>(SelectedYearIndex()) >= YearOptions().Count() || SelectedYearIndex() < 0) {
        // Without an earlier choice, an index that fits the new options stays. With three options,
        // 5 or -1 falls back to the first.
        SetSelectedYearIndex(0);
    }
}

// Sets the flags, the rows and the text together, for an empty result, a failed load and the
// deletion of the last row. The total is left to the callers.
void ExpenseListViewModel::ShowNoExpenses(std::string text) {
    SetIsEmpty(true);
    SetHasExpenses(false);
    Expenses().Clear();
    SetEmptyText(std::move(text));
}

// DeleteExpenseAsync calls this once the row is out of the list and before it renews the total, so
// a count of 0 means that the last row has gone.
void ExpenseListViewModel::RowDeleted() {
    if (Expenses().Count() == 0) ShowNoExpenses(AppResources::EmptyListText());
}

Task<> ExpenseListViewModel::LoadExpensesAsync() {
    // Lives as long as this coroutine, so it also covers the time spent waiting for the read.
    BusyScope busy(*this);
    try {
        // Puts the display into its waiting state before the read: marked empty, but with no text
        // and no total until the result is known. The old rows stay in the list, as the
        // reconciling below works from them.
        SetEmptyText(std::nullopt);
        SetIsEmpty(true);
        SetIsRefreshing(false);
        SetHasExpenses(false);
        SetIsPanelOpen(false);
        SetTotalText(std::nullopt);
        // A text of blanks only counts as no search and leads to the year filter.
        const auto search = TrimmedText(SearchText_);
        std::optional<Guid> vehicleKey;
        if (SelectedVehicle()) vehicleKey = SelectedVehicle()->Id();

        // Owned here until the read is over, since GetFilteredAsync is given only a reference to
        // it.
        std::unique_ptr<QueryFilter<Expense>> filter;
        if (!search || search->empty()) {
            int year = AllYears;
            // An index outside the options fails the load, as a broken choice should.
            if (YearOptions().Count() > 0)
                year = YearOptions().ToVector().at(static_cast<std::size_t>(SelectedYearIndex()))->Value;
            // With no options at all the year stays AllYears. Otherwise it is the value of the
            // chosen option, which may be -1 as well.
            filter = std::make_unique<ExpenseKeyFilter>(year, vehicleKey);
        } else {
            // A search runs over all years, so the year choice is moved to match. With the values
            // 2024, 2022, -1 the index becomes 2.
            if (YearOptions().Count() > 0)
                SetSelectedYearIndex(std::max(0, expenselist::IndexOfYear(YearOptions(), AllYears)));
            filter = std::make_unique<ExpenseSearchFilter>(vehicleKey, *search, false, SearchKindNames());
        }
        auto reading = expenseFacade_->GetFilteredAsync(*filter);
        const auto records = co_await reading;

        if (records.empty()) {
            ShowNoExpenses(AppResources::EmptyListText());
        } else {
            SetIsEmpty(false);
            SetHasExpenses(true);
            // Read once for all rows: the kinds' names.
            std::vector<std::string> kindNames;
            // Filled without gaps, so that the code is the index of its name. Codes that are no
            // kind, such as 4, get an empty text.
            for (int kind = 0; kind <= ExpenseTexts::HighestKind; ++kind)
                kindNames.push_back(ExpenseTexts::KindName(kind));
            // Gives a new row only its date; the other fields come from copy.
            const auto make = [](const Expense& record) { return std::make_shared<ExpenseModel>(record.Date); };
            // One picture for every linked row, so that a reload leaves their rows as they are.
            static const ObjectRef linkedImage =
                platform::forms::ImageSource::FromFile(std::string(ExpenseTexts::LinkedExpenseImage));
            const auto copy = [&kindNames](const Expense& record, ExpenseModel& row) {
                row.SetId(record.Id);
                row.SetDate(record.Date);
                row.SetAmount(record.Amount);
                row.SetVehicleText(record.Vehicle ? record.Vehicle->Name : std::nullopt);
                row.SetVehicleId(record.VehicleId);
                row.SetExtraText1(ExpenseTexts::DateText(record.Date));
                row.SetExtraText2(ExpenseTexts::AmountText(record.Amount));
                row.SetDescription(record.Description);
                row.SetKind(record.Kind);
                // A stored code may lie outside the table. Checking it before the lookup gives
                // such a row an empty kind name instead of a read past the end.
                const bool known = record.Kind >= 0 && record.Kind <= ExpenseTexts::HighestKind;
                row.SetExtraText3(known ? kindNames[static_cast<std::size_t>(record.Kind)] : std::string());
                row.SetFlag1(record.Flag1);
                // The empty reference matters for a row that is used again, which would otherwise
                // keep a picture it had before.
                row.SetExtraObject1(record.Flag1 ? linkedImage : ObjectRef{});
                row.SetChangeStamp(record.ChangeStamp);
                row.SetRecordFlag(record.RecordFlag);
            };
            Expenses().Reconcile(RowsByKey(Expenses(), records, make, copy));
        }
        // Runs for an empty result as well, so the list then shows a total of nothing rather than
        // no total.
        UpdateTotal();
    } catch (...) {
        ViewModelBase::LogDropped("The expenses could not load");
        // Also removes the rows of the load before, so that they do not stand under a failure
        // text.
        ShowNoExpenses(AppResources::RecordListLoadFailedText());
    }
}

// Reads only the expenses again, with the same vehicle, year and search text. Clearing the list
// first means that no shown row is carried over into the new load.
Task<> ExpenseListViewModel::RefreshAsync() {
    BusyScope busy(*this);
    try {
        Expenses().Clear();
        auto loading = LoadExpensesAsync();
        co_await loading;
    } catch (...) {
        ViewModelBase::LogDropped("The expense list could not refresh");
    }
}

Task<> ExpenseListViewModel::SearchAsync(std::optional<std::string> text) {
    // Stored before the load, which takes the text from SearchText_ and not from a parameter.
    SetSearchText(std::move(text));
    auto loading = LoadExpensesAsync();
    co_await loading;
}

// Compares ids, because the selected model may come from an earlier load and not be in the list
// itself. With clearOthers false it only sets marks; with true it also removes them, from every
// vehicle when none is selected.
void ExpenseListViewModel::MarkSelectedVehicle(bool clearOthers) {
    for (const auto& vehicle : Vehicles()) {
        const bool selected = SelectedVehicle() && vehicle->Id() == SelectedVehicle()->Id();
        if (selected || clearOthers) vehicle->SetExtraFlag1(selected);
    }
}

Task<> ExpenseListViewModel::SelectVehicleAsync(VehicleModelPtr vehicle) {
    // Set before the first wait, because the callers that do not await this task rely on the
    // selection right after the call. The vehicle may be null.
    SetSelectedVehicle(std::move(vehicle));
    // Some callers drop the task, so an error in the loads has to end here to be logged.
    try {
        auto years = LoadYearsAsync();
        co_await years;
        auto expenses = LoadExpensesAsync();
        co_await expenses;
        SetIsPanelOpen(false);
        SetHasExpenses(!IsEmpty());
        MarkSelectedVehicle(true);
        if (SelectedVehicle()) {
            // The service is optional: where none is registered, the choice is simply not passed
            // on. A vehicle without a name is passed as an empty text.
            if (auto service = platform::core::DependencyService::TryGet<ICurrentVehicleService>())
                service->SetCurrentVehicle(SelectedVehicle()->Name().value_or(std::string()));
        }
    } catch (...) {
        ViewModelBase::LogDropped("The vehicle's expenses could not load");
    }
}

Task<> ExpenseListViewModel::SelectFirstVehicleAsync() {
    auto selecting = SelectVehicleAsync(Vehicles().Count() > 0 ? Vehicles()[0] : nullptr);
    (void)selecting;
    // Can run at once, since SelectVehicleAsync sets the selection before it waits for anything.
    MarkSelectedVehicle(true);
    auto years = LoadYearsAsync();
    co_await years;
}

// Flag1 decides: a row without it opens the editor, while a linked row only brings up a notice
// that says where it belongs.
Task<> ExpenseListViewModel::EditExpenseAsync(ModelPtr row) {
    if (!row->Flag1()) {
        auto opening = OpenEditorAsync(std::move(row));
        co_await opening;
        co_return;
    }
    std::string notice;
    // Only the kinds 8 and 7 have a notice of their own; a linked row of another kind shows the
    // title with an empty message.
    if (row->Kind() == ExpenseTexts::MaintenanceKind) notice = AppResources::LinkedMaintenanceExpenseText();
    if (row->Kind() == ExpenseTexts::ShortEditorKind) notice = AppResources::LinkedKind7ExpenseText();
    // The answer is not used, so both buttons just close the notice.
    auto alerts = platform::core::DependencyService::Get<IPageAlertService>();
    auto showing = alerts->DisplayAlertAsync(AppResources::ExpenseLockedTitleText(), std::move(notice),
                                             AppResources::OkButtonText(), AppResources::CancelButtonText());
    (void)co_await showing;
}

Task<> ExpenseListViewModel::OpenEditorAsync(ModelPtr row) {
    // The page makers may be left out when the view model is made; without this one, no editor
    // opens.
    if (!pages_.ExpenseEditor) co_return;
    auto page = pages_.ExpenseEditor(std::move(row));
    auto pushing = navigation_.PushAsync(std::move(page));
    co_await pushing;
}

const ViewModelBase::CommandPtr& ExpenseListViewModel::EditCommand() {
    // Goes through EditExpenseAsync and not straight to OpenEditorAsync, so that linked rows are
    // held back.
    return LazyCommand<ModelPtr>(EditCommand_, [this](ModelPtr row) { return EditExpenseAsync(std::move(row)); },
                                 "edit expense");
}

const ViewModelBase::CommandPtr& ExpenseListViewModel::ChooseVehicleCommand() {
    return LazyCommand(ChooseVehicleCommand_, [this] { return ChooseVehicleAsync(); }, "choose vehicle");
}

// Takes the same member list as KELO_VIEW_MODEL in the class, so a member is added in the list and
// not here.
KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseListViewModel, ExpenseListViewModelBase, KELO_EXPENSE_LIST_MEMBERS)

} // namespace kelo
