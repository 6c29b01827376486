#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo {

// Shows a text its opener hands over, scrolling, with one toolbar item that
// closes the page. It is always shown modally (alone in a navigation page or
// in a sheet), so closing pops the modal stack with its container.
class TextDisplayPage : public platform::forms::ContentPage {
public:
    // No text shows an empty page.
    explicit TextDisplayPage(std::optional<std::string> text);

    const std::shared_ptr<platform::forms::ToolbarItem>& CloseToolbarItem() const noexcept { return closeToolbarItem_; }
    const std::shared_ptr<platform::forms::Label>& DisplayTextLabel() const noexcept { return displayTextLabel_; }

private:
    platform::async::Task<> CloseAsync();

    std::shared_ptr<platform::forms::ToolbarItem> closeToolbarItem_;
    std::shared_ptr<platform::forms::Label> displayTextLabel_;
};

} // namespace kelo
