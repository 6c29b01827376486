#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_MAINTENANCE_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                                  \
    PLAIN(std::optional<std::string>, ChangeStamp)          \
    PLAIN(std::optional<std::string>, Extra1)               \
    PLAIN(bool, RecordFlag)                                 \
    NOTIFYING(platform::core::Guid, Id)                     \
    NOTIFYING(std::optional<std::string>, Name)             \
    NOTIFYING(std::optional<std::string>, ExtraText1)       \
    NOTIFYING(std::optional<std::string>, Description)      \
    NOTIFYING(bool, Flag1)                                  \
    NOTIFYING(bool, ExtraFlag1)                             \
    NOTIFYING(ObjectRef, ExtraObject1)                      \
    NOTIFYING(std::optional<std::string>, Text1)            \
    NOTIFYING(platform::core::DateTime, Date1)              \
    NOTIFYING(std::optional<std::string>, ExtraText2)       \
    NOTIFYING(platform::core::DateTime, Date2)              \
    NOTIFYING(platform::core::Decimal, Cost)                \
    NOTIFYING(std::optional<std::string>, ExtraText3)       \
    NOTIFYING(platform::core::Guid, VehicleId)              \
    NOTIFYING(platform::core::Guid, ShopId)                 \
    NOTIFYING(platform::core::Guid, ExpenseId)              \
    NOTIFYING(std::optional<std::string>, ExtraText4)       \
    NOTIFYING(std::optional<std::string>, VehicleText)      \
    NOTIFYING(std::optional<std::string>, ShopText)         \
    NOTIFYING(bool, ExtraFlag2)

// The bindable copy of one Maintenance record; Cost is the amount of its
// linked expense. VehicleText and ShopText are the names of the chosen
// vehicle and shop.
// Rules: Name, VehicleText and ShopText required.
class MaintenanceModel : public ValidatableModelBase {
public:
    // Prepares the error lists of the edited fields; Date1 and Date2 are now
    // (two readings of the clock).
    MaintenanceModel();
    // The same with the given dates. A list makes thousands of rows, and
    // reading the clock (which looks up the system's time zone) for each of
    // them cost more than the rest of the row.
    MaintenanceModel(platform::core::DateTime date1, platform::core::DateTime date2);

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Name, Description and Text1 = null, Cost = 0.
    void Reset();

    KELO_PROPERTIES(MaintenanceModel, KELO_MAINTENANCE_MODEL_PROPERTIES)
};

} // namespace kelo
