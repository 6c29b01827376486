#include "ControlsTestSupport.h"

#include "platform/async/Task.h"
#include "platform/forms/Application.h"
#include "platform/forms/Image.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"
#include "shared/ui/NavigationPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace platform::forms;
using namespace kelo;
using platform::core::Color;
using controlstest::ThemeColour;

std::shared_ptr<ContentPage> TitledPage(std::string title) {
    auto page = std::make_shared<ContentPage>();
    page->SetTitle(std::move(title));
    return page;
}

TEST(NavigationPagesTest, ATabTakesItsRootsTitleAndIconOnce) {
    auto root = TitledPage("Expenses");
    root->SetIconImageSource(ImageSource::FromFile("expenses.png"));
    AppNavigationPage tab(root);
    EXPECT_EQ(tab.Title(), "Expenses");
    EXPECT_EQ(tab.IconImageSource(), root->IconImageSource());
    EXPECT_EQ(tab.RootPage(), root);
    EXPECT_EQ(tab.CurrentPage(), root);

    root->SetTitle("Costs");
    EXPECT_EQ(tab.Title(), "Expenses");
    EXPECT_EQ(AppNavigationPage().RootPage(), nullptr);

    auto other = TitledPage("Costs");
    PageSettings::SetLargeTitleDisplay(*other, LargeTitleDisplayMode::Never);
    StyledNavigationPage styled(other);
    EXPECT_EQ(styled.Title(), "Costs");
    EXPECT_EQ(PageSettings::GetLargeTitleDisplay(styled), LargeTitleDisplayMode::Never);
}

TEST(NavigationPagesTest, ASheetIsPresentedByDeviceIdiom) {
    struct Case {
        TargetIdiom idiom;
        int phoneStyle;
        int otherStyle;
        ModalPresentationStyle expected;
    };
    const Case cases[] = {
        {TargetIdiom::Phone, 4, 3, ModalPresentationStyle::PageSheet},
        {TargetIdiom::Tablet, 4, 3, ModalPresentationStyle::OverFullScreen},
        {TargetIdiom::Desktop, 4, 3, ModalPresentationStyle::OverFullScreen},
        {TargetIdiom::Phone, 3, 3, ModalPresentationStyle::OverFullScreen},
        {TargetIdiom::Tablet, 3, 3, ModalPresentationStyle::OverFullScreen},
    };
    controlstest::DeviceScope device;
    for (const auto& c : cases) {
        device.Idiom(c.idiom);
        SheetContainerPage sheet(TitledPage("Editor"), c.phoneStyle, c.otherStyle);
        EXPECT_EQ(PageSettings::GetModalPresentationStyle(sheet), c.expected);
    }
}

TEST(NavigationPagesTest, EveryWrapperFollowsATheme) {
    Application app;
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1));
    AppNavigationPage tab(TitledPage("Tab"));
    SheetContainerPage sheet(TitledPage("Sheet"), 4, 3);
    StyledNavigationPage styled(TitledPage("Styled"));

    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
    for (NavigationPage* page : {static_cast<NavigationPage*>(&tab), static_cast<NavigationPage*>(&sheet),
                                 static_cast<NavigationPage*>(&styled)}) {
        EXPECT_EQ(page->BarBackgroundColor(), ThemeColour(2, 7));
        EXPECT_EQ(page->BarTextColor(), ThemeColour(2, 11));
    }
}

class SheetCloseTest : public ::testing::Test {
protected:
    SheetCloseTest() {
        tab = std::make_shared<AppNavigationPage>(TitledPage("Menu"));
        app.SetMainPage(tab);
    }

    Application app;
    std::shared_ptr<AppNavigationPage> tab;
    std::shared_ptr<ContentPage> editor = TitledPage("Editor");
};

TEST_F(SheetCloseTest, AModalSheetClosesFromItsContent) {
    auto sheet = std::make_shared<SheetContainerPage>(editor, 4, 3);
    auto pushed = tab->Navigation().PushModalAsync(sheet);
    ASSERT_EQ(app.ModalStack().size(), 1u);

    auto closed = SheetContainerPage::CloseAsync(*editor);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_TRUE(app.ModalStack().empty());
    EXPECT_TRUE(tab->CurrentPage()->IsShown());
}

TEST_F(SheetCloseTest, ASheetPushedOnTheStackClosesByPopping) {
    auto sheet = std::make_shared<SheetContainerPage>(editor, 4, 3);
    auto pushed = tab->PushAsync(sheet);
    ASSERT_EQ(tab->Stack().size(), 2u);

    // Closing it as a modal page would fail: nothing is modal.
    auto closed = SheetContainerPage::CloseAsync(*editor);
    EXPECT_TRUE(closed.IsCompleted());
    EXPECT_NO_THROW(closed.Result());
    EXPECT_EQ(tab->Stack().size(), 1u);

    // A page pushed without a sheet closes the same way.
    auto plain = TitledPage("Plain");
    auto again = tab->PushAsync(plain);
    auto closedPlain = SheetContainerPage::CloseAsync(*plain);
    EXPECT_EQ(tab->Stack().size(), 1u);

    // A page that is shown neither way is left alone.
    auto root = tab->RootPage();
    auto nothing = SheetContainerPage::CloseAsync(*root);
    EXPECT_NO_THROW(nothing.Result());
    EXPECT_EQ(tab->Stack().size(), 1u);
}

} // namespace
