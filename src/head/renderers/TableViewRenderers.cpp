/*
 * Adds the program's styling to three table controls on top of what their base renderers draw.
 * Each Render first lets the base build the node tree, then adds classes and styles to it, so the
 * order matters: the section headers can be found only in a finished tree. The renderers keep no
 * state of their own between drawings.
 */
#include "head/renderers/TableViewRenderers.h"

#include "head/renderers/BaseStepRenderer.h"

#include "shared/ui/ControlVariants.h"

#include <memory>

namespace kelo::head {

namespace {

using platform::forms::Element;
using platform::web::Node;
using platform::web::RenderContext;

// The table's colour follows the element's property on every render, so a
// change shows at once.
class ColoredTableViewRenderer final : public BaseStepRenderer {
public:
    using BaseStepRenderer::BaseStepRenderer;
    // The cast holds because this renderer is registered for SmallControl13 alone. An empty CSS
    // colour sets no background, so the stylesheet's own stays in force.
    Node Render(Element& element, RenderContext& context) override {
        Node node = Base(element, context);
        node.Class("k-colored-table");
        const std::string colour = platform::web::CssColor(static_cast<SmallControl13&>(element).TableColor());
        if (!colour.empty()) node.Style("background-color", colour);
        return node;
    }
};

// Every section gets a header in the header font; a section without a
// title gets its room only, which is no heading.
void StyleSectionHeaders(Node& node) {
    // The search ends at a section and does not look inside it for further ones. After the
    // insertion the first child is a header in either case, which is why front() is valid below
    // even for a section that had no children.
    if (node.HasClass("k-section")) {
        auto& children = node.Children();
        const bool titled = !children.empty() && children.front().HasClass("k-section-title");
        if (!titled) {
            Node header("div");
            header.Class("k-section-title").Attr("aria-hidden", "true");
            children.insert(children.begin(), std::move(header));
        }
        children.front().Class("k-header-font");
        return;
    }
    for (Node& child : node.Children()) StyleSectionHeaders(child);
}

// EvenRows picks the branch at compile time. An even table with a row height of 60 uses 60; one
// with 0 or a negative height uses kEvenRowHeight, 44.
template <bool EvenRows>
class RowTableViewRenderer final : public BaseStepRenderer {
public:
    using BaseStepRenderer::BaseStepRenderer;
    Node Render(Element& element, RenderContext& context) override {
        Node node = Base(element, context);
        auto& table = static_cast<platform::forms::TableView&>(element);
        node.Style("--k-separator", "var(--theme-separator)");
        if constexpr (EvenRows) {
            node.Class("k-even-rows");
            const double height = table.RowHeight() > 0 ? table.RowHeight() : kEvenRowHeight;
            node.Style("--k-row-height", platform::web::CssPx(height));
        } else {
            node.Class("k-uneven-rows").Style("--k-row-height", "auto");
        }
        StyleSectionHeaders(node);
        return node;
    }
};

} // namespace

void RegisterTableViewRenderers(platform::web::WebRendererRegistry& registry) {
    RegisterOver<SmallControl13, ColoredTableViewRenderer>(registry);
    RegisterOver<SmallControl14, RowTableViewRenderer<true>>(registry);
    RegisterOver<SmallControl15, RowTableViewRenderer<false>>(registry);
}

} // namespace kelo::head
