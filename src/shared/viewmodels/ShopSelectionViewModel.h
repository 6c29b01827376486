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
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

class IShopFacade;
struct Shop;

// One short model per shop, flagged shops first (as the vehicle choices put
// the default vehicle first), otherwise in the given order.
std::vector<std::shared_ptr<ShopModel>> ShopChoices(std::vector<std::shared_ptr<Shop>> records);

// The shop chooser's sheet: lists every shop, marks the one the opening
// editor holds (by key), hands the tapped one to the editor and closes.
class ShopSelectionViewModel : public ViewModelBase {
public:
    using ShopCollection = platform::core::RangeObservableCollection<std::shared_ptr<ShopModel>>;

    ShopSelectionViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IShopFacade> facade,
                           std::shared_ptr<IShopSelectionHost> opener);

    static const platform::forms::MemberTable<ShopSelectionViewModel>& BindableMembers();

    // None while a load runs; the empty-list text when there is no shop.
    const std::optional<std::string>& Message() const noexcept { return message_; }
    void SetMessage(std::optional<std::string> message);
    const std::shared_ptr<ShopCollection>& Shops() const noexcept { return shops_; }
    void SetShops(std::shared_ptr<ShopCollection> shops);
    // True while no shop is shown.
    bool IsEmpty() const noexcept { return isEmpty_; }
    void SetIsEmpty(bool empty);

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
    std::optional<std::string> message_;
    std::shared_ptr<ShopCollection> shops_;
    std::shared_ptr<IShopSelectionHost> opener_;
    bool isEmpty_ = false;
};

} // namespace kelo
