/*
 * Runs the full expense form from loading to closing. LoadAsync fills the vehicles and kinds and,
 * in edit mode, chooses the record's own; until a save, the typed amount text and the description
 * live beside the model as separate state. SaveAsync goes on only when CheckInput returns no
 * lines, then the base class calls BeforeStore and ToRecord for the write, and a true result pops
 * the page. ToRecord depends on that order, since it throws when no vehicle is chosen.
 */
#include "shared/viewmodels/ExpenseEditViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PageAlert.h"
#include "shared/ui/AmountInput.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/TrimmedText.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Decimal;

namespace {

// Shown over the main page with the accept and cancel texts of the alerts.
Task<> ShowMainPageAlertAsync(std::string title, std::string message) {
    auto alerts = platform::core::DependencyService::Get<IPageAlertService>();
    auto showing = alerts->DisplayAlertAsync(std::move(title), std::move(message), AppResources::OkButtonText(),
                                             AppResources::CancelButtonText());
    (void)co_await showing;
}

} // namespace

ExpenseEditViewModel::ExpenseEditViewModel(platform::forms::INavigation& navigation,
                                           std::shared_ptr<IVehicleFacade> vehicleFacade,
                                           std::shared_ptr<IExpenseFacade> expenseFacade, bool isEditMode,
                                           ModelPtr record, ExpensePageMakers pages)
    : ExpenseEditorBase(std::move(vehicleFacade), std::move(expenseFacade), isEditMode),
      EditorTitle_(isEditMode ? AppResources::ExpenseEditTitleText() : AppResources::ExpenseAddTitleText()),
      navigation_(navigation), pages_(std::move(pages)) {
    // Both branches leave model_ set, which the other methods rely on when they read it without a
    // null check.
    if (IsEditMode() && record) {
        SetModel(std::move(record));
        // Read through model_, because record has already been moved from.
        SetDescription(model_->Description());
    } else {
        SetModel(std::make_shared<ExpenseModel>());
    }
}

void ExpenseEditViewModel::SetModel(ModelPtr value) {
    // The typed text goes first, so that a listener reacting to the Model change already reads the
    // new model's amount. AmountText is computed from the model, so its change has to be raised by
    // hand.
    amount_.Reset();
    SetProperty(model_, std::move(value), Names::Model);
    OnPropertyChanged(Names::AmountText);
}

ExpenseEditViewModel::ModelPtr ExpenseEditViewModel::Model() const { return model_; }

void ExpenseEditViewModel::SetSelectedVehicle(VehicleModelPtr value) {
    WithVehiclePicker::SetSelectedVehicle(std::move(value));
}

std::string ExpenseEditViewModel::AmountText() const { return amount_.Text(model_->Amount()); }

void ExpenseEditViewModel::SetAmountText(std::string text) {
    // Refused text leaves the model's amount alone: after "12" and then "abc" the form shows "abc"
    // while the model still holds 12. CheckInput therefore has to ask amount_ for a problem as
    // well.
    AmountInput input = amount_.Set(std::move(text));
    if (input.Amount) model_->SetAmount(*input.Amount);
    OnPropertyChanged(Names::AmountText);
    SetAmountMessage(std::move(input.Message));
}

const ViewModelBase::CommandPtr& ExpenseEditViewModel::SaveCommand() {
    return LazyCommand(SaveCommand_, [this] { return SaveAsync(); }, "save expense");
}

Task<> ExpenseEditViewModel::LoadAsync() {
    BusyScope busy(*this);
    try {
        auto loading = LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::DefaultFirst);
        co_await loading;
        // Keeps a vehicle that was chosen before a repeated load; in edit mode the record's
        // vehicle is selected afterwards.
        if (!WithVehiclePicker::SelectedVehicle()) SelectFirstVehicle();
        FillKinds();
        if (IsEditMode()) {
            SelectVehicleById(model_->VehicleId());
            KindPtr kind;
            // When no item has the model's kind, the null choice is set and CheckInput refuses the
            // save until a kind is picked.
            for (const auto& item : Kinds_)
                if (item->Kind() == model_->Kind()) {
                    kind = item;
                    break;
                }
            SetSelectedKind(std::move(kind));
        }
        SetIsLoaded(true);
    } catch (...) {
        // The form stays hidden (IsLoaded false) and the next showing tries again.
        platform::core::Log::Warning("The expense form could not load: " + DescribeFailure(std::current_exception()));
    }
}

std::string ExpenseEditViewModel::CheckInput() {
    // A problem with the typed text comes before the test of the model, whose amount may be an
    // older one. With no problem, an amount of 0 or below gives the "required" message.
    std::string amount = amount_.Problem();
    if (amount.empty() && model_->Amount() <= Decimal::Zero()) {
        amount = AppResources::AmountRequiredText();
    }
    SetAmountMessage(amount);
    SetVehicleMessage(WithVehiclePicker::SelectedVehicle() ? "" : AppResources::VehicleRequiredText());
    SetKindMessage(SelectedKind_ ? "" : AppResources::KindRequiredText());
    // Compares whole days, so an expense dated today at 23:00 passes and one dated tomorrow at
    // 00:00 does not.
    SetDateMessage(model_->Date().Date() > platform::core::Clock::Today() ? AppResources::DateAfterTodayText() : "");
    std::string lines;
    // The order of this array is the order of the lines in the alert. With only the vehicle and
    // the kind missing, the result is two lines with one line break between them.
    for (const std::string* message : {&AmountMessage_, &VehicleMessage_, &KindMessage_, &DateMessage_}) {
        if (message->empty()) continue;
        if (!lines.empty()) lines += '\n';
        lines += *message;
    }
    return lines;
}

Task<> ExpenseEditViewModel::SaveAsync() {
    const std::string missing = CheckInput();
    if (!missing.empty()) {
        auto showing = ShowMainPageAlertAsync(AppResources::AlertTitleText(), missing);
        co_await showing;
        co_return;
    }
    auto saving = SaveExpenseAsync();
    const bool saved = co_await saving;
    if (!saved) {
        // The message was set by StoreAsync in the base class; the fallback covers a save that
        // left none.
        auto showing = DialogHelper::ShowErrorAsync(ErrorMessage().value_or(AppResources::SaveFailedText()));
        co_await showing;
        co_return;
    }
    auto closing = navigation_.PopAsync();
    (void)co_await closing;
}

std::shared_ptr<Expense> ExpenseEditViewModel::ToRecord(bool withKey) const {
    auto record = std::make_shared<Expense>();
    // An update carries the model's key and record flag over; a new record keeps the defaults of
    // Expense.
    if (withKey) {
        record->Id = model_->Id();
        record->RecordFlag = model_->RecordFlag();
    }
    record->Amount = model_->Amount();
    // Taken from description_, which the description page edits, and not from the model.
    record->Description = TrimmedText(description_);
    record->Date = model_->Date();
    // The checks came first: a kind and a vehicle are chosen.
    record->Kind = SelectedKind_ ? SelectedKind_->Kind() : -1;
    const auto& vehicle = WithVehiclePicker::SelectedVehicle();
    if (!vehicle) throw platform::core::InvalidOperationException("No vehicle is chosen");
    record->VehicleId = vehicle->Id();
    record->Flag1 = false;
    return record;
}

// Runs before ToRecord and brings the model in line with the edited text, so that in edit mode the
// caller's record shows it too.
void ExpenseEditViewModel::BeforeStore() { model_->SetDescription(description_); }

void ExpenseEditViewModel::ResetAfterAdd() {
    model_->Reset();
    // Without this the text typed for the stored expense would still be shown instead of the
    // emptied model's amount.
    amount_.Reset();
    OnPropertyChanged(Names::AmountText);
}

Task<> ExpenseEditViewModel::ChooseVehicleAsync() {
    if (IsEditMode()) {
        auto showing =
            ShowMainPageAlertAsync(AppResources::ExpenseLockedTitleText(), AppResources::VehicleLockedText());
        co_await showing;
        co_return;
    }
    // The chooser gets this view model as its selection host. shared_from_this needs a shared_ptr
    // owner and throws std::bad_weak_ptr without one.
    auto opening = expenselist::OpenVehicleChooserAsync(navigation_, pages_, shared_from_this());
    co_await opening;
}

Task<> ExpenseEditViewModel::OpenDescriptionAsync() {
    // The makers are optional in the constructor; without this one the command does nothing.
    if (!pages_.DescriptionEditor) co_return;
    auto page = pages_.DescriptionEditor(shared_from_this());
    auto pushing = navigation_.PushAsync(std::move(page));
    co_await pushing;
}

const platform::forms::MemberTable<ExpenseEditViewModel>& ExpenseEditViewModel::BindableMembers() {
    using Self = ExpenseEditViewModel;
    // Built once, on first use. Description is added by hand because it implements the host
    // interface and is not in the member macro.
    static const auto members =
        KELO_VIEW_MODEL_TABLE(Self, ExpenseEditorBase, KELO_EXPENSE_EDIT_MEMBERS)
            .Property("Description", &Self::Description, &Self::SetDescription);
    return members;
}

} // namespace kelo
