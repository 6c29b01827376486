/*
 * Provides the common body of the record list pages: an optional heading, the list, a busy row and
 * a message. The constructor builds the elements and binds them by name, but sets no binding
 * context; rows, busy state and message appear once the derived page has set one. The derived page
 * also connects its editors through SetEditorOpeners and can show them with ShowEditor.
 */
#include "shared/pages/RecordListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

RecordListPage::RecordListPage(std::optional<std::string> heading, std::string listId,
                               std::shared_ptr<DataTemplate> rowTemplate) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // The list, the busy row and the message share row 1, and later children are drawn over
    // earlier ones. The message has no visibility binding, so it shows whenever Message holds
    // text, even over rows. Rows have a fixed height of 230, so a row template must fit into that.
    auto root = Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto,*,Auto"),
        Make<ListView>({{Grid::RowProperty, 1},
                        {"ItemsSource", Bind("Records")},
                        {"HasUnevenRows", false},
                        {"RowHeight", 230},
                        {"BackgroundColor", Colors::Transparent},
                        {"SelectionMode", ListViewSelectionMode::Single}},
                       Id(std::move(listId)), Ref(list_),
                       [&rowTemplate](ListView& list) { list.SetItemTemplate(std::move(rowTemplate)); }),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"IsVisible", Bind("IsBusy")},
                           {"Orientation", StackOrientation::Horizontal},
                           {"HorizontalOptions", LayoutOptions::CenterAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                          Id("BusyPanel"), Ref(busyPanel_), Make<ActivityIndicator>({}, Id("BusyIndicator"), Ref(busyIndicator_)),
                          Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                       {"IsVisible", Bind("IsBusy")},
                                       {"Style", ThemeResource(ThemeRoles::BusyLabel)}},
                                      Id("BusyLabel"), Ref(busyLabel_))),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"Text", Bind("Message")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("MessageLabel"), Ref(messageLabel_))));
    // Without a heading, row 0 has no child and shrinks to nothing, and titleLabel_ stays null.
    // The heading can be added last because its row property, not the order of the children,
    // decides its place.
    if (heading)
        root->Children().Add(Make<StackLayout>(
            {{Grid::RowProperty, 0}, {"Spacing", 5.0}, {"Padding", "20,10,20,20"}},
            Make<Label>({{"FontSize", "Large"},
                         {"FontAttributes", FontAttributes::Bold},
                         {"HorizontalOptions", LayoutOptions::Center()},
                         {"LineBreakMode", LineBreakMode::TailTruncation},
                         {"Style", ThemeResource(ThemeRoles::CaptionLabel)},
                         {"Text", ToDisplayText(*heading)}},
                        Id("TitleLabel"), Ref(titleLabel_))));
    SetContent(std::move(root));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());

    // The indicator gets its busy bindings here rather than in the tree above; the pointer is
    // valid because Ref has filled it by now.
    BindBusyIndicator(*busyIndicator_);
    busyLabel_->SetText(AppResources::LoadingText());
    // A tapped row opens its editor; it does not stay selected.
    list_->ItemSelected.Add([this](ListView&, const SelectedItemChangedEventArgs&) { list_->SetSelectedItem({}); });
}

// Meant to be called once per page: a second call would add another toolbar item and another tap
// handler, so that one tap would open two editors. The page's own controls hold both callbacks, so
// a callback that captures a shared pointer to the page would keep the page alive.
void RecordListPage::SetEditorOpeners(std::function<void()> add, std::function<void(const Value&)> edit) {
    auto item = std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "", std::move(add));
    item->SetAutomationId("AddToolbarItem");
    ToolbarItems().Add(std::move(item));
    // Listens to taps rather than to the selection, which the constructor's handler clears at
    // once. The item therefore comes from the event's arguments, and the same row can be tapped
    // again.
    list_->ItemTapped.Add([edit = std::move(edit)](ListView&, const ItemTappedEventArgs& args) { edit(args.Item); });
}

} // namespace kelo

namespace kelo {

void RecordListPage::ShowEditor(std::shared_ptr<platform::forms::Page> editor) {
    // The push is started and not awaited, so ShowEditor returns before the editor is on screen,
    // and code after the call must not count on it being there.
    StartWork(
        Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(editor), 4, 3)), "opening an editor");
}

} // namespace kelo
