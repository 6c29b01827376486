#pragma once

#include "platform/forms/Image.h"

#include <memory>

namespace kelo {

// The source of a row's trailing disclosure glyph, coloured by the theme.
std::shared_ptr<platform::forms::FontImageSource> MakeRowGlyphSource();

} // namespace kelo
