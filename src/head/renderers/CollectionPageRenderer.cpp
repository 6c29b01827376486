/*
 * Turns a view model's records into a keyed HTML list and routes browser events back to the
 * search, bar button and row menu hooks that a derived page renderer fills in. Data flows one way:
 * a load or filter changes the view model, ApplySnapshot copies its records into items_, and
 * Render draws from that copy. Events change the search text or the menu state, or start one of
 * the coroutines. Each coroutine here that awaits a view model operation takes a lifetime watch
 * first and checks it before touching the renderer again.
 */
#include "head/renderers/CollectionPageRenderer.h"

#include "head/app/LayoutFactories.h"
#include "head/native/ContextMenuDelegates.h"
#include "head/native/PageDelegates.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/Page.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo::head {

namespace {

namespace attr = platform::web::wire::attr;
using platform::web::EventType;
using platform::web::Node;

// The bar buttons the frame puts on its page, told apart from the page's own items.
class FrameBarButton final : public platform::forms::ToolbarItem {
public:
    using ToolbarItem::ToolbarItem;
};

// The preview card drawn above a row's menu: a vehicle 400×300, a document
// 400×140, an image 400 wide at its own aspect.
std::optional<platform::web::MenuPreview> PreviewOf(MenuPreviewKind kind, Node content) {
    // For an image only the width is set, so the height keeps the default of MenuPreview. For None
    // the content already built by the caller is dropped and no preview results.
    platform::web::MenuPreview preview;
    switch (kind) {
    case MenuPreviewKind::None: return std::nullopt;
    case MenuPreviewKind::Vehicle: preview.Width = 400, preview.Height = 300; break;
    case MenuPreviewKind::Document: preview.Width = 400, preview.Height = 140; break;
    case MenuPreviewKind::Image: preview.Width = 400; break;
    }
    preview.Content = std::move(content);
    return preview;
}

} // namespace

// An unset search text and an empty one give the same empty field. The placeholder doubles as the
// field's name for screen readers, so without one neither attribute is written.
Node SearchBarNode(const SearchController& search, std::uint64_t revision, const std::string& placeholder) {
    Node bar("div");
    bar.Class("k-search-bar").Attr("role", "search");
    Node& field = bar.Add(Node("input"));
    field.Attr("type", "search").Class("k-search-field").Attr("enterkeyhint", "search");
    field.Attr("value", search.Text().value_or(std::string())).Attr(attr::Rev, std::to_string(revision));
    if (!placeholder.empty()) field.Attr("placeholder", placeholder).Attr("aria-label", placeholder);
    Node& cancel = bar.Add(Node("button"));
    cancel.Attr("type", "button").Class("k-search-cancel").Attr(attr::Key, std::string(kSearchCancelKey));
    cancel.AddText(LocalisedText(menu::MenuCancelKey));
    return bar;
}

// Both shared objects exist from construction on, so the other methods use them without a null
// check.
CollectionPageRenderer::CollectionPageRenderer()
    : search_(std::make_shared<SearchController>()),
      barHandlers_(std::make_shared<std::vector<std::function<void()>>>()) {}

CollectionPageRenderer::~CollectionPageRenderer() = default;

// Must run after OnElementChanged, since Records reads the view model taken there. The empty-list
// text is asked for only when there are no records; otherwise it is cleared, so a text from an
// earlier empty snapshot does not linger.
void CollectionPageRenderer::ApplySnapshot() {
    items_ = Records();
    emptyText_ = items_.empty() ? EmptyListText() : std::string();
}

platform::async::Task<> CollectionPageRenderer::RefreshAsync() {
    // The watch is a local of the coroutine, so it can still be read after the renderer has gone.
    // Taking it after the await would already touch a member of a destroyed object. If the load
    // throws, the line after the await is not reached and the old items stay.
    const auto alive = lifetime_.Watch();
    auto loading = LoadAsync();
    co_await std::move(loading);
    if (alive) ApplySnapshot();
}

platform::async::Task<> CollectionPageRenderer::LoadAsync() { co_return; }
platform::async::Task<> CollectionPageRenderer::FilterAsync() { co_return; }
platform::async::Task<> CollectionPageRenderer::AppearingAsync() { return RefreshAsync(); }

// The text is copied before any await. With an empty field the method ends without a snapshot, so
// the items on screen stay as they are, unlike cancel, which loads and applies.
platform::async::Task<> CollectionPageRenderer::SearchTextChangedAsync() {
    const auto text = search_->Text();
    if (!text || text->empty()) {
        SetSearchText(std::nullopt);
        co_return;
    }
    SetSearchText(text);
    const auto alive = lifetime_.Watch();
    auto filtering = FilterAsync();
    co_await std::move(filtering);
    if (alive) ApplySnapshot();
}

// Unlike typing, the search key passes even an empty or unset text on and still filters.
platform::async::Task<> CollectionPageRenderer::SearchButtonClickedAsync() {
    SetSearchText(search_->Text());
    const auto alive = lifetime_.Watch();
    auto filtering = FilterAsync();
    co_await std::move(filtering);
    if (alive) ApplySnapshot();
}

platform::async::Task<> CollectionPageRenderer::SearchCancelClickedAsync() {
    SetSearchText(std::nullopt);
    const auto alive = lifetime_.Watch();
    auto loading = LoadAsync();
    co_await std::move(loading);
    if (alive) ApplySnapshot();
}

// The handlers are renewed at every render, even when the buttons themselves stay, so a kept
// button runs the newest closure. Texts and Symbol remain readable below because only Clicked is
// moved out.
void CollectionPageRenderer::SetBarButtons(platform::forms::Page& page) {
    auto buttons = BarButtons();
    std::vector<std::string> texts;
    barHandlers_->clear();
    for (auto& button : buttons) {
        texts.push_back(button.Text);
        barHandlers_->push_back(std::move(button.Clicked));
    }
    auto& items = page.ToolbarItems();
    std::size_t shown = 0;
    // Counting what the page really holds covers a new renderer on a page that still carries an
    // earlier one's buttons: with barTexts_ empty, no texts wanted and two buttons found, 0
    // differs from 2 and both are removed.
    for (const auto& item : items) shown += dynamic_cast<FrameBarButton*>(item.get()) ? 1 : 0;
    // The same buttons stay (a tap may be on its way to them); others are replaced.
    if (texts == barTexts_ && shown == texts.size()) return;
    // Going from the end keeps the remaining indices valid after each removal.
    for (std::size_t i = items.Count(); i-- > 0;)
        if (dynamic_cast<FrameBarButton*>(items[i].get())) items.RemoveAt(i);
    std::weak_ptr<std::vector<std::function<void()>>> handlers = barHandlers_;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The button holds its position, not its closure, and looks the handler up at the tap.
        // Once the renderer has gone the lock fails and the tap does nothing; the bounds check
        // covers a list that has become shorter.
        auto item = std::make_shared<FrameBarButton>(texts[i], std::string(), [handlers, i] {
            const auto current = handlers.lock();
            if (current && i < current->size() && (*current)[i]) (*current)[i]();
        }, platform::forms::ToolbarItemOrder::Primary, static_cast<int>(i));
        // The bar draws a glyph of the symbol set as that symbol.
        if (!buttons[i].Symbol.empty()) {
            auto symbol = std::make_shared<platform::forms::FontImageSource>();
            symbol->SetGlyph(std::string(buttons[i].Symbol));
            item->SetIconImageSource(std::move(symbol));
        }
        items.Add(std::move(item));
    }
    barTexts_ = std::move(texts);
}

void CollectionPageRenderer::OnFirstRender(platform::forms::Element& element) {
    auto& page = static_cast<platform::forms::Page&>(element);
    OnElementChanged(page);
    // Kept on the page, which may go before or after this renderer: it does
    // nothing once the renderer is gone, so neither has to reach the other.
    page.Appearing.Add([this, alive = lifetime_.Watch()](platform::forms::Page&) {
        // The watch must be tested before anything goes through the captured pointer, which
        // dangles once the renderer is destroyed.
        if (alive) StartWork([this] { return AppearingAsync(); }, "refreshing the page");
    });
    // The first snapshot shows what the view model holds now; the page
    // appeared before its first render, so the refresh starts here.
    ApplySnapshot();
    StartWork([this] { return AppearingAsync(); }, "refreshing the page");
}

Node CollectionPageRenderer::Render(platform::forms::Element& element, platform::web::RenderContext& context) {
    auto& page = static_cast<platform::forms::Page&>(element);
    SetBarButtons(page);
    const std::string pageId = context.IdOf(page);

    Node node("div");
    node.Class("k-collection-page").Attr(attr::MenuHost, "");
    if (HasSearch()) node.Add(SearchBarNode(*search_, searchRevision_, SearchPlaceholder()));

    ContextMenuDelegate* delegate = Delegate();
    const CollectionLayout layout = Layout();
    Node& collection = node.Add(Node("div"));
    collection.Class("k-collection").Attr("role", "list");
    layout.ApplyTo(collection);
    collection.Children().reserve(items_.size() + 1);
    // A layout has at most one boundary: aligned to the bottom it follows the items, otherwise it
    // comes before them and takes HeaderContent.
    const bool footer = layout.Boundary && layout.Boundary->Align == BoundaryItem::Alignment::Bottom;
    if (layout.Boundary && !footer) {
        // Inside the list, the header (its segments, say) is one of its items.
        Node& header = collection.Add(layout.BoundaryNode());
        header.Attr("role", "listitem");
        if (auto content = HeaderContent()) header.Add(std::move(*content));
    }
    bool menuRowShown = false;
    for (const auto& record : items_) {
        std::string key = platform::web::RowKeyOf(record);
        menuRowShown = menuRowShown || (menu_.IsOpen() && key == menu_.Key());
        Node& item = collection.Add(Node("div"));
        // The page id keeps element ids distinct when two pages hold a record with the same key.
        // This line must read the key before the next one moves it away.
        item.Class("k-collection-item").Attr("role", "listitem").Attr("id", "k-" + pageId + "-" + key);
        item.Attr(attr::Key, std::move(key));
        item.Add(Cell(record, context));
        DecorateItem(item, record);
        if (delegate) item.Attr(attr::Menu, "").Add(platform::web::RowMenuButton(context));
    }
    if (footer) collection.Add(layout.BoundaryNode()).Attr("role", "listitem");
    EmptyStateHelper::UpdateEmptyState(node, static_cast<int>(items_.size()), emptyText_);
    // A menu whose item has gone closes.
    if (menu_.IsOpen() && !menuRowShown) menu_.Close();
    // The preview is the record's own cell at the preview's size.
    if (menu_.IsOpen()) menu_.SetPreview(PreviewOf(previewKind_, Cell(previewRecord_, context)));
    // Drawn after the check above, so a popover never appears for a row that this render left out.
    if (auto popover = menu_.Draw(MenuSymbols())) node.Add(std::move(*popover));
    DecoratePage(node);
    return node;
}

bool CollectionPageRenderer::OnEvent(platform::forms::Element&, const platform::web::WebEvent& event) {
    if (OnPageEvent(event)) return true;
    if (event.type == EventType::Text) {
        search_->SetText(event.text);
        StartWork([this] { return SearchTextChangedAsync(); }, "searching");
        return true;
    }
    if (event.type == EventType::Completed) {
        StartWork([this] { return SearchButtonClickedAsync(); }, "searching");
        return true;
    }
    if (event.type == EventType::Tap && event.key == kSearchCancelKey && HasSearch()) {
        // The field empties itself, even while it has the focus.
        search_->SetText(std::nullopt);
        // Only cancel raises the revision; typing leaves it alone, so a render during typing does
        // not overwrite the field.
        ++searchRevision_;
        StartWork([this] { return SearchCancelClickedAsync(); }, "searching");
        return true;
    }
    ContextMenuDelegate* delegate = Delegate();
    if (!delegate) return false;
    if (event.type == EventType::Select) return delegate->SelectKey(event.key);
    if (event.type == EventType::MenuOpen) {
        // Without a configuration for the key, nothing is stored and a menu already open stays as
        // it was. Otherwise the kind and record are kept, because the preview cell is drawn anew
        // at each render while the menu is open.
        auto configuration = delegate->ContextMenuConfigurationForKey(event.key);
        if (!configuration) return false;
        previewKind_ = configuration->Preview;
        previewRecord_ = configuration->Record;
        menu_.Open(event.key, std::move(configuration->Menu));
        return true;
    }
    if (event.type == EventType::MenuAction) return menu_.Choose(event.text);
    return false;
}

} // namespace kelo::head
