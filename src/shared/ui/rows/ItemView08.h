#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// The card of one planned service (a ScheduledServiceModel): its subject
// (Detail5) and status picture (ExtraObject1) in an inset frame, the vehicle
// and shop (ExtraText2), the due date and time (ExtraText4, ExtraText5)
// under their caption, and while the service is overdue (ExtraFlag1) a mark
// with its text (ExtraText1). Every label is black, whatever the theme.
class ItemView08 : public platform::forms::ContentView {
public:
    ItemView08();

    const std::shared_ptr<platform::forms::Label>& CaptionLabel() const noexcept { return captionLabel_; }

private:
    std::shared_ptr<platform::forms::Label> captionLabel_;
};

} // namespace kelo
