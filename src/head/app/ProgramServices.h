#pragma once

#include <memory>
#include <optional>
#include <string>

namespace kelo::head {

class TabEffects;
class WebHead;

// Everything the program registers in the dependency locator before the
// application starts: the platform's services (RegisterPlatformServices),
// the theme catalogue, the page registry, the localisation in the culture
// asked for (else the environment's), and the services whose effects
// happen in the tab that asked: links, maps, the app action, mail, sounds,
// the signal before a write.
void RegisterProgramServices(const std::optional<std::string>& culture, const std::shared_ptr<TabEffects>& effects);

// What only the running screen has: the presenter of the dialogs, the
// notifications shown in front, the pickers of photos and files, and the
// picture-to-PDF export that shows its document in the viewer. Undone by
// UnregisterScreenServices before the screen goes.
void RegisterScreenServices(const WebHead& head);
void UnregisterScreenServices();

} // namespace kelo::head
