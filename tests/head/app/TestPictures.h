#pragma once

// Pictures the head's picture tests make: a quadrant picture whose every
// turn and mirror puts its colours somewhere else.

#include <string>
#include <vector>

namespace testpictures {

// Which colour a pixel mostly is: 'R', 'G', 'B', or '?'.
char ColourOf(int r, int g, int b);

// Green top left, red bottom left, blue on the right.
char QuadrantColour(int x, int y, int width, int height);
std::vector<unsigned char> QuadrantPixels(int width, int height);

// The quadrant picture as a JPEG, with an EXIF orientation unless it is 0.
std::string QuadrantJpeg(int width, int height, int orientation = 0);

} // namespace testpictures
