#include "shared/app/PageRegistry.h"

#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Page.h"

#include <string>

namespace kelo {

namespace {

const char* MenuName(PageMenu menu) {
    switch (menu) {
    case PageMenu::Main: return "main menu";
    case PageMenu::Settings: return "settings menu";
    case PageMenu::Tab: return "main tabs";
    case PageMenu::Shortcut: return "home-screen shortcuts";
    }
    return "unknown menu";
}

} // namespace

void PageRegistry::Register(PageMenu menu, int kind, Factory factory) {
    if (!factory) throw platform::core::ArgumentNullException("factory");
    factories_[{menu, kind}] = std::move(factory);
}

bool PageRegistry::Contains(PageMenu menu, int kind) const { return factories_.contains({menu, kind}); }

std::vector<std::pair<PageMenu, int>> PageRegistry::Entries() const {
    std::vector<std::pair<PageMenu, int>> entries;
    entries.reserve(factories_.size());
    for (const auto& entry : factories_) entries.push_back(entry.first);
    return entries;
}

std::shared_ptr<platform::forms::Page> PageRegistry::Create(PageMenu menu, int kind) const {
    const auto found = factories_.find({menu, kind});
    if (found == factories_.end()) {
        platform::core::Log::Warning("PageRegistry: no page is registered for kind " + std::to_string(kind) +
                                     " of the " + MenuName(menu) + "; nothing opens");
        return nullptr;
    }
    return found->second();
}

} // namespace kelo
