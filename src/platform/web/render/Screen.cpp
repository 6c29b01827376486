#include "platform/web/render/Screen.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Application.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/TextElements.h"
#include "platform/forms/VisualElement.h"
#include "platform/web/WebEvent.h"
#include "platform/web/Wire.h"
#include "platform/web/render/BannerLayer.h"
#include "platform/web/render/PickerSheet.h"
#include "platform/web/render/ViewerSheet.h"
#include "platform/web/render/StockRenderers.h"
#include "platform/web/render/WebAlertPresenter.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <unordered_set>

namespace platform::web {
namespace {

// What a modal layer is named by for screen readers: its page's title, or
// that of the page its navigation shows (a sheet holds its page that way).
std::string ModalLayerName(const forms::Page& page) {
    if (!page.Title().empty()) return page.Title();
    if (const auto* navigation = dynamic_cast<const forms::NavigationPage*>(&page))
        if (const auto top = navigation->CurrentPage(); top && top.get() != &page) return ModalLayerName(*top);
    return {};
}

namespace attr = wire::attr;

using namespace platform::forms;

// The last id given, by any screen: an element's id is its own on every screen.
std::int64_t lastId = 0;

// The screens alive now: an element's changes go to each.
std::vector<Screen*>& LiveScreens() {
    // Never destroyed: elements that outlive the statics still say goodbye.
    static auto* screens = new std::vector<Screen*>;
    return *screens;
}

bool IsFormControl(std::string_view tag) {
    return tag == "button" || tag == "input" || tag == "select" || tag == "textarea";
}

bool IsDisabled(const Element& element) {
    if (const auto* visual = KindCast<VisualElement>(&element)) return !visual->IsEnabled();
    if (const auto* item = KindCast<MenuItem>(&element)) return !item->IsEnabled();
    if (const auto* cell = KindCast<Cell>(&element)) return !cell->IsEnabled();
    return false;
}

bool IsHidden(const Element& element) {
    const auto* visual = KindCast<VisualElement>(&element);
    return visual && !visual->IsVisible();
}

std::string_view Alignment(LayoutAlignment alignment) {
    switch (alignment) {
    case LayoutAlignment::Start: return "start";
    case LayoutAlignment::Center: return "center";
    case LayoutAlignment::End: return "end";
    case LayoutAlignment::Fill: break;
    }
    return "stretch";
}

std::string CssBox(const Thickness& box) {
    return CssPx(box.Top) + ' ' + CssPx(box.Right) + ' ' + CssPx(box.Bottom) + ' ' + CssPx(box.Left);
}

// Where the view sits in its parent's layout: stacks are flex boxes, grids CSS grids.
void PlaceInParent(const View& view, Node& node) {
    const auto setHorizontal = stock::IfSet<LayoutOptions>(view, View::HorizontalOptionsProperty);
    const auto setVertical = stock::IfSet<LayoutOptions>(view, View::VerticalOptionsProperty);
    // Filling without expanding is what a child does anyway.
    if (!setHorizontal && !setVertical) return;
    const LayoutOptions horizontal = setHorizontal.value_or(LayoutOptions::Fill());
    const LayoutOptions vertical = setVertical.value_or(LayoutOptions::Fill());
    if (const auto* stack = KindCast<StackLayout>(view.RealParent())) {
        const bool vertically = stack->Orientation() == StackOrientation::Vertical;
        const LayoutOptions across = vertically ? horizontal : vertical;
        const LayoutOptions along = vertically ? vertical : horizontal;
        if (across.Alignment != LayoutAlignment::Fill) node.Style("align-self", Alignment(across.Alignment));
        if (along.Expands) {
            // An expanding child takes the stack's spare room and sits in it
            // as its alignment says: filling grows the child itself; the
            // others keep their size and take the room as auto margins (a
            // grown box would leave its content where the box starts, or an
            // icon in its middle).
            const HtmlName before = vertically ? HtmlName("margin-top") : HtmlName("margin-inline-start");
            const HtmlName after = vertically ? HtmlName("margin-bottom") : HtmlName("margin-inline-end");
            switch (along.Alignment) {
            case LayoutAlignment::Fill: node.Style("flex-grow", "1"); break;
            case LayoutAlignment::Start: node.Style(after, "auto"); break;
            case LayoutAlignment::End: node.Style(before, "auto"); break;
            case LayoutAlignment::Center:
                node.Style(before, "auto");
                node.Style(after, "auto");
                break;
            }
        }
    } else if (KindCast<Grid>(view.RealParent())) {
        if (horizontal.Alignment != LayoutAlignment::Fill) node.Style("justify-self", Alignment(horizontal.Alignment));
        if (vertical.Alignment != LayoutAlignment::Fill) node.Style("align-self", Alignment(vertical.Alignment));
    }
}

// The properties every visual element shares; only those given a value
// show in the markup.
void ApplyVisual(const VisualElement& visual, Node& node) {
    using stock::IfSet;
    // Most elements set none of them: one test instead of one per property.
    static const BindableObject::PropertySet properties{
        &VisualElement::IsVisibleProperty,     &VisualElement::OpacityProperty,      &VisualElement::BackgroundColorProperty,
        &VisualElement::WidthRequestProperty,  &VisualElement::HeightRequestProperty, &VisualElement::TranslationXProperty,
        &VisualElement::TranslationYProperty,  &PaddingElement::PaddingProperty,     &View::MarginProperty,
        &View::HorizontalOptionsProperty,      &View::VerticalOptionsProperty};
    const bool someSet = visual.IsAnySet(properties);
    if (someSet && !IfSet<bool>(visual, VisualElement::IsVisibleProperty).value_or(true)) node.Flag("hidden", true);
    if (!visual.IsEnabled()) {
        if (IsFormControl(node.Tag())) node.Flag("disabled", true);
        else node.Attr("aria-disabled", "true");
    }
    if (!someSet) return;
    if (const auto opacity = IfSet<double>(visual, VisualElement::OpacityProperty); opacity && *opacity != 1.0)
        node.Style("opacity", CssNumber(*opacity));
    if (const auto colour = IfSet<core::Color>(visual, VisualElement::BackgroundColorProperty))
        if (const std::string background = CssColor(*colour); !background.empty()) node.Style("background-color", background);
    if (const double width = IfSet<double>(visual, VisualElement::WidthRequestProperty).value_or(-1); width >= 0)
        node.Style("width", CssPx(width));
    if (const double height = IfSet<double>(visual, VisualElement::HeightRequestProperty).value_or(-1); height >= 0)
        node.Style("height", CssPx(height));
    const double dx = IfSet<double>(visual, VisualElement::TranslationXProperty).value_or(0);
    const double dy = IfSet<double>(visual, VisualElement::TranslationYProperty).value_or(0);
    if (dx != 0 || dy != 0) node.Style("transform", "translate(" + CssPx(dx) + "," + CssPx(dy) + ")");
    // Only elements with a padding can have it set.
    if (const auto padding = IfSet<Thickness>(visual, PaddingElement::PaddingProperty); padding && *padding != Thickness())
        node.Style("padding", CssBox(*padding));
    if (const auto* view = KindCast<View>(&visual)) {
        if (const auto margin = IfSet<Thickness>(*view, View::MarginProperty); margin && *margin != Thickness())
            node.Style("margin", CssBox(*margin));
        PlaceInParent(*view, node);
    }
}

// A view that answers a tap is marked for the keyboard: outside a row it is a
// button of its own (focusable, pressed with Enter or Space); inside one, the
// row is focused and its Enter goes to the marked view.
void MarkTappable(const View& view, Node& node) {
    const auto& recognizers = view.GestureRecognizers();
    const bool taps = std::any_of(recognizers.begin(), recognizers.end(),
                                  [](const auto& recognizer) { return KindCast<TapGestureRecognizer>(recognizer.get()); });
    if (!taps) return;
    node.Attr(attr::Tap, "");
    if (IsFormControl(node.Tag())) return;
    for (const Element* parent = view.Parent(); parent; parent = parent->Parent())
        if (KindCast<Cell>(parent)) return;
    node.Attr("tabindex", "0");
    if (const auto role = node.Find("role"); !role || *role == "img") node.Attr("role", "button");
}

// The children an event can reach, as they are drawn: a container page
// shows one of its pages, a carousel one of its items.
void ShownChildren(Element& element, std::vector<Element*>& children) {
    children = element.LogicalChildren();
    const auto* page = KindCast<Page>(&element);
    Page* shownChild = page ? page->ShownChild() : nullptr;
    const auto* carousel = KindCast<CarouselView>(&element);
    std::erase_if(children, [&](Element* child) {
        if (shownChild && KindCast<Page>(child) && child != shownChild) return true;
        return carousel && KindCast<View>(child) && child != carousel->CurrentView();
    });
}

// The shown element with the id; `blocked` tells whether it or an ancestor is disabled.
Element* FindShown(Element& element, std::int64_t id, bool blocked, bool& targetBlocked) {
    if (IsHidden(element)) return nullptr;
    blocked = blocked || IsDisabled(element);
    if (element.HeadId() == id) {
        targetBlocked = blocked;
        return &element;
    }
    std::vector<Element*> children;
    ShownChildren(element, children);
    for (Element* child : children)
        if (Element* found = FindShown(*child, id, blocked, targetBlocked)) return found;
    return nullptr;
}

std::string FormatId(std::int64_t id) {
    char text[24];
    const std::string_view prefix = ElementIdPrefix.View();
    prefix.copy(text, prefix.size());
    return std::string(text, std::to_chars(text + prefix.size(), std::end(text), id).ptr);
}

std::int64_t ParseId(std::string_view id) {
    constexpr std::string_view prefix = ElementIdPrefix.View();
    if (!id.starts_with(prefix) || id.size() == prefix.size()) return 0;
    std::int64_t value = 0;
    for (const char c : id.substr(prefix.size())) {
        if (c < '0' || c > '9' || value > (INT64_MAX - 9) / 10) return 0;
        value = value * 10 + (c - '0');
    }
    return value;
}

// A resource key as a CSS custom property name.
std::string CustomPropertyName(std::string_view key) {
    std::string name = "--";
    for (const char c : key) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        name += plain ? c : '-';
    }
    return name;
}

void AddThemeColours(const ResourceDictionary& resources, Node& node) {
    // Merged dictionaries first: the dictionary's own entries win, as in lookups.
    for (const auto& merged : resources.MergedDictionaries()) AddThemeColours(*merged, node);
    for (const std::string& key : resources.Keys()) {
        Value value;
        if (!resources.TryGetValue(key, value)) continue;
        const auto* colour = value.TryGet<core::Color>();
        if (!colour) continue;
        const std::string css = CssColor(*colour);
        if (css.empty()) continue;
        node.CustomStyle(CustomPropertyName(key), css);
    }
}

} // namespace

Screen::Screen(forms::Application& app, IImageUrls& images) : app_(app), images_(images) {
    RegisterStockRenderers(registry_);
    LiveScreens().push_back(this);
    // No screen draws an element that has gone.
    Element::OnHeadIdGone([](std::int64_t id) {
        for (Screen* screen : LiveScreens()) screen->Forget(id);
    });
    // A theme switch restyles everything.
    resourcesWatch_ = app_.Resources().SubscribeChanged([this](const std::vector<std::string>&) { InvalidateAll(); });
}

Screen::~Screen() { std::erase(LiveScreens(), this); }

std::string Screen::ElementId(const forms::Element& element) {
    const auto id = element.HeadId();
    return id == 0 ? std::string() : FormatId(id);
}

std::int64_t Screen::IdNumberOf(forms::Element& element) {
    const auto id = element.HeadId();
    return id != 0 ? id : GiveId(element);
}

std::int64_t Screen::GiveId(forms::Element& element) {
    const std::int64_t id = ++lastId;
    element.SetHeadId(id);
    Watch(element);
    return id;
}

void Screen::Changed(const forms::Element& element) {
    const auto id = element.HeadId();
    if (id == 0) return;
    for (Screen* screen : LiveScreens()) screen->Invalidate(id);
}

void Screen::Watch(forms::Element& element) {
    // The handlers live as long as the element: it is theirs to call.
    element.PropertyChanged.Add([&element](core::INotifyPropertyChanged&, const core::PropertyChangedEventArgs&) {
        Changed(element);
        // The parent may show it without drawing it (a tab's title, the page before on a navigation bar).
        if (const Element* parent = element.RealParent()) Changed(*parent);
        // A stack places its children by its orientation.
        if (KindCast<StackLayout>(&element))
            for (const Element* child : element.LogicalChildren()) Changed(*child);
    });
    element.ChildAdded.Add([](Element& parent, Element& child) {
        Changed(parent);
        IdNumberOf(child);
    });
    element.ChildRemoved.Add([](Element& parent, Element&) { Changed(parent); });
    if (auto* tabs = KindCast<TabbedPage>(&element)) tabs->CurrentPageChanged.Add([](TabbedPage& page) { Changed(page); });
}

std::string Screen::IdOf(forms::Element& element) { return FormatId(IdNumberOf(element)); }

IImageUrls& Screen::Images() { return *this; }

std::string Screen::RowMenuName() { return rowMenuName_ ? rowMenuName_() : RenderContext::RowMenuName(); }

// A picture's URL may come later: a node that asks for one without a URL yet is drawn each time.
std::string Screen::UrlOf(const forms::ImageSource& source) {
    std::string url = images_.UrlOf(source);
    if (url.empty() && images_.MayComeLater(source)) unsettled_ = true;
    return url;
}

std::string Screen::ThumbnailUrlOf(const forms::ImageSource& source, int pixelWidth, int pixelHeight) {
    std::string url = images_.ThumbnailUrlOf(source, pixelWidth, pixelHeight);
    if (url.empty() && images_.MayComeLater(source)) unsettled_ = true;
    return url;
}

bool Screen::MayComeLater(const forms::ImageSource& source) { return images_.MayComeLater(source); }

std::optional<PixelSize> Screen::PixelSizeOf(const forms::ImageSource& source) { return images_.PixelSizeOf(source); }

void Screen::Forget(std::int64_t id) {
    if (Entry* entry = renderers_.Find(id)) entry->Element = nullptr;
}

Screen::Entry* Screen::EntryFor(forms::Element& element, std::int64_t id) {
    if (Entry* entry = renderers_.Find(id)) return entry;
    return AddEntry(element, id);
}

Screen::Entry* Screen::AddEntry(forms::Element& element, std::int64_t id) {
    const RendererFactory* factory = registry_.Find(element);
    if (!factory) return nullptr;
    std::shared_ptr<ElementRenderer> renderer = (*factory)();
    Entry& entry = renderers_.Add(id, renderer.get());
    entry.Renderer = std::move(renderer);
    entry.Element = &element;
    entry.Renderer->OnFirstRender(element);
    // Its renderer may show children that it does not draw: they are watched, too.
    for (Element* child : element.LogicalChildren()) IdNumberOf(*child);
    // Dropped unless a region or a holder shows it by the end of the render.
    orphans_.push_back(id);
    return &entry;
}

Node Screen::Draw(forms::Element& element) {
    const bool outer = std::exchange(fresh_, true);
    // A picture's URL asked for while drawing anew concerns no node that is kept.
    const bool outerKeepable = keepable_;
    const bool outerUnsettled = unsettled_;
    Node node = Render(element);
    fresh_ = outer;
    keepable_ = outerKeepable;
    unsettled_ = outerUnsettled;
    return node;
}

Node Screen::Render(forms::Element& child) {
    const std::int64_t id = IdNumberOf(child);
    // Nothing is kept or held when everything is drawn anew.
    if (fresh_) return DrawAnew(child, id);
    Entry* entry = EntryFor(child, id);
    if (entry && drawing_ != 0) {
        // Known as a holder at once, so that a change while it is drawn reaches it.
        if (std::ranges::find(entry->Holders, drawing_) == entry->Holders.end()) entry->Holders.push_back(drawing_);
        if (parts_) parts_->push_back(id);
    }
    if (entry && entry->Drawn) return *entry->Drawn;
    return Redraw(child, id, entry);
}

// Makes an element the one being drawn, and its holder again at the end.
class Screen::DrawingScope {
public:
    DrawingScope(Screen& screen, std::int64_t id, std::vector<std::int64_t>& parts, bool& keepable, bool& unsettled)
        : screen_(screen), keepable_(keepable), unsettled_(unsettled), holder_(std::exchange(screen.drawing_, id)),
          parts_(std::exchange(screen.parts_, &parts)), outerKeepable_(std::exchange(screen.keepable_, true)),
          outerUnsettled_(std::exchange(screen.unsettled_, false)) {}
    DrawingScope(const DrawingScope&) = delete;
    DrawingScope& operator=(const DrawingScope&) = delete;
    ~DrawingScope() {
        keepable_ = screen_.keepable_;
        unsettled_ = screen_.unsettled_;
        screen_.drawing_ = holder_;
        screen_.parts_ = parts_;
        screen_.keepable_ = outerKeepable_;
        screen_.unsettled_ = outerUnsettled_;
    }

private:
    Screen& screen_;
    bool& keepable_;
    bool& unsettled_;
    std::int64_t holder_;
    std::vector<std::int64_t>* parts_;
    bool outerKeepable_;
    bool outerUnsettled_;
};

void Screen::AddCommon(const forms::Element& element, std::int64_t id, Node& node) {
    // Written anew rather than read from the entry: cheaper than reaching it.
    node.Attr("id", ElementIdPrefix, id);
    if (!element.AutomationId().empty()) node.Attr(attr::Aid, element.AutomationId());
    if (const auto* visual = KindCast<VisualElement>(&element)) ApplyVisual(*visual, node);
    if (const auto* view = KindCast<View>(&element); view && view->GestureRecognizers().Count() > 0) MarkTappable(*view, node);
}

Node Screen::DrawAnew(forms::Element& element, std::int64_t id) {
    // Only the renderer is needed, and the map holds it beside the id: the entry is not reached.
    ElementRenderer* renderer = renderers_.HotOf(id);
    if (!renderer)
        if (const Entry* entry = AddEntry(element, id)) renderer = entry->Renderer.get();
    Node node = renderer ? renderer->Render(element, *this) : Node("div");
    AddCommon(element, id, node);
    return node;
}

Node Screen::Redraw(forms::Element& element, std::int64_t id, Entry* entry) {
    const std::uint64_t changes = entry ? entry->Changes : 0;
    std::vector<std::int64_t> parts;
    // Whether every part may be kept, and whether the element asked for a picture without a URL yet.
    bool keepable = true;
    bool unsettled = false;
    Node node = [&] {
        // Back to the holder's drawing also when a renderer throws.
        const DrawingScope scope(*this, id, parts, keepable, unsettled);
        return entry ? entry->Renderer->Render(element, *this) : Node("div");
    }();
    AddCommon(element, id, node);

    const bool changing = entry && (unsettled || !entry->Renderer->FollowsElement());
    const bool keep = entry && !changing && keepable && entry->Changes == changes;
    keepable_ = keepable_ && keep;
    if (!entry) return node;
    entry->Element = &element;
    if (changing && !entry->Volatile) volatile_.push_back(id);
    entry->Volatile = changing;
    // The parts it no longer shows are no longer held by it.
    if (parts != entry->Parts) {
        const std::unordered_set<std::int64_t> shown(parts.begin(), parts.end());
        for (const std::int64_t part : entry->Parts) {
            if (shown.contains(part)) continue;
            Entry* held = renderers_.Find(part);
            if (!held) continue;
            std::erase(held->Holders, id);
            if (held->Holders.empty()) orphans_.push_back(part);
        }
        entry->Parts = std::move(parts);
    }
    if (keep) {
        node.Keep();
        entry->Drawn = std::make_shared<const Node>(node);
    }
    return node;
}

void Screen::Invalidate(std::int64_t id) {
    if (Entry* changed = renderers_.Find(id); changed && !changed->Dirty) {
        changed->Dirty = true;
        dirty_.push_back(id);
    }
    std::vector<std::int64_t> pending{id};
    while (!pending.empty()) {
        Entry* found = renderers_.Find(pending.back());
        pending.pop_back();
        if (!found) continue;
        Entry& entry = *found;
        ++entry.Changes;
        // Without a node its holders are drawn again anyway.
        if (!entry.Drawn) continue;
        entry.Drawn.reset();
        pending.insert(pending.end(), entry.Holders.begin(), entry.Holders.end());
    }
}

void Screen::InvalidateAll() {
    renderers_.ForEach([this](std::int64_t id, Entry& entry) {
        ++entry.Changes;
        entry.Drawn.reset();
        if (!std::exchange(entry.Dirty, true)) dirty_.push_back(id);
    });
}

void Screen::Sweep() {
    while (!orphans_.empty()) {
        const std::int64_t id = orphans_.back();
        orphans_.pop_back();
        const Entry* orphan = renderers_.Find(id);
        if (!orphan || orphan->Root || !orphan->Holders.empty()) continue;
        for (const std::int64_t part : orphan->Parts) {
            Entry* held = renderers_.Find(part);
            if (!held) continue;
            std::erase(held->Holders, id);
            if (held->Holders.empty()) orphans_.push_back(part);
        }
        renderers_.Erase(id);
    }
}

Node Screen::Chrome() const {
    Node chrome("div");
    chrome.Attr(attr::Region, wire::region::Chrome);
    chrome.Class("k-theme");
    AddThemeColours(app_.Resources(), chrome);
    if (chromeStyles_) chromeStyles_(chrome);
    return chrome;
}

Node Screen::RenderRoot(forms::Element& element, std::vector<std::int64_t>& roots) {
    Node node = Render(element);
    roots.push_back(element.HeadId());
    return node;
}

std::vector<Screen::ElementRegion> Screen::ElementRegions() const {
    std::vector<ElementRegion> regions;
    if (const auto main = app_.MainPage()) {
        Node page("div");
        page.Attr(attr::Region, wire::region::Page);
        regions.push_back({std::string(wire::region::Page), std::move(page), main.get()});
    }
    const auto& modals = app_.ModalStack();
    for (std::size_t i = 0; i < modals.size(); ++i) {
        Node layer("div");
        layer.Attr(attr::Region, wire::ModalRegion(i + 1));
        layer.Class("k-modal").Attr("role", "dialog").Attr("aria-modal", "true");
        if (const std::string name = ModalLayerName(*modals[i]); !name.empty()) layer.Attr("aria-label", name);
        regions.push_back({wire::ModalRegion(i + 1), std::move(layer), modals[i].get()});
    }
    return regions;
}

void Screen::AddLayerRegions(std::vector<Region>& regions) {
    if (viewer_) regions.push_back({std::string(wire::region::Viewer), ToHtml(viewer_->Render())});
    if (picker_) regions.push_back({std::string(wire::region::Picker), ToHtml(picker_->Render())});
    if (dialogs_) regions.push_back({std::string(wire::region::Dialog), ToHtml(dialogs_->Render())});
    if (banners_) regions.push_back({std::string(wire::region::Banner), ToHtml(banners_->Render())});
}

void Screen::EndRender(std::vector<std::int64_t> roots) {
    for (const std::int64_t id : roots_) {
        if (Entry* root = renderers_.Find(id)) root->Root = false;
        orphans_.push_back(id);
    }
    for (const std::int64_t id : roots)
        if (Entry* root = renderers_.Find(id)) root->Root = true;
    roots_ = std::move(roots);
    Sweep();
}

std::vector<Region> Screen::RenderRegions() {
    std::vector<Region> regions;
    regions.push_back({std::string(wire::region::Chrome), ToHtml(Chrome())});
    std::vector<std::int64_t> roots;
    // Without a main page the page region is there, empty.
    if (!app_.MainPage()) {
        Node page("div");
        page.Attr(attr::Region, wire::region::Page);
        regions.push_back({std::string(wire::region::Page), ToHtml(page)});
    }
    for (ElementRegion& region : ElementRegions()) {
        region.Layer.Add(RenderRoot(*region.Top, roots));
        regions.push_back({region.Id, ToHtml(region.Layer)});
    }
    AddLayerRegions(regions);
    EndRender(std::move(roots));
    return regions;
}

ScreenChanges Screen::RenderChanges() {
    ScreenChanges changes;
    changes.Regions.push_back({std::string(wire::region::Chrome), ToHtml(Chrome())});
    if (!app_.MainPage()) {
        Node page("div");
        page.Attr(attr::Region, wire::region::Page);
        changes.Regions.push_back({std::string(wire::region::Page), ToHtml(page)});
    }
    std::vector<std::int64_t> roots;
    // The regions drawn whole now, by their top elements.
    std::vector<std::int64_t> whole;
    std::vector<std::pair<std::string, std::int64_t>> pushedRoots;
    for (ElementRegion& region : ElementRegions()) {
        const std::int64_t top = IdNumberOf(*region.Top);
        const Entry* entry = renderers_.Find(top);
        pushedRoots.emplace_back(region.Id, top);
        if (entry && entry->Pushed && std::ranges::find(pushedRoots_, pushedRoots.back()) != pushedRoots_.end()) {
            roots.push_back(top);
            changes.Regions.push_back({region.Id, {}, true});
            continue;
        }
        const auto drawn = std::make_shared<const Node>(RenderRoot(*region.Top, roots));
        whole.push_back(top);
        Settle(*drawn, drawn);
        region.Layer.Add(*drawn);
        changes.Regions.push_back({region.Id, ToHtml(region.Layer)});
    }
    PatchChanged(roots, whole, changes.Patches);
    AddLayerRegions(changes.Regions);
    pushedRoots_ = std::move(pushedRoots);
    EndRender(std::move(roots));
    return changes;
}

bool Screen::IsTopChange(std::int64_t id, const std::vector<std::int64_t>& roots, const std::vector<std::int64_t>& whole) {
    std::vector<std::int64_t> pending{id};
    std::vector<std::int64_t> seen;
    bool shown = false;
    while (!pending.empty()) {
        const std::int64_t at = pending.back();
        pending.pop_back();
        if (std::ranges::find(seen, at) != seen.end()) continue;
        seen.push_back(at);
        const Entry* entry = renderers_.Find(at);
        if (!entry) continue;
        if (at != id && (entry->Dirty || entry->Volatile)) return false;
        if (std::ranges::find(roots, at) != roots.end()) {
            if (std::ranges::find(whole, at) != whole.end()) return false;
            shown = true;
            continue;
        }
        pending.insert(pending.end(), entry->Holders.begin(), entry->Holders.end());
    }
    return shown;
}

void Screen::PatchChanged(const std::vector<std::int64_t>& roots, const std::vector<std::int64_t>& whole,
                          std::vector<ElementPatch>& patches) {
    std::erase_if(volatile_, [this](std::int64_t id) {
        const Entry* entry = renderers_.Find(id);
        return !entry || !entry->Volatile;
    });
    std::vector<std::int64_t> changed = std::exchange(dirty_, {});
    changed.insert(changed.end(), volatile_.begin(), volatile_.end());
    std::vector<std::int64_t> tops;
    for (std::int64_t id : changed) {
        // An element whose holder sets its node is drawn with its holder.
        for (bool shaped = true; shaped;) {
            shaped = false;
            const Entry* at = renderers_.Find(id);
            for (const std::int64_t holder : at ? at->Holders : std::vector<std::int64_t>{}) {
                const Entry* held = renderers_.Find(holder);
                if (held && held->Renderer->ShapesParts()) {
                    id = holder;
                    shaped = true;
                    break;
                }
            }
        }
        const Entry* entry = renderers_.Find(id);
        if (entry && entry->Element && entry->Pushed && std::ranges::find(tops, id) == tops.end() && IsTopChange(id, roots, whole))
            tops.push_back(id);
    }
    // Changes made while they are drawn are the next render's.
    for (const std::int64_t id : changed)
        if (Entry* entry = renderers_.Find(id)) entry->Dirty = false;
    for (const std::int64_t id : tops) {
        Entry* entry = renderers_.Find(id);
        // Drawing one may have dropped another.
        if (!entry || !entry->Element) continue;
        const std::shared_ptr<const Node> before = entry->Pushed;
        const auto drawn = std::make_shared<const Node>(Redraw(*entry->Element, id, entry));
        if (!Reconcile(*before, *drawn, drawn, patches)) {
            patches.push_back({FormatId(id), ToHtml(*drawn)});
            Settle(*drawn, drawn);
        }
    }
}

std::int64_t Screen::NodeId(const Node& node) {
    if (node.IsText()) return 0;
    const auto id = node.Find("id");
    return id ? ParseId(*id) : 0;
}

bool Screen::Reconcile(const Node& before, const Node& after, const std::shared_ptr<const Node>& owner,
                       std::vector<ElementPatch>& patches) {
    const std::int64_t id = NodeId(after);
    // Another element (or none) in this place: what holds it is patched.
    if (NodeId(before) != id) return false;
    Entry* entry = id != 0 ? renderers_.Find(id) : nullptr;
    // The element's own copy, which its own patches kept up to date.
    const Node& browser = entry && entry->Pushed ? *entry->Pushed : before;
    bool same = browser.SameMarkup(after);
    if (same && !browser.SharesChildren(after)) {
        const auto& was = browser.Children();
        const auto& now = after.Children();
        const std::size_t mark = patches.size();
        same = was.size() == now.size();
        for (std::size_t i = 0; same && i < now.size(); ++i) same = Reconcile(was[i], now[i], owner, patches);
        if (!same) patches.resize(mark);
    }
    if (!same) {
        if (id == 0) return false;
        patches.push_back({FormatId(id), ToHtml(after)});
        Settle(after, owner);
        return true;
    }
    if (entry) entry->Pushed = std::shared_ptr<const Node>(owner, &after);
    return true;
}

void Screen::Settle(const Node& node, const std::shared_ptr<const Node>& owner) {
    if (node.IsText()) return;
    if (const std::int64_t id = NodeId(node); id != 0) {
        if (Entry* entry = renderers_.Find(id)) {
            // A kept node the browser had before: so are the elements inside.
            const bool had = entry->Pushed && entry->Pushed->SameMarkup(node) && entry->Pushed->SharesChildren(node);
            entry->Pushed = std::shared_ptr<const Node>(owner, &node);
            if (had) return;
        }
    }
    for (const Node& child : node.Children()) Settle(child, owner);
}

bool Screen::GoBack() {
    const auto top = app_.TopPage();
    if (!top) return false;
    if (top->SendBackButtonPressed()) return true;
    if (app_.ModalStack().empty()) return false;
    async::FireAndForget(app_.PopModalAsync(), "back button");
    return true;
}

bool Screen::Tap(forms::Element& element, int taps) {
    if (SendTapGestures(element, taps)) return true;
    Cell* row = taps == 1 ? RowOf(element) : nullptr;
    return row && TapRow(*row);
}

bool Screen::Apply(const WebEvent& event) {
    if (event.type == EventType::Alert) return dialogs_ && dialogs_->Answer(event);
    // Banners lie over the dialogs too.
    if (event.type == EventType::Banner) return banners_ && banners_->Dismiss(event);
    // An open dialog covers the whole screen.
    if (dialogs_ && dialogs_->HasOpen()) return false;
    // So do the picker sheet and the viewer, which take only their own events.
    if (event.type == EventType::PickCancel) return picker_ && picker_->Cancel(event);
    if (picker_ && picker_->Shown()) return false;
    if (viewer_ && viewer_->Shown()) return event.type == EventType::SheetDismiss && viewer_->Dismiss(event);
    if (event.type == EventType::Back) return GoBack();

    const std::int64_t id = ParseId(event.id);
    const auto top = app_.TopPage();
    if (id == 0 || !top) return false;
    bool blocked = false;
    Element* element = FindShown(*top, id, false, blocked);
    if (!element || blocked) return false;
    // What the renderer keeps of the element (an open menu) may change with the event.
    Invalidate(id);
    Entry* entry = renderers_.Find(id);
    if (entry && entry->Renderer->OnEvent(*element, event)) return true;
    if (event.type == EventType::Tap) return Tap(*element, static_cast<int>(event.number.value_or(1)));
    return false;
}

bool ElementRenderer::OnEvent(forms::Element&, const WebEvent&) { return false; }

void ElementRenderer::OnFirstRender(forms::Element&) {}

} // namespace platform::web
