/*
 * Turns layout elements into div nodes whose arrangement is left to the browser's CSS. Each
 * renderer casts the element to its own kind, writes classes and styles, and hands children back
 * to the context to be drawn, so nesting is followed through the context and not by renderers
 * calling each other. The grid and the absolute layout also write the child's place onto the node
 * that comes back. The renderers declare no fields: what they draw comes from the element on each
 * call.
 */
#include "platform/web/render/StockRenderers.h"

#include "platform/forms/Layouts.h"
#include "platform/web/WebEvent.h"

namespace platform::web::stock {
namespace {

using namespace platform::forms;

void RenderChildren(MultiChildLayout& layout, RenderContext& context, Node& node) {
    node.Children().reserve(layout.Children().Count());
    for (const auto& child : layout.Children()) node.Add(context.Render(*child));
}

// One CSS track per definition, in order and separated by spaces; the length callback picks the
// width or the height, so columns and rows share this code. A star length of 2 becomes a 2fr
// track, a share of the space left over.
std::string TrackList(const auto& definitions, auto length) {
    std::string tracks;
    for (const auto& definition : definitions) {
        const GridLength size = length(definition);
        if (!tracks.empty()) tracks += ' ';
        switch (size.Unit) {
        case GridUnitType::Absolute: tracks += CssPx(size.Value); break;
        case GridUnitType::Star: tracks += CssNumber(size.Value) + "fr"; break;
        case GridUnitType::Auto: tracks += "auto"; break;
        }
    }
    return tracks;
}

class StackRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& stack = static_cast<StackLayout&>(element);
        Node node("div");
        node.Class("k-stack").Style("display", "flex");
        node.Style("flex-direction", stack.Orientation() == StackOrientation::Horizontal ? "row" : "column");
        if (const double spacing = stack.Spacing(); spacing > 0) node.Style("gap", CssPx(spacing));
        // The children have to be in the node before the captions are matched to fields, because
        // the matching searches the nodes already drawn.
        RenderChildren(stack, context, node);
        // A field stacked with its caption is named by it.
        NameFieldsByCaption(node, true);
        return node;
    }
};

class GridRenderer final : public ElementRenderer {
public:
    // It places each child.
    static constexpr bool ShapesParts = true;

    Node Render(Element& element, RenderContext& context) override {
        auto& grid = static_cast<Grid&>(element);
        Node node("div");
        node.Class("k-grid").Style("display", "grid");
        // Without definitions the property is left out, and the browser makes implicit tracks for
        // the cells.
        if (!grid.ColumnDefinitions().empty())
            node.Style("grid-template-columns", TrackList(grid.ColumnDefinitions(), [](const ColumnDefinition& c) { return c.Width; }));
        if (!grid.RowDefinitions().empty())
            node.Style("grid-template-rows", TrackList(grid.RowDefinitions(), [](const RowDefinition& r) { return r.Height; }));
        node.Style("row-gap", CssPx(grid.RowSpacing())).Style("column-gap", CssPx(grid.ColumnSpacing()));
        // Room for all the children up front, so the array of nodes need not grow while they are
        // added.
        node.Children().reserve(grid.Children().Count());
        for (const auto& child : grid.Children()) {
            // The reference points into the node's list of children, so it is used only until the
            // next child is added.
            Node& cell = node.Add(context.Render(*child));
            // Grid rows count from 0 and CSS grid lines from 1: row 0 with a span of 2 gives "1 /
            // span 2". A span below 1 is raised to 1, since CSS rejects "span 0" and would drop
            // the whole declaration.
            cell.Style("grid-row", std::to_string(Grid::GetRow(*child) + 1) + " / span " + std::to_string(std::max(1, Grid::GetRowSpan(*child))));
            cell.Style("grid-column",
                       std::to_string(Grid::GetColumn(*child) + 1) + " / span " + std::to_string(std::max(1, Grid::GetColumnSpan(*child))));
        }
        return node;
    }
};

class AbsoluteRenderer final : public ElementRenderer {
public:
    // It places each child.
    static constexpr bool ShapesParts = true;

    Node Render(Element& element, RenderContext& context) override {
        auto& layout = static_cast<AbsoluteLayout&>(element);
        Node node("div");
        // The relative position makes this div the box that the children's absolute offsets and
        // percentages are measured from.
        node.Class("k-absolute").Style("position", "relative");
        for (const auto& child : layout.Children()) {
            Node& placed = node.Add(context.Render(*child));
            const Rectangle bounds = AbsoluteLayout::GetLayoutBounds(*child);
            const int flags = static_cast<int>(AbsoluteLayout::GetLayoutFlags(*child));
            // Each of the four values is decided by its own flag: with the flag set, 0.25 is
            // written as 25%, without it as a pixel length. One child can so mix both, such as a
            // proportional width at a fixed left offset.
            const auto length = [flags](double value, AbsoluteLayoutFlags flag) {
                return flags & static_cast<int>(flag) ? CssNumber(value * 100) + "%" : CssPx(value);
            };
            placed.Style("position", "absolute");
            placed.Style("left", length(bounds.X, AbsoluteLayoutFlags::XProportional));
            placed.Style("top", length(bounds.Y, AbsoluteLayoutFlags::YProportional));
            // A negative size asks for the child's own size.
            if (bounds.Width >= 0) placed.Style("width", length(bounds.Width, AbsoluteLayoutFlags::WidthProportional));
            // Zero is a real size and is written; only a negative one leaves the property out.
            if (bounds.Height >= 0) placed.Style("height", length(bounds.Height, AbsoluteLayoutFlags::HeightProportional));
        }
        return node;
    }
};

// Scroll positions stay the tab's own: a re-render morphs the container,
// which keeps its offset.
class ScrollRenderer final : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& scroll = static_cast<ScrollView&>(element);
        Node node("div");
        node.Class("k-scroll");
        const ScrollOrientation orientation = scroll.Orientation();
        const bool across = orientation == ScrollOrientation::Horizontal || orientation == ScrollOrientation::Both;
        const bool down = orientation == ScrollOrientation::Vertical || orientation == ScrollOrientation::Both;
        // Both axes are always written: CSS turns a "visible" overflow into "auto" when the other
        // axis scrolls, so an axis left unset could scroll as well.
        node.Style("overflow-x", across ? "auto" : "hidden").Style("overflow-y", down ? "auto" : "hidden");
        // A view without content still gives its container, just an empty one.
        if (const auto content = scroll.Content()) node.Add(context.Render(*content));
        return node;
    }
};

// Not final, because the frame's renderer builds on it.
class ContentViewRenderer : public ElementRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        auto& view = static_cast<ContentView&>(element);
        Node node("div");
        node.Class("k-content");
        if (const auto content = view.Content()) node.Add(context.Render(*content));
        return node;
    }
};

class FrameRenderer final : public ContentViewRenderer {
public:
    Node Render(Element& element, RenderContext& context) override {
        // The base draws the div and its content first, so a frame has both the k-content and the
        // k-frame class, and changes to the base reach frames too.
        Node node = ContentViewRenderer::Render(element, context);
        auto& frame = static_cast<Frame&>(element);
        node.Class("k-frame");
        // An empty colour string means no border at all, not a border in a default colour.
        if (const std::string border = CssColor(frame.BorderColor()); !border.empty()) node.Style("border", "1px solid " + border);
        if (frame.CornerRadius() > 0) node.Style("border-radius", CssPx(frame.CornerRadius()));
        if (frame.HasShadow()) node.Style("box-shadow", "0 1px 4px rgba(0,0,0,0.3)");
        return node;
    }
};

// Views of a kind the web head does not know: an empty box in their place.
class ViewRenderer final : public ElementRenderer {
public:
    Node Render(Element&, RenderContext&) override {
        Node node("div");
        node.Class("k-view");
        return node;
    }
};

} // namespace

// The renderers above sit in an unnamed namespace, so this function is the only way other code
// gets at them: a new one needs a line here to be used.
void RegisterLayoutRenderers(WebRendererRegistry& registry) {
    RegisterRenderer<View, ViewRenderer>(registry);
    RegisterRenderer<MultiChildLayout, StackRenderer>(registry);
    RegisterRenderer<StackLayout, StackRenderer>(registry);
    RegisterRenderer<Grid, GridRenderer>(registry);
    RegisterRenderer<AbsoluteLayout, AbsoluteRenderer>(registry);
    RegisterRenderer<ScrollView, ScrollRenderer>(registry);
    RegisterRenderer<ContentView, ContentViewRenderer>(registry);
    RegisterRenderer<Frame, FrameRenderer>(registry);
}

} // namespace platform::web::stock
