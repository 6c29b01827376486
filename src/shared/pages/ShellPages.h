#pragma once

namespace kelo {

class PageRegistry;

// The shell's pages: the main menu as the root of the menu tab, the
// settings menu, the settings' own pages, and the first-run page.
void RegisterShellPages(PageRegistry& registry);

} // namespace kelo
