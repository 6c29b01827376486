/*
 * Carries out the write that both expense forms share. The public methods choose between add and
 * update and hold the busy state, and StoreAsync does the common part through the hooks
 * BeforeStore, ToRecord and ResetAfterAdd of the derived form. Input is not checked here, so
 * callers check it first.
 */
#include "shared/viewmodels/ExpenseEditorBase.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/services/ISystemSoundService.h"
#include "shared/viewmodels/ExpenseWrites.h"

#include <utility>

namespace kelo {

using platform::async::Task;

ExpenseEditorBase::ExpenseEditorBase(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                     std::shared_ptr<IExpenseFacade> expenseFacade, bool isEditMode)
    : vehicleFacade_(std::move(vehicleFacade)), expenseFacade_(std::move(expenseFacade)),
      soundService_(platform::core::DependencyService::TryGet<ISystemSoundService>()) {
    IsEditMode_ = isEditMode;
}

Task<bool> ExpenseEditorBase::SaveExpenseAsync() {
    if (soundService_) soundService_->PlaySound();
    if (IsEditMode_) {
        auto updating = UpdateExpenseAsync();
        co_return co_await updating;
    }
    auto adding = AddExpenseAsync();
    co_return co_await adding;
}

Task<bool> ExpenseEditorBase::AddExpenseAsync() {
    BusyScope busy(*this);
    if (soundService_) soundService_->PlaySound();
    auto storing = StoreAsync(false);
    const bool stored = co_await storing;
    if (!stored) co_return false;
    // Reached only after a successful store; a failed add keeps the owner's input for another try.
    ResetAfterAdd();
    co_return true;
}

Task<bool> ExpenseEditorBase::UpdateExpenseAsync() {
    BusyScope busy(*this);
    auto storing = StoreAsync(true);
    co_return co_await storing;
}

Task<bool> ExpenseEditorBase::StoreAsync(bool update) {
    // Clears the message of an earlier attempt, so that one left after this call belongs to this
    // write.
    SetErrorMessage(std::nullopt);
    BeforeStore();
    // The update flag has two uses: it asks ToRecord for the key and selects the kind of write.
    // The lambda captures this, so the view model must outlive the awaited task.
    auto storing = expensewrites::StoreAsync(*expenseFacade_, [this, update] { return ToRecord(update); }, update);
    const bool stored = co_await storing;
    if (!stored) SetErrorMessage(AppResources::SaveFailedText());
    co_return stored;
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseEditorBase, WithVehiclePicker<ViewModelBase>, KELO_EXPENSE_EDITOR_BASE_MEMBERS)

} // namespace kelo
