#pragma once

namespace kelo::head {

// Registers this platform's implementations of the services the application
// module looks up in the dependency locator. Called once at start-up.
void RegisterPlatformServices();

} // namespace kelo::head
