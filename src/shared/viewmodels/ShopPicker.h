#pragma once

#include "platform/async/Task.h"
#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/MemberTable.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/data/models/ShopModel.h"

#include <memory>
#include <utility>
#include <vector>

namespace kelo {

struct Shop;

// One short model per shop, flagged shops first (as the vehicle choices put
// the default vehicle first), otherwise in the given order.
std::vector<std::shared_ptr<ShopModel>> ShopChoices(std::vector<std::shared_ptr<Shop>> records);

// The shops of a form whose record names a shop: the choices (Shops) and the
// chosen one (SelectedShop), as WithVehiclePicker holds the vehicles. Base is
// the form's base class.
template <class Base>
class WithShopPicker : public Base {
public:
    using ShopModelPtr = std::shared_ptr<ShopModel>;
    using ShopCollection = platform::core::RangeObservableCollection<ShopModelPtr>;

    using Base::Base;

    // The same collection for the whole life of the form; only refilled.
    ShopCollection& Shops() { return shops_; }
    const ShopCollection& Shops() const { return shops_; }

    const ShopModelPtr& SelectedShop() const { return selectedShop_; }
    void SetSelectedShop(ShopModelPtr value) { this->SetProperty(selectedShop_, std::move(value), "SelectedShop"); }

    static const platform::forms::MemberTable<WithShopPicker>& BindableMembers() {
        static const auto members =
            platform::forms::MemberTable<WithShopPicker>()
                .Include(Base::BindableMembers())
                .ReadOnly("Shops", [](WithShopPicker& self) -> ShopCollection& { return self.shops_; })
                .Property("SelectedShop", &WithShopPicker::SelectedShop, &WithShopPicker::SetSelectedShop);
        return members;
    }

protected:
    // Refills Shops with every stored shop, the default shop first; without
    // any it keeps what it held. Chooses the first when none is chosen.
    platform::async::Task<> LoadShopsFromAsync(IShopFacade& facade) {
        auto reading = facade.GetAllAsync(false);
        auto records = co_await reading;
        if (!records.empty()) shops_.ReplaceRange(ShopChoices(std::move(records)));
        if (!selectedShop_) SetSelectedShop(shops_.Count() > 0 ? shops_[0] : nullptr);
    }

    // Chooses the shop with the key, or none when no choice has it.
    void SelectShopById(const platform::core::Guid& id) {
        ShopModelPtr found;
        for (const auto& shop : shops_)
            if (shop->Id() == id) {
                found = shop;
                break;
            }
        SetSelectedShop(std::move(found));
    }

private:
    ShopCollection shops_;
    ShopModelPtr selectedShop_;
};

} // namespace kelo
