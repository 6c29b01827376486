/*
 * Lays out a captioned picker above a table with one section, leaving the caption's text, the
 * section's rows and the binding context to be supplied outside the constructor.
 */
#include "shared/pages/RootXamlViewA.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/TableView.h"
#include "shared/app/ThemeRoles.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

RootXamlViewA::RootXamlViewA() {
    // Made before the content, because the table's set-up function adds this pointer to the root;
    // a section created afterwards would not be the one in the table.
    itemSection_ = std::make_shared<TableSection>();
    // Items and SelectedItem resolve against the view's binding context, and each item is shown by
    // its Name.
    SetContent(Make<StackLayout>(
        {},
        Make<StackLayout>({{"Spacing", 5.0}}, Make<Label>({}, Id("ViewCaptionLabel"), Ref(viewCaptionLabel_)),
                          Make<Picker>({{"ItemsSource", Bind("Items")},
                                        {"SelectedItem", Bind("SelectedItem")},
                                        {"Style", DynamicResource{std::string(ThemeRoles::Picker)}},
                                        {"Margin", "10,10,10,2"},
                                        {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                                       Id("ItemPicker"), Ref(itemPicker_),
                                       [](Picker& picker) { picker.SetItemDisplayBinding(Bind("Name")); })),
        Make<TableView>({{"Intent", TableIntent::Settings}, {"HasUnevenRows", true}}, Id("ItemTable"),
                        Ref(itemTable_), [this](TableView& table) { table.Root().Add(itemSection_); })));
}

} // namespace kelo
