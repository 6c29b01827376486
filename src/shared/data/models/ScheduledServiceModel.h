#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "platform/core/TimeSpan.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_SCHEDULED_SERVICE_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(std::optional<std::string>, StoredText1)                \
    PLAIN(int, ChangeKind)                                        \
    PLAIN(std::optional<std::string>, ChangeStamp)                \
    PLAIN(bool, RecordFlag)                                       \
    NOTIFYING(platform::core::Guid, Id)                           \
    NOTIFYING(ObjectRef, ExtraObject1)                            \
    NOTIFYING(ObjectRef, ExtraObject2)                            \
    NOTIFYING(std::optional<std::string>, Detail5)                \
    NOTIFYING(std::optional<std::string>, Description)            \
    NOTIFYING(std::optional<std::string>, ExtraText1)             \
    NOTIFYING(std::optional<std::string>, ExtraText2)             \
    NOTIFYING(std::optional<std::string>, VehicleText)            \
    NOTIFYING(std::optional<std::string>, ShopText)               \
    NOTIFYING(platform::core::DateTime, Date1)                    \
    NOTIFYING(platform::core::TimeSpan, Text1)                    \
    NOTIFYING(platform::core::Guid, VehicleId)                    \
    NOTIFYING(platform::core::Guid, ShopId)                       \
    NOTIFYING(int, Number1)                                       \
    NOTIFYING(std::optional<std::string>, ExtraText3)             \
    NOTIFYING(std::optional<std::string>, ExtraText4)             \
    NOTIFYING(bool, ExtraFlag1)                                   \
    NOTIFYING(std::optional<std::string>, ExtraText5)             \
    NOTIFYING(bool, Flag1)

// The bindable copy of one ScheduledService record: a service planned for a
// vehicle at a shop. Text1 is the time of day, which the record keeps as text
// in its column Text1; StoredText1 holds that text as read.
// Rules: Detail5, VehicleText, ShopText and ExtraText3 required.
class ScheduledServiceModel : public ValidatableModelBase {
public:
    // Prepares the error lists of the edited fields; Date1 is now and Text1
    // the time of day of a second reading of the clock.
    ScheduledServiceModel();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Detail5 and Description = null.
    void ClearTexts();

    KELO_PROPERTIES(ScheduledServiceModel, KELO_SCHEDULED_SERVICE_MODEL_PROPERTIES)
};

} // namespace kelo
