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

#define KELO_EXPENSE_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                              \
    PLAIN(std::optional<std::string>, ChangeStamp)      \
    PLAIN(bool, RecordFlag)                             \
    NOTIFYING(platform::core::Guid, Id)                 \
    NOTIFYING(platform::core::Decimal, Amount)          \
    NOTIFYING(std::optional<std::string>, ExtraText1)   \
    NOTIFYING(std::optional<std::string>, Description)  \
    NOTIFYING(std::optional<std::string>, VehicleText)  \
    NOTIFYING(platform::core::DateTime, Date)           \
    NOTIFYING(std::optional<std::string>, ExtraText2)   \
    NOTIFYING(int, Kind)                                \
    NOTIFYING(platform::core::Guid, VehicleId)          \
    NOTIFYING(std::optional<std::string>, ExtraText3)   \
    NOTIFYING(ObjectRef, ExtraObject1)                  \
    NOTIFYING(bool, Flag1)

// The bindable copy of one Expense record. ChangeKind is 0 after an add and 1
// after an update; VehicleText is the chosen vehicle's name; the Extra
// properties are what the expense lists show.
// Rules: Description required; Date not after today.
class ExpenseModel : public ValidatableModelBase {
public:
    // Prepares the lists of Amount and Description; Date is now.
    ExpenseModel();
    // The same with the given date. A list makes thousands of rows, and
    // reading the clock (which looks up the system's time zone) for each of
    // them cost more than the rest of the row.
    explicit ExpenseModel(platform::core::DateTime date);

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Amount = 0, Description = null.
    void Reset();

    KELO_PROPERTIES(ExpenseModel, KELO_EXPENSE_MODEL_PROPERTIES)
};

} // namespace kelo
