#pragma once

#include "platform/async/Task.h"
#include "shared/viewmodels/VehiclePicker.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo {

class IExpenseFacade;
class ISystemSoundService;
class IVehicleFacade;
struct Expense;

#define KELO_EXPENSE_EDITOR_BASE_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    READONLY(bool, IsEditMode)                                                                        \
    READONLY(std::optional<std::string>, ErrorMessage)

// What the two expense forms share: the add or the update of the form's
// expense with the save sound, its failure shown as the form's message.
class ExpenseEditorBase : public WithVehiclePicker<ViewModelBase> {
public:
    KELO_VIEW_MODEL(ExpenseEditorBase, WithVehiclePicker<ViewModelBase>, KELO_EXPENSE_EDITOR_BASE_MEMBERS)

    // Null when the platform has none.
    const std::shared_ptr<ISystemSoundService>& SoundService() const { return soundService_; }

    // Plays the save sound and writes; true when the expense was stored.
    platform::async::Task<bool> SaveExpenseAsync();
    // A stored new expense empties the form for the next one.
    platform::async::Task<bool> AddExpenseAsync();
    platform::async::Task<bool> UpdateExpenseAsync();

protected:
    ExpenseEditorBase(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IExpenseFacade> expenseFacade,
                      bool isEditMode);

    // The record that the form describes, with the stored key when asked.
    virtual std::shared_ptr<Expense> ToRecord(bool withKey) const = 0;
    // What the form keeps apart from the model goes into it before a write.
    virtual void BeforeStore() {}
    // The form empties after an added expense.
    virtual void ResetAfterAdd() = 0;

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IExpenseFacade> expenseFacade_;

private:
    platform::async::Task<bool> StoreAsync(bool update);

    std::shared_ptr<ISystemSoundService> soundService_;
};

} // namespace kelo
