/*
 * Ties the shop list to number 2 of the main menu and supplies the maker its view model uses for
 * the editor.
 */
#include "shared/pages/ShopPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/ShopEditPage.h"
#include "shared/pages/ShopListPage.h"

namespace kelo {

void RegisterShopPages(PageRegistry& registry) { registry.Register<ShopListPage>(PageMenu::Main, 2); }

ShopPageMakers ShopPageMakersForPages() {
    ShopPageMakers makers;
    // Passes true, so this maker edits the given shop.
    makers.ShopEditor = [](std::shared_ptr<ShopModel> shop) -> std::shared_ptr<platform::forms::Page> {
        return std::make_shared<ShopEditPage>(true, std::move(shop));
    };
    return makers;
}

} // namespace kelo
