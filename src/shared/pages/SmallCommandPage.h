#pragma once

#include "platform/async/Task.h"
#include "platform/forms/Page.h"

#include <memory>

namespace platform::forms {
class Label;
class ToolbarItem;
} // namespace platform::forms

namespace kelo {

// A sheet with the settings' long explanation, scrolling, and one item that
// closes the sheet.
class SmallCommandPage : public platform::forms::ContentPage {
public:
    SmallCommandPage();

    const std::shared_ptr<platform::forms::ToolbarItem>& CloseToolbarItem() const noexcept { return closeToolbarItem_; }
    const std::shared_ptr<platform::forms::Label>& TextLabel() const noexcept { return textLabel_; }

private:
    platform::async::Task<> CloseAsync();

    std::shared_ptr<platform::forms::ToolbarItem> closeToolbarItem_;
    std::shared_ptr<platform::forms::Label> textLabel_;
};

// A page that holds one fixed label; nothing opens it.
class LabelOnlyPage : public platform::forms::ContentPage {
public:
    static constexpr const char* Text = "Nothing to show here.";

    LabelOnlyPage();
};

} // namespace kelo
