/*
 * Builds the view tree for a list of messages and gives the caller the list control as well as the
 * root. Texts for the heading and the busy row are read once, while the tree is built; rows,
 * message and visibility follow the view model through bindings. The layout sets no binding
 * context and attaches no handlers, so both are left to the page that uses it.
 */
#include "shared/pages/RecordT01ListLayout.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/ValueConverters.h"

#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

// The list parameter is an output: Ref stores the new ListView in it during the build, replacing
// what it held, so the caller may attach handlers once this returns. The row template is moved
// into the list. The returned root has to become part of a page, whose binding context then
// reaches the elements inside it.
std::shared_ptr<View> RecordT01ListLayout(std::shared_ptr<ListView>& list, std::shared_ptr<DataTemplate> rows) {
    // Three children share row 1. IsEmpty chooses between the list and the message, so those two
    // are never meant to show together, while IsBusy works independently and lays the busy row
    // over either. With IsEmpty and IsBusy both true, the busy row shows over the message; when a
    // filled list reloads, it shows over the rows. The heading has its own row and stays in each
    // state. Row 2 has no child and takes no height.
    return Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto,*,Auto"),
        Make<StackLayout>({{Grid::RowProperty, 0}, {"Spacing", 5.0}, {"Padding", "20,10,20,20"}},
                          Make<Label>({{"Style", ThemeResource(ThemeRoles::CaptionLabel)},
                                       {"Text", platform::core::TextCase::ToUpper(AppResources::RecordT01ListTitleText())},
                                       {"FontAttributes", FontAttributes::Bold},
                                       {"FontSize", "Large"},
                                       {"HorizontalOptions", LayoutOptions::Start()}},
                                      Id("HeaderLabel"))),
        Make<ListView>({{Grid::RowProperty, 1},
                        {"RowHeight", 140},
                        {"HasUnevenRows", false},
                        {"VerticalOptions", LayoutOptions::FillAndExpand()},
                        {"ItemsSource", Bind("Records")},
                        {"ItemTemplate", std::move(rows)},
                        {"Style", ThemeResource(ThemeRoles::RecordT01List)},
                        {"IsVisible", Binding{.Path = "IsEmpty", .Converter = std::make_shared<InverseBoolConverter>()}}},
                       Id("RecordListView"), Ref(list)),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"Orientation", StackOrientation::Horizontal},
                           {"HorizontalOptions", LayoutOptions::CenterAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"IsVisible", Bind("IsBusy")}},
                          Id("BusyPanel"),
                          Make<ActivityIndicator>({{"Style", ThemeResource(ThemeRoles::ActivityIndicator)},
                                                   {"IsVisible", Bind("IsBusy")},
                                                   {"IsRunning", Bind("IsBusy")}},
                                                  Id("BusyIndicator")),
                          Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                       {"IsVisible", Bind("IsBusy")},
                                       {"Style", ThemeResource(ThemeRoles::CaptionLabel)},
                                       {"Text", AppResources::RecordT01LoadingText()}},
                                      Id("BusyLabel"))),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"},
                           {"IsVisible", Bind("IsEmpty")}},
                          Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                       {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                       {"Text", Bind("Message")},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("EmptyLabel"))));
}

} // namespace kelo
