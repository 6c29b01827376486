#pragma once

namespace kelo {

// Hides the status bar for full-screen views and shows it again.
class IStatusBarService {
public:
    virtual ~IStatusBarService() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

} // namespace kelo
