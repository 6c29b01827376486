// The shop and vehicle choosers and the description editor as their openers
// use them: the opener presents the page, the owner chooses, cancels or
// saves, and the opener sees the result. Real database, strict bindings.

#include "support/DatabaseFixture.h"

#include "platform/async/Task.h"
#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/CultureInfo.h"
#include "platform/forms/Application.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"
#include "shared/app/AppResources.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/Entities.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/pages/DescriptionPage.h"
#include "shared/pages/ShopSelectionPage.h"
#include "shared/pages/VehicleSelectionPage.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/DescriptionViewModel.h"
#include "shared/viewmodels/SelectionHosts.h"
#include "shared/viewmodels/ShopSelectionViewModel.h"
#include "shared/viewmodels/VehicleSelectionViewModel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace kelo;
using namespace platform::forms;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::core::Guid;

// An editor: takes a shop, a vehicle and its free text from the pages it opens.
class EditorOpener : public ViewModelBase,
                     public IShopSelectionHost,
                     public IVehicleSelectionHost,
                     public IDescriptionHost {
public:
    const std::shared_ptr<ShopModel>& SelectedShop() const override { return shop; }
    void SetSelectedShop(std::shared_ptr<ShopModel> value) override { shop = std::move(value); }
    const std::shared_ptr<VehicleModel>& SelectedVehicle() const override { return vehicle; }
    void SetSelectedVehicle(std::shared_ptr<VehicleModel> value) override { vehicle = std::move(value); }
    std::optional<std::string> Description() const override { return description; }
    void SetDescription(std::optional<std::string> value) override {
        if (value == description) return;
        description = std::move(value);
        ++descriptionChanges;
    }

    std::shared_ptr<ShopModel> shop;
    std::shared_ptr<VehicleModel> vehicle;
    std::optional<std::string> description;
    int descriptionChanges = 0;
};

// A list of one vehicle's records: keeps the chosen vehicle as the current
// one, taking as long as the test lets it.
class ListOpener : public ViewModelBase, public ICurrentVehicleHost {
public:
    explicit ListOpener(Application& app) : app_(app) {}

    const std::shared_ptr<VehicleModel>& SelectedVehicle() const override { return vehicle; }
    void SetSelectedVehicle(std::shared_ptr<VehicleModel> value) override { vehicle = std::move(value); }
    Task<> SaveCurrentVehicleAsync() override {
        saves.push_back(vehicle ? vehicle->Name().value_or("") : "none");
        sheetsOpenWhileSaving = app_.ModalStack().size();
        co_await saved.Task();
    }

    std::shared_ptr<VehicleModel> vehicle;
    std::vector<std::string> saves;
    std::size_t sheetsOpenWhileSaving = 0;
    TaskCompletionSource<> saved;

private:
    Application& app_;
};

class ChooserOpenersTest : public testsupport::DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        root->SetTitle("Editor");
        app.SetMainPage(std::make_shared<NavigationPage>(root));
    }
    void TearDown() override {
        AppResources::SetCulture(std::nullopt);
        DatabaseTest::TearDown();
    }

    template <class R>
    void Store(std::shared_ptr<R> record) const {
        auto context = NewContext();
        context->Set<R>().Add(record);
        context->SaveChanges();
    }
    Guid StoreShop(std::string name, bool flagged = false) const {
        auto shop = std::make_shared<Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = std::move(name);
        shop->Detail4 = "www.example.org"; // the website, which the chooser leaves out
        shop->Text1 = "Harbour road 2";
        shop->Flag1 = flagged;
        Store(shop);
        return shop->Id;
    }
    Guid StoreVehicle(std::string name, bool flagged = false) const {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = std::move(name);
        vehicle->Text1 = "Estate";
        vehicle->Text2 = "left out";
        vehicle->Flag1 = flagged;
        Store(vehicle);
        return vehicle->Id;
    }

    // What the opener does: present the chooser in a sheet over its page.
    void Present(std::shared_ptr<Page> chooser) {
        (void)root->Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(std::move(chooser), 4, 3));
    }

    // The rows of the shown chooser list, in order, "[x] name" when ticked.
    std::vector<std::string> Rows(const ListView& list) const {
        std::vector<std::string> rows;
        for (std::size_t i = 0; i < list.Count(); ++i) {
            const auto& row = static_cast<const ViewCell&>(*list.CellAt(i)).View();
            const auto children = row->LogicalChildren();
            const auto& box = static_cast<const CheckBox&>(*children.at(0));
            const auto& name = static_cast<const Label&>(*children.at(1));
            rows.push_back((box.IsChecked() ? "[x] " : "[ ] ") + name.Text());
        }
        return rows;
    }

    Application app;
    std::shared_ptr<ContentPage> root = std::make_shared<ContentPage>();
    TestDriver driver{app};
};

TEST_F(ChooserOpenersTest, AnEditorChoosesAShopAndGetsTheShortRowModel) {
    StoreShop("Corner garage");
    const Guid harbour = StoreShop("Harbour workshop");
    StoreShop("Tyre centre", true);
    auto editor = std::make_shared<EditorOpener>();
    // The editor holds another object of the same shop: matched by key.
    editor->shop = std::make_shared<ShopModel>();
    editor->shop->SetId(harbour);

    auto chooser = std::make_shared<ShopSelectionPage>(editor);
    Present(chooser);
    EXPECT_EQ(&driver.CurrentPage(), chooser.get());
    EXPECT_EQ(chooser->Title(), "Shops");
    // Flagged shops first, the others in the order stored.
    EXPECT_EQ(Rows(*chooser->ShopsList()),
              (std::vector<std::string>{"[ ] Tyre centre", "[ ] Corner garage", "[x] Harbour workshop"}));
    EXPECT_FALSE(driver.IsShown("NoticeLabel"));

    driver.Tap("Corner garage");
    ASSERT_NE(editor->shop, nullptr);
    EXPECT_EQ(editor->shop->Name(), "Corner garage");
    EXPECT_EQ(editor->shop->Text1(), "Harbour road 2");
    EXPECT_EQ(editor->shop->Detail4(), std::nullopt);
    EXPECT_EQ(editor->shop, chooser->ViewModel()->Shops()->ToVector().at(1)); // the row itself
    EXPECT_TRUE(app.ModalStack().empty());
    EXPECT_EQ(&driver.CurrentPage(), root.get());
}

TEST_F(ChooserOpenersTest, ClosingAChooserLeavesTheOpenersChoice) {
    StoreShop("Corner garage");
    StoreVehicle("Family car");
    auto editor = std::make_shared<EditorOpener>();
    auto list = std::make_shared<ListOpener>(app);
    const auto heldShop = editor->shop = std::make_shared<ShopModel>();
    const auto heldVehicle = list->vehicle = std::make_shared<VehicleModel>();

    Present(std::make_shared<ShopSelectionPage>(editor));
    driver.Tap("Close");
    EXPECT_TRUE(app.ModalStack().empty());
    EXPECT_EQ(editor->shop, heldShop);

    Present(std::make_shared<VehicleSelectionPage>(list));
    driver.Tap("Close");
    EXPECT_TRUE(app.ModalStack().empty());
    EXPECT_EQ(list->vehicle, heldVehicle);
    EXPECT_TRUE(list->saves.empty());
}

TEST_F(ChooserOpenersTest, WithNothingStoredTheChoosersShowTheNoticeAndStillClose) {
    auto editor = std::make_shared<EditorOpener>();
    auto shops = std::make_shared<ShopSelectionPage>(editor);
    Present(shops);
    EXPECT_TRUE(shops->ViewModel()->Shops()->Empty());
    EXPECT_TRUE(shops->ViewModel()->IsEmpty());
    EXPECT_EQ(driver.Find<Label>("NoticeLabel").Text(), "No entries yet.");
    driver.Tap("Close");

    auto vehicles = std::make_shared<VehicleSelectionPage>(editor);
    Present(vehicles);
    EXPECT_TRUE(vehicles->ViewModel()->Vehicles()->Empty());
    EXPECT_EQ(driver.Find<Label>("NoticeLabel").Text(), "No entries yet.");
    driver.Tap("Close");
    EXPECT_TRUE(app.ModalStack().empty());
    EXPECT_EQ(editor->shop, nullptr);
    EXPECT_EQ(editor->vehicle, nullptr);
}

TEST_F(ChooserOpenersTest, AListKeepsTheChosenVehicleBeforeTheSheetCloses) {
    StoreVehicle("Family car");
    const Guid van = StoreVehicle("Van", true);
    auto list = std::make_shared<ListOpener>(app);
    list->vehicle = std::make_shared<VehicleModel>();
    list->vehicle->SetId(van);

    auto chooser = std::make_shared<VehicleSelectionPage>(list);
    Present(chooser);
    EXPECT_EQ(Rows(*chooser->VehiclesList()), (std::vector<std::string>{"[x] Van", "[ ] Family car"}));

    driver.Tap("Family car");
    EXPECT_EQ(list->vehicle->Name(), "Family car");
    EXPECT_EQ(list->vehicle->Text1(), "Estate");
    EXPECT_EQ(list->vehicle->Text2(), std::nullopt); // a short model, not the whole vehicle
    EXPECT_EQ(list->saves, std::vector<std::string>{"Family car"});
    EXPECT_EQ(list->sheetsOpenWhileSaving, 1U);
    EXPECT_EQ(app.ModalStack().size(), 1U); // waits for the save

    list->saved.SetResult();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(app.ModalStack().empty());
}

TEST_F(ChooserOpenersTest, AnEditorGetsItsVehicleAndNothingIsKept) {
    StoreVehicle("Family car");
    auto editor = std::make_shared<EditorOpener>();

    auto chooser = std::make_shared<VehicleSelectionPage>(editor);
    Present(chooser);
    EXPECT_EQ(Rows(*chooser->VehiclesList()), std::vector<std::string>{"[ ] Family car"});
    EXPECT_FALSE(driver.IsShown("NoticeLabel"));

    driver.Tap("Family car");
    ASSERT_NE(editor->vehicle, nullptr);
    EXPECT_EQ(editor->vehicle->Name(), "Family car");
    EXPECT_TRUE(app.ModalStack().empty());
}

TEST_F(ChooserOpenersTest, AFailedReloadKeepsTheRowsTheChooserShows) {
    StoreShop("Corner garage");
    StoreVehicle("Family car");
    auto editor = std::make_shared<EditorOpener>();
    auto shops = std::make_shared<ShopSelectionPage>(editor);
    auto vehicles = std::make_shared<VehicleSelectionPage>(editor);
    Present(shops);
    (void)vehicles->ViewModel()->LoadVehiclesAsync();

    std::ofstream(DatabasePath(), std::ios::trunc) << "not a database";
    const auto shopsLoad = shops->ViewModel()->LoadShopsAsync();
    const auto vehiclesLoad = vehicles->ViewModel()->LoadVehiclesAsync();
    ASSERT_TRUE(shopsLoad.IsCompleted() && vehiclesLoad.IsCompleted());
    EXPECT_FALSE(shopsLoad.IsFaulted() || vehiclesLoad.IsFaulted());
    EXPECT_EQ(Rows(*shops->ShopsList()), std::vector<std::string>{"[ ] Corner garage"});
    EXPECT_EQ(vehicles->ViewModel()->Vehicles()->Count(), 1U);
}

TEST_F(ChooserOpenersTest, TheDescriptionEditorStartsFromTheOpenersTextAndWritesItBack) {
    auto editor = std::make_shared<EditorOpener>();
    editor->description = "Brake pads";

    for (const char* saved : {"Brake pads and discs", ""}) {
        auto page = std::make_shared<DescriptionPage>(editor);
        (void)root->Navigation().PushAsync(page);
        EXPECT_EQ(&driver.CurrentPage(), page.get());
        // Each opening starts from what the last one saved.
        EXPECT_EQ(page->ViewModel()->DescriptionText(), editor->description);

        // What the head's text view does when the owner finishes.
        const auto save = page->ViewModel()->SaveDescriptionAsync(std::string(saved));
        platform::async::Dispatcher::Main().RunUntilIdle();
        EXPECT_TRUE(save.IsCompleted() && !save.IsFaulted());
        EXPECT_EQ(editor->description, saved);
        EXPECT_EQ(&driver.CurrentPage(), root.get());
    }
}

TEST_F(ChooserOpenersTest, LeavingTheDescriptionEditorWithoutSavingWritesNothing) {
    auto editor = std::make_shared<EditorOpener>();
    editor->description = "Oil change";

    auto page = std::make_shared<DescriptionPage>(editor);
    (void)root->Navigation().PushAsync(page);
    EXPECT_TRUE(driver.GoBack());
    EXPECT_EQ(&driver.CurrentPage(), root.get());

    page = std::make_shared<DescriptionPage>(editor);
    (void)root->Navigation().PushAsync(page);
    (void)page->ViewModel()->CloseAsync();
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(&driver.CurrentPage(), root.get());
    EXPECT_EQ(editor->description, "Oil change");
    EXPECT_EQ(editor->descriptionChanges, 0);
}

TEST_F(ChooserOpenersTest, AnOpenerWithoutADescriptionGetsAnEmptyEditorThatOnlyCloses) {
    auto other = std::make_shared<ListOpener>(app);
    auto page = std::make_shared<DescriptionPage>(other);
    (void)root->Navigation().PushAsync(page);
    EXPECT_EQ(page->ViewModel()->DescriptionText(), std::nullopt);

    (void)page->ViewModel()->SaveDescriptionAsync(std::string("ignored"));
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(&driver.CurrentPage(), root.get());
}

} // namespace
