#pragma once

#include "platform/forms/Layouts.h"

#include <memory>

namespace platform::forms {
class FontImageSource;
}

namespace kelo {

// A row of the main menu: the entry's icon view, its title and a chevron
// that always points left to right (a MainMenuItem: ExtraObject1, Detail5).
class ItemView06 : public platform::forms::ContentView {
public:
    ItemView06();

    const std::shared_ptr<platform::forms::ContentView>& IconHost() const noexcept { return iconHost_; }
    const std::shared_ptr<platform::forms::FontImageSource>& GlyphSource() const noexcept { return glyphSource_; }

private:
    std::shared_ptr<platform::forms::ContentView> iconHost_;
    std::shared_ptr<platform::forms::FontImageSource> glyphSource_;
};

// A row of the settings' cloud group: the entry's name and, while it is on
// (IsMarked), a short status with a small box, then the chevron.
class ItemView09 : public platform::forms::ContentView {
public:
    // The status text; the same in every language, so a mark of no language
    // (an English "ON" stood in a German row).
    static constexpr const char* StatusText = "\u2713";

    ItemView09();

    const std::shared_ptr<platform::forms::FontImageSource>& GlyphSource() const noexcept { return glyphSource_; }

private:
    std::shared_ptr<platform::forms::FontImageSource> glyphSource_;
};

} // namespace kelo
