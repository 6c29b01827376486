#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// A vehicle as a card: its name in capitals (ExtraText1) with a small
// picture (Extra1, the cover's path), its summary (ExtraText2), and two captioned values
// (the make, Text1, and the model, Text2). The captions are the form's
// texts in upper case, read once when the view is built. Labels are black
// on the theme's card colour. No page places it.
class ItemView12 : public platform::forms::ContentView {
public:
    ItemView12();

    const std::shared_ptr<platform::forms::Label>& FirstCaptionLabel() const noexcept { return firstCaptionLabel_; }
    const std::shared_ptr<platform::forms::Label>& SecondCaptionLabel() const noexcept { return secondCaptionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> firstCaptionLabel_;
    std::shared_ptr<platform::forms::Label> secondCaptionLabel_;
};

} // namespace kelo
