#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_SHOP_SELECTION_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::optional<std::string>, Message)                                               \
    NOTIFYING(std::shared_ptr<ShopCollection>, Shops)                                            \
    NOTIFYING(bool, IsEmpty)

class IShopFacade;
struct Shop;

// The shop chooser's sheet: lists every shop, marks the one the opening
// editor holds (by key), hands the tapped one to the editor and closes.
class ShopSelectionViewModel : public ViewModelBase {
public:
    using ShopCollection = platform::core::RangeObservableCollection<std::shared_ptr<ShopModel>>;

    ShopSelectionViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IShopFacade> facade,
                           std::shared_ptr<IShopSelectionHost> opener);

    // Message: none while a load runs; the empty-list text when there is no
    // shop. IsEmpty: true while no shop is shown.
    KELO_VIEW_MODEL(ShopSelectionViewModel, ViewModelBase, KELO_SHOP_SELECTION_MEMBERS)

    // Fills Shops, flagged shops first, each a short model of the record, and
    // marks the opener's shop. A failure is dropped: the rows stay as they were.
    platform::async::Task<> LoadShopsAsync();
    // Hands the shop (none for a row that is no shop) to the opener and
    // closes the sheet; a failure reaches the caller.
    platform::async::Task<> SelectShopAsync(std::shared_ptr<ShopModel> shop);
    // Whether the opener holds a shop with this shop's key.
    bool IsCurrentShop(const ShopModel& shop) const;

private:
    platform::async::Task<> FillShopsAsync();

    platform::forms::INavigation& navigation_;
    std::shared_ptr<IShopFacade> facade_;
    std::shared_ptr<IShopSelectionHost> opener_;
};

} // namespace kelo
