#pragma once

#include "platform/forms/Page.h"

#include <memory>
#include <utility>

namespace kelo {

// A view model's page maker that makes PageT over the one argument it is
// called with (the opener, host or record): `makers.ShopChooser =
// PageOver<ShopSelectionPage>{};`.
template <class PageT>
struct PageOver {
    template <class Argument>
    std::shared_ptr<platform::forms::Page> operator()(std::shared_ptr<Argument> argument) const {
        return std::make_shared<PageT>(std::move(argument));
    }
};

} // namespace kelo
