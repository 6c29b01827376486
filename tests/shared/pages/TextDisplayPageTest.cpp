// The text page as its openers use it: shown modally alone in a navigation
// page, it shows the handed text and its toolbar item closes it with its
// container.

#include "platform/core/CultureInfo.h"
#include "platform/forms/Application.h"
#include "platform/forms/Device.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"
#include "shared/app/AppResources.h"
#include "shared/pages/TextDisplayPage.h"
#include "shared/ui/NavigationPages.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using namespace kelo;
using namespace platform::forms;

// The fixture runs the page inside a real Application, so opening and closing go through the modal
// stack. Culture and flow direction are set through static calls and reach beyond a single test,
// so the destructor resets both.
class TextDisplayPageTest : public ::testing::Test {
protected:
    // English is fixed here because the first test finds the toolbar item by its text "Done". The
    // members already exist when this body runs, so root can be titled and made the main page.
    TextDisplayPageTest() {
        AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        root->SetTitle("Settings");
        app.SetMainPage(root);
    }
    ~TextDisplayPageTest() override {
        AppResources::SetCulture(std::nullopt);
        Device::SetFlowDirection(FlowDirection::LeftToRight);
    }

    // As the openers show it: alone in a navigation page, or in a sheet.
    std::shared_ptr<TextDisplayPage> Open(std::optional<std::string> text, bool inSheet = false) {
        // The caller gets the page itself, not its container, so a test can compare it with the
        // driver's current page and read its controls.
        auto page = std::make_shared<TextDisplayPage>(std::move(text));
        std::shared_ptr<Page> container = inSheet ? std::make_shared<SheetContainerPage>(page, 4, 3)
                                                  : std::make_shared<NavigationPage>(page);
        (void)root->Navigation().PushModalAsync(std::move(container));
        return page;
    }

    Application app;
    std::shared_ptr<ContentPage> root = std::make_shared<ContentPage>();
    // The driver is built from app and so has to be declared after it.
    TestDriver driver{app};
};

TEST_F(TextDisplayPageTest, ShowsTheTextAndDoneClosesThePageWithItsContainer) {
    const std::string text = "Copies every record to the cloud.\nNothing is deleted there.";
    // The second round needs the first to have closed its container, since both push onto the same
    // root and expect an empty modal stack afterwards.
    for (const bool inSheet : {false, true}) {
        auto page = Open(text, inSheet);
        EXPECT_EQ(&driver.CurrentPage(), page.get());
        EXPECT_TRUE(driver.IsShown(text));

        driver.Tap("Done");
        // The item sits on the inner page, yet the whole container has to leave the stack. Popping
        // just the inner page would leave an entry here.
        EXPECT_TRUE(app.ModalStack().empty());
        EXPECT_EQ(&driver.CurrentPage(), root.get());
    }
}

TEST_F(TextDisplayPageTest, NoTextShowsAnEmptyPageThatStillCloses) {
    // A missing text and an empty one must look the same: the label reads "" in both cases and the
    // page can still be closed.
    for (const std::optional<std::string>& text : {std::optional<std::string>(), std::optional<std::string>("")}) {
        auto page = Open(text);
        EXPECT_EQ(page->DisplayTextLabel()->Text(), "");
        EXPECT_TRUE(driver.IsShown("CloseToolbarItem"));
        driver.Tap("CloseToolbarItem");
        EXPECT_TRUE(app.ModalStack().empty());
    }
}

TEST_F(TextDisplayPageTest, TakesTheDevicesFlowDirectionAndTheLocalisedDoneText) {
    // Both settings are made before the page is opened, so this covers what a new page picks up,
    // not a change while it is shown.
    AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("de"));
    Device::SetFlowDirection(FlowDirection::RightToLeft);
    auto page = Open("Text");
    EXPECT_EQ(page->FlowDirection(), FlowDirection::RightToLeft);
    EXPECT_EQ(page->CloseToolbarItem()->Text(), "Fertig");
}

} // namespace
