/*
 * Builds two menu rows that end in a chevron. Each constructor makes the chevron's source first
 * and keeps it as a member, wraps it in an image, places that image, and then moves it into the
 * grid as the last child. Titles, icon and status visibility come from bindings, and styles are
 * looked up by theme role.
 */
#include "shared/ui/rows/MenuRows.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/rows/ChevronSource.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Copies the key into a string owned by the resource reference. It serves any property that takes
// a theme resource, so the status box gets its colour through it as well as the labels their
// style.
DynamicResource MenuRowStyle(std::string_view key) { return DynamicResource{std::string(key)}; }

} // namespace

ItemView06::ItemView06() : glyphSource_(MakeChevronSource(ChevronDirection::LeftToRight)) {
    // Column and alignment are set before the image is moved into the grid, since the local
    // pointer is empty after the move.
    auto glyph = MakeGlyphImage(glyphSource_);
    Grid::SetColumn(*glyph, 2);
    glyph->SetHorizontalOptions(LayoutOptions::End());
    // The outer columns are fixed, so titles line up from row to row: in a grid 300 wide the title
    // gets 300 - 40 - 30 = 230, less the column spacing.
    SetContent(Make<StackLayout>(
        {{"Orientation", StackOrientation::Horizontal}, {"Margin", "10,0,0,0"}},
        Make<Grid>({{"Margin", "0"},
                    {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                    {"VerticalOptions", LayoutOptions::Center()}},
                   Rows("*"), Columns("40,*,30"),
                   Make<ContentView>({{Grid::ColumnProperty, 0}, {"Content", Bind("ExtraObject1")}}, Ref(iconHost_)),
                   Make<Label>({{Grid::ColumnProperty, 1},
                                {"Text", Bind("Detail5")},
                                {"Margin", "10,0,0,0"},
                                {"VerticalOptions", LayoutOptions::Center()},
                                {"Style", MenuRowStyle(ThemeRoles::MenuLabel)}}),
                   std::move(glyph))));
}

ItemView09::ItemView09() : glyphSource_(MakeChevronSource(ChevronDirection::LeftToRight)) {
    auto glyph = MakeGlyphImage(glyphSource_);
    Grid::SetColumn(*glyph, 2);
    glyph->SetHorizontalOptions(LayoutOptions::End());
    // The text parameter is generic because one call passes a binding and the other a fixed
    // string; both labels then share the same style and truncation.
    const auto label = [](auto text, std::string margin) {
        return Make<Label>({{"Text", std::move(text)},
                            {"Margin", std::move(margin)},
                            {"LineBreakMode", LineBreakMode::TailTruncation},
                            {"FontSize", "Medium"},
                            {"HorizontalOptions", LayoutOptions::Start()},
                            {"VerticalOptions", LayoutOptions::Center()},
                            {"Style", MenuRowStyle(ThemeRoles::RowCaption)}});
    };
    // The status sits in an Auto column and the name in the star column. While IsMarked is false
    // the status stack is hidden and asks for no width, so the name can use that space; the
    // chevron keeps its 30 either way.
    SetContent(Make<StackLayout>(
        {{"Orientation", StackOrientation::Vertical},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
         {"VerticalOptions", LayoutOptions::FillAndExpand()}},
        Make<Grid>({{"VerticalOptions", LayoutOptions::CenterAndExpand()}}, Rows("Auto"), Columns("*,Auto,30"),
                   Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {Grid::ColumnProperty, 0}},
                                     label(Bind("Name"), "16,0,16,0")),
                   Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                      {Grid::ColumnProperty, 1},
                                      {"IsVisible", Bind("IsMarked")}},
                                     label(std::string(StatusText), "16,0,5,0"),
                                     Make<BoxView>({{"WidthRequest", 12.0},
                                                    {"HeightRequest", 12.0},
                                                    {"VerticalOptions", LayoutOptions::Center()},
                                                    {"Color", MenuRowStyle(ThemeRoles::StatusDot)}})),
                   std::move(glyph))));
}

} // namespace kelo
