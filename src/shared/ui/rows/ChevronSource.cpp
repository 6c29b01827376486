#include "shared/ui/rows/ChevronSource.h"

#include "shared/app/ThemeKeys.h"
#include "shared/ui/RowGlyph.h"

#include <string>

namespace kelo {

std::shared_ptr<platform::forms::FontImageSource> MakeChevronSource(ChevronDirection direction) {
    auto source = std::make_shared<platform::forms::FontImageSource>();
    source->SetDynamicResource(platform::forms::FontImageSource::ColorProperty, std::string(ThemeKeys::IconColor));
    RowGlyph::ApplyChevron(*source);
    if (direction == ChevronDirection::LeftToRight) source->SetGlyph(std::string(RowGlyph::ChevronLeftToRight));
    return source;
}

} // namespace kelo
