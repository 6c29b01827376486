#pragma once

namespace platform::web {

class StaticAssets;

// Adds the browser's scripts and styles: main.js (the shell's module),
// connection.js (its stream, send queue and banner),
// login.js, kelo.css and idiomorph.esm.js.
void AddClientAssets(StaticAssets& assets);

} // namespace platform::web
