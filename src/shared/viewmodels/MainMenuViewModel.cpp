/*
 * Builds the main menu's items from a static table that pairs each kind with its text getters,
 * icon maker and icon size. The constructor makes the empty collection, and BuildMenuItems fills
 * it or replaces what it holds. Getters and icon makers are called anew on every build, so a
 * rebuild picks up the current language and gives each item an image object of its own.
 */
#include "shared/viewmodels/MainMenuViewModel.h"

#include "platform/forms/Image.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/MainMenuItem.h"
#include "shared/ui/SymbolIcons.h"

#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

namespace {

// The one entry whose icon is a picture rather than a symbol.
constexpr const char* ContactsIconFile = "menu-contacts.png";
// The contacts row in the table below states its size of 35 separately; change both together.
constexpr double ContactsIconSize = 35.0;

// Gives each symbol class a function of the same signature, so that its address fits the icon
// field of EntrySpec.
template <class TIcon>
std::shared_ptr<platform::forms::Image> SymbolIcon() {
    return std::make_shared<TIcon>();
}

std::shared_ptr<platform::forms::Image> ContactsIcon() {
    auto image = std::make_shared<platform::forms::Image>();
    image->SetSource(platform::forms::ImageSource::FromFile(ContactsIconFile));
    image->SetWidthRequest(ContactsIconSize);
    image->SetHeightRequest(ContactsIconSize);
    return image;
}

// Holds functions instead of finished texts because the table is initialised only once: stored
// strings would stay in the language of the first build.
struct EntrySpec {
    int kind;
    std::string (*caption)();
    std::string (*detail)();
    std::shared_ptr<platform::forms::Image> (*icon)();
    int iconSize;
};

} // namespace

// The collection must exist before BuildMenuItems, which refills it through the pointer.
MainMenuViewModel::MainMenuViewModel() { SetMenuItems(std::make_shared<ItemCollection>()); }

void MainMenuViewModel::BuildMenuItems() {
    // The order of the rows is the order of the items, and it does not follow the kind numbers: 0,
    // 2, 5, 6, 10, 3, 11, 13.
    static const EntrySpec entries[] = {
        {VehiclesKind, &AppResources::VehiclesText, &AppResources::MenuVehiclesDetailText, &SymbolIcon<GarageImage>,
         38},
        {ShopsKind, &AppResources::ShopsText, &AppResources::MenuShopsDetailText, &SymbolIcon<ShopImage>, 32},
        {ContractPeriodsKind, &AppResources::RecordT13RecordsText, &AppResources::MenuContractPeriodsDetailText,
         &SymbolIcon<InsuranceImage>, 32},
        {ProvidersKind, &AppResources::ProvidersText, &AppResources::MenuProvidersDetailText, &SymbolIcon<SealImage>,
         38},
        {LogEntriesKind, &AppResources::RecordT11RecordsText, &AppResources::MenuLogEntriesDetailText,
         &SymbolIcon<MileageImage>, 38},
        {ExpenseGroupsKind, &AppResources::ExpenseGroupsText, &AppResources::MenuExpenseGroupsDetailText,
         &SymbolIcon<ExpenseImage>, 35},
        {ContactsKind, &AppResources::ContactsText, &AppResources::MenuContactsDetailText, &ContactsIcon, 35},
        {SettingsKind, &AppResources::SettingsText, &AppResources::SettingsText, &SymbolIcon<GearImage>, 38},
    };
    std::vector<std::shared_ptr<MainMenuItem>> items;
    items.reserve(std::size(entries));
    for (const auto& entry : entries) {
        auto item = std::make_shared<MainMenuItem>();
        item->SetItemKind(entry.kind);
        // The caption travels in Detail5, the icon in ExtraObject1 and its size in ExtraNumber1;
        // whatever draws an item has to read them there.
        item->SetDetail5(entry.caption());
        item->SetDescription(entry.detail());
        item->SetExtraObject1(entry.icon());
        item->SetExtraNumber1(entry.iconSize);
        items.push_back(std::move(item));
    }
    // Replaces the contents and not the collection object, so a list bound to it stays bound.
    MenuItems_->ReplaceRange(std::move(items));
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(MainMenuViewModel, ViewModelBase, KELO_MAIN_MENU_MEMBERS)

} // namespace kelo
