/*
 * Shows the menu as a list whose rows come from the view model and opens the page behind a tapped
 * row. The constructor builds the list with bindings and then attaches the view model; each
 * appearance has the view model build its entries anew. A tap goes through OnEntryTapped, which
 * asks the page registry for a page by the entry's kind and pushes it on the navigation stack.
 */
#include "shared/pages/MainMenuPage.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Device.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/models/MainMenuItem.h"
#include "shared/ui/NamedColors.h"
#include "shared/ui/rows/MenuRows.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

MainMenuPage::MainMenuPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("*"),
        Make<ListView>({{Grid::RowProperty, 0},
                        {"Margin", "0,10,0,10"},
                        {"ItemsSource", Bind("MenuItems")},
                        {"HasUnevenRows", false},
                        {"Style", DynamicResource{std::string(ThemeKeys::MenuListViewStyle)}},
                        {"RowHeight", 48},
                        {"BackgroundColor", NamedColors::NamedColorC},
                        {"SeparatorVisibility", SeparatorVisibility::None},
                        {"ItemTemplate", Template([] { return Make<ViewCell>({}, std::make_shared<ItemView06>()); })}},
                       Id("MenuListView"), Ref(menuListView_))));
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    // Created here, before the page can appear, because OnAppearing uses it without a check.
    viewModel_ = std::make_shared<MainMenuViewModel>();
    SetBindingContext(viewModel_);
    // Ref fills menuListView_ while the content is built, so the handler can be added only after
    // that.
    menuListView_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(OnEntryTapped(args), "opening a menu entry");
    });
    SetTitle(AppResources::MainMenuTitleText());
}

MainMenuPage::~MainMenuPage() = default;

void MainMenuPage::OnAppearing() { viewModel_->BuildMenuItems(); }

// Takes the arguments by value, because the coroutine can outlive the event call whose reference
// the handler got.
platform::async::Task<> MainMenuPage::OnEntryTapped(ItemTappedEventArgs args) {
    const auto entry = args.Item.AsPointer<MainMenuItem>();
    // A row item that is no MainMenuItem gives a null pointer, and the tap is ignored.
    if (!entry) co_return;
    const auto registry = platform::core::DependencyService::TryGet<PageRegistry>();
    if (!registry) co_return;
    // An area not built yet registered no page: nothing opens, the registry logs it.
    auto page = registry->Create(PageMenu::Main, entry->ItemKind());
    if (!page) co_return;
    auto pushing = Navigation().PushAsync(std::move(page));
    co_await pushing;
}

} // namespace kelo
