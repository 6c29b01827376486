#pragma once

#include "shared/base/ObservableBase.h"
#include "shared/base/Properties.h"
#include "shared/data/models/ModelTypes.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

#define KELO_MAIN_MENU_ITEM_PROPERTIES(PLAIN, NOTIFYING) \
    NOTIFYING(std::optional<std::string>, Detail5)       \
    NOTIFYING(std::optional<std::string>, Description)   \
    NOTIFYING(ObjectRef, ExtraObject1)                   \
    NOTIFYING(int, ExtraNumber1)                         \
    NOTIFYING(int, ItemKind)

// One entry of the main menu: two texts, an icon (ExtraObject1) and the kind
// code by which the menu decides what to open.
class MainMenuItem : public ObservableBase {
public:
    MainMenuItem() = default;

    KELO_PROPERTIES(MainMenuItem, KELO_MAIN_MENU_ITEM_PROPERTIES)
};

} // namespace kelo
