/*
 * Turns the general selection page into the shop chooser: the inherited list and message are set
 * up for a ShopSelectionViewModel, which gets the opener at construction and then the tapped shop.
 */
#include "shared/pages/ShopSelectionPage.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/ShopSelectionViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;

ShopSelectionPage::ShopSelectionPage(std::shared_ptr<IShopSelectionHost> opener) : SelectionPage("Shops") {
    ChoiceList()->SetAutomationId("ShopsList");
    NoticeLabel()->SetBinding(Label::TextProperty, "Message");
    SetTitle(AppResources::ShopsText());
    viewModel_ = std::make_shared<ShopSelectionViewModel>(Navigation(), std::make_shared<ShopFacade>(), std::move(opener));
    SetBindingContext(viewModel_);
    // The item is read back as a shared pointer to ShopModel, so the list's rows must be of that
    // type. The plain this holds because the list belongs to the page.
    ChoiceList()->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(viewModel_->SelectShopAsync(args.Item.As<std::shared_ptr<ShopModel>>()),
                  "choosing a shop");
    });
    CompleteBusyRowAndCloseItem(AppResources::CloseText());
}

ShopSelectionPage::~ShopSelectionPage() = default;

void ShopSelectionPage::OnAppearing() {
    StartWork(viewModel_->LoadShopsAsync(), "loading the shops");
}

} // namespace kelo
