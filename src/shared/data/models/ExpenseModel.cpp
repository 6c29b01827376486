#include "shared/data/models/ExpenseModel.h"

#include "platform/core/Clock.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

using platform::core::Clock;

ExpenseModel::ExpenseModel() : ExpenseModel(Clock::Now()) {}

ExpenseModel::ExpenseModel(platform::core::DateTime date) {
    EnsureErrorLists({"Amount", "Description"});
    SetDate(date);
}

void ExpenseModel::Validate() {
    Validate(ModelValidators::RequiredText, Description_, AppResources::RuleMessage06(), "Description");
    Validate(ModelValidators::NotAfterToday, Date_, AppResources::RuleMessage07(), "Date");
    ValidatableModelBase::Validate();
}

void ExpenseModel::Reset() {
    SetAmount(0);
    SetDescription(std::nullopt);
}

KELO_DEFINE_MEMBERS(ExpenseModel, KELO_EXPENSE_MODEL_PROPERTIES)

} // namespace kelo
