#pragma once

#include "head/app/LayoutFactories.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/renderers/CollectionPageRenderer.h"
#include "platform/async/Task.h"
#include "platform/forms/Page.h"
#include "platform/forms/Value.h"

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kelo::head {

// The frame of a page drawn from the view model it holds (PageT::ViewModel()),
// whose items have the menus of MenuDelegate: the view model is taken at the
// first render, and the renderer then makes the delegate over it
// (OnViewModel). The items are the delegate's records; with none, the view
// model's message shows, or else the page's own empty text. A typed search
// goes to the view model's search text and filters by loading again.
template <class PageT, class MenuDelegate>
class ViewModelCollectionRenderer : public CollectionPageRenderer {
public:
    using ViewModelPtr = std::remove_cvref_t<decltype(std::declval<PageT&>().ViewModel())>;

protected:
    // What a page shows that is not drawn from its view model; the texts are
    // read at every drawing, in the texts' language then.
    struct Look {
        CollectionLayout (*Layout)();
        std::string (*EmptyText)();
        // Null for a page without a search field.
        std::string (*SearchPlaceholder)() = nullptr;
    };

    explicit ViewModelCollectionRenderer(Look look) : look_(look) {}

    // The view model is set (never null): make the delegate and listen to the view model.
    virtual void OnViewModel(platform::forms::Page& page) = 0;

    void OnElementChanged(platform::forms::Page& page) final {
        auto* typed = dynamic_cast<PageT*>(&page);
        if (!typed || !typed->ViewModel()) return;
        viewModel_ = typed->ViewModel();
        OnViewModel(page);
    }
    std::vector<platform::forms::Value> Records() const final {
        return delegate_ ? delegate_->Records() : std::vector<platform::forms::Value>{};
    }
    std::string EmptyListText() const final {
        if (viewModel_ && viewModel_->Message()) return *viewModel_->Message();
        return look_.EmptyText();
    }
    CollectionLayout Layout() const final { return look_.Layout(); }
    ContextMenuDelegate* Delegate() final { return delegate_ ? &*delegate_ : nullptr; }
    bool HasSearch() const final { return look_.SearchPlaceholder != nullptr; }
    std::string SearchPlaceholder() const final { return HasSearch() ? look_.SearchPlaceholder() : std::string(); }
    void SetSearchText(std::optional<std::string> text) override {
        if constexpr (requires { viewModel_->SetSearchText(std::move(text)); }) {
            if (viewModel_) viewModel_->SetSearchText(std::move(text));
        }
    }
    platform::async::Task<> FilterAsync() override { return LoadAsync(); }

    ViewModelPtr viewModel_;
    std::optional<MenuDelegate> delegate_;

private:
    Look look_;
};

} // namespace kelo::head
