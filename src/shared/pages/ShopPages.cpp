#include "shared/pages/ShopPages.h"

#include "shared/app/PageRegistry.h"
#include "shared/pages/ShopListPage.h"

namespace kelo {

void RegisterShopPages(PageRegistry& registry) { registry.Register<ShopListPage>(PageMenu::Main, 2); }

} // namespace kelo
