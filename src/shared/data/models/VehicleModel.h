#pragma once

#include "platform/core/DateTime.h"
#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_VEHICLE_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                              \
    PLAIN(std::optional<std::string>, ChangeStamp)      \
    PLAIN(bool, RecordFlag)                             \
    PLAIN(ObjectRef, Extra1)                            \
    PLAIN(ObjectRef, Extra2)                            \
    PLAIN(ObjectRef, Extra3)                            \
    PLAIN(ObjectRef, Extra4)                            \
    PLAIN(std::optional<platform::core::Guid>, Guid1)   \
    NOTIFYING(platform::core::Guid, Id)                 \
    NOTIFYING(std::optional<std::string>, Name)         \
    NOTIFYING(std::optional<std::string>, ExtraText1)   \
    NOTIFYING(std::optional<std::string>, Text1)        \
    NOTIFYING(std::optional<std::string>, Detail9)      \
    NOTIFYING(std::optional<int>, Number1)              \
    NOTIFYING(std::optional<int>, Number2)              \
    NOTIFYING(std::optional<std::string>, Text2)        \
    NOTIFYING(std::optional<std::string>, Text6)        \
    NOTIFYING(std::optional<std::string>, Text7)        \
    NOTIFYING(std::optional<std::string>, Text8)        \
    NOTIFYING(platform::core::DateTime, Date1)          \
    NOTIFYING(std::optional<std::string>, Detail2)      \
    NOTIFYING(std::optional<std::string>, Text3)        \
    NOTIFYING(std::optional<std::string>, ExtraText2)   \
    NOTIFYING(std::optional<std::string>, Text5)        \
    NOTIFYING(std::optional<std::string>, Text4)        \
    NOTIFYING(std::optional<std::string>, ExtraText3)   \
    NOTIFYING(std::optional<std::string>, ExtraText4)   \
    NOTIFYING(std::optional<std::string>, ExtraText5)   \
    NOTIFYING(bool, Flag1)                              \
    NOTIFYING(bool, ExtraFlag1)

// The bindable copy of one Vehicle record, the hub of the data: editors of
// the other kinds copy a chosen vehicle's Id and Name. Number1 and Number2
// are empty until entered.
// Rules: Name, Text1 and Detail9 required; Number1 above zero.
class VehicleModel : public ValidatableModelBase {
public:
    // Prepares the error lists of the edited fields; Date1 starts at the
    // clock's now.
    VehicleModel();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Clears the edited fields: the column texts = null, the numbers empty,
    // Detail2 = the empty text, Flag1 = false. Id, Date1 and the plain
    // properties keep their values.
    void Reset();

    // The vehicle's title on its card: make, model and year, the ones given,
    // separated by blanks ("VW Golf 2019").
    static std::string DisplayTitle(const std::optional<std::string>& make, const std::optional<std::string>& model,
                                    int year);
    // Its details: the title, then the given ones of notes, plate, colour
    // and identification number, separated by " · ".
    static std::string DisplayDetails(const std::optional<std::string>& make, const std::optional<std::string>& model,
                                      int year, const std::optional<std::string>& notes,
                                      const std::optional<std::string>& plate, const std::optional<std::string>& colour,
                                      const std::optional<std::string>& identification);

    KELO_PROPERTIES(VehicleModel, KELO_VEHICLE_MODEL_PROPERTIES)
};

} // namespace kelo
