// The theme list: the current theme first and selected, a choice stored,
// applied, moved to the top and marked, and failures shown without losing
// the way out.

#include "platform/async/Dispatcher.h"
#include "platform/forms/Page.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/viewmodels/ShellFakes.h"
#include "shared/viewmodels/ThemeListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kelo;
using namespace shelltest;

// Runs the view model over a fake facade with four themes and a page whose navigation the view
// model holds. OpenLoaded pushes that page and loads the list. A test then selects a row or
// changes the facade, starts an operation and compares the rows, the marks, the applied names and
// the modal stack.
class ThemeListViewModelTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        facade->AddTheme("Light", false);
        facade->AddTheme("Midnight", false);
        // The current theme is added third, so a list that merely kept the facade's order would
        // not have it first.
        facade->AddTheme("Ocean", true);
        facade->AddTheme("Forest", false);
    }

    // The list as a modal page shows it, loaded.
    void OpenLoaded() {
        (void)Navigation().PushModalAsync(sheet);
        Start(viewModel.LoadThemesAsync());
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& row : *viewModel.Themes()) names.push_back(row->Name().value_or(""));
        return names;
    }
    // Collects every marked row instead of stopping at the first, so comparing it with a single
    // name also proves that the earlier mark was taken away.
    std::vector<std::string> Marked() const {
        std::vector<std::string> names;
        for (const auto& row : *viewModel.Themes())
            if (row->Flag2()) names.push_back(row->Name().value_or(""));
        return names;
    }
    std::shared_ptr<ThemeModel> Row(const std::string& name) const {
        for (const auto& row : *viewModel.Themes())
            if (row->Name() == name) return row;
        return nullptr;
    }

    testsupport::FakeServices services;
    std::shared_ptr<FakeThemeFacade> facade = std::make_shared<FakeThemeFacade>();
    std::shared_ptr<platform::forms::ContentPage> sheet = std::make_shared<platform::forms::ContentPage>();
    // Declared after facade and sheet because its initialiser uses both, and members are built in
    // declaration order. It exists before SetUp adds the themes.
    ThemeListViewModel viewModel{facade, sheet->Navigation()};
};

TEST_F(ThemeListViewModelTest, LoadPutsTheCurrentThemeFirstWithItsColoursAndSelectsIt) {
    OpenLoaded();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ocean", "Light", "Midnight", "Forest"}));
    EXPECT_EQ(Marked(), (std::vector<std::string>{"Ocean"}));
    ASSERT_TRUE(viewModel.SelectedTheme());
    EXPECT_EQ(viewModel.SelectedTheme()->Name(), "Ocean");
    EXPECT_EQ(viewModel.SelectedTheme()->Colour1(), platform::core::Color::Parse("#204080"));
    EXPECT_FALSE(viewModel.IsBusy());

    // A second load rebuilds rather than adds.
    Start(viewModel.LoadThemesAsync());
    // Adding to the old rows would give eight.
    EXPECT_EQ(viewModel.Themes()->Count(), 4u);
}

TEST_F(ThemeListViewModelTest, WithoutACurrentThemeNothingIsSelectedAndAFailedLoadIsDropped) {
    facade->themes.back()->Flag2 = false;
    // Index 2 is Ocean, the third theme added in SetUp.
    facade->themes[2]->Flag2 = false;
    OpenLoaded();
    EXPECT_FALSE(viewModel.SelectedTheme());
    EXPECT_TRUE(Marked().empty());

    // Reads fail only after a good load, so the failure meets a filled list. It has to lower the
    // busy flag and raise no alert.
    facade->failReads = true;
    Start(viewModel.LoadThemesAsync());
    EXPECT_FALSE(viewModel.IsBusy());
    EXPECT_FALSE(driver.Alerts().HasPending());
}

TEST_F(ThemeListViewModelTest, ChoosingStoresAppliesMovesToTheTopMarksAndCloses) {
    OpenLoaded();
    viewModel.SetSelectedTheme(Row("Midnight"));
    Start(viewModel.ChooseThemeAsync());
    platform::async::Dispatcher::Main().RunUntilIdle();

    EXPECT_EQ(services.feedback->notified, 1);
    EXPECT_EQ(facade->applied, (std::vector<std::string>{"Midnight"}));
    // Midnight goes from index 2 to 0, which shifts Ocean and Light down by one and leaves Forest
    // in its place.
    EXPECT_EQ(Names(), (std::vector<std::string>{"Midnight", "Ocean", "Light", "Forest"}));
    EXPECT_EQ(Marked(), (std::vector<std::string>{"Midnight"}));
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_FALSE(viewModel.IsBusy());
}

TEST_F(ThemeListViewModelTest, ApplyingTheFirstRowMovesNothingAndKeepsThePageOpen) {
    OpenLoaded();
    int moves = 0;
    // Subscribed after the load, so the changes that filled the list are not counted.
    viewModel.Themes()->CollectionChanged.Add([&](auto&, const auto&) { ++moves; });
    viewModel.ApplyCommand()->Execute({});
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(moves, 0);
    // Ocean was selected by the load and is already on top, so it is applied without a move.
    // Unlike ChooseThemeAsync, the command leaves the page up.
    EXPECT_EQ(facade->applied, (std::vector<std::string>{"Ocean"}));
    EXPECT_EQ(app->ModalStack().size(), 1u);
}

TEST_F(ThemeListViewModelTest, AFailedApplyIsShownAndThePageStillCloses) {
    OpenLoaded();
    facade->failApply = true;
    viewModel.SetSelectedTheme(Row("Forest"));
    Start(viewModel.ChooseThemeAsync());
    platform::async::Dispatcher::Main().RunUntilIdle();
    ASSERT_TRUE(driver.Alerts().HasPending());
    EXPECT_NE(driver.Alerts().DescribePending().find("no such theme"), std::string::npos);
    EXPECT_EQ(app->ModalStack().size(), 1u) << "the page waits for the alert";

    // The modal stack is checked before and after this press, which fixes the order: the alert is
    // answered first, then the page closes.
    driver.Press("OK");
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_FALSE(viewModel.IsBusy());
    EXPECT_EQ(Marked(), (std::vector<std::string>{"Ocean"})) << "nothing was marked";
}

} // namespace
