#include "platform/forms/Application.h"

namespace platform::forms {
namespace {

// Process-wide by nature: there is one running application.
Application* current = nullptr;

} // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    if (current == this) current = nullptr;
}

Application* Application::Current() noexcept {
    return current;
}

} // namespace platform::forms
