/*
 * Fills, checks and stores the form of one planned service and keeps its reminder in step.
 * InitializeAsync loads the choices once and selects those of the model. On saving, ToRecord
 * builds the stored record from the model, NotesText_ and the selected option, vehicle and shop.
 * The record is always written before the reminder is set or ended, because a reminder failure is
 * only logged and must not undo a stored service.
 */
#include "shared/viewmodels/ScheduledServiceEditViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IScheduledServiceFacade.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/services/IReminderService.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"
#include "shared/viewmodels/TrimmedText.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Guid;

namespace {

// What stands between the parts of a reminder's title.
constexpr std::string_view ReminderSeparator = " \u2013 ";

// A stored service's vehicle and shop stay as they are; the alert says so.
Task<> ShowServiceLockedAsync(std::string message) {
    auto showing = DialogHelper::ShowAlertAsync(AppResources::ExpenseLockedTitleText(), std::move(message));
    co_await showing;
}

} // namespace

// A missing title or name becomes empty text while both separators stay, so "Oil change" and "Van"
// give "Oil change – (connecting text) – Van", and without a vehicle the title ends in the
// separator.
std::string ReminderTitle(const std::optional<std::string>& serviceTitle, const std::optional<std::string>& vehicleName) {
    std::string title = serviceTitle.value_or(std::string());
    title += ReminderSeparator;
    title += AppResources::ReminderConnectText();
    title += ReminderSeparator;
    title += vehicleName.value_or(std::string());
    return title;
}

// The base is built before the members, so the choosers are copied out of pages before the last
// initializer moves it into pages_. The model is passed on without a move because the body still
// compares it.
ScheduledServiceEditViewModel::ScheduledServiceEditViewModel(
    platform::forms::INavigation& navigation, std::shared_ptr<IScheduledServiceFacade> serviceFacade,
    std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IShopFacade> shopFacade, std::uint8_t editorMode,
    std::shared_ptr<ScheduledServiceModel> model, ScheduledServicePageMakers pages)
    : VehicleAndShopEditor(navigation, editorMode, model, AppResources::ServiceAddTitleText(),
                           AppResources::ServiceEditTitleText(), std::move(vehicleFacade), std::move(shopFacade),
                           ChooserSheets{pages.VehicleChooser, pages.ShopChooser, &ShowServiceLockedAsync,
                                         &AppResources::ServiceVehicleLockedText, &AppResources::ServiceShopLockedText}),
      serviceFacade_(std::move(serviceFacade)), pages_(std::move(pages)) {
    // The notes start from the stored description only when the base kept the very model passed
    // in; when adding they start unset.
    if (IsEditMode() && model == Model()) NotesText_ = Model()->Description();
}


// Mode 0 adds a service, and every other value edits a stored one.
bool ScheduledServiceEditViewModel::IsEditMode() const { return EditorMode() != 0; }

Task<> ScheduledServiceEditViewModel::InitializeAsync() {
    BusyScope busy(*this);
    try {
        co_await LoadVehiclesAsync();
        co_await LoadShopsAsync();
        // The form shows again after the description page and the choosers:
        // what the owner chose meanwhile stays chosen.
        if (IsLoaded()) co_return;
        // Runs before an option is selected, since it replaces the entries that the selection is
        // taken from.
        BuildReminderOptions();
        const auto& model = *Model();
        if (IsEditMode()) {
            SelectVehicleById(model.VehicleId());
            SelectShopById(model.ShopId());
            // Stays null when no option carries the model's number; the form then shows no
            // reminder kind, and ToRecord would store 0.
            OptionPtr option;
            for (const auto& candidate : ReminderOptions_)
                if (candidate->Index == model.Number1()) {
                    option = candidate;
                    break;
                }
            SetSelectedReminderOption(std::move(option));
        } else {
            // The second entry is the default for a new service; a list with fewer than two
            // entries leaves the choice open.
            SetSelectedReminderOption(ReminderOptions_.Count() > 1 ? ReminderOptions_[1] : nullptr);
        }
        // Set last, so a load that failed halfway makes its choices again the next time the form
        // shows.
        SetIsLoaded(true);
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("Service form: the choices could not be loaded: ") + error.what());
    }
}

void ScheduledServiceEditViewModel::BuildReminderOptions() {
    auto options = FixedIndexList::Create();
    std::vector<OptionPtr> items(options.begin(), options.end());
    ReminderOptions_.ReplaceRange(std::move(items));
}

void ScheduledServiceEditViewModel::CopyFieldsIntoModel() {
    // The option's index is kept as decimal text, so index 2 becomes "2"; without a selection the
    // text is cleared. The notes are not copied here, because ToRecord takes them straight from
    // NotesText_.
    Model()->SetExtraText3(SelectedReminderOption_ ? std::optional(std::to_string(SelectedReminderOption_->Index))
                                                   : std::nullopt);
}

// Builds a fresh record and leaves the model alone. With update false, both flags are written as
// false whatever the model holds, so a new service cannot start as done.
std::shared_ptr<ScheduledService> ScheduledServiceEditViewModel::ToRecord(bool update) const {
    const auto& model = *Model();
    auto record = std::make_shared<ScheduledService>();
    record->Id = model.Id();
    record->Detail5 = TrimmedText(model.Detail5());
    record->Description = TrimmedText(NotesText_);
    record->Date1 = model.Date1();
    // Written as text, which the service list reads back with TimeSpan::TryParse.
    record->Text1 = model.Text1().ToString();
    record->Number1 = SelectedReminderOption_ ? SelectedReminderOption_->Index : 0;
    if (SelectedVehicle()) record->VehicleId = SelectedVehicle()->Id();
    if (SelectedShop()) record->ShopId = SelectedShop()->Id();
    record->Flag1 = update && model.Flag1();
    record->RecordFlag = update && model.RecordFlag();
    return record;
}

Task<> ScheduledServiceEditViewModel::WriteNewRecordAsync() {
    // The key first: the reminder's calendar event is found by it.
    Model()->SetId(Guid::NewGuid());
    // A failed add leaves by exception here, so no reminder is set for a service that was not
    // stored.
    auto adding = serviceFacade_->AddAsync(ToRecord(false));
    (void)co_await adding;
    auto scheduling = ScheduleReminderAsync();
    co_await scheduling;
}

Task<> ScheduledServiceEditViewModel::WriteChangedRecordAsync() {
    const auto& model = *Model();
    // Whole days are compared, so on 5 May a done service dated 5 May at 18:00 is stored, while
    // one dated 6 May is refused before anything is written.
    if (model.Flag1() && model.Date1().Date() > platform::core::Clock::Now().Date()) {
        auto refusing = DialogHelper::ShowAlertAsync(AppResources::NoticeTitleText(), AppResources::ServiceDoneFutureText());
        co_await refusing;
        co_return;
    }
    auto updating = serviceFacade_->UpdateAndSaveAsync(ToRecord(true));
    (void)co_await updating;
    if (model.Flag1()) {
        // Done: nothing more to remind of; the event stays as a record.
        auto ending = EndServiceReminderAsync(model.Id(), true);
        co_await ending;
        co_return;
    }
    // An open service has its reminder set again after each update, since its date, time, title or
    // kind may have changed.
    auto scheduling = ScheduleReminderAsync();
    co_await scheduling;
}

void ScheduledServiceEditViewModel::ClearModel() {
    Model()->ClearTexts();
    // The empty key belongs to no service; WriteNewRecordAsync gives the next one its own.
    Model()->SetId(Guid());
}

Task<> ScheduledServiceEditViewModel::ScheduleReminderAsync() {
    // Where no reminder service is registered, the save simply ends without a reminder.
    const auto reminders = platform::core::DependencyService::TryGet<IReminderService>();
    if (!reminders) co_return;
    // The service is stored: a reminder that cannot be set is no reason to
    // report the save as failed.
    try {
        const auto& model = *Model();
        // Looks up what is stored beside the service to find the calendar event it may already
        // have. Without a link, or without its Text2, the request carries no event identifier.
        auto finding = serviceFacade_->GetRecordT08Async(model.Id());
        const auto link = co_await finding;
        ReminderRequest request;
        request.Id = model.Id();
        if (link && link->Text2) request.EventIdentifier = link->Text2;
        // The date's own time of day is not the service's: the time row is.
        request.Start = model.Date1().Date() + model.Text1();
        // Uses the same trimming as ToRecord, so the reminder shows the title and notes as they
        // were stored.
        request.Title = ReminderTitle(TrimmedText(model.Detail5()), SelectedVehicle() ? SelectedVehicle()->Name() : std::nullopt);
        request.Notes = TrimmedText(NotesText_).value_or(std::string());
        request.Kind = SelectedReminderOption_ ? SelectedReminderOption_->Index : 0;
        auto setting = reminders->SetReminderAsync(std::move(request));
        (void)co_await setting;
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("Service form: the reminder could not be set: ") + error.what());
    }
}

Task<> ScheduledServiceEditViewModel::ShowDescriptionAsync() {
    // Without a maker for the page nothing is pushed. The page is handed a shared pointer to this
    // form, so the form must be owned by a shared_ptr.
    if (!pages_.DescriptionEditor) co_return;
    auto pushing = Navigation().PushAsync(pages_.DescriptionEditor(shared_from_this()));
    co_await pushing;
}

const platform::forms::MemberTable<ScheduledServiceEditViewModel>& ScheduledServiceEditViewModel::BindableMembers() {
    using Self = ScheduledServiceEditViewModel;
    // Description is not in the member list, so it is added by hand; a binding to it reads and
    // writes NotesText. The table is built on the first call and shared by all instances.
    static const auto members = KELO_VIEW_MODEL_TABLE(Self, VehicleAndShopEditor, KELO_SERVICE_EDIT_MEMBERS)
                                    .Property("Description", &Self::Description, &Self::SetDescription);
    return members;
}

} // namespace kelo
