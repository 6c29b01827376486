#pragma once

#include "shared/viewmodels/ShopListViewModel.h"

namespace kelo {

class PageRegistry;

// The shop list under the main menu's shops entry.
void RegisterShopPages(PageRegistry& registry);

// The pages the shop list opens.
ShopPageMakers ShopPageMakersForPages();

} // namespace kelo
