#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_RECORD_T11_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                                 \
    PLAIN(std::optional<std::string>, ChangeStamp)         \
    PLAIN(bool, RecordFlag)                                \
    NOTIFYING(platform::core::Guid, Id)                    \
    NOTIFYING(platform::core::Decimal, Amount1)            \
    NOTIFYING(std::optional<std::string>, Description)     \
    NOTIFYING(platform::core::Decimal, Amount2)            \
    NOTIFYING(platform::core::Decimal, Amount3)            \
    NOTIFYING(std::optional<std::string>, ExtraText1)      \
    NOTIFYING(std::optional<std::string>, VehicleText)     \
    NOTIFYING(platform::core::DateTime, Date)              \
    NOTIFYING(std::optional<std::string>, ExtraText2)      \
    NOTIFYING(platform::core::Guid, VehicleId)             \
    NOTIFYING(std::optional<std::string>, ExtraText3)      \
    NOTIFYING(bool, Flag1)

// The bindable copy of one RecordT11 record: a dated entry of a vehicle with
// three amounts. VehicleText is the chosen vehicle's name.
// Rules: VehicleText required; Amount1 above zero; Date not after today.
class RecordT11Model : public ValidatableModelBase {
public:
    // Prepares the lists of the amounts, Description and Date; Date is now.
    RecordT11Model();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // The three amounts = 0, Description = null, Flag1 = false.
    void Reset();

    KELO_PROPERTIES(RecordT11Model, KELO_RECORD_T11_MODEL_PROPERTIES)
};

} // namespace kelo
