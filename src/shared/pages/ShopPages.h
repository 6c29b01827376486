#pragma once

namespace kelo {

class PageRegistry;

// The shop list under the main menu's shops entry.
void RegisterShopPages(PageRegistry& registry);

} // namespace kelo
