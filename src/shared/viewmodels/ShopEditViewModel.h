#pragma once

#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/EditorViewModel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelo {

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

    std::string NameMessage() { return FieldMessage("Name"); }
    std::string StreetMessage() { return FieldMessage("Detail3"); }
    std::string CityMessage() { return FieldMessage("Text1"); }
    std::string RegionMessage() { return FieldMessage("Text2"); }
    std::string CountryMessage() { return FieldMessage("Text4"); }
    std::string PhoneMessage() { return FieldMessage("Detail1"); }

    static const platform::forms::MemberTable<ShopEditViewModel>& BindableMembers();

protected:
    platform::async::Task<> WriteNewRecordAsync() override;
    platform::async::Task<> WriteChangedRecordAsync() override;

private:
    // The row the model stands for, its texts trimmed; key and record flag only for an update.
    std::shared_ptr<Shop> ToRecord(bool update) const;

    std::shared_ptr<IShopFacade> facade_;
};

} // namespace kelo
