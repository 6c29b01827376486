#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Enums.h"
#include "platform/forms/RendererRegistry.h"
#include "platform/web/render/Html.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform::forms {
class Element;
class ImageSource;
} // namespace platform::forms

namespace platform::web {

struct WebEvent;
class ElementRenderer;

// An element's id in the markup: this and its id number (Element::HeadId), "e12".
inline constexpr HtmlName ElementIdPrefix = "e";

using RendererFactory = std::function<std::shared_ptr<ElementRenderer>()>;

// A picture's width and height in pixels.
struct PixelSize {
    int Width = 0;
    int Height = 0;
};
using WebRendererRegistry = forms::RendererRegistry<RendererFactory>;

// Turns the image sources the page shows into URLs the browser can load.
// The server hands out opaque capability URLs for files; until one is
// registered, images render without a source.
class IImageUrls {
public:
    virtual ~IImageUrls() = default;
    // The URL of the source's picture; empty when there is none to show.
    virtual std::string UrlOf(const forms::ImageSource& source) = 0;
    // The URL of the picture made to fit inside a box of the given pixels
    // (a list cell's size times the screen's scale), for lists and grids;
    // a source without a smaller copy is the picture itself.
    virtual std::string ThumbnailUrlOf(const forms::ImageSource& source, int /*pixelWidth*/, int /*pixelHeight*/) {
        return UrlOf(source);
    }
    // Whether a source without a URL now may get one later (a file not
    // there yet); what shows it is drawn again at each render until then.
    virtual bool MayComeLater(const forms::ImageSource& /*source*/) { return true; }
    // The size of the source's picture as the browser shows it (upright),
    // so that an image whose box follows its picture takes that box before
    // the picture has loaded; none when it is not known.
    virtual std::optional<PixelSize> PixelSizeOf(const forms::ImageSource& /*source*/) { return std::nullopt; }
};

// What a renderer may ask of the screen while it draws its element.
class RenderContext {
public:
    virtual ~RenderContext() = default;

    // The child's node, drawn by its own renderer, with its id and its common
    // view properties.
    virtual Node Render(forms::Element& child) = 0;
    // The element's stable id ("eN"), given at its first render.
    virtual std::string IdOf(forms::Element& element) = 0;
    virtual IImageUrls& Images() = 0;
    // The accessible name of a row's "⋯" menu button, in the language of the
    // texts where the head gives one.
    virtual std::string RowMenuName() { return "Actions"; }
};

// Draws one element and takes the events aimed at it. Each element on
// screen has its renderer from its first render until a render no longer
// shows it; a stock renderer that keeps nothing of its own is one object
// shared by every element of its kind.
class ElementRenderer {
public:
    virtual ~ElementRenderer() = default;

    // The element's node; the screen adds the id, data-aid, hidden and the
    // common view properties afterwards.
    virtual Node Render(forms::Element& element, RenderContext& context) = 0;
    // An event aimed at the element (already checked to be shown and
    // enabled); false when the renderer does not take this kind of event.
    virtual bool OnEvent(forms::Element& element, const WebEvent& event);
    // Called once when the screen gives the element this renderer, before its
    // first Render: where a renderer takes what it keeps of its element (its
    // view model, its events), so that Render needs no first-time flag.
    virtual void OnFirstRender(forms::Element& element);

    // Whether the node follows from the element alone (its properties, its
    // children and the events it took), so that the screen draws it again
    // only after one of those changed; a renderer that reads other state is
    // asked at every render.
    bool FollowsElement() const noexcept { return (traits_ & Follows) != 0; }
    // Whether it changes the nodes of the elements it holds (a grid places
    // them): such an element is then drawn again only with it.
    bool ShapesParts() const noexcept { return (traits_ & Shapes) != 0; }

protected:
    // For a renderer not made by RegisterRenderer (one built over another)
    // whose node also follows from the element alone: without it, every
    // element holding one of its elements is drawn anew at every render.
    void MarkFollowsElement() noexcept { traits_ |= Follows; }

private:
    template <class Control, class Renderer>
    friend void RegisterRenderer(WebRendererRegistry& registry);

    static constexpr std::uint64_t Follows = 1;
    static constexpr std::uint64_t Shapes = 2;
    // A whole word, so that a member of a derived renderer cannot sit in
    // this class's padding: a renderer as large as this one has no state.
    std::uint64_t traits_ = 0;
};

// Registers Renderer for Control and the kinds that extend it, as a renderer
// whose node follows from the element alone (see FollowsElement); one that
// sets the nodes of the elements it holds says so with a member
// `static constexpr bool ShapesParts = true`. A renderer without members of
// its own is made once and shared: a page draws thousands of elements, and
// reaching one object per element costs more than drawing some of them.
template <class Control, class Renderer>
void RegisterRenderer(WebRendererRegistry& registry) {
    const auto make = [] {
        auto renderer = std::make_shared<Renderer>();
        renderer->traits_ = ElementRenderer::Follows;
        if constexpr (requires { Renderer::ShapesParts; })
            if (Renderer::ShapesParts) renderer->traits_ |= ElementRenderer::Shapes;
        return renderer;
    };
    if constexpr (sizeof(Renderer) == sizeof(ElementRenderer)) {
        registry.Register<Control>([shared = std::shared_ptr<ElementRenderer>(make())] { return shared; });
    } else {
        registry.Register<Control>([make]() -> std::shared_ptr<ElementRenderer> { return make(); });
    }
}

// The renderers of every kind of the page toolkit.
void RegisterStockRenderers(WebRendererRegistry& registry);

// A colour as CSS; empty for the toolkit's "no colour set".
std::string CssColor(const core::Color& color);
// The inputmode attribute for the keyboard an input asks for; empty for the default keyboard.
std::string_view InputMode(forms::Keyboard keyboard);

// A number as CSS writes it: no exponent, no trailing zeros.
std::string CssNumber(double value);
// A length in CSS pixels (one point is one pixel).
std::string CssPx(double value);

} // namespace platform::web
