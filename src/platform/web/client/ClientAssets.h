#pragma once

namespace platform::web {

class StaticAssets;

// Adds the browser's scripts and styles: main.js (the shell's module),
// login.js, kelo.css and idiomorph.esm.js.
void AddClientAssets(StaticAssets& assets);

} // namespace platform::web
