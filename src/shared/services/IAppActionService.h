#pragma once

namespace kelo {

// The platform's one application action of the settings menu.
class IAppActionService {
public:
    virtual ~IAppActionService() = default;
    virtual void RunAppAction() = 0;
};

} // namespace kelo
