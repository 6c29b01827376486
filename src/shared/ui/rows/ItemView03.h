#pragma once

#include "platform/forms/Layouts.h"

#include <memory>

namespace platform::forms {
class Label;
}

namespace kelo {

// A row as a rounded card: the item's Name, its Text1, a strip in its
// Colour1 with its ExtraText3 over it, and a fixed caption. Theme changes
// restyle shown cards.
class ItemView03 : public platform::forms::ContentView {
public:
    // Which of the strip's two drawings shows, per platform.
    static constexpr const char* ShowsTintedIcon = "false";
    static constexpr const char* ShowsColourBar = "true";

    ItemView03();

    const std::shared_ptr<platform::forms::Label>& SampleLabel() const noexcept { return sampleLabel_; }
    const std::shared_ptr<platform::forms::Label>& CaptionLabel() const noexcept { return captionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> sampleLabel_;
    std::shared_ptr<platform::forms::Label> captionLabel_;
};

} // namespace kelo
