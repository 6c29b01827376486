#pragma once

#include "platform/web/render/ElementRenderer.h"
#include "platform/web/render/Html.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform::forms {
class Application;
class Element;
} // namespace platform::forms

namespace platform::web {

class WebAlertPresenter;
struct WebEvent;

// One part of the screen that the browser replaces as a whole.
struct Region {
    std::string Id;
    std::string Html;
};

// The application's one screen as HTML, and the way back in for the
// browser's events. The screen is drawn as regions: "chrome" (the theme's
// colours as CSS custom properties), "page" (the main page), "modal-N" (one
// per modal page, oldest first) and "dialog" (open alerts, when a dialog
// layer is attached). Runs on the main thread only.
class Screen final : private RenderContext {
public:
    // The stock renderers come registered.
    Screen(forms::Application& app, IImageUrls& images);
    ~Screen() override;
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Where a head registers renderers of its own controls and pages.
    WebRendererRegistry& Renderers() noexcept { return registry_; }
    void AttachDialogs(WebAlertPresenter* dialogs) noexcept { dialogs_ = dialogs; }
    // Adds a head's own theme properties to the "chrome" region at each render.
    void SetChromeStyles(std::function<void(Node& chrome)> styles) { chromeStyles_ = std::move(styles); }

    // The element and what it shows, as its renderers draw it (ids, too).
    Node Draw(forms::Element& element) { return Render(element); }

    // Draws every region; renderers of elements no longer shown are dropped.
    std::vector<Region> RenderRegions();

    // Applies the event to the element it names. An element that is not on
    // screen, is hidden or disabled (itself or through an ancestor), or does
    // not take that kind of event, ignores it: returns false. "back" and
    // "alert" events concern the screen as a whole.
    bool Apply(const WebEvent& event);

    // The id of an element, once it has been rendered; empty before.
    static std::string ElementId(const forms::Element& element);

private:
    struct Entry {
        std::unique_ptr<ElementRenderer> Renderer;
        std::uint64_t Seen = 0;
    };

    Node Render(forms::Element& child) override;
    std::string IdOf(forms::Element& element) override;
    IImageUrls& Images() override { return images_; }

    Node RenderPage(forms::Element& page);
    Node Chrome() const;
    // The element's id number, given at its first render.
    std::int64_t IdNumberOf(forms::Element& element);
    Entry* EntryFor(forms::Element& element, std::int64_t id);
    bool GoBack();
    bool Tap(forms::Element& element, int taps);

    forms::Application& app_;
    IImageUrls& images_;
    WebAlertPresenter* dialogs_ = nullptr;
    std::function<void(Node&)> chromeStyles_;
    WebRendererRegistry registry_;
    std::unordered_map<std::int64_t, Entry> renderers_;
    std::int64_t lastId_ = 0;
    std::uint64_t renderCount_ = 0;
};

} // namespace platform::web
