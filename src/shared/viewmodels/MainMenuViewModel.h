#pragma once

#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>

namespace kelo {

#define KELO_MAIN_MENU_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<ItemCollection>, MenuItems)

class MainMenuItem;

// The entries of the main menu: the record areas without a tab of their own
// and the settings. The page decides what an entry opens, by its kind.
class MainMenuViewModel : public ViewModelBase {
public:
    using ItemCollection = platform::core::RangeObservableCollection<std::shared_ptr<MainMenuItem>>;

    // The kinds of the entries, in menu order.
    static constexpr int VehiclesKind = 0;
    static constexpr int ShopsKind = 2;
    static constexpr int ExpenseGroupsKind = 3;
    static constexpr int ContractPeriodsKind = 5;
    static constexpr int ProvidersKind = 6;
    static constexpr int LogEntriesKind = 10;
    static constexpr int ContactsKind = 11;
    static constexpr int SettingsKind = 13;

    MainMenuViewModel();

    // Empty until BuildMenuItems; one collection object for the life of the view model.
    KELO_VIEW_MODEL(MainMenuViewModel, ViewModelBase, KELO_MAIN_MENU_MEMBERS)

    // Refills MenuItems with eight new entries, texts in the current culture.
    void BuildMenuItems();
};

} // namespace kelo
