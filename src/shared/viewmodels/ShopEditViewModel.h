#pragma once

#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelo {

// The messages of the failed rules next to their fields, worked out from the
// last validation (raised with every property when a save validates).
#define KELO_SHOP_EDIT_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    DERIVED(std::string, NameMessage)                                                       \
    DERIVED(std::string, StreetMessage)                                                     \
    DERIVED(std::string, CityMessage)                                                       \
    DERIVED(std::string, RegionMessage)                                                     \
    DERIVED(std::string, CountryMessage)                                                    \
    DERIVED(std::string, PhoneMessage)

class IShopFacade;
struct Shop;

// The add-or-edit form of one shop, pushed on the navigation stack. A new
// shop starts with the country of the machine's region (none without a
// country service); after an add the form keeps the country for the next
// shop. Name, street, city, region, country and phone are required.
class ShopEditViewModel final : public EditorViewModel<ShopModel> {
public:
    ShopEditViewModel(platform::forms::INavigation& navigation, std::shared_ptr<IShopFacade> facade,
                      std::uint8_t editorMode, std::shared_ptr<ShopModel> model);

    KELO_VIEW_MODEL(ShopEditViewModel, EditorViewModel<ShopModel>, KELO_SHOP_EDIT_MEMBERS)

protected:
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;

private:
    // The row the model stands for, its texts trimmed; key and record flag only for an update.
    std::shared_ptr<Shop> ToRecord(bool update) const;

    std::shared_ptr<IShopFacade> facade_;
};

} // namespace kelo
