#include "shared/data/models/ScheduledServiceModel.h"

#include "platform/core/Clock.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

using platform::core::Clock;

ScheduledServiceModel::ScheduledServiceModel() {
    EnsureErrorLists({"Detail5", "Description", "VehicleText", "ExtraText3", "Date1", "VehicleId", "ShopId"});
    SetDate1(Clock::Now());
    SetText1(Clock::Now().TimeOfDay());
}

void ScheduledServiceModel::Validate() {
    Validate(ModelValidators::RequiredText, Detail5_, AppResources::RuleMessage13(), "Detail5");
    Validate(ModelValidators::RequiredText, VehicleText_, AppResources::RuleMessage01(), "VehicleText");
    Validate(ModelValidators::RequiredText, ShopText_, AppResources::RuleMessage11(), "ShopText");
    Validate(ModelValidators::RequiredText, ExtraText3_, AppResources::RuleMessage14(), "ExtraText3");
    ValidatableModelBase::Validate();
}

void ScheduledServiceModel::ClearTexts() {
    SetDetail5(std::nullopt);
    SetDescription(std::nullopt);
}

KELO_DEFINE_MEMBERS(ScheduledServiceModel, KELO_SCHEDULED_SERVICE_MODEL_PROPERTIES)

} // namespace kelo
