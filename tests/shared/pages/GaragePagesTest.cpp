// The vehicle form, the garage page and its sheet as the owner meets them
// through the test driver, with strict bindings: the main menu's entry, the
// fourteen rows with their checks beside them, a refused number, the save
// that closes the form, and the sheet's fixed texts and close.

#include "platform/forms/Controls.h"
#include "platform/forms/Page.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/AppPages.h"
#include "shared/pages/GaragePage.h"
#include "shared/pages/VehicleEditPage.h"
#include "shared/pages/XamlPageQ.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/VehicleEditViewModel.h"
#include "shared/viewmodels/VehicleListViewModel.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;

// Drives the vehicle form, the garage page and its sheet by their control names, then compares
// titles, inputs and stored vehicles. The base fixture supplies the navigation, the facade and one
// vehicle that is already stored, so the count of stored vehicles starts at one. OpenForm pushes a
// form and lets its queued work finish before a test touches it. A save is judged twice, by
// whether the form is still the current page and by what the facade then returns.
class GaragePagesTest : public testsupport::VehiclePhotoTest {
protected:
    // An add passes false and no vehicle; an edit passes true and the model whose values the
    // inputs show. The returned pointer lets a test check whether the form is still on top after a
    // save.
    std::shared_ptr<VehicleEditPage> OpenForm(bool edit, std::shared_ptr<VehicleModel> vehicle) {
        auto page = std::make_shared<VehicleEditPage>(edit, std::move(vehicle));
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }
    std::string Text(std::string_view id) const { return driver.Find<Label>(id).Text(); }
};

TEST_F(GaragePagesTest, TheMainMenusVehiclesEntryOpensTheGarage) {
    PageRegistry registry;
    RegisterAppPages(registry);
    auto page = registry.Create(PageMenu::Main, MainMenuViewModel::VehiclesKind);
    auto garage = std::dynamic_pointer_cast<GaragePage>(page);
    ASSERT_TRUE(garage);
    EXPECT_EQ(garage->Title(), AppResources::GarageText());
    // The bindings and the test must look at the same view model object, so the pointers are
    // compared, not the values.
    EXPECT_EQ(garage->BindingContext().AsPointer<VehicleListViewModel>(), garage->ViewModel());
}

TEST_F(GaragePagesTest, AnAddShowsTheEmptyFormRefusesABadNumberBesideItAndCloseOnceStored) {
    auto page = OpenForm(false, nullptr);
    EXPECT_EQ(page->Title(), AppResources::VehicleAddTitleText());
    EXPECT_EQ(Text("NameLabel"), AppResources::NameText());
    EXPECT_EQ(driver.Find<Entry>("NameEntry").Placeholder(), "name");
    EXPECT_EQ(driver.Find<Entry>("Row05Entry").Placeholder(), "power in kw") << "row 05 has its own placeholder";
    EXPECT_FALSE(driver.Find<Switch>("FlagSwitch").IsToggled());
    EXPECT_FALSE(driver.IsShown("BusyPanel"));

    driver.Tap("SaveButton");
    // The untouched form breaks its rules, so the save ends in an alert and the form stays open.
    ASSERT_TRUE(driver.Alerts().HasPending());
    driver.Press(AppResources::OkButtonText());
    EXPECT_TRUE(driver.IsShown(AppResources::RuleMessage03())) << "the name's rule beside its row";
    EXPECT_EQ(&driver.CurrentPage(), page.get());

    driver.EnterText("NameEntry", "Camper 2");
    driver.EnterText("Row02Entry", "VW");
    driver.EnterText("Row03Entry", "California");
    // The name and the two rows above now hold accepted text, so this input alone blocks the save:
    // once it reads 2019 further down, the same save goes through.
    driver.EnterText("Row04Entry", "20x9");
    // Beside the year, under the year's rule from the save before.
    EXPECT_TRUE(driver.IsShown(AppResources::RuleMessage21() + "\n" + AppResources::VehicleNumberInvalidText()));
    driver.Tap("SaveButton");
    ASSERT_TRUE(driver.Alerts().HasPending());
    driver.Press(AppResources::OkButtonText());
    // The one record is the fixture's own vehicle. A stored bad form would make it two.
    EXPECT_EQ(Await(facade.GetAllAsync(false)).size(), 1u) << "a bad number stores nothing";

    driver.EnterText("Row04Entry", "2019");
    // The spaces at both ends are there to be cut off: the stored text is checked as "roof tent"
    // below.
    driver.EnterText("Row12Entry", "  roof tent ");
    driver.SetToggled("FlagSwitch", true);
    driver.Tap("SaveButton");
    Settle();
    EXPECT_FALSE(driver.Alerts().HasPending());
    EXPECT_NE(&driver.CurrentPage(), page.get()) << "a stored vehicle pops the form";
    // The facade returns the fixture's vehicle as well, so the new one is picked out by its name.
    // The pointer stays null when none matches, which the assert catches before the values are
    // read.
    std::shared_ptr<Vehicle> stored;
    for (const auto& record : Await(facade.GetAllAsync(false)))
        if (record->Name == "Camper 2") stored = record;
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Number1, 2019);
    EXPECT_EQ(stored->Text8, "roof tent");
    EXPECT_TRUE(stored->Flag1);
}

TEST_F(GaragePagesTest, AnEditShowsTheVehiclesValuesInItsInputs) {
    // The model is filled by hand and carries the id of the stored vehicle. The inputs below are
    // compared with exactly these values.
    auto row = std::make_shared<VehicleModel>();
    row->SetId(vehicle->Id());
    row->SetName("Camper");
    row->SetText1("VW");
    row->SetNumber1(2021);
    row->SetText5("white");
    auto page = OpenForm(true, row);
    EXPECT_EQ(page->Title(), AppResources::VehicleEditTitleText());
    EXPECT_EQ(driver.Find<Entry>("NameEntry").Text(), "Camper");
    EXPECT_EQ(driver.Find<Entry>("Row02Entry").Text(), "VW");
    // The number is shown as plain digits, 2021, with no separator for thousands.
    EXPECT_EQ(driver.Find<Entry>("Row04Entry").Text(), "2021");
    EXPECT_EQ(driver.Find<Entry>("Row09Entry").Text(), "white");
    EXPECT_EQ(page->FormTable()->Root().Count(), 4u);
}

TEST_F(GaragePagesTest, TheSheetShowsItsFixedTextsAtRestAndCloses) {
    // The view model opens its pages through makers handed to it, so the sheet's maker is set
    // before the view model is built. It is the only one set here, as the test opens nothing else.
    GaragePageMakers pages;
    pages.ListSheet = [] { return std::make_shared<XamlPageQ>(); };
    auto garage = std::make_shared<VehicleListViewModel>(std::make_shared<VehicleFacade>(), Navigation(), pages);
    Await(garage->ShowListSheetAsync());
    EXPECT_TRUE(dynamic_cast<XamlPageQ*>(&driver.CurrentPage()));
    EXPECT_EQ(Text("TitleLabel"), XamlPageQ::TitleText);
    EXPECT_EQ(driver.Find<Button>("ActionButton").Text(), XamlPageQ::ActionText);
    EXPECT_EQ(driver.Find<Button>("ActionButton").WidthRequest(), 170.0);
    EXPECT_FALSE(driver.IsShown("BusyIndicator"));
    EXPECT_EQ(Text("FirstInfoLabel"), "");
    driver.Tap("CloseToolbarItem");
    Settle();
    // The one page left is the one that was there before the sheet. The sheet was pushed onto this
    // stack, not shown as a modal page.
    EXPECT_EQ(Navigation().NavigationStack().size(), 1u) << "the pushed sheet closes";
}

} // namespace
} // namespace kelo
