#pragma once

#include "platform/forms/Cells.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// The selected-vehicle row of the vehicle-filtered lists: the item's icon
// view, its name and hint (a ListRowItem's Name, ValueText and ValueObject)
// and a chevron that points the way the device reads. The list that shows it
// handles its taps.
class ValueCell : public platform::forms::ViewCell {
public:
    ValueCell();

    const std::shared_ptr<platform::forms::FontImageSource>& GlyphSource() const noexcept { return glyphSource_; }

private:
    std::shared_ptr<platform::forms::FontImageSource> glyphSource_;
};

// A row of the settings menu: the item's name, its icon view (if any) and a
// chevron that always points left to right.
class ItemView10 : public platform::forms::ContentView {
public:
    ItemView10();

    const std::shared_ptr<platform::forms::FontImageSource>& GlyphSource() const noexcept { return glyphSource_; }

private:
    std::shared_ptr<platform::forms::FontImageSource> glyphSource_;
};

} // namespace kelo
