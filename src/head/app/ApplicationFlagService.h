#pragma once

#include "shared/services/IStatusBarService.h"

namespace kelo::head {

// The application-wide "status bar hidden" setting, switched by the pages
// that show a picture over the whole screen. A browser tab has no status
// bar of its own, so the setting is only kept for the head's views to read.
class ApplicationFlagService final : public IStatusBarService {
public:
    void Hide() override { statusBarHidden_ = true; }
    void Show() override { statusBarHidden_ = false; }

    bool StatusBarHidden() const noexcept { return statusBarHidden_; }

private:
    bool statusBarHidden_ = false;
};

} // namespace kelo::head
