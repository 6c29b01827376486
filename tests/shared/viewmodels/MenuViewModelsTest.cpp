// The entries of the main and settings menus: kinds, texts in the current
// culture, icons, rebuilds, and the cloud switch shown on its entry.

#include "platform/core/CultureInfo.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Image.h"
#include "shared/app/AppResources.h"
#include "shared/data/models/ListRowItem.h"
#include "shared/data/models/MainMenuItem.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/SettingsMenuViewModel.h"
#include "shared/viewmodels/ShellFakes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace {

using namespace kelo;
using namespace shelltest;
using platform::core::CultureInfo;

// The culture belongs to the whole process. The destructor goes back to no chosen culture and not
// to the one before, so an inner scope would also end the effect of an outer one.
class CultureScope {
public:
    explicit CultureScope(std::string_view name) { AppResources::SetCulture(CultureInfo::GetCultureInfo(name)); }
    ~CultureScope() { AppResources::SetCulture(std::nullopt); }
};

// The two menus keep an entry's kind in different members, so the caller passes the reader:
// MainKind or SettingsKind. The result keeps the order of the collection, which lets one
// comparison check both kinds and order.
template <class Collection>
std::vector<int> KindsOf(const Collection& items, int (*kind)(const typename Collection::value_type&)) {
    std::vector<int> kinds;
    for (const auto& item : items) kinds.push_back(kind(item));
    return kinds;
}

int MainKind(const std::shared_ptr<MainMenuItem>& item) { return item->ItemKind(); }
int SettingsKind(const std::shared_ptr<ListRowItem>& entry) { return entry->Number1(); }

TEST(MainMenuViewModelTest, BuildsTheEightEntriesInOrderWithOwnIconsAndRebuildsWithoutGrowing) {
    CultureScope culture("en");
    MainMenuViewModel viewModel;
    ASSERT_TRUE(viewModel.MenuItems());
    EXPECT_EQ(viewModel.MenuItems()->Count(), 0u);
    // Kept to show that a rebuild refills the same collection. A new one would leave anything
    // bound to the old one without updates.
    const auto* collection = viewModel.MenuItems().get();

    viewModel.BuildMenuItems();
    // Holding the first entries keeps them alive through the rebuild. Otherwise a new entry could
    // get the address of a freed one, and the comparison of pointers below would mean nothing.
    const std::vector<std::shared_ptr<MainMenuItem>> first(viewModel.MenuItems()->begin(),
                                                           viewModel.MenuItems()->end());
    EXPECT_EQ(KindsOf(*viewModel.MenuItems(), &MainKind), (std::vector<int>{0, 2, 5, 6, 10, 3, 11, 13}));
    std::set<std::type_index> iconClasses;
    for (const auto& item : first) {
        const auto icon = item->ExtraObject1().As<std::shared_ptr<platform::forms::Image>>();
        ASSERT_TRUE(icon) << item->ItemKind();
        // typeid on the object gives the class of the icon itself and not the declared Image.
        // Equal classes fall together in the set, so eight entries must leave eight types.
        iconClasses.insert(typeid(*icon));
        EXPECT_TRUE(item->Detail5() && !item->Detail5()->empty());
        EXPECT_TRUE(item->Description() && !item->Description()->empty());
    }
    EXPECT_EQ(iconClasses.size(), 8u) << "each entry has an icon class of its own";
    EXPECT_EQ(first[1]->Detail5(), AppResources::ShopsText());
    EXPECT_EQ(first[7]->Detail5(), first[7]->Description()) << "the settings entry shows its text twice";
    EXPECT_EQ(first[6]->ExtraNumber1(), 35);

    viewModel.BuildMenuItems();
    EXPECT_EQ(viewModel.MenuItems().get(), collection);
    // Eight and not sixteen: the rebuild clears the old entries before it adds the new ones.
    ASSERT_EQ(viewModel.MenuItems()->Count(), 8u);
    for (std::size_t index = 0; index < first.size(); ++index) {
        EXPECT_NE((*viewModel.MenuItems())[index], first[index]);
        // The icons are new as well, so an entry does not share its image with the one it
        // replaced.
        EXPECT_NE((*viewModel.MenuItems())[index]->ExtraObject1(), first[index]->ExtraObject1());
    }
}

TEST(MainMenuViewModelTest, ARebuildTakesTheCultureChosenMeanwhile) {
    CultureScope culture("en");
    MainMenuViewModel viewModel;
    viewModel.BuildMenuItems();
    EXPECT_EQ((*viewModel.MenuItems())[7]->Detail5(), "Settings");

    // This overrides "en" while the scope is still alive; its destructor ends the German culture
    // too. Texts are read when the entries are built, so the menu needs the second build to
    // change.
    AppResources::SetCulture(CultureInfo::GetCultureInfo("de"));
    viewModel.BuildMenuItems();
    EXPECT_EQ((*viewModel.MenuItems())[7]->Detail5(), "Einstellungen");
}

class SettingsMenuViewModelTest : public ::testing::Test {
protected:
    // Must stay above viewModel: members are initialised in the order of declaration, and the view
    // model's constructor takes this facade.
    std::shared_ptr<FakeKindRecordFacade> facade = std::make_shared<FakeKindRecordFacade>();
    SettingsMenuViewModel viewModel{facade};
};

TEST_F(SettingsMenuViewModelTest, BothGroupsAreFilledByTheConstructorWithEverySwitchOff) {
    EXPECT_EQ(KindsOf(*viewModel.GeneralEntries(), &SettingsKind), (std::vector<int>{0, 6, 7, 14, 15}));
    EXPECT_EQ(KindsOf(*viewModel.CloudEntries(), &SettingsKind), (std::vector<int>{9, 10, 11}));
    for (const auto* group : {viewModel.GeneralEntries().get(), viewModel.CloudEntries().get()}) {
        for (const auto& entry : *group) {
            EXPECT_FALSE(entry->IsMarked());
            EXPECT_FALSE(entry->Flag1());
            EXPECT_TRUE(entry->Name() && !entry->Name()->empty());
        }
    }
    EXPECT_FALSE(viewModel.IsCloudSyncEnabled());
}

TEST_F(SettingsMenuViewModelTest, OnlyTheValueOneTurnsTheSwitchEntryOnAndAnEqualLoadRaisesNothing) {
    struct Case {
        std::shared_ptr<KindRecord> row;
        bool on;
    };
    const Case cases[] = {
        {FakeKindRecordFacade::SwitchRow(1), true},
        {FakeKindRecordFacade::SwitchRow(2), false},
        {FakeKindRecordFacade::SwitchRow(0), false},
        {nullptr, false},
    };
    // The view model is kept from case to case. Value 1 turns the switch on, value 2 turns it off
    // again, and value 0 and the missing row then find it off already.
    for (const auto& [row, on] : cases) {
        facade->row = row;
        int changes = 0;
        // The handler refers to the counter of this round, so it has to be removed before the
        // round ends.
        const auto counting = viewModel.PropertyChanged.Add([&](auto&, const auto& args) {
            if (args.PropertyName == "IsCloudSyncEnabled") ++changes;
        });
        Start(viewModel.LoadCloudSwitchAsync());
        Start(viewModel.LoadCloudSwitchAsync());
        EXPECT_EQ(viewModel.IsCloudSyncEnabled(), on);
        // Two loads of the same row may raise one change at most. The first two cases change the
        // value once, the last two not at all.
        EXPECT_LE(changes, 1);
        // Only the first cloud entry, kind 9, shows the switch; the two after it stay unmarked
        // whatever the row says.
        EXPECT_EQ((*viewModel.CloudEntries())[0]->IsMarked(), on);
        EXPECT_FALSE((*viewModel.CloudEntries())[1]->IsMarked());
        EXPECT_FALSE((*viewModel.CloudEntries())[2]->IsMarked());
        viewModel.PropertyChanged.Remove(counting);
    }
}

TEST_F(SettingsMenuViewModelTest, AFailedLoadReachesTheCallerAndKeepsTheShownState) {
    // Switched on first, so that a failed load which fell back to off would be noticed.
    facade->row = FakeKindRecordFacade::SwitchRow(1);
    Start(viewModel.LoadCloudSwitchAsync());
    facade->failReads = true;
    auto loading = viewModel.LoadCloudSwitchAsync();
    // Result is read only once the task is known to be complete, so it throws the stored failure
    // without waiting.
    ASSERT_TRUE(loading.IsCompleted());
    EXPECT_THROW(std::move(loading).Result(), platform::core::InvalidOperationException);
    EXPECT_TRUE(viewModel.IsCloudSyncEnabled());
    EXPECT_TRUE((*viewModel.CloudEntries())[0]->IsMarked());
}

} // namespace
