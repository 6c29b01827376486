/*
 * Pins the numbers and markup behind the collection layouts, the empty label, the progress panel
 * and the theme styles. Layout factories turn an idiom or a width into column counts and sizes,
 * which ApplyTo then writes onto a node as CSS custom properties. The remaining helpers change or
 * render nodes directly, so the tests read classes, attributes and style text back from the tree.
 */
#include "head/app/LayoutFactories.h"

#include "head/app/ProgressHub.h"
#include "head/app/ThemeStyles.h"

#include "shared/app/AppConstants.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kelo::AppConstants;
using kelo::head::AdaptiveGridLayoutFactory;
using kelo::head::BoundaryItem;
using kelo::head::CardGridLayoutFactory;
using kelo::head::CollectionLayout;
using kelo::head::EdgeInsets;
using kelo::head::EmptyStateHelper;
using kelo::head::GridLayoutFactory;
using kelo::head::ProgressHub;
using platform::forms::TargetIdiom;
using platform::web::Node;

// A node without a style reads as an empty string, so callers can compare or search without
// checking first.
std::string StyleOf(const Node& node) {
    const auto style = node.Find("style");
    return style ? *style : std::string();
}

// Counts direct children only; a match deeper in the tree is not seen.
int CountClass(const Node& node, std::string_view name) {
    int count = 0;
    for (const Node& child : node.Children()) count += child.HasClass(name) ? 1 : 0;
    return count;
}

TEST(LayoutFactoriesTest, TheFourLayoutsCarryTheirNumbers) {
    // The grid and card layouts take their column counts from this global idiom. On a phone that
    // is 2 for the grid and 1 for the card, as the table expects.
    platform::forms::Device::SetIdiom(TargetIdiom::Phone);
    // An empty Columns means that the layout fixes no count, as with the adaptive one, whose
    // columns depend on the width. An empty RowHeight leaves the height open, as paging does.
    struct Case {
        const char* Name;
        CollectionLayout Layout;
        std::optional<int> Columns;
        std::optional<double> RowHeight;
        EdgeInsets Insets;
        double Spacing;
        bool Horizontal;
        std::optional<BoundaryItem> Boundary;
    };
    using A = BoundaryItem::Alignment;
    // The flag given to a factory adds only the boundary item: a header at the top or, for paging,
    // a footer at the bottom. The other numbers stay the same with and without it, as the grid and
    // paging pairs show.
    const Case cases[] = {
        {"grid", GridLayoutFactory::CreateGridLayout(false), 2, 150, {0.5, 0.5, 0.5, 0.5}, 0.3, false, std::nullopt},
        {"grid+header", GridLayoutFactory::CreateGridLayout(true), 2, 150, {0.5, 0.5, 0.5, 0.5}, 0.3, false, BoundaryItem{40, A::Top}},
        {"paging", GridLayoutFactory::CreatePagingLayout(false), 1, std::nullopt, {}, 0, true, std::nullopt},
        {"paging+footer", GridLayoutFactory::CreatePagingLayout(true), 1, std::nullopt, {}, 0, true, BoundaryItem{70, A::Bottom}},
        {"adaptive+header", AdaptiveGridLayoutFactory::CreateAdaptiveLayout(true), std::nullopt, 190, {0.5, 0.5, 0.5, 0.5}, 0, false, BoundaryItem{53, A::Top}},
        {"card+header", CardGridLayoutFactory::CreateCardLayout(true), 1, 250, {10, 10, 3, 10}, 0.3, false, BoundaryItem{40, A::Top}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(c.Layout.Columns, c.Columns);
        EXPECT_EQ(c.Layout.RowHeight, c.RowHeight);
        EXPECT_EQ(c.Layout.ItemInsets, c.Insets);
        EXPECT_DOUBLE_EQ(c.Layout.InterItemSpacing, c.Spacing);
        EXPECT_EQ(c.Layout.Horizontal, c.Horizontal);
        EXPECT_EQ(c.Layout.Boundary, c.Boundary);
    }

    Node card("div");
    CardGridLayoutFactory::CreateCardLayout(true).ApplyTo(card);
    EXPECT_TRUE(card.HasClass("k-layout-grid"));
    // The insets keep their order, so the 3 in {10, 10, 3, 10} becomes the third length, which CSS
    // reads as the bottom. Whole numbers are written without decimals.
    EXPECT_EQ(StyleOf(card), "--k-columns:1;--k-row-height:250px;--k-item-insets:10px 10px 3px 10px;--k-spacing:0.3px;");
    // The header is a node of its own that the caller places; ApplyTo touches only the node it is
    // given.
    const Node header = CardGridLayoutFactory::CreateCardLayout(true).BoundaryNode();
    EXPECT_TRUE(header.HasClass("k-layout-header"));
    EXPECT_EQ(StyleOf(header), "height:40px;");
    Node paging("div");
    GridLayoutFactory::CreatePagingLayout(false).ApplyTo(paging);
    EXPECT_TRUE(paging.HasClass("k-layout-paging"));
}

TEST(LayoutFactoriesTest, ColumnsFollowTheIdiomAndTheWidth) {
    const struct {
        TargetIdiom Idiom;
        int Grid;
        int Card;
    } idioms[] = {{TargetIdiom::Phone, 2, 1}, {TargetIdiom::Tablet, 5, 2}, {TargetIdiom::Desktop, 8, 3},
                  {TargetIdiom::TV, 16, 5},   {TargetIdiom::Watch, 2, 1},  {TargetIdiom::Unsupported, 2, 1}};
    // Watch and Unsupported get the phone's counts, so an idiom without a layout of its own still
    // yields a usable number of columns.
    for (const auto& c : idioms) {
        EXPECT_EQ(GridLayoutFactory::GridColumnCount(c.Idiom), c.Grid);
        EXPECT_EQ(CardGridLayoutFactory::CardColumnCount(c.Idiom), c.Card);
    }
    // From 300 up the counts are the whole columns of 220 that fit: 659 gives 2, 660 gives 3 and
    // 1000 gives 4. The narrow widths 100 and 220 give 2, more than the 1 at 300, so the count
    // does not simply grow with the width.
    const struct {
        double Width;
        int Columns;
    } widths[] = {{100, 2}, {220, 2}, {300, 1}, {440, 2}, {659, 2}, {660, 3}, {1000, 4}};
    for (const auto& c : widths) EXPECT_EQ(AdaptiveGridLayoutFactory::AdaptiveColumnCount(c.Width), c.Columns) << c.Width;
    // An item takes one share of the row: 660 gives three columns, hence a third.
    EXPECT_DOUBLE_EQ(AdaptiveGridLayoutFactory::AdaptiveItemFraction(660), 1.0 / 3);

    // The limits belong to the wider idiom: 600 is already a tablet and 1024 already a desktop,
    // while 1023 is still a tablet.
    EXPECT_EQ(kelo::head::IdiomForViewportWidth(390), TargetIdiom::Phone);
    EXPECT_EQ(kelo::head::IdiomForViewportWidth(600), TargetIdiom::Tablet);
    EXPECT_EQ(kelo::head::IdiomForViewportWidth(1023), TargetIdiom::Tablet);
    EXPECT_EQ(kelo::head::IdiomForViewportWidth(1024), TargetIdiom::Desktop);
}

TEST(LayoutFactoriesTest, TheShadeIsTheTextColourAtTheThemesAlpha) {
    const struct {
        std::optional<std::string> Theme;
        const char* Css;
    } cases[] = {
        {std::string(AppConstants::ThemeName2), "color-mix(in srgb, var(--platform-text) 23%, transparent)"},
        {std::string("LAGOON"), "color-mix(in srgb, var(--platform-text) 9%, transparent)"},
        {std::string(AppConstants::DefaultThemeName), "color-mix(in srgb, var(--platform-text) 1%, transparent)"},
        {std::string(AppConstants::ThemeName3), "color-mix(in srgb, var(--platform-text) 29%, transparent)"},
        {std::string(AppConstants::ThemeName8), "color-mix(in srgb, var(--platform-text) 30%, transparent)"},
        {std::string("Unknown"), "color-mix(in srgb, var(--platform-text) 30%, transparent)"},
        {std::nullopt, "color-mix(in srgb, var(--platform-text) 30%, transparent)"},
    };
    for (const auto& c : cases) {
        // An empty name stands for no theme chosen. It ends at the same 30 percent as an unknown
        // name.
        const kelo::head::ThemeName name = c.Theme ? kelo::head::ThemeName(*c.Theme) : std::nullopt;
        EXPECT_EQ(CardGridLayoutFactory::ThemeShadeColor(name).Css(), c.Css);
    }
}

TEST(LayoutFactoriesTest, TheEmptyLabelIsShownOnceAndRemovedWhenThereAreItems) {
    Node container("div");
    container.Add(Node("ul"));
    EmptyStateHelper::ShowEmptyLabel(container, "No entries");
    EmptyStateHelper::ShowEmptyLabel(container, "No entries");
    ASSERT_EQ(CountClass(container, "k-empty-label"), 1);
    // This reference points into the container's list of children, so it is read before the next
    // call changes that list.
    const Node& label = container.Children().back();
    EXPECT_EQ(label.Tag(), "p");
    EXPECT_TRUE(label.HasClass("k-bounded"));
    EXPECT_EQ(label.InnerText(), "No entries");

    // Zero items without a text leaves the shown label.
    EmptyStateHelper::UpdateEmptyState(container, 0, "");
    EXPECT_EQ(CountClass(container, "k-empty-label"), 1);
    // A count above zero removes the label whatever the text says. Only the ul added at the start
    // is left, hence one child.
    EmptyStateHelper::UpdateEmptyState(container, 1, "No entries");
    EXPECT_EQ(CountClass(container, "k-empty-label"), 0);
    EXPECT_EQ(container.Children().size(), 1u);
    EmptyStateHelper::UpdateEmptyState(container, 0, "Nothing yet");
    EXPECT_EQ(container.Children().back().InnerText(), "Nothing yet");

    // The unbounded label takes the place of the one on show instead of joining it, so the count
    // stays at 1.
    EmptyStateHelper::ShowEmptyLabelUnbounded(container, "Wide");
    ASSERT_EQ(CountClass(container, "k-empty-label"), 1);
    EXPECT_FALSE(container.Children().back().HasClass("k-bounded"));

    // The overlay is added as the last child, and its single child carries the progress role.
    EmptyStateHelper::ShowLoadingOverlay(container);
    const Node& overlay = container.Children().back();
    EXPECT_TRUE(overlay.HasClass("k-loading-overlay"));
    ASSERT_EQ(overlay.Children().size(), 1u);
    EXPECT_EQ(*overlay.Children()[0].Find("role"), "progressbar");
}

TEST(ProgressHubTest, ThePanelIsCentredInItsViewAndKeepsItsText) {
    ProgressHub hud;
    // There is no frame until the panel has been placed in a view, because its position is worked
    // out from the view's size.
    EXPECT_FALSE(hud.Frame());
    hud.DidMoveToSuperview(std::pair{390.0, 844.0});
    // Centred means half of what is left over: (390 - 170) / 2 = 110 and (844 - 50) / 2 = 397.
    EXPECT_EQ(hud.Frame(), (ProgressHub::Rect{110, 397, 170, 50}));
    EXPECT_EQ(hud.LabelText(), hud.Text());
    // A narrow view: the panel overhangs, nothing clamps it.
    hud.DidMoveToSuperview(std::pair{100.0, 40.0});
    // The same sum goes negative here: (100 - 170) / 2 = -35 and (40 - 50) / 2 = -5.
    EXPECT_EQ(hud.Frame(), (ProgressHub::Rect{-35, -5, 170, 50}));
    // A removal changes nothing; a new text shows only after the next move.
    hud.SetText("Saving");
    hud.DidMoveToSuperview(std::nullopt);
    EXPECT_NE(hud.LabelText(), "Saving");
    hud.DidMoveToSuperview(std::pair{390.0, 844.0});
    EXPECT_EQ(hud.LabelText(), "Saving");

    hud.Hide();
    // Hiding keeps the node in the tree and marks it with the hidden attribute, so a render always
    // has a panel to return.
    Node hidden = hud.Render();
    EXPECT_TRUE(hidden.Find("hidden"));
    hud.Show();
    const Node shown = hud.Render();
    EXPECT_FALSE(shown.Find("hidden"));
    // The style lets the browser do the centring: 85 and 25 are half of the panel's 170 and 50.
    // The markup therefore does not depend on the view size last passed in.
    EXPECT_EQ(StyleOf(shown), "left:calc(50% - 85px);top:calc(50% - 25px);width:170px;height:50px;border-radius:8px;");
    ASSERT_EQ(shown.Children().size(), 2u);
    EXPECT_TRUE(shown.Children()[0].HasClass("k-spinner"));
    EXPECT_EQ(StyleOf(shown.Children()[0]), "left:5px;top:5px;width:40px;height:40px;");
    EXPECT_EQ(StyleOf(shown.Children()[1]), "left:40px;top:0px;width:115px;height:50px;font-size:16px;");
    EXPECT_EQ(shown.Children()[1].InnerText(), "Saving");
}

TEST(ThemeStylesTest, TheChromeCarriesThePaletteAndTheScheme) {
    Node dark("div");
    kelo::head::AddThemeStyles(dark, AppConstants::ThemeName2);
    EXPECT_EQ(*dark.Find("data-scheme"), "dark");
    const std::string style = StyleOf(dark);
    // The style is searched for single declarations, so neither their order nor further properties
    // matter here.
    EXPECT_NE(style.find("color-scheme:dark;"), std::string::npos);
    EXPECT_NE(style.find("--cell-card:#393947;"), std::string::npos);
    EXPECT_NE(style.find("--theme-id-colour-3:#2d2d39;"), std::string::npos);
    // The same colour as the line above, written in decimal with an alpha: 2d is 45 and 39 is 57.
    EXPECT_NE(style.find("--theme-colour-13:rgba(45,45,57,0.9);"), std::string::npos);

    // An unknown theme has no cell palette: the properties are left out.
    Node other("div");
    kelo::head::AddThemeStyles(other, std::string_view("Unknown"));
    // A theme that is not known falls back to the light scheme.
    EXPECT_EQ(*other.Find("data-scheme"), "light");
    EXPECT_EQ(StyleOf(other).find("--cell-card"), std::string::npos);
}

} // namespace
