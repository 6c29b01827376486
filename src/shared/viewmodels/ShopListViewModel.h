#pragma once

#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/ListViewModel.h"

#include <functional>
#include <memory>
#include <string>

namespace platform::forms {
class INavigation;
class Page;
} // namespace platform::forms

namespace kelo {

class IShopFacade;
struct Shop;

// The pages the shop list opens, made by the page layer (the view models
// cannot name pages). An empty maker opens nothing.
struct ShopPageMakers {
    // The shop editor over the shop, in edit mode.
    std::function<std::shared_ptr<platform::forms::Page>(std::shared_ptr<ShopModel>)> ShopEditor;
};

// The owner's shops. A delete first counts the maintenance entries and
// scheduled services that still use the shop: then it is refused with an
// alert naming them and their numbers; otherwise the owner confirms it. A
// row's actions call the shop, open its website and show its address on a
// map, each in the tab that asked. The rows' menus and taps reach these
// operations through the head's list owner.
class ShopListViewModel final : public ListViewModel<ShopModel, Shop> {
public:
    ShopListViewModel(std::shared_ptr<IShopFacade> facade, platform::forms::INavigation& navigation,
                      ShopPageMakers pages = {});

    // Opens the shop's own model in the editor, so that a change shows in its row at once.
    platform::async::Task<> EditShopAsync(ModelPtr shop);
    // Tells the owner when the shop has no number, or the number could not be called.
    platform::async::Task<> OpenLinkAsync(ModelPtr shop);
    // A website without a scheme is taken as https; tells the owner when
    // there is none or it could not be opened.
    platform::async::Task<> OpenWebsiteAsync(ModelPtr shop);
    // The shop's name, country, region, street and city, as the map search takes them.
    platform::async::Task<> ShowOnMapAsync(ModelPtr shop);

protected:
    std::string EmptyListText() const override;
    std::string LoadErrorText() const override;
    platform::async::Task<RecordList> FetchRecordsAsync() override;
    void CopyToModel(const Shop& record, ShopModel& model) const override;
    platform::async::Task<bool> CanDeleteAsync(const ShopModel& row) override;
    platform::async::Task<> DeleteFromStoreAsync(const ShopModel& row) override;

private:
    // Opens the link, or tells the owner it could not be.
    static platform::async::Task<> OpenAsync(std::string link);

    std::shared_ptr<IShopFacade> facade_;
    platform::forms::INavigation& navigation_;
    ShopPageMakers pages_;
};

} // namespace kelo
