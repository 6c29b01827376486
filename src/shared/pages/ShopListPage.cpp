/*
 * Shows the shops in a list with a busy panel and a message over it, and opens the editor for a
 * new shop. The constructor builds the content, then the view model that feeds it, then the add
 * item; the page starts loading only when it appears. Editing takes another path than adding: the
 * view model receives the page makers from ShopPages, while the add item goes through PushEditor.
 * Leaving a pushed editor makes this page appear again, and that reload brings in what was saved.
 */
#include "shared/pages/ShopListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ShopEditPage.h"
#include "shared/pages/ShopPages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/TappableCells.h"
#include "shared/viewmodels/ShopListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

ShopListPage::ShopListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    // List and message share row 1, which takes the free height. Later children are drawn over
    // earlier ones, so the list must stay first.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto,*,Auto"),
        Make<ShopsListView>({{Grid::RowProperty, 1},
                             {"ItemsSource", Bind("Records")},
                             {"HasUnevenRows", false},
                             {"RowHeight", 170},
                             {"Style", ThemeResource(ThemeRoles::List)},
                             {"BackgroundColor", Colors::Transparent},
                             {"SelectionMode", ListViewSelectionMode::None}},
                            Id("ShopsList"), Ref(shopsList_), [](ShopsListView& list) {
                                // The template makes a new cell at each call. Uneven rows are off,
                                // so a cell's content has to fit the fixed RowHeight of 170.
                                list.SetItemTemplate(Template([] { return Make<TappableCellC>({}, Id("RowCell")); }));
                            }),
        ListBusyPanel(busyRow_, busyIndicator_, busyLabel_, 1),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"Text", Bind("Message")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("MessageLabel"), Ref(noticeLabel_)))));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());

    SetTitle(AppResources::ShopsText());
    // A row's tap and its menu act through the view model, as on the other lists.
    viewModel_ = std::make_shared<ShopListViewModel>(std::make_shared<ShopFacade>(), Navigation(), ShopPageMakersForPages());
    SetBindingContext(viewModel_);
    // The busy row shows until the first load ends.
    viewModel_->SetIsBusy(true);
    // There is no shop to edit yet, hence false and a null model. The handler holds the page as a
    // plain pointer: the page owns the item, and a shared pointer back would keep both alive in a
    // cycle.
    auto add = std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "",
                                             [this] { PushEditor(std::make_shared<ShopEditPage>(false, nullptr)); });
    add->SetAutomationId("AddToolbarItem");
    ToolbarItems().Add(std::move(add));
}

ShopListPage::~ShopListPage() = default;

// The push is asynchronous and the toolbar handler does not wait for it, so the task goes to
// StartWork with a phrase naming the work.
void ShopListPage::PushEditor(std::shared_ptr<Page> editor) {
    StartWork(Navigation().PushAsync(std::move(editor)), "opening the shop editor");
}

void ShopListPage::OnAppearing() { StartWork(viewModel_->LoadRecordsAsync(), "loading the shops"); }

} // namespace kelo
