#pragma once

#include "platform/forms/Image.h"

#include <memory>

namespace kelo {

// How a row's trailing chevron points.
enum class ChevronDirection {
    // The way the device reads, taken once, when the row is built.
    Reading,
    // Always left to right.
    LeftToRight,
};

// The source of a row's trailing chevron, coloured by the theme.
std::shared_ptr<platform::forms::FontImageSource> MakeChevronSource(ChevronDirection direction);

// The image that shows a row's chevron.
std::shared_ptr<platform::forms::Image> MakeGlyphImage(std::shared_ptr<platform::forms::FontImageSource> source);

} // namespace kelo
