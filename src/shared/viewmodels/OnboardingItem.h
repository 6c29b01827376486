#pragma once

#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_ONBOARDING_ITEM_PROPERTIES(PLAIN, NOTIFYING)   \
    NOTIFYING(int, Id)                                      \
    NOTIFYING(std::optional<std::string>, Caption)          \
    NOTIFYING(std::optional<std::string>, Note)             \
    NOTIFYING(ObjectRef, Illustration)                      \
    NOTIFYING(std::optional<std::string>, Body)             \
    NOTIFYING(bool, IsStatusVisible)                        \
    NOTIFYING(bool, IsFirstButtonVisible)                   \
    NOTIFYING(bool, IsSecondButtonVisible)                  \
    NOTIFYING(std::optional<std::string>, StatusImage)      \
    NOTIFYING(std::optional<std::string>, Description)      \
    NOTIFYING(std::optional<std::string>, ActionText)       \
    NOTIFYING(std::optional<std::string>, FinishText)

// One slide of the first-run pages: its texts, its picture, which of its
// two buttons and its status row show, and the status it reports.
class OnboardingItem : public ObservableBase {
public:
    OnboardingItem() = default;

    KELO_PROPERTIES(OnboardingItem, KELO_ONBOARDING_ITEM_PROPERTIES)
};

} // namespace kelo
