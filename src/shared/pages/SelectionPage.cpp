/*
 * Puts three layers into the single cell of a grid: the list, a busy row and a notice, the last
 * two shown by IsBusy and IsEmpty of the binding context. Building takes two steps: the
 * constructor creates the tree and fills the control pointers, then CompleteBusyRowAndCloseItem
 * adds the texts and the close item. A derived page reaches the notice and the list through their
 * accessors.
 */
#include "shared/pages/SelectionPage.h"

#include "platform/async/Task.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MenuItem.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/SelectionListItemTemplate.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

SelectionPage::SelectionPage(std::string itemsPath) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // With every child in row 0 of one star row, the children overlap, and later ones are drawn
    // above earlier ones. The list has a fixed row height, so ten choices take 500 units whatever
    // their names.
    SetContent(Make<Grid>(
        {}, Rows("*"),
        Make<ListView>({{Grid::RowProperty, 0},
                        {"HasUnevenRows", false},
                        {"RowHeight", 50},
                        {"ItemsSource", Bind(std::move(itemsPath))},
                        {"Style", ThemeResource(ThemeRoles::List)},
                        {"BackgroundColor", Colors::Transparent},
                        {"SeparatorVisibility", SeparatorVisibility::Default}},
                       Id("ChoiceList"), Ref(list_),
                       [](ListView& list) { list.SetItemTemplate(std::make_shared<SelectionListItemTemplate>()); }),
        Make<StackLayout>({{Grid::RowProperty, 0},
                           {"IsVisible", Bind("IsBusy")},
                           {"Orientation", StackOrientation::Horizontal},
                           {"HorizontalOptions", LayoutOptions::CenterAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                          Ref(busyRow_), Make<ActivityIndicator>({}, Ref(busyIndicator_)),
                          Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                       {"IsVisible", Bind("IsBusy")},
                                       {"Style", ThemeResource(ThemeRoles::BusyLabel)}},
                                      Ref(busyLabel_))),
        Make<StackLayout>({{Grid::RowProperty, 0},
                           {"IsVisible", Bind("IsEmpty")},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {TextAlignmentElement::VerticalTextAlignmentProperty, TextAlignment::Center},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("NoticeLabel"), Ref(noticeLabel_)))));
    SetFlowDirection(Device::FlowDirection());
}

// Relies on the pointers that the constructor filled. Call it once per page, since a second call
// would add a second close item.
void SelectionPage::CompleteBusyRowAndCloseItem(std::string closeText) {
    busyIndicator_->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeRoles::ActivityIndicator));
    busyIndicator_->SetBinding(VisualElement::IsVisibleProperty, Bind("IsBusy"));
    // Visibility alone does not start the animation; IsRunning does, so both follow IsBusy.
    busyIndicator_->SetBinding(ActivityIndicator::IsRunningProperty, Bind("IsBusy"));
    busyLabel_->SetText(AppResources::LoadingText());
    // Closing leaves the opener's choice as it was.
    ToolbarItems().Add(std::make_shared<ToolbarItem>(std::move(closeText), "", [this] {
        // PopModalAsync takes a page off the modal stack, so the chooser has to be shown with
        // PushModalAsync for this to close it.
        StartWork(Navigation().PopModalAsync(), "closing a chooser");
    }));
}

} // namespace kelo
