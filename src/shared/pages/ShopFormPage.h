#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"

#include <array>
#include <cstddef>
#include <memory>

namespace kelo {

class ShopEditViewModel;
class ShopModel;

// A second layout of the shop form on the same view model: one scrolling
// column under the editor's title, the nine texts with their hints only,
// the default-shop switch and the save button. Its close item leaves the
// modal stack without storing; a save closes it as the table form does.
class ShopFormPage : public platform::forms::ContentPage {
public:
    static constexpr std::size_t FieldCount = 9;

    ShopFormPage(bool edit, std::shared_ptr<ShopModel> shop);
    ~ShopFormPage() override;

    const std::shared_ptr<ShopEditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ToolbarItem>& CloseToolbarItem() const noexcept { return closeToolbarItem_; }
    const std::shared_ptr<platform::forms::Entry>& FieldEntry(std::size_t field) const { return entries_.at(field); }
    const std::shared_ptr<platform::forms::Label>& MarkedLabel() const noexcept { return markedLabel_; }
    const std::shared_ptr<platform::forms::Button>& SaveButton() const noexcept { return saveButton_; }

private:
    std::shared_ptr<ShopEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::ToolbarItem> closeToolbarItem_;
    std::array<std::shared_ptr<platform::forms::Entry>, FieldCount> entries_;
    std::shared_ptr<platform::forms::Label> markedLabel_;
    std::shared_ptr<platform::forms::Button> saveButton_;
};

} // namespace kelo
