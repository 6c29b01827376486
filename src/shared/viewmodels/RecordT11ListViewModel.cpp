/*
 * Lists one vehicle's log entries for the selected year and keeps the total in step with them.
 * LoadVehiclesAsync provides the vehicle, YearDatesAsync the dates behind the year choice, and
 * LoadRecordsAsync the rows for the two selections. Records_ is the shared state: loading replaces
 * it, deleting takes a row out, and ComputeTotal sums what it holds, so it must run after each
 * change. Failed loads of entries are logged, while failed deletes are also shown.
 */
#include "shared/viewmodels/RecordT11ListViewModel.h"

#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT11Facade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/ui/AmountInput.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/TextComposer.h"
#include "shared/viewmodels/ExpenseListParts.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Decimal;

RecordT11ListViewModel::RecordT11ListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                               std::shared_ptr<IRecordT11Facade> facade,
                                               platform::forms::INavigation& navigation, ChooserMaker vehicleChooser)
    : YearListViewModel(std::move(vehicleFacade), navigation, std::move(vehicleChooser)), facade_(std::move(facade)) {}

Task<> RecordT11ListViewModel::LoadVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(VehicleData());
    const auto records = co_await reading;
    // With no vehicles stored the former choices are left as they are, and VehiclesReady becomes
    // false below. The selection follows the replacement so that it picks from the new choices.
    if (!records.empty()) Vehicles().ReplaceRange(VehicleChoices(records, VehicleOrder::DefaultFirst));
    SelectFirstVehicle();
    SetVehiclesReady(!records.empty());
}

Task<std::vector<platform::core::DateTime>> RecordT11ListViewModel::YearDatesAsync(const Guid& vehicle) {
    auto reading = facade_->GetOnePerYearAsync(vehicle, false);
    const auto entries = co_await reading;
    std::vector<platform::core::DateTime> dates;
    // Passes on one date for each entry received, in the same order; no year is worked out or
    // filtered here.
    for (const auto& entry : entries) dates.push_back(entry->Date);
    co_return dates;
}

Task<> RecordT11ListViewModel::LoadRecordsAsync() {
    try {
        // Blanks the total while the entries are read, so that the former selection's sum does not
        // stand beside a new year or vehicle.
        SetTotalText(std::nullopt);
        // Rows are gathered apart from Records_, so an exception halfway through cannot leave a
        // partly filled list. Without a selected vehicle this stays empty and the empty-list
        // branch below is taken.
        std::vector<ModelPtr> rows;
        if (const auto& vehicle = SelectedVehicle()) {
            auto reading = facade_->GetByVehicleAndYearAsync(SelectedYear(), vehicle->Id(), false);
            const auto records = co_await reading;
            rows.reserve(records.size());
            for (const auto& record : records) {
                auto row = std::make_shared<RecordT11Model>();
                row->SetId(record->Id);
                row->SetAmount1(record->Amount1);
                row->SetAmount3(record->Amount3);
                // Quantities and their product exactly as stored; only the total is money.
                row->SetExtraText1(QuantityText(record->Amount3));
                row->SetFlag1(record->Flag1);
                row->SetRecordFlag(record->RecordFlag);
                row->SetAmount2(record->Amount2);
                row->SetDescription(record->Description);
                row->SetVehicleId(record->VehicleId);
                row->SetVehicleText(vehicle->Name());
                row->SetExtraText2(TextComposer::ComposeLines("", ExpenseTexts::DateText(record->Date),
                                                              QuantityText(record->Amount1),
                                                              QuantityText(record->Amount2), ""));
                // Drops the time of day: an entry stored at 14:30 gets midnight of the same day.
                row->SetDate(record->Date.Date());
                row->SetExtraText3(ExpenseTexts::DateText(record->Date));
                rows.push_back(std::move(row));
            }
        }
        if (!rows.empty()) {
            SetIsEmpty(false);
            Records_.ReplaceRange(std::move(rows));
        } else {
            Records_.Clear();
            SetIsEmpty(true);
            SetMessage(AppResources::EmptyListText());
        }
        // Runs for an empty list as well, which gives a formatted zero instead of the blank set at
        // the start.
        ComputeTotal();
    } catch (...) {
        // What was shown stays; the next showing loads again.
        platform::core::Log::Warning("The log entries could not load: " +
                                     ViewModelBase::DescribeFailure(std::current_exception()));
    }
}

void RecordT11ListViewModel::ComputeTotal() {
    // Adds the stored results of the flagged rows and formats only the sum. With results of 40 and
    // 10 that count and 15.5 that does not, the total is 50.
    Decimal sum;
    for (const auto& row : Records_)
        if (row->Flag1()) sum = sum + row->Amount3();
    SetTotalText(ExpenseTexts::AmountText(sum));
    const std::string caption = AppResources::RecordT11TotalCaptionText();
    // An empty caption is passed on as no caption at all.
    SetTotalCaption(caption.empty() ? std::nullopt : std::optional<std::string>(ToDisplayText(caption)));
}

Task<> RecordT11ListViewModel::DeleteRecordAsync(ModelPtr row) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::RecordT11DeleteQuestion());
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    // Starts after the answer, so a declined question never marks the view model busy. It lasts to
    // the end of the method, including the failure notice.
    BusyScope busy(*this);
    // C++ does not allow co_await inside a catch handler, so the handler only logs and this flag
    // carries the outcome to the notice below.
    bool deleted = false;
    try {
        auto deleting = facade_->DeleteByIdAsync(row->Id());
        (void)co_await deleting;
        deleted = true;
    } catch (...) {
        platform::core::Log::Warning("A log entry could not be deleted: " +
                                     ViewModelBase::DescribeFailure(std::current_exception()));
    }
    if (!deleted) {
        auto showing = expenselist::ShowDeleteFailedAsync();
        co_await showing;
        co_return;
    }
    // Reached only once the store has deleted the entry. The row's shared pointer was taken by
    // value and so is valid after the waits.
    Records_.Remove(row);
    // Removing the last row needs the same empty state that LoadRecordsAsync sets, since no reload
    // follows.
    if (Records_.Count() == 0) {
        SetIsEmpty(true);
        SetMessage(AppResources::EmptyListText());
    }
    ComputeTotal();
}

const ViewModelBase::CommandPtr& RecordT11ListViewModel::DeleteCommand() {
    return LazyCommand<ModelPtr>(DeleteCommand_, [this](ModelPtr row) { return DeleteRecordAsync(std::move(row)); },
                                 "delete log entry");
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT11ListViewModel, YearListViewModel, KELO_RECORD_T11_LIST_MEMBERS)

} // namespace kelo
