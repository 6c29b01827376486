#include "shared/viewmodels/RecordT11ListViewModel.h"

#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IRecordT11Facade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/ui/AmountInput.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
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
    : vehicleFacade_(std::move(vehicleFacade)), facade_(std::move(facade)), navigation_(navigation),
      vehicleChooser_(std::move(vehicleChooser)) {
    IsEmpty_ = true;
}

Task<> RecordT11ListViewModel::InitializeAsync() {
    try {
        auto vehicles = LoadVehiclesAsync();
        co_await vehicles;
        auto years = BuildYearOptionsAsync();
        co_await years;
        auto records = LoadRecordsAsync();
        co_await records;
    } catch (...) {
        SetIsBusy(false);
        throw;
    }
    SetIsBusy(false);
}

Task<> RecordT11ListViewModel::LoadVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(*vehicleFacade_);
    const auto records = co_await reading;
    if (!records.empty()) Vehicles().ReplaceRange(VehicleChoices(records, VehicleOrder::DefaultFirst));
    SelectFirstVehicle();
    SetVehiclesReady(!records.empty());
}

Task<> RecordT11ListViewModel::BuildYearOptionsAsync() {
    YearOptions_.Clear();
    std::vector<platform::core::DateTime> dates;
    if (const auto& vehicle = SelectedVehicle()) {
        auto reading = facade_->GetOnePerYearAsync(vehicle->Id(), false);
        const auto entries = co_await reading;
        for (const auto& entry : entries) dates.push_back(entry->Date);
    }
    YearOptions_.ReplaceRange(expenselist::YearOptions(dates));
    SetSelectedYearIndex(0);
}

Task<> RecordT11ListViewModel::LoadRecordsAsync() {
    try {
        SetTotalText(std::nullopt);
        std::vector<ModelPtr> rows;
        if (const auto& vehicle = SelectedVehicle()) {
            const int year = YearOptions_.ToVector().at(static_cast<std::size_t>(SelectedYearIndex_))->Value;
            auto reading = facade_->GetByVehicleAndYearAsync(year, vehicle->Id(), false);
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
        ComputeTotal();
    } catch (...) {
        // What was shown stays; the next showing loads again.
        platform::core::Log::Warning("The log entries could not load: " +
                                     ViewModelBase::DescribeFailure(std::current_exception()));
    }
}

void RecordT11ListViewModel::ComputeTotal() {
    Decimal sum;
    for (const auto& row : Records_)
        if (row->Flag1()) sum = sum + row->Amount3();
    SetTotalText(ExpenseTexts::AmountText(sum));
    const std::string caption = AppResources::RecordT11TotalCaptionText();
    SetTotalCaption(caption.empty() ? std::nullopt : std::optional<std::string>(ToDisplayText(caption)));
}

void RecordT11ListViewModel::BuildVehicleHeader() {
    HeaderEntries_.Replace(expenselist::VehicleRow(SelectedVehicle().get()));
}

Task<> RecordT11ListViewModel::OpenVehicleChooserAsync() {
    for (const auto& entry : HeaderEntries_)
        if (entry->Number2() == -1) co_return;
    if (!vehicleChooser_) co_return;
    auto sheet = std::make_shared<SheetContainerPage>(vehicleChooser_(shared_from_this()), 4, 3);
    auto presenting = navigation_.PushModalAsync(std::move(sheet));
    co_await presenting;
}

Task<> RecordT11ListViewModel::SaveCurrentVehicleAsync() {
    if (!SelectedVehicle()) co_return;
    auto storing = vehicleFacade_->SetPrimaryAsync(SelectedVehicle()->Id());
    co_await storing;
}

Task<> RecordT11ListViewModel::DeleteRecordAsync(ModelPtr row) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::RecordT11DeleteQuestion());
    const bool confirmed = co_await asking;
    if (!confirmed) co_return;
    BusyScope busy(*this);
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
    Records_.Remove(row);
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

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT11ListViewModel, WithVehiclePicker<ViewModelBase>, KELO_RECORD_T11_LIST_MEMBERS)

} // namespace kelo
