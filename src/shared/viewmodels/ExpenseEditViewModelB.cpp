/*
 * Backs the short expense form, which edits date and amount directly on the model and takes the
 * vehicle from the picker. The page drives the order: LoadAsync, then CheckInput, then one of the
 * base class's writes, which calls ToRecord. Nothing here calls CheckInput before a write, so a
 * missing vehicle surfaces as an exception from ToRecord.
 */
#include "shared/viewmodels/ExpenseEditViewModelB.h"

#include "platform/core/Clock.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IExpenseFacade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/viewmodels/ExpenseKindItem.h"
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
    : ExpenseEditorBase(std::move(vehicleFacade), std::move(expenseFacade), isEditMode) {
    // The model is never null afterwards: a record is taken in edit mode only, and every other
    // case gets a new one.
    SetModel(IsEditMode() && record ? std::move(record) : std::make_shared<ExpenseModel>());
}

Task<> ExpenseEditViewModelB::LoadAsync() {
    auto loading = LoadVehiclesFromAsync(*vehicleFacade_, VehicleOrder::DefaultFirst);
    co_await loading;
    SelectFirstVehicle();
    SetIsReady(true);
}

// Only builds the text and changes no state. Amount 0 with no vehicle and today's date gives two
// lines, the amount's first.
std::string ExpenseEditViewModelB::CheckInput() const {
    std::string lines;
    // Puts the line break before each message except the first, so the text never ends with one.
    const auto add = [&lines](std::string message) {
        if (!lines.empty()) lines += '\n';
        lines += message;
    };
    if (Model_->Amount() <= Decimal::Zero()) add(AppResources::AmountRequiredText());
    if (!SelectedVehicle()) add(AppResources::VehicleRequiredText());
    if (Model_->Date().Date() > platform::core::Clock::Today()) add(AppResources::DateAfterTodayText());
    return lines;
}

std::shared_ptr<Expense> ExpenseEditViewModelB::ToRecord(bool withKey) const {
    const auto& vehicle = SelectedVehicle();
    // Tested before anything is built, as VehicleId below can only come from a chosen vehicle.
    if (!vehicle) throw platform::core::InvalidOperationException("No vehicle is chosen");
    auto record = std::make_shared<Expense>();
    if (withKey) {
        record->Id = Model_->Id();
        record->RecordFlag = Model_->RecordFlag();
    }
    record->Amount = Model_->Amount();
    record->Description = TrimmedText(Model_->Description());
    record->Date = Model_->Date();
    // Fixed for this editor, whatever kind the model holds.
    record->Kind = ExpenseTexts::ShortEditorKind;
    record->VehicleId = vehicle->Id();
    // Marks the expenses of this editor, which the general list leaves to it.
    record->Flag1 = !withKey;
    return record;
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ExpenseEditViewModelB, ExpenseEditorBase, KELO_EXPENSE_EDIT_B_MEMBERS)

} // namespace kelo
