/*
 * Supplies the rows of a list: the template is given a function that builds a cell, and each cell
 * takes its content from bindings to the item it shows.
 */
#include "shared/pages/SelectionListItemTemplate.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "shared/app/ThemeRoles.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Returns a new cell on each call and keeps no state between calls. As the disabled box cannot be
// toggled by hand, its tick changes only when ExtraFlag1 of the item does. Colour and styles are
// dynamic resources, looked up by key.
std::shared_ptr<Element> MakeSelectionCell() {
    return Make<ViewCell>({}, Make<StackLayout>(
                                  {{"Orientation", StackOrientation::Horizontal},
                                   {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                   {"Padding", "10,0,5,0"},
                                   {"Spacing", 0.0}},
                                  // Shows the choice; the row's tap makes it.
                                  Make<CheckBox>({{"IsChecked", Bind("ExtraFlag1")},
                                                  {"IsEnabled", false},
                                                  {"Color", DynamicResource{std::string(ThemeRoles::SelectionMark)}}}),
                                  Make<Label>({{"Text", Bind("Name")},
                                               {"Style", DynamicResource{std::string(ThemeRoles::CellLabel)}},
                                               {"Margin", "0"},
                                               {"VerticalOptions", LayoutOptions::Center()},
                                               {"LineBreakMode", LineBreakMode::TailTruncation},
                                               {"FontSize", "Medium"}})));
}

} // namespace

// A plain function captures nothing, so the template can outlive the code that created it.
SelectionListItemTemplate::SelectionListItemTemplate() : DataTemplate(&MakeSelectionCell) {}

} // namespace kelo
