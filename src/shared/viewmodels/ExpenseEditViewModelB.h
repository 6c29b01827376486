#pragma once

#include "shared/data/models/ExpenseModel.h"
#include "shared/viewmodels/ExpenseEditorBase.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_EXPENSE_EDIT_B_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<ExpenseModel>, Model)                                              \
    READONLY(bool, IsReady)

class IExpenseFacade;
class IVehicleFacade;
struct Expense;

// The short expense editor: vehicle (a picker on the form), date and amount
// of one expense of the short editor's kind (7). The page checks the input
// (CheckInput) before it saves; the writes report a failure in ErrorMessage
// and in their result, so that the page stays open when nothing was stored.
class ExpenseEditViewModelB final : public ExpenseEditorBase {
public:
    using ModelPtr = std::shared_ptr<ExpenseModel>;

    // Edit flag true with a record edits that record in place; anything else
    // adds. The page closes itself, so the navigation is not kept.
    ExpenseEditViewModelB(platform::forms::INavigation& navigation, std::shared_ptr<IVehicleFacade> vehicleFacade,
                          std::shared_ptr<IExpenseFacade> expenseFacade, bool isEditMode, ModelPtr record);

    KELO_VIEW_MODEL(ExpenseEditViewModelB, ExpenseEditorBase, KELO_EXPENSE_EDIT_B_MEMBERS)

    // Fills Vehicles (kept when there is none) and chooses the first one.
    // A failure ends the task and leaves IsReady as it was.
    platform::async::Task<> LoadAsync();
    // The failed checks of the page (amount above zero, a vehicle, a date
    // not after today), one a line; empty when the input may be saved.
    std::string CheckInput() const;

private:
    std::shared_ptr<Expense> ToRecord(bool withKey) const override;
    void ResetAfterAdd() override { Model_->Reset(); }
};

} // namespace kelo
