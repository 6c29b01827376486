#pragma once

#include "platform/core/Guid.h"
#include "shared/base/Properties.h"
#include "shared/base/ValidatableModelBase.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_SHOP_MODEL_PROPERTIES(PLAIN, NOTIFYING)  \
    PLAIN(int, ChangeKind)                            \
    PLAIN(std::optional<std::string>, ChangeStamp)    \
    PLAIN(bool, RecordFlag)                           \
    NOTIFYING(platform::core::Guid, Id)               \
    NOTIFYING(std::optional<std::string>, Name)       \
    NOTIFYING(std::optional<std::string>, ExtraText1) \
    NOTIFYING(std::optional<std::string>, Detail3)    \
    NOTIFYING(std::optional<std::string>, ExtraText2) \
    NOTIFYING(std::optional<std::string>, Text1)      \
    NOTIFYING(std::optional<std::string>, Text2)      \
    NOTIFYING(std::optional<std::string>, Text3)      \
    NOTIFYING(std::optional<std::string>, Text4)      \
    NOTIFYING(std::optional<std::string>, Detail4)    \
    NOTIFYING(std::optional<std::string>, Detail1)    \
    NOTIFYING(std::optional<std::string>, Text5)      \
    NOTIFYING(std::optional<std::string>, Detail2)    \
    NOTIFYING(std::optional<std::string>, ExtraText3) \
    NOTIFYING(bool, Flag1)                            \
    NOTIFYING(ObjectRef, ExtraObject1)                \
    NOTIFYING(bool, ExtraFlag1)

// The bindable copy of one Shop record: nine texts and a flag.
// Rules: Name, Detail1, Detail3, Text1, Text2 and Text4 required.
class ShopModel : public ValidatableModelBase {
public:
    // Prepares the error lists of the edited texts.
    ShopModel();

    // Runs every rule in order, then raises the change of every property.
    void Validate() override;
    using ValidatableModelBase::Validate;

    // The column texts but Text4 = null, Detail2 = the empty text,
    // Flag1 = false.
    void Reset();

    KELO_PROPERTIES(ShopModel, KELO_SHOP_MODEL_PROPERTIES)
};

} // namespace kelo
