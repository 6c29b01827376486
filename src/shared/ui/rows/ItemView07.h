#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"

#include <memory>

namespace kelo {

// The card of one log entry (a RecordT11Model): the theme's header image
// while the entry counts towards the total (Flag1), a placeholder text in
// its place while it does not, the entry's result (ExtraText1), and under
// it the date and the two amounts (ExtraText2) in grey.
class ItemView07 : public platform::forms::ContentView {
public:
    ItemView07();

    const std::shared_ptr<platform::forms::Label>& PlaceholderLabel() const noexcept { return placeholderLabel_; }

private:
    std::shared_ptr<platform::forms::Label> placeholderLabel_;
};

} // namespace kelo
