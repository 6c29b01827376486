#pragma once

#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <memory>

namespace kelo {

// One picture, as large as the page allows and never stretched or cut,
// with one toolbar item that closes the modal page it is shown in.
class XamlPageF : public platform::forms::ContentPage {
public:
    explicit XamlPageF(std::shared_ptr<platform::forms::ImageSource> source);

    const std::shared_ptr<platform::forms::ToolbarItem>& CloseToolbarItem() const noexcept { return closeToolbarItem_; }
    const std::shared_ptr<platform::forms::Image>& ShownImage() const noexcept { return shownImage_; }

private:
    std::shared_ptr<platform::forms::ToolbarItem> closeToolbarItem_;
    std::shared_ptr<platform::forms::Image> shownImage_;
};

} // namespace kelo
