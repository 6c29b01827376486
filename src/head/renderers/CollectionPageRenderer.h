#pragma once

#include "platform/async/Task.h"
#include "platform/core/Lifetime.h"
#include "platform/forms/Value.h"
#include "platform/web/render/ContextMenu.h"
#include "platform/web/render/ElementRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {
class Page;
}

namespace kelo::head {

class ContextMenuDelegate;
struct CollectionLayout;
class SearchController;
enum class MenuPreviewKind;

// The key a search field's cancel button sends with its tap.
inline constexpr std::string_view kSearchCancelKey = "search-cancel";

// A search field with its cancel button, showing the controller's text. A
// new revision makes the browser take the value even while the field has
// the focus (cancel empties it); otherwise the caret stays where it is.
platform::web::Node SearchBarNode(const SearchController& search, std::uint64_t revision, const std::string& placeholder);

// The frame of the pages drawn from their view model rather than from their
// own (mostly empty) layout: the records as a keyed grid, strip or list in
// the layout a factory gives (an item's
// key is its record key), the empty-state label, an optional search field
// at the top of the page and the page's bar buttons. A page renderer
// derives from it and fills in the extension points below.
//
// Lifecycle: the view model is taken once at the first render
// (OnElementChanged); every appearance of the page runs AppearingAsync
// (RefreshAsync unless overridden); bar buttons are set at every render and
// never accumulate. The view model's operations (LoadAsync, FilterAsync)
// must not reach the renderer after their first await: it may be gone by
// then. A snapshot is a re-render of the current records: the
// browser morphs it in without animation, keeping the nodes of unchanged
// items.
class CollectionPageRenderer : public platform::web::ElementRenderer {
public:
    CollectionPageRenderer();
    ~CollectionPageRenderer() override;

    void OnFirstRender(platform::forms::Element& element) final;
    platform::web::Node Render(platform::forms::Element& element, platform::web::RenderContext& context) final;
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) final;

    // Takes the view model's records as the shown items and updates the
    // empty state.
    void ApplySnapshot();
    // Awaits the view model's load operation, then applies a snapshot;
    // nothing is applied when the load fails.
    platform::async::Task<> RefreshAsync();

    const std::shared_ptr<SearchController>& Search() const noexcept { return search_; }
    // The items of the last snapshot, in order.
    const std::vector<platform::forms::Value>& Items() const noexcept { return items_; }
    // The empty-state text shown now; empty when the label is not shown.
    const std::string& EmptyStateText() const noexcept { return emptyText_; }

protected:
    struct BarButton {
        std::string Text;
        std::function<void()> Clicked;
        // A symbol of the head's set drawn in place of the text, which then
        // names the button for screen readers; empty for a text button.
        std::string_view Symbol = {};
    };

    // The page is set: take its view model (null when the binding context is of another class).
    virtual void OnElementChanged(platform::forms::Page& page) = 0;
    // The view model's records; empty without a view model or a list.
    virtual std::vector<platform::forms::Value> Records() const = 0;
    // One item's content.
    virtual platform::web::Node Cell(const platform::forms::Value& record, platform::web::RenderContext& context) = 0;
    // The view model's empty-list text.
    virtual std::string EmptyListText() const { return {}; }
    // The collection's layout, from one of the layout factories.
    virtual CollectionLayout Layout() const = 0;
    // The right bar buttons, in order.
    virtual std::vector<BarButton> BarButtons() { return {}; }
    // The menus and item selection of the items; null for none.
    virtual ContextMenuDelegate* Delegate() { return nullptr; }

    // Search: a page with search shows the field; its placeholder.
    virtual bool HasSearch() const { return false; }
    virtual std::string SearchPlaceholder() const { return {}; }
    // The view model's search text, load and filter operations.
    virtual void SetSearchText(std::optional<std::string>) {}
    virtual platform::async::Task<> LoadAsync();
    virtual platform::async::Task<> FilterAsync();
    // The field's three events. By default: an emptied field clears the
    // search text and nothing else; a typed text or the search key filters
    // and applies; cancel clears the text and reloads the full list.
    virtual platform::async::Task<> SearchTextChangedAsync();
    virtual platform::async::Task<> SearchButtonClickedAsync();
    virtual platform::async::Task<> SearchCancelClickedAsync();

    // The page appears: by default the records are loaded again.
    virtual platform::async::Task<> AppearingAsync();

    // The content of the layout's header; none leaves it empty.
    virtual std::optional<platform::web::Node> HeaderContent() { return std::nullopt; }
    // Marks an item's node (drag and drop); nothing by default.
    virtual void DecorateItem(platform::web::Node&, const platform::forms::Value&) {}
    // Adds what lies over the page (a progress panel); nothing by default.
    virtual void DecoratePage(platform::web::Node&) {}
    // An event of the page's own (a header's segment, a drop), seen before
    // the frame's; true when it was taken.
    virtual bool OnPageEvent(const platform::web::WebEvent&) { return false; }

private:
    void SetBarButtons(platform::forms::Page& page);

    std::shared_ptr<SearchController> search_;
    std::vector<platform::forms::Value> items_;
    std::string emptyText_;
    platform::web::ContextMenu menu_;
    std::vector<std::string> barTexts_;
    // Shared with the bar buttons' handlers, which outlive the renderer on the page.
    std::shared_ptr<std::vector<std::function<void()>>> barHandlers_;
    std::uint64_t searchRevision_ = 0;
    MenuPreviewKind previewKind_{};
    // The renderer goes when its page leaves the screen, maybe while a load
    // is under way: a load that ends after that applies nothing.
    platform::core::Lifetime lifetime_;
    platform::forms::Value previewRecord_;
};

} // namespace kelo::head
