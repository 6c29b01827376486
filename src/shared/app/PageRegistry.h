#pragma once

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace platform::forms {
class Page;
}

namespace kelo {

// The menus whose entries open pages by kind code; each menu numbers its
// entries on its own. Tab numbers the root pages of the main tabs (0 to 4);
// Shortcut the pages the home-screen shortcuts open, by shortcut code (0 to
// 4; code 4's page is shown modally, so its area registers it wrapped).
enum class PageMenu {
    Main,
    Settings,
    Tab,
    Shortcut,
};

// Which page a menu entry opens. Each feature area registers its pages at
// start-up, one line a page:
//
//     registry.Register<ShopListPage>(PageMenu::Main, 2);
//
// and the menus ask for a new page by the kind of the tapped entry. A kind
// nobody registered opens nothing: Create logs it and gives null.
class PageRegistry {
public:
    using Factory = std::function<std::shared_ptr<platform::forms::Page>()>;

    // A later registration of the same kind replaces the earlier one.
    void Register(PageMenu menu, int kind, Factory factory);

    template <class TPage>
    void Register(PageMenu menu, int kind) {
        Register(menu, kind, [] { return std::make_shared<TPage>(); });
    }

    bool Contains(PageMenu menu, int kind) const;

    // Every registered menu and kind, in order.
    std::vector<std::pair<PageMenu, int>> Entries() const;

    // A new page for the kind, or null (logged) when none is registered.
    std::shared_ptr<platform::forms::Page> Create(PageMenu menu, int kind) const;

private:
    std::map<std::pair<PageMenu, int>, Factory> factories_;
};

} // namespace kelo
