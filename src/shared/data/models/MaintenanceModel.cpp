#include "shared/data/models/MaintenanceModel.h"

#include "platform/core/Clock.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ModelValidators.h"

namespace kelo {

using platform::core::Clock;

MaintenanceModel::MaintenanceModel() : MaintenanceModel(platform::core::DateTime(), platform::core::DateTime()) {
    // Two readings of the clock, in this order.
    SetDate1(Clock::Now());
    SetDate2(Clock::Now());
}

MaintenanceModel::MaintenanceModel(platform::core::DateTime date1, platform::core::DateTime date2) {
    EnsureErrorLists({"Name", "Description", "Text1", "MaintenanceKey4", "Cost", "Date1", "Date2", "VehicleId",
                      "ShopId"});
    SetDate1(date1);
    SetDate2(date2);
}

void MaintenanceModel::Validate() {
    Validate(ModelValidators::RequiredText, Name_, AppResources::RuleMessage10(), "Name");
    Validate(ModelValidators::RequiredText, VehicleText_, AppResources::RuleMessage01(), "VehicleText");
    Validate(ModelValidators::RequiredText, ShopText_, AppResources::RuleMessage11(), "ShopText");
    ValidatableModelBase::Validate();
}

void MaintenanceModel::Reset() {
    SetName(std::nullopt);
    SetDescription(std::nullopt);
    SetText1(std::nullopt);
    SetCost(0);
}

KELO_DEFINE_MEMBERS(MaintenanceModel, KELO_MAINTENANCE_MODEL_PROPERTIES)

} // namespace kelo
