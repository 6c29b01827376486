#pragma once

#include "shared/ui/AlertService.h"

namespace kelo::head {

// The alerts of the head's own views: the same three alerts as the alert
// service's, with the same buttons and texts.
struct AlertHelper {
    static constexpr auto ShowMessage = &AlertService::ShowMessage;
    static constexpr auto ShowTwoButtonAlert = &AlertService::ShowTwoButtonAlert;
    static constexpr auto ShowPromptWithCallback = &AlertService::ShowPromptWithCallback;
};

} // namespace kelo::head
