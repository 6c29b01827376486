#pragma once

#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_RECORD_T03_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                                 \
    PLAIN(std::optional<std::string>, ChangeStamp)         \
    PLAIN(bool, RecordFlag)                                \
    NOTIFYING(platform::core::Guid, Id)                    \
    NOTIFYING(std::optional<std::string>, Name)            \
    NOTIFYING(std::optional<std::string>, Detail1)         \
    NOTIFYING(std::optional<std::string>, Detail2)

// The bindable copy of one RecordT03 record: texts only.
// Rules: Name and Detail1 required.
class RecordT03Model : public ValidatableModelBase {
public:
    // Prepares the lists of Name, Detail1 and Detail2.
    RecordT03Model();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Name and Detail1 = null, Detail2 = the empty text.
    void Reset();

    KELO_PROPERTIES(RecordT03Model, KELO_RECORD_T03_MODEL_PROPERTIES)
};

} // namespace kelo
