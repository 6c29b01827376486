#pragma once

#include "platform/forms/Subscription.h"
#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Html.h"
#include "platform/web/render/IdMap.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::forms {
class Application;
class Element;
} // namespace platform::forms

namespace platform::web {

class BannerLayer;
class PickerSheet;
class ViewerSheet;
class WebAlertPresenter;
struct WebEvent;

// One region of the screen, as HTML.
struct Region {
    std::string Id;
    std::string Html;
    // Set by RenderChanges when the region shows the same top element as at
    // the call before: Html is then empty, and what changed in the region
    // comes as element patches.
    bool Patched = false;
};

// An element drawn again: the browser puts Html (the element's node) in
// place of the element whose id is Id.
struct ElementPatch {
    std::string Id;
    std::string Html;
};

// The screen since the last RenderChanges: every region (drawn whole or
// patched), and the patches of the elements drawn again.
struct ScreenChanges {
    std::vector<Region> Regions;
    std::vector<ElementPatch> Patches;
};

// The application's one screen as HTML, and the way back in for the
// browser's events. The screen is drawn as regions: "chrome" (the theme's
// colours as CSS custom properties), "page" (the main page), "modal-N" (one
// per modal page, oldest first), "viewer" and "picker" (the sheets that
// show a file and that take files, when attached), "dialog" (open alerts, when a dialog
// layer is attached) and "banner" (notifications over everything, when a
// banner layer is attached). Runs on the main thread only.
class Screen final : private RenderContext, private IImageUrls {
public:
    // The stock renderers come registered.
    Screen(forms::Application& app, IImageUrls& images);
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Where a head registers renderers of its own controls and pages.
    WebRendererRegistry& Renderers() noexcept { return registry_; }
    void AttachDialogs(WebAlertPresenter* dialogs) noexcept { dialogs_ = dialogs; }
    void AttachBanners(BannerLayer* banners) noexcept { banners_ = banners; }
    void AttachPicker(PickerSheet* picker) noexcept { picker_ = picker; }
    void AttachViewer(ViewerSheet* viewer) noexcept { viewer_ = viewer; }
    // Adds a head's own theme properties to the "chrome" region at each render.
    void SetChromeStyles(std::function<void(Node& chrome)> styles) { chromeStyles_ = std::move(styles); }
    // Where the name of the rows' menu buttons comes from (RenderContext::RowMenuName).
    void SetRowMenuName(std::function<std::string()> name) { rowMenuName_ = std::move(name); }

    // The element and what it shows, drawn anew by its renderers (ids, too).
    Node Draw(forms::Element& element);

    // Draws every region whole; renderers of elements no longer shown are
    // dropped. An element is drawn again only after it or something it shows
    // changed (its properties, its children, an event it took, the
    // application's resources); otherwise its last node is reused.
    std::vector<Region> RenderRegions();
    // What changed since the call before, as the browser takes it: a region
    // whose top element stays is patched, element by element, with the
    // smallest elements whose own markup differs from what was last sent for
    // them; others, and the regions that are no element's (the theme,
    // sheets, dialogs, banners), come whole. Only the elements that changed
    // are drawn, and those whose renderers cannot tell (see
    // ElementRenderer::FollowsElement, and pictures without a URL yet).
    ScreenChanges RenderChanges();

    // Applies the event to the element it names. An element that is not on
    // screen, is hidden or disabled (itself or through an ancestor), or does
    // not take that kind of event, ignores it: returns false. "back" and
    // "alert" events concern the screen as a whole.
    bool Apply(const WebEvent& event);

    // The id of an element, once it or its parent has been rendered; empty before.
    static std::string ElementId(const forms::Element& element);

private:
    struct Entry {
        std::shared_ptr<ElementRenderer> Renderer;
        // The node as last drawn, its children kept; none once anything it
        // shows has changed, or when its renderer reads other state. Apart,
        // to keep the entries small: a render reads one per element.
        std::shared_ptr<const Node> Drawn;
        // The node as the browser has it (its own markup, and which elements
        // it holds where), last sent by RenderChanges; none before.
        std::shared_ptr<const Node> Pushed;
        // Null once the element is gone.
        forms::Element* Element = nullptr;
        // Counts changes, so that one made while the element is drawn is not missed.
        std::uint64_t Changes = 0;
        // The elements drawn inside this one's node, and those whose nodes
        // hold this one's: an element lives while a region or a holder shows it.
        std::vector<std::int64_t> Parts;
        std::vector<std::int64_t> Holders;
        bool Root = false;
        // Changed since RenderChanges last drew it.
        bool Dirty = false;
        // Its node may change unnoticed (its renderer reads other state, or
        // it waits for a picture's URL): RenderChanges draws it each time.
        bool Volatile = false;
    };
    // A region that shows an element: its id, its outer node and the element.
    struct ElementRegion {
        std::string Id;
        Node Layer;
        forms::Element* Top;
    };

    class DrawingScope;

    Node Render(forms::Element& child) override;
    std::string IdOf(forms::Element& element) override;
    IImageUrls& Images() override;
    std::string RowMenuName() override;
    // The pictures' URLs, through the screen: one without a URL yet makes
    // the element drawn each time, until it has one.
    std::string UrlOf(const forms::ImageSource& source) override;
    std::string ThumbnailUrlOf(const forms::ImageSource& source, int pixelWidth, int pixelHeight) override;
    bool MayComeLater(const forms::ImageSource& source) override;
    std::optional<PixelSize> PixelSizeOf(const forms::ImageSource& source) override;

    // The element drawn as the top of a region.
    Node RenderRoot(forms::Element& element, std::vector<std::int64_t>& roots);
    // Draws the element with its renderer, and keeps the node when it may be reused.
    Node Redraw(forms::Element& element, std::int64_t id, Entry* entry);
    // Draws the element with its renderer, for Draw: nothing is kept or held.
    Node DrawAnew(forms::Element& element, std::int64_t id);
    // What the screen adds to every element's node: its id, data-aid and the common view properties.
    static void AddCommon(const forms::Element& element, std::int64_t id, Node& node);
    Node Chrome() const;
    std::vector<ElementRegion> ElementRegions() const;
    // The regions that no element shows, drawn whole.
    void AddLayerRegions(std::vector<Region>& regions);
    // Marks the new roots and drops the renderers no region shows any more.
    void EndRender(std::vector<std::int64_t> roots);
    // Draws the changed elements that no changed element above them holds,
    // each compared with what the browser has.
    void PatchChanged(const std::vector<std::int64_t>& roots, const std::vector<std::int64_t>& whole,
                      std::vector<ElementPatch>& patches);
    // Whether the element is shown in a patched region with no element above
    // it that is drawn again now.
    bool IsTopChange(std::int64_t id, const std::vector<std::int64_t>& roots, const std::vector<std::int64_t>& whole);
    // Compares the node with the browser's copy of the element in its place
    // (before, or the element's own copy) and notes it as the browser's:
    // appends the patches that make the copy the node, or returns false when
    // its place must be replaced by a patch of what holds it. `owner` holds
    // the node.
    bool Reconcile(const Node& before, const Node& after, const std::shared_ptr<const Node>& owner,
                   std::vector<ElementPatch>& patches);
    // Notes every element in the node, patched whole, as the browser has it now.
    void Settle(const Node& node, const std::shared_ptr<const Node>& owner);
    // The element's id number in a node's markup; 0 when it has none.
    static std::int64_t NodeId(const Node& node);
    void Forget(std::int64_t id);
    // The element's id number, given at its first render (or its parent's),
    // when its changes begin to be watched.
    static std::int64_t IdNumberOf(forms::Element& element);
    static std::int64_t GiveId(forms::Element& element);
    // The element's entry; made at its first render, when a renderer is registered for its kind.
    Entry* EntryFor(forms::Element& element, std::int64_t id);
    Entry* AddEntry(forms::Element& element, std::int64_t id);
    // From now on, every screen is told of the element's changes.
    static void Watch(forms::Element& element);
    static void Changed(const forms::Element& element);
    // The element changed: it and the elements that hold it are drawn again.
    void Invalidate(std::int64_t id);
    void InvalidateAll();
    // Drops the renderers of the orphans that no region shows any more.
    void Sweep();
    bool GoBack();
    bool Tap(forms::Element& element, int taps);

    forms::Application& app_;
    IImageUrls& images_;
    WebAlertPresenter* dialogs_ = nullptr;
    BannerLayer* banners_ = nullptr;
    PickerSheet* picker_ = nullptr;
    ViewerSheet* viewer_ = nullptr;
    std::function<void(Node&)> chromeStyles_;
    std::function<std::string()> rowMenuName_;
    WebRendererRegistry registry_;
    // The entries, with each one's renderer at hand.
    IdMap<Entry, ElementRenderer*> renderers_;
    std::vector<std::int64_t> roots_;
    // The top elements of the regions as RenderChanges last drew them.
    std::vector<std::pair<std::string, std::int64_t>> pushedRoots_;
    // Elements changed, and elements drawn each time, since RenderChanges last ran.
    std::vector<std::int64_t> dirty_;
    std::vector<std::int64_t> volatile_;
    // Elements that may no longer be shown: looked at by the next sweep.
    std::vector<std::int64_t> orphans_;
    // While an element is drawn: its id, the parts drawn so far, and whether
    // they may all be kept.
    std::int64_t drawing_ = 0;
    std::vector<std::int64_t>* parts_ = nullptr;
    bool keepable_ = true;
    // Whether the element being drawn asked for a picture that has no URL yet.
    bool unsettled_ = false;
    // Set by Draw: everything is drawn anew and nothing is kept.
    bool fresh_ = false;
    forms::Subscription resourcesWatch_;
};

} // namespace platform::web
