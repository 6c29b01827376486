#include "shared/data/models/RecordT13Model.h"

#include "platform/core/Clock.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

using platform::core::Clock;

RecordT13Model::RecordT13Model() {
    EnsureErrorLists({"Name", "Detail8", "Detail1", "Detail9", "Detail4", "Detail3", "Detail2"});
    SetDate1(Clock::Now());
    SetDate2(Clock::Now());
}

void RecordT13Model::Validate() {
    Validate(ModelValidators::RequiredText, VehicleText_, AppResources::RuleMessage01(), "VehicleText");
    Validate(ModelValidators::RequiredText, ExtraText3_, AppResources::RuleMessage18(), "ExtraText3");
    Validate(ModelValidators::EndAfterStart, Date1_, Date2_, AppResources::RuleMessage07(), "DateRange");
    ValidatableModelBase::Validate();
}

void RecordT13Model::ResetOne() { SetExtraText3(std::nullopt); }

KELO_DEFINE_MEMBERS(RecordT13Model, KELO_RECORD_T13_MODEL_PROPERTIES)

} // namespace kelo
