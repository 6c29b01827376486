#include "shared/viewmodels/ExpenseEditViewModelB.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/services/ISystemSoundService.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/ExpenseWrites.h"
#include "shared/viewmodels/TrimmedText.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::Decimal;

ExpenseEditViewModelB::ExpenseEditViewModelB(platform::forms::INavigation&,
                                             std::shared_ptr<IVehicleFacade> vehicleFacade,
                                             std::shared_ptr<IExpenseFacade> expenseFacade, bool isEditMode,
                                             ModelPtr record)
    : IsEditMode_(isEditMode), vehicleFacade_(std::move(vehicleFacade)), expenseFacade_(std::move(expenseFacade)),
      soundService_(platform::core::DependencyService::TryGet<ISystemSoundService>()) {
    SetModel(IsEditMode_ && record ? std::move(record) : std::make_shared<ExpenseModel>());
}

Task<> ExpenseEditViewModelB::LoadAsync() {
    auto loading = LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::DefaultFirst);
    co_await loading;
    SelectFirstVehicle();
    SetIsReady(true);
}

std::string ExpenseEditViewModelB::CheckInput() const {
    std::string lines;
    const auto add = [&lines](std::string message) {
        if (!lines.empty()) lines += '\n';
        lines += message;
    };
    if (Model_->Amount() <= Decimal::Zero()) add(AppResources::AmountRequiredText());
    if (!SelectedVehicle()) add(AppResources::VehicleRequiredText());
    if (Model_->Date().Date() > platform::core::Clock::Today()) add(AppResources::DateAfterTodayText());
    return lines;
}

Task<bool> ExpenseEditViewModelB::SaveExpenseAsync() {
    if (soundService_) soundService_->PlaySound();
    if (IsEditMode_) {
        auto updating = UpdateExpenseAsync();
        co_return co_await updating;
    }
    auto adding = AddExpenseAsync();
    co_return co_await adding;
}

std::shared_ptr<Expense> ExpenseEditViewModelB::ToRecord(bool withKey) const {
    const auto& vehicle = SelectedVehicle();
    if (!vehicle) throw platform::core::InvalidOperationException("No vehicle is chosen");
    auto record = std::make_shared<Expense>();
    if (withKey) {
        record->Id = Model_->Id();
        record->RecordFlag = Model_->RecordFlag();
    }
    record->Amount = Model_->Amount();
    record->Description = TrimmedText(Model_->Description());
    record->Date = Model_->Date();
    record->Kind = ExpenseTexts::ShortEditorKind;
    record->VehicleId = vehicle->Id();
    // Marks the expenses of this editor, which the general list leaves to it.
    record->Flag1 = !withKey;
    return record;
}

Task<bool> ExpenseEditViewModelB::AddExpenseAsync() {
    BusyScope busy(*this);
    if (soundService_) soundService_->PlaySound();
    auto storing = StoreAsync(false);
    if (!co_await storing) co_return false;
    Model_->Reset();
    co_return true;
}

Task<bool> ExpenseEditViewModelB::UpdateExpenseAsync() {
    BusyScope busy(*this);
    auto storing = StoreAsync(true);
    co_return co_await storing;
}

Task<bool> ExpenseEditViewModelB::StoreAsync(bool update) {
    SetErrorMessage(std::nullopt);
    auto storing = expensewrites::StoreAsync(*expenseFacade_, [this, update] { return ToRecord(update); }, update);
    const bool stored = co_await storing;
    if (!stored) SetErrorMessage(AppResources::SaveFailedText());
    co_return stored;
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseEditViewModelB, WithVehiclePicker<ViewModelBase>, KELO_EXPENSE_EDIT_B_MEMBERS)

} // namespace kelo
