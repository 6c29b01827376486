/*
 * Describes collection layouts as plain values and writes them onto nodes as CSS classes and
 * custom properties. The factories choose column counts, row heights, insets and an optional
 * header or footer; ApplyTo then marks the section, while BoundaryNode builds the extra node for
 * the caller to place. Column counts that depend on the device are fixed when the layout is
 * created, so a change of idiom needs a new layout. The remaining helpers work on nodes directly,
 * for empty and loading states, or wrap the stock cell renderer.
 */
#include "head/app/LayoutFactories.h"

#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/ui/ControlVariants.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <memory>

namespace kelo::head {

namespace {

using platform::forms::TargetIdiom;
using platform::web::CssNumber;
using platform::web::CssPx;
using platform::web::Node;

constexpr double kAdaptiveColumnWidth = 220;

// The alpha of the shade by the lower-cased theme name; any other name 0.3.
struct ShadeAlpha {
    std::string_view Theme;
    double Alpha;
};
const std::array<ShadeAlpha, 7> kShadeAlphas = {{
    {AppConstants::ThemeName2, 0.23},
    {AppConstants::ThemeName7, 0.09},
    {AppConstants::DefaultThemeName, 0.01},
    {AppConstants::ThemeName5, 0.02},
    {AppConstants::ThemeName4, 0.01},
    {AppConstants::ThemeName6, 0.23},
    {AppConstants::ThemeName3, 0.29},
}};

bool SameLowered(std::string_view a, std::string_view b) {
    // The characters are taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void RemoveEmptyLabel(Node& container) {
    // Looks at direct children only; a label nested deeper is left in place.
    std::erase_if(container.Children(), [](const Node& child) { return child.HasClass("k-empty-label"); });
}

void AddEmptyLabel(Node& container, const std::string& text, bool bounded) {
    // Removing first keeps repeated calls from stacking labels: the latest text and width setting
    // win.
    RemoveEmptyLabel(container);
    Node& label = container.Add(Node("p"));
    label.Class("k-empty-label").Attr("role", "status");
    if (bounded) label.Class("k-bounded");
    label.AddText(text);
}

// A view cell drawn by the stock renderer, marked to show no highlight.
class NoSelectionViewCellRenderer final : public platform::web::ElementRenderer {
public:
    explicit NoSelectionViewCellRenderer(std::unique_ptr<ElementRenderer> base) : base_(std::move(base)) {}
    Node Render(platform::forms::Element& element, platform::web::RenderContext& context) override {
        // The base does all the drawing and the class is added to its result, so everything else
        // about the cell stays as the base made it. Events likewise pass straight through.
        Node node = base_->Render(element, context);
        node.Class("k-no-selection");
        return node;
    }
    bool OnEvent(platform::forms::Element& element, const platform::web::WebEvent& event) override {
        return base_->OnEvent(element, event);
    }

private:
    std::unique_ptr<ElementRenderer> base_;
};

} // namespace

void CollectionLayout::ApplyTo(Node& section) const {
    section.Class("k-layout");
    // Horizontal is tested first because a paging layout also has Columns set to 1; it must get
    // the paging class and no --k-columns.
    if (Horizontal) section.Class("k-layout-paging");
    else if (Columns) section.Class("k-layout-grid").Style("--k-columns", std::to_string(*Columns));
    else section.Class("k-layout-adaptive");
    if (RowHeight) section.Style("--k-row-height", CssPx(*RowHeight));
    // CSS lists box sides as top, right, bottom, left, while EdgeInsets declares Leading before
    // Trailing. Trailing therefore fills the right slot here and Leading the left.
    section.Style("--k-item-insets", CssPx(ItemInsets.Top) + " " + CssPx(ItemInsets.Trailing) + " " +
                                         CssPx(ItemInsets.Bottom) + " " + CssPx(ItemInsets.Leading));
    section.Style("--k-spacing", CssPx(InterItemSpacing));
}

Node CollectionLayout::BoundaryNode() const {
    Node node("div");
    // Without a boundary the result is a bare div, not an absence of node, so a caller that wants
    // nothing added has to check Boundary itself.
    if (!Boundary) return node;
    node.Class(Boundary->Align == BoundaryItem::Alignment::Top ? "k-layout-header" : "k-layout-footer");
    node.Style("height", CssPx(Boundary->Height));
    return node;
}

TargetIdiom IdiomForViewportWidth(double width) {
    // The limits belong to the wider class: exactly 600 is a tablet and exactly 1024 a desktop. TV
    // is never returned.
    if (width < 600) return TargetIdiom::Phone;
    if (width < 1024) return TargetIdiom::Tablet;
    return TargetIdiom::Desktop;
}

CollectionLayout GridLayoutFactory::CreateGridLayout(bool withHeader) {
    // The values follow the field order of CollectionLayout: columns, row height, insets, spacing,
    // sideways, boundary. Reordering those fields would change what every factory here builds.
    CollectionLayout layout{GridColumnCount(), 150, {0.5, 0.5, 0.5, 0.5}, 0.3, false, std::nullopt};
    if (withHeader) layout.Boundary = BoundaryItem{40, BoundaryItem::Alignment::Top};
    return layout;
}

int GridLayoutFactory::GridColumnCount() { return GridColumnCount(platform::forms::Device::Idiom()); }

int GridLayoutFactory::GridColumnCount(TargetIdiom idiom) {
    switch (idiom) {
    case TargetIdiom::Phone: return 2;
    case TargetIdiom::Tablet: return 5;
    case TargetIdiom::Desktop: return 8;
    case TargetIdiom::TV: return 16;
    // An idiom not listed gets the same two columns as a phone.
    default: return 2;
    }
}

CollectionLayout GridLayoutFactory::CreatePagingLayout(bool withFooter) {
    // No row height is given, so each page fills the visible area.
    CollectionLayout layout{1, std::nullopt, {}, 0, true, std::nullopt};
    if (withFooter) layout.Boundary = BoundaryItem{70, BoundaryItem::Alignment::Bottom};
    return layout;
}

int AdaptiveGridLayoutFactory::AdaptiveColumnCount(double width) {
    const double ratio = width / kAdaptiveColumnWidth;
    // A width of 700 gives a ratio of about 3.18 and so 3 columns. Zero or negative widths take
    // the fallback of 2, so the count is at least 1 and AdaptiveItemFraction can divide by it.
    return ratio > 1 ? static_cast<int>(std::floor(ratio)) : 2;
}

double AdaptiveGridLayoutFactory::AdaptiveItemFraction(double width) { return 1.0 / AdaptiveColumnCount(width); }

CollectionLayout AdaptiveGridLayoutFactory::CreateAdaptiveLayout(bool withHeader) {
    // Leaving the columns empty is what makes ApplyTo choose the adaptive class.
    CollectionLayout layout{std::nullopt, 190, {0.5, 0.5, 0.5, 0.5}, 0, false, std::nullopt};
    if (withHeader) layout.Boundary = BoundaryItem{53, BoundaryItem::Alignment::Top};
    return layout;
}

CollectionLayout CardGridLayoutFactory::CreateCardLayout(bool withHeader) {
    // The insets read top 10, leading 10, bottom 3, trailing 10.
    CollectionLayout layout{CardColumnCount(), 250, {10, 10, 3, 10}, 0.3, false, std::nullopt};
    if (withHeader) layout.Boundary = BoundaryItem{40, BoundaryItem::Alignment::Top};
    return layout;
}

int CardGridLayoutFactory::CardColumnCount() { return CardColumnCount(platform::forms::Device::Idiom()); }

int CardGridLayoutFactory::CardColumnCount(TargetIdiom idiom) {
    switch (idiom) {
    case TargetIdiom::Phone: return 1;
    case TargetIdiom::Tablet: return 2;
    case TargetIdiom::Desktop: return 3;
    case TargetIdiom::TV: return 5;
    default: return 1;
    }
}

HeadColor CardGridLayoutFactory::ThemeShadeColor() { return ThemeShadeColor(ThemeColorHelper::CurrentThemeName()); }

HeadColor CardGridLayoutFactory::ThemeShadeColor(ThemeName name) {
    // This value stands when there is no theme name or when no entry matches it.
    double alpha = 0.3;
    if (name)
        for (const auto& entry : kShadeAlphas)
            if (SameLowered(entry.Theme, *name)) alpha = entry.Alpha;
    // The text colour at that alpha, whichever the scheme makes it.
    return HeadColor::System(PlatformColour::Text, alpha);
}

void EmptyStateHelper::UpdateEmptyState(Node& container, int count, const std::string& text) {
    // A negative count is treated like zero.
    if (count > 0) RemoveEmptyLabel(container);
    else if (!text.empty()) ShowEmptyLabel(container, text);
}

void EmptyStateHelper::ShowEmptyLabel(Node& container, const std::string& text) { AddEmptyLabel(container, text, true); }

void EmptyStateHelper::ShowEmptyLabelUnbounded(Node& container, const std::string& text) {
    AddEmptyLabel(container, text, false);
}

void EmptyStateHelper::ShowLoadingOverlay(Node& container) {
    Node& overlay = container.Add(Node("div"));
    overlay.Class("k-loading-overlay");
    Node& spinner = overlay.Add(Node("span"));
    // The spinner has no text of its own, so the label gives assistive technology something to
    // read.
    spinner.Class("k-spinner").Attr("role", "progressbar").Attr("aria-label", AppResources::LoadingText());
}

void RegisterNoSelectionViewCellRenderer(platform::web::WebRendererRegistry& registry) {
    const auto* base = registry.Find(SmallControl02::StaticKind);
    // The stock renderer has to be registered before this runs; otherwise there is nothing to wrap
    // and the registry stays unchanged.
    if (!base) return;
    // The factory is copied into the closure because registering for the same kind may replace the
    // entry that base points to.
    registry.Register<SmallControl02>([base = *base] { return std::make_unique<NoSelectionViewCellRenderer>(base()); });
}

} // namespace kelo::head
