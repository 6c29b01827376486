#pragma once

#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/ListViewModel.h"

#include <memory>
#include <string>

namespace kelo {

#define KELO_SHOP_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COMMAND(OpenLinkCommand)                                                                \
    COMMAND(OpenWebsiteCommand)                                                             \
    COMMAND(ShowOnMapCommand)

class IShopFacade;
struct Shop;

// The owner's shops. A delete first counts the maintenance entries and
// scheduled services that still use the shop: then it is refused with an
// alert naming them and their numbers; otherwise the owner confirms it. A
// row's actions call the shop, open its website and show its address on a
// map, each in the tab that asked.
class ShopListViewModel final : public ListViewModel<ShopModel, Shop> {
public:
    explicit ShopListViewModel(std::shared_ptr<IShopFacade> facade);

    KELO_VIEW_MODEL(ShopListViewModel, ListViewModel, KELO_SHOP_LIST_MEMBERS)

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
};

} // namespace kelo
