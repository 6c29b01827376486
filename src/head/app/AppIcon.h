#pragma once

#include <string>

namespace kelo::head {

// The program's own icon, for the web-app manifest and the browser tab: a
// steering wheel on the tint. The same drawing as SVG and as PNG of a side
// in pixels, so that a browser that wants pictures of given sizes to offer
// installing the program has them.
std::string AppIconSvg();
std::string AppIconPng(int side);

} // namespace kelo::head
