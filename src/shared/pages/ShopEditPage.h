#pragma once

#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "platform/forms/TableView.h"

#include <array>
#include <cstddef>
#include <memory>

namespace kelo {

class ShopEditViewModel;
class ShopModel;

// The table form of one shop, pushed on the navigation stack: a new shop
// (edit false) or the given one (edit true), one captioned row per text,
// the default-shop switch and the save row. Going back stores nothing.
class ShopEditPage : public platform::forms::ContentPage {
public:
    // Name, website, street, city, region, postal code, country, phone, e-mail.
    static constexpr std::size_t TextRowCount = 9;

    ShopEditPage(bool edit, std::shared_ptr<ShopModel> shop);
    ~ShopEditPage() override;

    const std::shared_ptr<ShopEditViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::Label>& RowLabel(std::size_t row) const { return rowLabels_.at(row); }
    const std::shared_ptr<platform::forms::Entry>& RowEntry(std::size_t row) const { return rowEntries_.at(row); }
    const std::shared_ptr<platform::forms::Label>& MarkedLabel() const noexcept { return markedLabel_; }
    const std::shared_ptr<platform::forms::Button>& SaveButton() const noexcept { return saveButton_; }

private:
    std::shared_ptr<ShopEditViewModel> viewModel_;
    std::shared_ptr<platform::forms::TableSection> shopSection_;
    std::array<std::shared_ptr<platform::forms::Label>, TextRowCount> rowLabels_;
    std::array<std::shared_ptr<platform::forms::Entry>, TextRowCount> rowEntries_;
    std::shared_ptr<platform::forms::Label> markedLabel_;
    std::shared_ptr<platform::forms::Button> saveButton_;
    std::shared_ptr<platform::forms::ActivityIndicator> busyIndicator_;
};

} // namespace kelo
