/*
 * Lists the planned services of one vehicle or of all, narrowed by a filter code, and opens,
 * deletes and reloads them. Picking a filter option or a vehicle ends in LoadRecordsAsync, which
 * reads through the facade, turns each record into a row with CopyToModel and replaces the rows in
 * one step. filterCode_ outlives a load, so a reload without a code repeats the last filter.
 * EndServiceReminderAsync is a free function because the service form also uses it.
 */
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MessageHub.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IScheduledServiceFacade.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/services/IReminderService.h"
#include "shared/ui/DateFormatHelper.h"

#include <array>
#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Guid;
using platform::core::TimeSpan;

namespace {

// The options in the order of the sheet, with their labels. The sheet's
// rows draw a symbol per code, so the options carry no icon.
struct FilterChoice {
    int Code;
    std::string (*Label)();
};
// The position here is only the order in the sheet, so the second row carries code 2 and the third
// code 1. Code that needs a filter must go by Code, not by position.
constexpr std::array<FilterChoice, 4> FilterChoices{{
    {0, &AppResources::ServiceFilterAllText},
    {2, &AppResources::ServiceFilterUpcomingText},
    {1, &AppResources::ServiceOverdueText},
    {3, &AppResources::ServiceFilterDoneText},
}};

// Indexed by filter code, unlike FilterChoices: entry 1 is the title for code 1, although that
// option stands third in the sheet.
constexpr std::array<std::string (*)(), 4> FilterTitles{
    &AppResources::ServiceFilterTitle0Text, &AppResources::ServiceFilterTitle1Text,
    &AppResources::ServiceFilterTitle2Text, &AppResources::ServiceFilterTitle3Text};

// The images of an open and of a done service.
const char* StatusImageName(bool done) { return done ? "service-done" : "service-open"; }

// The stored time of day; a missing or unreadable one (a record from
// another device, say) counts as midnight rather than failing the list.
TimeSpan StoredTimeOfDay(const ScheduledService& record) {
    // Falls through to the warning both when the text is missing and when it cannot be parsed.
    if (record.Text1)
        if (const auto time = TimeSpan::TryParse(*record.Text1)) return *time;
    platform::core::Log::Warning("Scheduled service " + record.Id.ToString() + ": unreadable time \"" +
                                 record.Text1.value_or("(none)") + "\" shown as 00:00");
    return TimeSpan::Zero();
}

} // namespace

ScheduledServiceListViewModel::ScheduledServiceListViewModel(std::shared_ptr<IScheduledServiceFacade> serviceFacade,
                                                             std::shared_ptr<IVehicleFacade> vehicleFacade,
                                                             platform::forms::INavigation& navigation,
                                                             ScheduledServicePageMakers pages)
    : serviceFacade_(std::move(serviceFacade)), vehicleFacade_(std::move(vehicleFacade)), navigation_(navigation),
      pages_(std::move(pages)) {
    // The members are checked, not the parameters, which have been moved from by now.
    if (!serviceFacade_) throw platform::core::ArgumentNullException("serviceFacade");
    if (!vehicleFacade_) throw platform::core::ArgumentNullException("vehicleFacade");
    BuildFilterOptions();
    // An import announces its changed records under this message name, and they go to
    // OnRecordsChanged.
    imports_ = platform::forms::MessageHub::Subscribe<ViewModelBase, std::vector<ServiceRecordChange>>(
        this, std::string(ServicesImportedMessage),
        [this](ViewModelBase&, const std::vector<ServiceRecordChange>& changes) { OnRecordsChanged(changes); });
}

void ScheduledServiceListViewModel::BuildFilterOptions() {
    for (const auto& choice : FilterChoices) {
        auto option = std::make_shared<NotifyingItemA>();
        option->SetSecondNumber(choice.Code);
        option->SetCaption(choice.Label());
        option->SetIsEnabled(true);
        // Set before the handler is attached, so marking the initial filter does not start a load.
        option->SetIsOn(choice.Code == filterCode_);
        option->SetExtraFlag(false);
        option->SetFirstNumber(choice.Code);
        // The option owns its event and with it the handler; a shared pointer captured there would
        // keep the option alive for good.
        std::weak_ptr<NotifyingItemA> weak = option;
        // Only a selection loads: the deselections it causes must not start
        // loads of their own (the last one would win).
        option->PropertyChanged.Add([this, weak](auto&, const platform::core::PropertyChangedEventArgs& change) {
            const auto selected = weak.lock();
            if (!selected || !change.Affects("IsOn") || !selected->IsOn()) return;
            StartWork(SelectFilterOptionAsync(selected), "filtering the scheduled services");
        });
        FilterOptions_.Add(std::move(option));
    }
}

void ScheduledServiceListViewModel::ResetViewFlags() {
    SetShowsFilterButton(true);
    SetShowsAddButton(true);
    SetRefreshesOnChanges(true);
    SetIsFilterSheetShown(false);
}

void ScheduledServiceListViewModel::UpdateFilterTitle() {
    // A code outside 0 to 3 leaves the title as it was.
    if (filterCode_ >= 0 && filterCode_ < static_cast<int>(FilterTitles.size()))
        SetFilterTitle(FilterTitles[static_cast<std::size_t>(filterCode_)]());
}

// Fills a row with both the stored values, which the editor needs, and the texts and flags the
// card shows. The record's vehicle and shop may be absent; their names are then missing, not an
// error.
void ScheduledServiceListViewModel::CopyToModel(const ScheduledService& record, ScheduledServiceModel& model) {
    const auto time = StoredTimeOfDay(record);
    const auto today = platform::core::Clock::Now().Date();
    model.SetId(record.Id);
    // As stored: the editor edits this very model, so the card applies the display form.
    model.SetDetail5(record.Detail5);
    model.SetDescription(record.Description);
    model.SetDate1(record.Date1);
    model.SetText1(time);
    model.SetVehicleId(record.VehicleId);
    model.SetShopId(record.ShopId);
    // Overdue means still open and dated before today. Days are compared without the time, so a
    // service due today at 08:00 is not overdue at 17:00, but one dated yesterday is.
    model.SetExtraFlag1(!record.Flag1 && record.Date1.Date() < today);
    model.SetExtraText1(AppResources::ServiceOverdueText());
    model.SetExtraObject1(platform::forms::Value(std::string(StatusImageName(record.Flag1))));
    const auto vehicleName = record.Vehicle ? record.Vehicle->Name : std::nullopt;
    const auto shopName = record.Shop ? record.Shop->Name : std::nullopt;
    // A missing name leaves its side empty and the dot stays, as in "Van · ".
    model.SetExtraText2(vehicleName.value_or(std::string()) + " \u00b7 " + shopName.value_or(std::string()));
    model.SetVehicleText(vehicleName);
    model.SetShopText(shopName);
    model.SetExtraText4(DateFormatHelper::FormatShownDate(record.Date1));
    // The colon has to be escaped in a TimeSpan format, and the backslash is doubled for C++; half
    // past eight gives "08:30".
    model.SetExtraText5(time.ToString("hh\\:mm"));
    model.SetNumber1(record.Number1);
    model.SetFlag1(record.Flag1);
    // Keeps the text as stored. For an unreadable time the row shows 00:00, while the original
    // text is still here.
    model.SetStoredText1(record.Text1);
    model.SetChangeStamp(record.ChangeStamp);
    model.SetRecordFlag(record.RecordFlag);
}

Task<> ScheduledServiceListViewModel::LoadRecordsAsync(std::optional<int> code) {
    // The message, summary and empty flag are reset before the read starts, so nothing from the
    // previous filter stands beside the new result.
    SetMessage(std::nullopt);
    SetOverdueSummary(std::nullopt);
    SetIsEmpty(true);
    // Called without a code, as after a change of vehicle, the load keeps the filter in use.
    if (code) filterCode_ = *code;
    UpdateFilterTitle();
    std::exception_ptr failure;
    try {
        std::vector<std::shared_ptr<ScheduledService>> records;
        // A code outside the range reads nothing, and the list then shows as empty.
        if (filterCode_ >= 0 && filterCode_ <= DefaultFilterCode) {
            std::optional<Guid> vehicleKey;
            // The entry for all vehicles has an empty key, which sets no vehicle condition.
            if (SelectedVehicle() && SelectedVehicle()->Id() != Guid()) vehicleKey = SelectedVehicle()->Id();
            const ScheduledServiceRecordFilter filter(vehicleKey, filterCode_, false);
            auto reading = serviceFacade_->GetFilteredAsync(filter);
            records = co_await reading;
        }
        // Only the overdue filter has a summary: one record gives "1" with the singular text,
        // three give "3" with the plural.
        if (filterCode_ == 1 && !records.empty()) {
            const auto unit =
                records.size() == 1 ? AppResources::ServiceOverdueText() : AppResources::ServiceOverduePluralText();
            SetOverdueSummary(std::to_string(records.size()) + " " + unit);
        }
        if (records.empty()) {
            Records_.Clear();
            ShowEmpty();
        } else {
            SetIsEmpty(false);
            // The rows are collected first and handed over together, so the bound list does not
            // change once per record.
            std::vector<ModelPtr> rows;
            rows.reserve(records.size());
            for (const auto& record : records) {
                auto row = std::make_shared<ScheduledServiceModel>();
                CopyToModel(*record, *row);
                rows.push_back(std::move(row));
            }
            Records_.ReplaceRange(std::move(rows));
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Rows of an earlier load are removed too, so the failure text does not stand above services
    // that belong to another filter.
    if (failure) {
        Records_.Clear();
        ShowLoadFailure(failure);
    }
    // Reached after a result, an empty list and a caught failure alike.
    SetIsBusy(false);
}

// Loads by the option's code without switching the other options off or requesting a refresh;
// SelectFilterOptionAsync does both.
Task<> ScheduledServiceListViewModel::ApplyFilterOptionAsync(OptionPtr option) {
    const int code = option->SecondNumber();
    if (code < 0 || code > 3) co_return;
    co_await LoadRecordsAsync(code);
}

Task<> ScheduledServiceListViewModel::SelectFilterOptionAsync(OptionPtr option) {
    const int code = option->SecondNumber();
    if (code < 0 || code > 3) co_return;
    // Turning the others off raises their change events, but their handlers return because IsOn is
    // false by then. The option's own flag is left to the caller.
    for (const auto& other : FilterOptions_)
        if (other->SecondNumber() != code) other->SetIsOn(false);
    co_await LoadRecordsAsync(code);
    OnRefreshRequested(true);
}

// Runs the filter again for the option that is already on. Setting its flag once more would be no
// change to react to, so the work is started directly. Only the first option found on is used.
void ScheduledServiceListViewModel::ApplySelectedFilter() {
    for (const auto& option : FilterOptions_)
        if (option->IsOn()) {
            StartWork(SelectFilterOptionAsync(option), "filtering the scheduled services");
            return;
        }
}

Task<> ScheduledServiceListViewModel::ShowVehicleRecordsAsync() {
    co_await LoadRecordsAsync();
    OnRefreshRequested(true);
}

Task<> ScheduledServiceListViewModel::DeleteRecordAsync(ModelPtr record) {
    BusyScope busy(*this);
    // The stored service goes first: if this throws, the reminder and the row both stay.
    auto deleting = serviceFacade_->DeleteByIdAsync(record->Id());
    (void)co_await deleting;
    // The false asks for the calendar event to go as well; the form passes true for a done
    // service, whose event is kept.
    auto ending = EndServiceReminderAsync(record->Id(), false);
    co_await ending;
    Records_.Remove(record);
    // Deleting the last row has to bring up the empty state here, as no load follows in this
    // method.
    if (Records_.Count() == 0) ShowEmpty();
    OnRefreshRequested(true);
}

Task<> EndServiceReminderAsync(Guid serviceId, bool keepEvent) {
    const auto reminders = platform::core::DependencyService::TryGet<IReminderService>();
    // Without a registered reminder service there is nothing to end.
    if (!reminders) co_return;
    // The service's own change is stored: a reminder left behind is logged,
    // not reported as a failed save or delete.
    try {
        auto ending = reminders->EndReminderAsync(serviceId, keepEvent);
        co_await ending;
    } catch (const std::exception& error) {
        platform::core::Log::Warning("Scheduled service " + serviceId.ToString() +
                                     ": its reminder could not be ended: " + error.what());
    }
}

// Mode 0 with no record adds a service and mode 1 edits the given one, matching IsEditMode in the
// form. The editor gets the row's own model, not a copy.
Task<> ScheduledServiceListViewModel::PushEditorAsync(std::uint8_t mode, ModelPtr record) {
    if (!pages_.ServiceEditor) co_return;
    auto pushing = navigation_.PushAsync(pages_.ServiceEditor(mode, std::move(record)));
    co_await pushing;
}

Task<> ScheduledServiceListViewModel::ShowRecordEditorAsync(ModelPtr record) { return PushEditorAsync(1, std::move(record)); }

Task<> ScheduledServiceListViewModel::ShowNewRecordEditorAsync() { return PushEditorAsync(0, nullptr); }

Task<> ScheduledServiceListViewModel::CloseAsync() {
    auto closing = navigation_.PopModalAsync();
    (void)co_await closing;
}

// Refills the vehicle picker and restores the choice by key, because the entries are built anew
// each time and the old selected object is no longer among them.
Task<> ScheduledServiceListViewModel::LoadVehiclesAsync() {
    auto reading = ReadAllVehiclesAsync(*vehicleFacade_);
    const auto vehicles = co_await reading;
    // With no vehicles the picker and its selection are left untouched.
    if (vehicles.empty()) co_return;
    auto choices = VehicleChoices(vehicles, VehicleOrder::AsStored);
    // The entry for all vehicles is offered only when there is something to choose between: one
    // vehicle gives one entry, two give three. It is given a name but no key, which
    // LoadRecordsAsync reads as no vehicle condition.
    if (choices.size() > 1) {
        auto all = std::make_shared<VehicleModel>();
        all->SetName(AppResources::AllVehiclesText());
        choices.insert(choices.begin(), std::move(all));
    }
    // A vehicle chosen in the sheet stays chosen when the list shows again
    // (closing the sheet shows it again); without a choice offered before,
    // the list starts with the first entry.
    const bool offered = Vehicles().Count() > 1 && SelectedVehicle();
    // A selection counts as a choice only if more than one entry was on offer. When a second
    // vehicle joins a single one, the list therefore starts with all vehicles instead of staying
    // on the first.
    const auto chosen = offered ? std::optional(SelectedVehicle()->Id()) : std::nullopt;
    Vehicles().ReplaceRange(std::move(choices));
    if (chosen) SelectVehicleById(*chosen);
    // Also covers a chosen vehicle that has since been removed and left no selection.
    if (!chosen || !SelectedVehicle()) SelectFirstVehicle();
}

const ViewModelBase::CommandPtr& ScheduledServiceListViewModel::DeleteCommand() {
    return LazyCommand<ModelPtr>(DeleteCommand_, [this](ModelPtr row) { return DeleteRecordAsync(std::move(row)); },
                                 "deleting a scheduled service");
}

const ViewModelBase::CommandPtr& ScheduledServiceListViewModel::AddCommand() {
    return LazyCommand(AddCommand_, [this] { return ShowNewRecordEditorAsync(); }, "adding a scheduled service");
}

// Runs when the picker's vehicle changes; the filter stays and only the vehicle condition differs.
const ViewModelBase::CommandPtr& ScheduledServiceListViewModel::VehicleChangedCommand() {
    return LazyCommand(VehicleChangedCommand_, [this] { return ShowVehicleRecordsAsync(); },
                       "showing a vehicle's scheduled services");
}

std::string ScheduledServiceListViewModel::EmptyListText() const { return AppResources::EmptyListText(); }

std::string ScheduledServiceListViewModel::LoadErrorText() const { return AppResources::LoadFailedText(); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(ScheduledServiceListViewModel, WithVehiclePicker, KELO_SERVICE_LIST_MEMBERS)

} // namespace kelo
