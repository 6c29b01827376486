#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_RECORD_T13_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                                 \
    PLAIN(std::optional<std::string>, ChangeStamp)         \
    PLAIN(bool, RecordFlag)                                \
    NOTIFYING(platform::core::Guid, Id)                    \
    NOTIFYING(platform::core::DateTime, Date1)             \
    NOTIFYING(platform::core::DateTime, Date2)             \
    NOTIFYING(std::optional<std::string>, ExtraText1)      \
    NOTIFYING(std::optional<std::string>, ExtraText2)      \
    NOTIFYING(platform::core::Guid, RecordT04Id)           \
    NOTIFYING(platform::core::Guid, VehicleId)             \
    NOTIFYING(std::optional<std::string>, Detail2)         \
    NOTIFYING(std::optional<std::string>, VehicleText)     \
    NOTIFYING(std::optional<std::string>, ExtraText3)      \
    NOTIFYING(std::optional<std::string>, Detail8)

// The bindable copy of one RecordT13 record: a period from Date1 to Date2 of a
// vehicle and a RecordT04 record. VehicleText is the chosen vehicle's name.
// Rules: VehicleText and ExtraText3 required; Date2 later than Date1, filed
// under "DateRange".
class RecordT13Model : public ValidatableModelBase {
public:
    // Prepares the same error lists as RecordT04Model; Date1 and Date2 are now
    // (two readings of the clock, Date1 first).
    RecordT13Model();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // ExtraText3 = null.
    void ResetOne();

    KELO_PROPERTIES(RecordT13Model, KELO_RECORD_T13_MODEL_PROPERTIES)
};

} // namespace kelo
