#pragma once

#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_RECORD_T04_MODEL_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(int, ChangeKind)                                 \
    PLAIN(std::optional<std::string>, ChangeStamp)         \
    PLAIN(bool, RecordFlag)                                \
    NOTIFYING(platform::core::Guid, Id)                    \
    NOTIFYING(std::optional<std::string>, Name)            \
    NOTIFYING(std::optional<std::string>, ExtraText1)      \
    NOTIFYING(std::optional<std::string>, Detail8)         \
    NOTIFYING(std::optional<std::string>, Detail1)         \
    NOTIFYING(std::optional<std::string>, Detail4)         \
    NOTIFYING(std::optional<std::string>, Detail3)         \
    NOTIFYING(std::optional<std::string>, Detail2)

// The bindable copy of one RecordT04 record: texts only.
// Rules: Name, Detail1, Detail8 and Detail3 required.
class RecordT04Model : public ValidatableModelBase {
public:
    // Prepares the error lists of the edited texts.
    RecordT04Model();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // Every column text = null; ExtraText1 keeps its value.
    void Reset();

    KELO_PROPERTIES(RecordT04Model, KELO_RECORD_T04_MODEL_PROPERTIES)
};

} // namespace kelo
