#include "shared/ui/rows/ChevronSource.h"

#include "shared/app/ThemeRoles.h"
#include "shared/ui/RowGlyph.h"

#include <string>
#include <utility>

namespace kelo {

std::shared_ptr<platform::forms::FontImageSource> MakeChevronSource(ChevronDirection direction) {
    auto source = std::make_shared<platform::forms::FontImageSource>();
    source->SetDynamicResource(platform::forms::FontImageSource::ColorProperty, std::string(ThemeRoles::RowGlyph));
    RowGlyph::ApplyChevron(*source);
    if (direction == ChevronDirection::LeftToRight) source->SetGlyph(std::string(RowGlyph::ChevronLeftToRight));
    return source;
}

std::shared_ptr<platform::forms::Image> MakeGlyphImage(std::shared_ptr<platform::forms::FontImageSource> source) {
    auto image = std::make_shared<platform::forms::Image>();
    image->SetSource(std::move(source));
    return image;
}

} // namespace kelo
