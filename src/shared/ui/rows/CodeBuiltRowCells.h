#pragma once

#include "platform/forms/Cells.h"

namespace kelo {

// Row cells built in code. Each binds its row item's members by name; every
// style and colour comes from the theme, so a theme change recolours rows
// already shown. The chevrons point the way the device reads when the cell
// is built.

// A card of three texts of the item (Name, Text1, ExtraText3) in the item's
// text colour (Colour2) on its background colour (Colour3), over a fixed
// localised caption.
class CodeBuiltCell1 : public platform::forms::ViewCell {
public:
    CodeBuiltCell1();
};

// The item's Icon beside its TitleText, with its InfoText under the title.
class CodeBuiltCell2 : public platform::forms::ViewCell {
public:
    CodeBuiltCell2();
};

// The item's Name, in the highlight style while its IsHighlighted is on,
// and a chevron.
class CodeBuiltCell3 : public platform::forms::ViewCell {
public:
    CodeBuiltCell3();
};

// A menu row (ListRowItem): its Name, a localised status with a coloured
// box while its IsMarked is on, and a chevron.
class CodeBuiltCell4 : public platform::forms::ViewCell {
public:
    CodeBuiltCell4();
};

} // namespace kelo
