#pragma once

#include "head/app/ThemeColorHelper.h"

#include "platform/forms/Device.h"
#include "platform/web/render/ElementRenderer.h"

#include <optional>
#include <string>

// The layouts the head's collection screens are drawn with, as CSS: a grid
// section, a sideways paging strip, an adaptive grid and a card grid, each
// with an optional header or footer.
namespace kelo::head {

struct EdgeInsets {
    double Top = 0;
    double Leading = 0;
    double Bottom = 0;
    double Trailing = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

// A header above or a footer below the items, the full width.
struct BoundaryItem {
    enum class Alignment { Top = 1, Bottom = 5 };
    double Height = 0;
    Alignment Align = Alignment::Top;
    friend bool operator==(const BoundaryItem&, const BoundaryItem&) = default;
};

struct CollectionLayout {
    // A fixed number of columns; nothing for the adaptive grid, whose columns
    // follow the container's width (AdaptiveColumnCount).
    std::optional<int> Columns;
    // The row height in pixels; nothing when an item fills the visible area.
    std::optional<double> RowHeight;
    EdgeInsets ItemInsets;
    double InterItemSpacing = 0;
    // Scrolls sideways, one item per visible area.
    bool Horizontal = false;
    std::optional<BoundaryItem> Boundary;

    // Marks the section node with the layout's class and custom properties.
    void ApplyTo(platform::web::Node& section) const;
    // A header or footer node to put first (header) or last (footer) in the section.
    platform::web::Node BoundaryNode() const;
};

// The idiom of a browser tab from its viewport width: phone below 600
// pixels, tablet below 1024, desktop above.
platform::forms::TargetIdiom IdiomForViewportWidth(double width);

class GridLayoutFactory {
public:
    static CollectionLayout CreateGridLayout(bool withHeader);
    static int GridColumnCount();
    static int GridColumnCount(platform::forms::TargetIdiom idiom);
    static CollectionLayout CreatePagingLayout(bool withFooter);
};

class AdaptiveGridLayoutFactory {
public:
    // Columns for a container of the width: two up to 220 pixels, then one
    // per whole 220 pixels.
    static int AdaptiveColumnCount(double width);
    // The share of the width each item takes.
    static double AdaptiveItemFraction(double width);
    static CollectionLayout CreateAdaptiveLayout(bool withHeader);
};

class CardGridLayoutFactory {
public:
    static CollectionLayout CreateCardLayout(bool withHeader);
    static int CardColumnCount();
    static int CardColumnCount(platform::forms::TargetIdiom idiom);
    // The text colour at a per-theme alpha: the shade of cards and search fields.
    static HeadColor ThemeShadeColor();
    static HeadColor ThemeShadeColor(ThemeName name);
};

// The label that says a list is empty, and the dimmed overlay with a spinner,
// in a container node being drawn.
class EmptyStateHelper {
public:
    // Count above zero removes the label; zero with a text shows it; zero
    // without a text leaves the container as it is.
    static void UpdateEmptyState(platform::web::Node& container, int count, const std::string& text);
    // A centred 22-pixel label, at most the container's width less 40 pixels;
    // a container never holds two.
    static void ShowEmptyLabel(platform::web::Node& container, const std::string& text);
    static void ShowEmptyLabelUnbounded(platform::web::Node& container, const std::string& text);
    static void ShowLoadingOverlay(platform::web::Node& container);
};

// The cells of the program's plain view cells show no highlight when chosen.
void RegisterNoSelectionViewCellRenderer(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
