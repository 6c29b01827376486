#pragma once

#include "shared/pages/SelectionPage.h"

#include <memory>

namespace kelo {

class IShopSelectionHost;
class ShopSelectionViewModel;

// The sheet on which an editor's owner picks the shop of the record; the
// editor presents it modally and gets the tapped shop.
class ShopSelectionPage : public SelectionPage {
public:
    explicit ShopSelectionPage(std::shared_ptr<IShopSelectionHost> opener);
    ~ShopSelectionPage() override;

    const std::shared_ptr<ShopSelectionViewModel>& ViewModel() const noexcept { return viewModel_; }
    const std::shared_ptr<platform::forms::ListView>& ShopsList() const noexcept { return ChoiceList(); }

protected:
    // Every appearance reloads the shops.
    void OnAppearing() override;

private:
    std::shared_ptr<ShopSelectionViewModel> viewModel_;
};

} // namespace kelo
