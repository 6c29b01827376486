#include "shared/ui/RowGlyph.h"

#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "shared/ui/IntPair.h"

#include <string>

namespace kelo {

std::string_view RowGlyph::Chevron() {
    return platform::forms::Device::FlowDirection() == platform::forms::FlowDirection::LeftToRight
               ? ChevronLeftToRight
               : ChevronRightToLeft;
}

double RowGlyph::ChevronSize() { return static_cast<double>(IntPairDefaults::CreateDefault().Second); }

void RowGlyph::ApplyChevron(platform::forms::FontImageSource& source) {
    source.SetGlyph(std::string(Chevron()));
    source.SetFontFamily(std::string(IconFontFamily));
    source.SetSize(ChevronSize());
}

} // namespace kelo
