#include "shared/viewmodels/ShopSelectionViewModel.h"

#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IShopFacade.h"
#include "shared/data/models/ShopModel.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace kelo {

using platform::async::Task;

std::vector<std::shared_ptr<ShopModel>> ShopChoices(std::vector<std::shared_ptr<Shop>> records) {
    // Flagged shops first, as the vehicle choices put the default vehicle first.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& first, const auto& second) { return first->Flag1 && !second->Flag1; });
    std::vector<std::shared_ptr<ShopModel>> rows;
    rows.reserve(records.size());
    for (const auto& record : records) {
        auto row = std::make_shared<ShopModel>();
        row->SetId(record->Id);
        row->SetName(record->Name);
        row->SetDetail3(record->Detail3);
        row->SetText1(record->Text1);
        row->SetText2(record->Text2);
        row->SetText3(record->Text3);
        row->SetText4(record->Text4);
        row->SetRecordFlag(record->RecordFlag);
        row->SetDetail1(record->Detail1);
        row->SetText5(record->Text5);
        rows.push_back(std::move(row));
    }
    return rows;
}

ShopSelectionViewModel::ShopSelectionViewModel(platform::forms::INavigation& navigation,
                                               std::shared_ptr<IShopFacade> facade,
                                               std::shared_ptr<IShopSelectionHost> opener)
    : navigation_(navigation), facade_(std::move(facade)), opener_(std::move(opener)) {
    SetShops(std::make_shared<ShopCollection>());
    SetIsEmpty(true);
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(ShopSelectionViewModel, ViewModelBase, KELO_SHOP_SELECTION_MEMBERS)

bool ShopSelectionViewModel::IsCurrentShop(const ShopModel& shop) const {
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
    opener_->SetSelectedShop(std::move(shop));
    co_await navigation_.PopModalAsync();
}

} // namespace kelo
