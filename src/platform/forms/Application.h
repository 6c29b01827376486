#pragma once

#include "platform/forms/Element.h"

namespace platform::forms {

// The running application: the root of resource lookups. The last one
// created is the current one until it is destroyed.
class Application : public Element {
public:
    Application();
    ~Application() override;

    // The current application, or null.
    static Application* Current() noexcept;
};

} // namespace platform::forms
