/*
 * Makes a font image source that takes its colour from the theme's icon colour; glyph and font are
 * not set here.
 */
#include "shared/ui/rows/RowGlyph.h"

#include "shared/app/ThemeKeys.h"

#include <string>

namespace kelo {

std::shared_ptr<platform::forms::FontImageSource> MakeRowGlyphSource() {
    auto source = std::make_shared<platform::forms::FontImageSource>();
    source->SetDynamicResource(platform::forms::FontImageSource::ColorProperty, std::string(ThemeKeys::IconColor));
    return source;
}

} // namespace kelo
