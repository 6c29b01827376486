#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// The card row of the provider list: the name in capitals, then the details
// under their caption, the street and the phone number.
class ItemView04 : public platform::forms::ContentView {
public:
    ItemView04();

    const std::shared_ptr<platform::forms::Label>& FirstCaptionLabel() const noexcept { return firstCaptionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> firstCaptionLabel_;
};

// The card row of the contract period list: the vehicle's name in capitals,
// the provider's name, then the provider's details, the start and the end,
// each under its caption.
class ItemView05 : public platform::forms::ContentView {
public:
    ItemView05();

    const std::shared_ptr<platform::forms::Label>& FirstCaptionLabel() const noexcept { return firstCaptionLabel_; }
    const std::shared_ptr<platform::forms::Label>& SecondCaptionLabel() const noexcept { return secondCaptionLabel_; }
    const std::shared_ptr<platform::forms::Label>& ThirdCaptionLabel() const noexcept { return thirdCaptionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> firstCaptionLabel_;
    std::shared_ptr<platform::forms::Label> secondCaptionLabel_;
    std::shared_ptr<platform::forms::Label> thirdCaptionLabel_;
};

} // namespace kelo
