/*
 * Builds two rows that pair an item's name with a view supplied by the item and end in a chevron.
 * One is a list cell and sets its view, the other is a content view and sets its content, so they
 * are hosted differently. Both create the chevron's source before the layout and keep it, so it
 * can still be reached after the image has moved into the tree. Neither attaches a tap gesture
 * here.
 */
#include "shared/ui/rows/ValueCell.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/rows/ChevronSource.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

ValueCell::ValueCell() : glyphSource_(MakeChevronSource(ChevronDirection::Reading)) {
    // One resource reference serves both labels, so name and hint differ in font size but not in
    // style.
    const DynamicResource labelStyle{std::string(ThemeRoles::CellLabel)};
    auto glyph = MakeGlyphImage(glyphSource_);
    glyph->SetHorizontalOptions(LayoutOptions::EndAndExpand());
    // Name and hint are stacked without spacing and cut at the end when too long. The chevron's
    // stack shares their grid cell and comes later among the children, so it is drawn over them
    // where they meet.
    SetView(Make<Grid>(
        {{"Padding", "16,16,0,0"}, {"RowSpacing", 0.0}}, Rows("Auto"), Columns("Auto,*,Auto"),
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {Grid::RowProperty, 0}, {Grid::ColumnProperty, 0}},
                          Make<ContentView>({{"WidthRequest", 30.0}, {"HeightRequest", 30.0}, {"Content", Bind("ValueObject")}})),
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                           {"Spacing", 0.0},
                           {Grid::RowProperty, 0},
                           {Grid::ColumnProperty, 1}},
                          Make<Label>({{"Text", Bind("Name")},
                                       {"Margin", "8,0,5,0"},
                                       {"LineBreakMode", LineBreakMode::TailTruncation},
                                       {"FontSize", "Medium"},
                                       {"Style", labelStyle}}),
                          Make<Label>({{"Text", Bind("ValueText")},
                                       {"Margin", "8,0,5,0"},
                                       {"LineBreakMode", LineBreakMode::TailTruncation},
                                       {"FontSize", "Small"},
                                       {"Style", labelStyle}})),
        // Shares the middle column with the texts and ends it.
        Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                           {"Padding", "0,5,5,0"},
                           {"HorizontalOptions", LayoutOptions::End()},
                           {Grid::RowProperty, 0},
                           {Grid::ColumnProperty, 1}},
                          std::move(glyph))));
}

// The chevron direction is fixed here, unlike in the cell above, where it follows the reading
// direction.
ItemView10::ItemView10() : glyphSource_(MakeChevronSource(ChevronDirection::LeftToRight)) {
    auto glyph = MakeGlyphImage(glyphSource_);
    Grid::SetColumn(*glyph, 2);
    // The icon host asks for 35 x 35 whether or not the item has a view, so an item without one
    // keeps the same Auto column width and its name is cut at the same place as in its neighbours.
    // The chevron has its own column of 30.
    SetContent(Make<StackLayout>(
        {{"Orientation", StackOrientation::Vertical}},
        Make<Grid>({}, Rows("Auto"), Columns("*,Auto,30"),
                   Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {Grid::ColumnProperty, 0}},
                                     Make<Label>({{"Text", Bind("Name")},
                                                  {"Margin", "16,0,16,0"},
                                                  {"LineBreakMode", LineBreakMode::TailTruncation},
                                                  {"FontSize", "Medium"},
                                                  {"Style", DynamicResource{std::string(ThemeRoles::RowCaption)}}})),
                   Make<ContentView>({{Grid::ColumnProperty, 1},
                                      {"WidthRequest", 35.0},
                                      {"HeightRequest", 35.0},
                                      {"Content", Bind("ValueObject")}}),
                   std::move(glyph))));
}

} // namespace kelo
