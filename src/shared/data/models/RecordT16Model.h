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

#define KELO_RECORD_T16_MODEL_PROPERTIES(PLAIN, NOTIFYING)                    \
    PLAIN(int, ChangeKind)                                                    \
    /* Full paths of the files of a record that came from the cloud, to be */ \
    /* stored as its first and second file; empty otherwise. */               \
    PLAIN(std::optional<std::string>, FirstFilePath)                          \
    PLAIN(std::optional<std::string>, SecondFilePath)                         \
    PLAIN(std::optional<std::string>, Extra1)                                 \
    PLAIN(std::optional<std::string>, Detail7)                                \
    PLAIN(bool, Flag1)                                                        \
    PLAIN(int, Extra2)                                                        \
    PLAIN(bool, Flag3)                                                        \
    PLAIN(int, Number2)                                                       \
    PLAIN(bool, Extra3)                                                       \
    NOTIFYING(platform::core::Guid, Id)                                       \
    NOTIFYING(platform::core::Guid, VehicleId)                                \
    NOTIFYING(std::optional<std::string>, Name)                               \
    NOTIFYING(std::optional<std::string>, Description)                        \
    NOTIFYING(std::optional<std::string>, Detail6)                            \
    NOTIFYING(int, Number1)                                                   \
    NOTIFYING(std::optional<std::string>, ExtraText1)                         \
    NOTIFYING(std::optional<std::string>, ExtraText2)                         \
    NOTIFYING(std::optional<std::string>, Text2)                              \
    NOTIFYING(std::optional<std::string>, Text1)                              \
    NOTIFYING(ObjectRef, ExtraObject1)                                        \
    NOTIFYING(bool, ExtraFlag1)                                               \
    NOTIFYING(bool, Flag2)                                                    \
    NOTIFYING(bool, ExtraFlag2)                                               \
    NOTIFYING(ObjectRef, ExtraObject2)                                        \
    NOTIFYING(platform::core::DateTime, ChangeStamp)                          \
    NOTIFYING(platform::core::DateTime, Date)                                 \
    NOTIFYING(std::optional<std::string>, SummaryText)                        \
    NOTIFYING(platform::core::DateTime, Date1)                                \
    NOTIFYING(std::optional<std::string>, ExtraText3)

// The bindable copy of one RecordT16 record. Extra1 holds the text form of the
// record's VehicleId; Date mirrors no column of this table. The change stamp
// is a date-time here. No rules: Validate only raises the change of every
// property.
class RecordT16Model : public ValidatableModelBase {
public:
    // Prepares the list of Name.
    RecordT16Model();

    // Name = the empty text.
    void Reset();

    KELO_PROPERTIES(RecordT16Model, KELO_RECORD_T16_MODEL_PROPERTIES)
};

} // namespace kelo
