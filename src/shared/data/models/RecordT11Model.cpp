#include "shared/data/models/RecordT11Model.h"

#include "platform/core/Clock.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

using platform::core::Clock;

RecordT11Model::RecordT11Model() {
    EnsureErrorLists({"Amount1", "Description", "Amount2", "Amount3", "Date"});
    SetDate(Clock::Now());
}

void RecordT11Model::Validate() {
    Validate(ModelValidators::RequiredText, VehicleText_, AppResources::RuleMessage01(), "VehicleText");
    Validate(ModelValidators::PositiveAmount, Amount1_, AppResources::RuleMessage12(), "Amount1");
    Validate(ModelValidators::DayNotAfterToday, Date_, AppResources::RuleMessage02(), "Date");
    ValidatableModelBase::Validate();
}

void RecordT11Model::Reset() {
    SetAmount1(0);
    SetAmount3(0);
    SetAmount2(0);
    SetDescription(std::nullopt);
    SetFlag1(false);
}

KELO_DEFINE_MEMBERS(RecordT11Model, KELO_RECORD_T11_MODEL_PROPERTIES)

} // namespace kelo
