#pragma once

namespace platform::web {
class StaticAssets;
}

namespace kelo::head {

// The pictures the pages name by a plain file name (the bundle's, on the
// phone): our own SVG drawings of the icon set's glyphs, served under those
// names so that no page shows a blank picture.
void AddBundleImages(platform::web::StaticAssets& assets);

} // namespace kelo::head
