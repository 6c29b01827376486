#include "shared/viewmodels/ExpenseEditViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/NumberFormat.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PageAlert.h"
#include "shared/services/ISystemSoundService.h"
#include "shared/ui/AmountInput.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/ExpenseListParts.h"
#include "shared/viewmodels/ExpenseWrites.h"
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
    : navigation_(navigation), vehicleFacade_(std::move(vehicleFacade)), expenseFacade_(std::move(expenseFacade)),
      pages_(std::move(pages)), soundService_(platform::core::DependencyService::TryGet<ISystemSoundService>()),
      isEditMode_(isEditMode),
      editorTitle_(isEditMode ? AppResources::ExpenseEditTitleText() : AppResources::ExpenseAddTitleText()) {
    if (isEditMode_ && record) {
        SetModel(std::move(record));
        SetDescription(model_->Description());
    } else {
        SetModel(std::make_shared<ExpenseModel>());
    }
}

void ExpenseEditViewModel::SetSelectedKind(KindPtr value) {
    SetProperty(selectedKind_, std::move(value), "SelectedKind");
}

void ExpenseEditViewModel::SetModel(ModelPtr value) {
    amountText_.reset();
    amountTextProblem_.clear();
    SetProperty(model_, std::move(value), "Model");
    OnPropertyChanged("AmountText");
}

void ExpenseEditViewModel::SetSelectedVehicle(VehicleModelPtr value) {
    WithVehiclePicker::SetSelectedVehicle(std::move(value));
}

std::string ExpenseEditViewModel::AmountText() const {
    if (amountText_) return *amountText_;
    const Decimal amount = model_->Amount();
    if (amount == Decimal::Zero()) return std::string();
    return platform::core::NumberFormat::Format(amount, AmountEditFormat,
                                                platform::core::CultureInfo::CurrentCulture());
}

void ExpenseEditViewModel::SetAmountText(std::string text) {
    AmountInput input = AmountInput::Read(text);
    if (input.Amount) model_->SetAmount(*input.Amount);
    amountText_ = std::move(text);
    amountTextProblem_ = input.Message;
    OnPropertyChanged("AmountText");
    SetFieldMessage(amountMessage_, std::move(input.Message), "AmountMessage");
}

void ExpenseEditViewModel::SetFieldMessage(std::string& field, std::string value, const char* name) {
    if (field == value) return;
    field = std::move(value);
    OnPropertyChanged(name);
}

const ViewModelBase::CommandPtr& ExpenseEditViewModel::SaveCommand() {
    return LazyCommand(saveCommand_, [this] { return SaveAsync(); }, "save expense");
}

Task<> ExpenseEditViewModel::LoadAsync() {
    BusyScope busy(*this);
    try {
        auto loading = LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::DefaultFirst);
        co_await loading;
        if (!WithVehiclePicker::SelectedVehicle()) SelectFirstVehicle();
        FillKinds();
        if (isEditMode_) {
            SelectVehicleById(model_->VehicleId());
            KindPtr kind;
            for (const auto& item : kinds_)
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
    std::string amount = amountTextProblem_;
    if (amount.empty() && model_->Amount() <= Decimal::Zero()) {
        amount = AppResources::AmountRequiredText();
    }
    SetFieldMessage(amountMessage_, amount, "AmountMessage");
    SetFieldMessage(vehicleMessage_, WithVehiclePicker::SelectedVehicle() ? "" : AppResources::VehicleRequiredText(),
                    "VehicleMessage");
    SetFieldMessage(kindMessage_, selectedKind_ ? "" : AppResources::KindRequiredText(), "KindMessage");
    SetFieldMessage(dateMessage_,
                    model_->Date().Date() > platform::core::Clock::Today() ? AppResources::DateAfterTodayText() : "",
                    "DateMessage");
    std::string lines;
    for (const std::string* message : {&amountMessage_, &vehicleMessage_, &kindMessage_, &dateMessage_}) {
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
        auto showing = DialogHelper::ShowErrorAsync(errorMessage_.value_or(AppResources::SaveFailedText()));
        co_await showing;
        co_return;
    }
    auto closing = navigation_.PopAsync();
    (void)co_await closing;
}

Task<bool> ExpenseEditViewModel::SaveExpenseAsync() {
    if (soundService_) soundService_->PlaySound();
    if (isEditMode_) {
        auto updating = UpdateExpenseAsync();
        co_return co_await updating;
    }
    auto adding = AddExpenseAsync();
    co_return co_await adding;
}

std::shared_ptr<Expense> ExpenseEditViewModel::ToRecord(bool withKey) const {
    auto record = std::make_shared<Expense>();
    if (withKey) {
        record->Id = model_->Id();
        record->RecordFlag = model_->RecordFlag();
    }
    record->Amount = model_->Amount();
    record->Description = TrimmedText(description_);
    record->Date = model_->Date();
    // The checks came first: a kind and a vehicle are chosen.
    record->Kind = selectedKind_ ? selectedKind_->Kind() : -1;
    const auto& vehicle = WithVehiclePicker::SelectedVehicle();
    if (!vehicle) throw platform::core::InvalidOperationException("No vehicle is chosen");
    record->VehicleId = vehicle->Id();
    record->Flag1 = false;
    return record;
}

Task<bool> ExpenseEditViewModel::AddExpenseAsync() {
    BusyScope busy(*this);
    if (soundService_) soundService_->PlaySound();
    auto storing = StoreAsync(false);
    if (!co_await storing) co_return false;
    model_->Reset();
    amountText_.reset();
    amountTextProblem_.clear();
    OnPropertyChanged("AmountText");
    co_return true;
}

Task<bool> ExpenseEditViewModel::UpdateExpenseAsync() {
    BusyScope busy(*this);
    auto storing = StoreAsync(true);
    co_return co_await storing;
}

Task<bool> ExpenseEditViewModel::StoreAsync(bool update) {
    SetErrorMessage(std::nullopt);
    model_->SetDescription(description_);
    auto storing = expensewrites::StoreAsync(*expenseFacade_, [this, update] { return ToRecord(update); }, update);
    const bool stored = co_await storing;
    if (!stored) SetErrorMessage(AppResources::SaveFailedText());
    co_return stored;
}

Task<> ExpenseEditViewModel::ChooseVehicleAsync() {
    if (isEditMode_) {
        auto showing =
            ShowMainPageAlertAsync(AppResources::ExpenseLockedTitleText(), AppResources::VehicleLockedText());
        co_await showing;
        co_return;
    }
    auto opening = expenselist::OpenVehicleChooserAsync(navigation_, pages_, shared_from_this());
    co_await opening;
}

Task<> ExpenseEditViewModel::OpenDescriptionAsync() {
    if (!pages_.DescriptionEditor) co_return;
    auto page = pages_.DescriptionEditor(shared_from_this());
    auto pushing = navigation_.PushAsync(std::move(page));
    co_await pushing;
}

const platform::forms::MemberTable<ExpenseEditViewModel>& ExpenseEditViewModel::BindableMembers() {
    using Self = ExpenseEditViewModel;
    static const auto members =
        platform::forms::MemberTable<Self>()
            .Include(WithVehiclePicker<ViewModelBase>::BindableMembers())
            .ReadOnly("IsEditMode", &Self::IsEditMode)
            .Property("Description", &Self::Description, &Self::SetDescription)
            .Property("SelectedKind", &Self::SelectedKind, &Self::SetSelectedKind)
            .Property("Model", &Self::Model, &Self::SetModel)
            .ReadOnly("Kinds", [](Self& self) -> ExpenseKindCollection& { return self.kinds_; })
            .ReadOnly("ErrorMessage", &Self::ErrorMessage)
            .ReadOnly("IsLoaded", &Self::IsLoaded)
            .ReadOnly("EditorTitle", &Self::EditorTitle)
            .Property("AmountText", &Self::AmountText, &Self::SetAmountText)
            .ReadOnly("AmountMessage", &Self::AmountMessage)
            .ReadOnly("VehicleMessage", &Self::VehicleMessage)
            .ReadOnly("KindMessage", &Self::KindMessage)
            .ReadOnly("DateMessage", &Self::DateMessage)
            .ReadOnly("SaveCommand", &Self::SaveCommand);
    return members;
}

} // namespace kelo
