/*
 * Fills the shop chooser's sheet and returns the choice to its opener. LoadShopsAsync guards
 * FillShopsAsync, which reads the records, has ShopChoices turn them into rows and sets ExtraFlag1
 * on the row whose key the opener holds.
 */
#include "shared/viewmodels/ShopSelectionViewModel.h"

#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/data/models/ShopModel.h"
#include "shared/viewmodels/ShopPicker.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace kelo {

using platform::async::Task;

ShopSelectionViewModel::ShopSelectionViewModel(platform::forms::INavigation& navigation,
                                               std::shared_ptr<IShopFacade> facade,
                                               std::shared_ptr<IShopSelectionHost> opener)
    : navigation_(navigation), facade_(std::move(facade)), opener_(std::move(opener)) {
    // FillShopsAsync uses Shops_ without a null check, so the collection must exist before the
    // first load.
    SetShops(std::make_shared<ShopCollection>());
    SetIsEmpty(true);
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ShopSelectionViewModel, ViewModelBase, KELO_SHOP_SELECTION_MEMBERS)

bool ShopSelectionViewModel::IsCurrentShop(const ShopModel& shop) const {
    // Keys are compared because ShopChoices makes new models on each load, so the opener may hold
    // another object for the same shop.
    const auto current = opener_->SelectedShop();
    return current && current->Id() == shop.Id();
}

Task<> ShopSelectionViewModel::LoadShopsAsync() {
    // Nothing on the page reports a failed load; the log keeps it.
    try {
        co_await FillShopsAsync();
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("Shop chooser: the shops could not be loaded: ") + error.what());
    }
}

Task<> ShopSelectionViewModel::FillShopsAsync() {
    SetMessage(std::nullopt);
    // If this throws, the rows and IsEmpty stay as they were; only the message is already gone.
    auto records = co_await facade_->GetAllAsync(false);
    if (records.empty()) {
        Shops_->Clear();
        SetIsEmpty(true);
        SetMessage(AppResources::EmptyListText());
        co_return;
    }
    SetIsEmpty(false);
    Shops_->ReplaceRange(ShopChoices(std::move(records)));
    for (const auto& row : *Shops_) row->SetExtraFlag1(false);
    for (const auto& row : *Shops_) {
        if (IsCurrentShop(*row)) row->SetExtraFlag1(true);
    }
}

Task<> ShopSelectionViewModel::SelectShopAsync(std::shared_ptr<ShopModel> shop) {
    // The opener gets the shop before the sheet starts to close, so the choice stands even if the
    // pop fails.
    opener_->SetSelectedShop(std::move(shop));
    co_await navigation_.PopModalAsync();
}

} // namespace kelo
