/*
 * Tests how a launch picks its main page and language, how the tabbed page answers shortcut codes,
 * and how pages reach it through a registry. Constructing an App plays a launch, so the platform
 * name, first-run factory and registered services, which are shared by the whole process, must be
 * in place before that. Properties set through one App are there for the next, which is how a test
 * plays a later launch. The shortcut tests send a message, run the dispatcher until it is idle,
 * then read the tab's stack, the modal stack and a count of opened pages.
 */
#include "shared/app/App.h"

#include "platform/core/CultureInfo.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/DependencyService.h"
#include "platform/forms/Device.h"
#include "platform/forms/MessageHub.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/app/ILocalizeService.h"
#include "shared/app/PageRegistry.h"
#include "shared/app/ShortcutMessage.h"
#include "shared/pages/LanguagePage.h"
#include "shared/pages/MainTabbedPage.h"
#include "platform/forms/Controls.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace {

using platform::core::CultureInfo;
using platform::core::DependencyService;
using platform::forms::Device;

// Always reports German as the device's language and keeps the name of the last culture applied.
// An empty Applied therefore means that no culture was handed over since the last clear.
class RecordingLocalizeService final : public kelo::ILocalizeService {
public:
    CultureInfo GetCurrentCulture() override { return CultureInfo::GetCultureInfo("de-DE"); }
    void ApplyCulture(const CultureInfo& culture) override { Applied = culture.Name(); }
    std::string Applied;
};

class AppTest : public testsupport::PersonalFolderTest {
protected:
    // The service has to be registered before a test body constructs its first App. The platform
    // name is saved here because tests overwrite it and it outlives the fixture.
    void SetUp() override {
        PersonalFolderTest::SetUp();
        DependencyService::Register<kelo::ILocalizeService>(localize_);
        platform_ = Device::RuntimePlatform();
    }
    // Undoes the process-wide settings, so that a factory, culture or platform set by one test
    // cannot reach the next. The base class goes last, mirroring SetUp.
    void TearDown() override {
        kelo::App::SetFirstRunPage({});
        kelo::AppResources::SetCulture(std::nullopt);
        Device::SetRuntimePlatform(platform_);
        DependencyService::Unregister<kelo::ILocalizeService>();
        PersonalFolderTest::TearDown();
    }

    // The fixture shares ownership of the very object it registers, so tests can read and clear
    // Applied directly.
    std::shared_ptr<RecordingLocalizeService> localize_ = std::make_shared<RecordingLocalizeService>();
    std::string platform_;
};

// One launch: Platform, KeyStored and FirstRunRegistered are the situation before it, the Expect
// fields what must hold once the App is constructed.
struct MainPageCase {
    const char* Name;
    std::string_view Platform;
    bool KeyStored;         // an earlier launch showed the first-run page
    bool FirstRunRegistered;
    bool ExpectFirstRun;
    bool ExpectKeyAfter;
    bool ExpectCulture;
};

TEST_F(AppTest, ChoosesTheMainPageAndHandsOverTheCulture) {
    // The key is expected only where the first run was shown now or earlier. In the third row
    // nothing is shown and no key is written, so a later launch with a factory is again in the
    // situation of the first row.
    const MainPageCase cases[] = {
        {"first launch", kelo::App::PrimaryPlatformName, false, true, true, true, true},
        {"later launch", kelo::App::PrimaryPlatformName, true, true, false, true, true},
        {"no first-run page yet: the first run stays owed", kelo::App::PrimaryPlatformName, false, false, false, false, true},
        {"secondary platform", kelo::App::SecondaryPlatformName, false, true, false, false, true},
        {"other platform", "Other", false, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Device::SetRuntimePlatform(std::string(c.Platform));
        // The previous case left its culture behind, which would satisfy or spoil the culture
        // checks of this one.
        kelo::AppResources::SetCulture(std::nullopt);
        localize_->Applied.clear();
        std::shared_ptr<platform::forms::Page> firstRun;
        // The factory also stores the page it makes in firstRun, so that the test can compare it
        // by identity with the main page. An empty factory plays the build without a first-run
        // page.
        kelo::App::SetFirstRunPage(c.FirstRunRegistered ? kelo::App::FirstRunPageFactory([&] {
            firstRun = std::make_shared<platform::forms::NavigationPage>(std::make_shared<platform::forms::ContentPage>());
            return firstRun;
        })
                                                        : kelo::App::FirstRunPageFactory{});
        {
            // Another launch reads the properties file afresh.
            kelo::App earlier;
            // Constructing this earlier App can itself show the first-run page and write the key,
            // as in the first row. The key is therefore removed first and set again only if the
            // case wants it.
            earlier.Properties().Remove(kelo::App::FirstRunPropertyKey);
            if (c.KeyStored) earlier.Properties().Set(std::string(kelo::App::FirstRunPropertyKey), false);
        }
        // The earlier App may have filled this through the factory; its page must not be taken for
        // the one made by the launch under test.
        firstRun.reset();

        kelo::App app;
        if (c.ExpectFirstRun) {
            EXPECT_EQ(app.MainPage(), firstRun);
        } else {
            EXPECT_NE(std::dynamic_pointer_cast<kelo::MainTabbedPage>(app.MainPage()), nullptr);
        }
        EXPECT_EQ(app.Properties().ContainsKey(kelo::App::FirstRunPropertyKey), c.ExpectKeyAfter);
        EXPECT_EQ(kelo::AppResources::Culture().has_value(), c.ExpectCulture);
        // On the other platform the service is never called, so the name stays empty as cleared
        // above.
        EXPECT_EQ(localize_->Applied, c.ExpectCulture ? "de-DE" : "");
    }
}

// The web head has no device setting the owner could change: a language
// chosen on the language page is the one of the next start, and numbers and
// dates follow it at once.
TEST_F(AppTest, ALanguageChosenOnTheLanguagePageHoldsAtTheNextStart) {
    Device::SetRuntimePlatform(std::string(kelo::App::SecondaryPlatformName));
    {
        kelo::App app;
        // Nothing has been chosen yet, so the start applies the language the service reports.
        EXPECT_EQ(localize_->Applied, "de-DE");
        kelo::LanguagePage page;
        // Stops the test if the list changes its order, because index 2 stands for French in the
        // steps below.
        ASSERT_EQ((*page.Options())[2]->CultureCode(), "fr");
        EXPECT_EQ(page.LanguagePicker()->SelectedIndex(), 1);  // the texts' language is shown chosen
        // Selecting the entry is all it takes: the culture is applied at once, with no separate
        // saving step.
        page.LanguagePicker()->SetSelectedIndex(2);
        EXPECT_EQ(localize_->Applied, "fr");
    }
    // Wipes what the first App left in memory, so that "fr" below can only come from the kept
    // choice.
    kelo::AppResources::SetCulture(std::nullopt);
    localize_->Applied.clear();
    {
        kelo::App next;
        ASSERT_TRUE(kelo::AppResources::Culture());
        EXPECT_EQ(kelo::AppResources::Culture()->Name(), "fr");
        EXPECT_EQ(localize_->Applied, "fr");
        EXPECT_EQ(kelo::LanguagePage().LanguagePicker()->SelectedIndex(), 2);
        // A kept name this build does not know leaves the device's language.
        next.Properties().Set(std::string(kelo::LanguagePage::ChosenCulturePropertyKey), std::string("no such culture"));
    }
    // The culture is still "fr" from the block above, so finding "de-DE" shows that this start
    // replaced it with the device's language.
    kelo::App unknown;
    EXPECT_EQ(kelo::AppResources::Culture()->Name(), "de-DE");
}

// The factory throws while the App is being constructed. An exception that got out of the
// constructor would fail the test before the page is looked at.
TEST_F(AppTest, AFailingFirstRunPageFallsBackToTheTabs) {
    Device::SetRuntimePlatform(std::string(kelo::App::PrimaryPlatformName));
    kelo::App::SetFirstRunPage([]() -> std::shared_ptr<platform::forms::Page> { throw std::runtime_error("broken"); });
    kelo::App app;
    EXPECT_NE(std::dynamic_pointer_cast<kelo::MainTabbedPage>(app.MainPage()), nullptr);
}

TEST_F(AppTest, TheMainTabbedPageHasFiveTabsAndSelectsThemByShortcutCode) {
    // Lowered first, since an App or page built earlier in the process may have raised it;
    // constructing the page must raise it again.
    kelo::App::SetAppStartedFlag(false);
    kelo::MainTabbedPage page;
    EXPECT_TRUE(kelo::App::AppStartedFlag());
    ASSERT_EQ(page.Children().Count(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(page.Children()[i]->Title().empty()) << i;

    // Codes 0 and 2 select the tab of the same number, the others listed select tab 4. That
    // includes 5 and -1, which belong to no shortcut: SelectTab falls back, whereas a shortcut
    // message with such a code leaves the tab alone.
    const struct {
        int Code;
        std::size_t Tab;
    } selections[] = {{2, 2}, {0, 0}, {1, 4}, {3, 4}, {4, 4}, {5, 4}, {-1, 4}};
    for (const auto& s : selections) {
        page.SelectTab(s.Code);
        EXPECT_EQ(page.CurrentPage(), page.Children()[s.Tab]) << "code " << s.Code;
    }
}

TEST_F(AppTest, EachTabShowsTheRootPageItsAreaRegistered) {
    const auto registry = std::make_shared<kelo::PageRegistry>();
    // Only tab 4 gets a page, which leaves tab 0 to show what happens without a registration.
    registry->Register(kelo::PageMenu::Tab, 4, [] {
        auto page = std::make_shared<platform::forms::ContentPage>();
        page->SetTitle("Registered");
        return page;
    });
    // The registry must be there before the page is constructed. It is taken away again before the
    // tabs are read, so they have to be filled from it without a later lookup.
    DependencyService::Register<kelo::PageRegistry>(registry);
    kelo::MainTabbedPage page;
    DependencyService::Unregister<kelo::PageRegistry>();

    const auto root = [&](std::size_t tab) {
        return std::dynamic_pointer_cast<platform::forms::NavigationPage>(page.Children()[tab])->RootPage();
    };
    EXPECT_EQ(root(4)->Title(), "Registered");
    EXPECT_EQ(root(0)->Title(), kelo::AppResources::StatisticsTabText());
}

// The pages of the shortcuts, titled by code, counting how many were opened.
class ShortcutTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Device::SetRuntimePlatform(std::string(kelo::App::PrimaryPlatformName));
        // Each factory captures its own code by value but the fixture by pointer, so the registry
        // must not be used once the fixture is gone; TearDown unregisters it.
        for (int code = 0; code < 5; ++code)
            registry_->Register(kelo::PageMenu::Shortcut, code, [this, code] {
                ++opened_;
                auto page = std::make_shared<platform::forms::ContentPage>();
                page->SetTitle("shortcut " + std::to_string(code));
                return page;
            });
        DependencyService::Register<kelo::PageRegistry>(registry_);
    }
    void TearDown() override {
        DependencyService::Unregister<kelo::PageRegistry>();
        AppTest::TearDown();
    }

    // Shortcuts push and pop pages asynchronously. Running the dispatcher until it is idle lets
    // that finish before the caller reads the stacks.
    static void Send(kelo::App& app, int code) {
        platform::forms::MessageHub::Send<platform::forms::Application>(app, kelo::ShortcutMessageKey,
                                                                         kelo::ShortcutMessage{code});
        platform::async::Dispatcher::Main().RunUntilIdle();
    }

    static std::shared_ptr<platform::forms::NavigationPage> Tab(kelo::MainTabbedPage& page, std::size_t index) {
        return std::dynamic_pointer_cast<platform::forms::NavigationPage>(page.Children()[index]);
    }

    std::shared_ptr<kelo::PageRegistry> registry_ = std::make_shared<kelo::PageRegistry>();
    // Counts calls of the page factories, not messages. Each test has its own fixture object, so
    // it starts at 0.
    int opened_ = 0;
};

TEST_F(ShortcutTest, EachCodeShowsItsTabAtTheRootAndOpensItsPage) {
    // Code 4 opens its page modally over the app, the others push theirs onto the tab. Code 1, for
    // example, takes tab 4 from root and deeper page (2) back to the root (1), then adds its own
    // page (2); without the pop there would be 3.
    const struct {
        int Code;
        std::size_t Tab;
        bool Modal;
    } cases[] = {{0, 0, false}, {1, 4, false}, {2, 2, false}, {3, 4, false}, {4, 4, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        // A new App for each code starts with fresh stacks. No first-run page is registered here,
        // so the main page is the tabbed one.
        kelo::App app;
        auto main = std::dynamic_pointer_cast<kelo::MainTabbedPage>(app.MainPage());
        ASSERT_NE(main, nullptr);
        const auto tab = Tab(*main, c.Tab);
        // A deeper page on the tab is popped first.
        auto deeper = tab->PushAsync(std::make_shared<platform::forms::ContentPage>());
        // The deeper page has to be on the stack before the message goes out, or there would be
        // nothing to pop.
        platform::async::Dispatcher::Main().RunUntilIdle();

        Send(app, c.Code);

        EXPECT_EQ(main->CurrentPage(), tab);
        const std::string title = "shortcut " + std::to_string(c.Code);
        if (c.Modal) {
            // A single page left shows that the deeper one was popped for the modal shortcut as
            // well.
            ASSERT_EQ(tab->Stack().size(), 1u);
            ASSERT_EQ(app.ModalStack().size(), 1u);
            EXPECT_EQ(app.ModalStack().back()->Title(), title);
        } else {
            ASSERT_EQ(tab->Stack().size(), 2u);
            EXPECT_EQ(tab->CurrentPage()->Title(), title);
            EXPECT_TRUE(app.ModalStack().empty());
        }
    }
}

TEST_F(ShortcutTest, UnknownCodesAndUnregisteredPagesOpenNothing) {
    kelo::App app;
    auto main = std::dynamic_pointer_cast<kelo::MainTabbedPage>(app.MainPage());
    ASSERT_NE(main, nullptr);
    // Starting from tab 0 makes a wrong fallback visible, since SelectTab would turn these codes
    // into tab 4.
    main->SelectTab(0);
    for (const int code : {5, -1}) Send(app, code);
    EXPECT_EQ(main->CurrentPage(), main->Children()[0]);
    EXPECT_EQ(opened_, 0);

    // Until the area registers its page, the shortcut only shows the tab.
    DependencyService::Register<kelo::PageRegistry>(std::make_shared<kelo::PageRegistry>());
    // The empty registry replaces the filled one after the App was built, so the page must be
    // looked up when the message arrives, not at construction.
    Send(app, 2);
    EXPECT_EQ(main->CurrentPage(), main->Children()[2]);
    EXPECT_EQ(Tab(*main, 2)->Stack().size(), 1u);
}

TEST_F(ShortcutTest, APageThatIsGoneNoLongerHandlesShortcuts) {
    kelo::App app;
    {
        // Built and destroyed while the app's own tabbed page lives on. If it still received
        // messages, the shortcut would be handled twice and the count would not be 1.
        kelo::MainTabbedPage discarded;
    }
    Send(app, 2);
    EXPECT_EQ(opened_, 1);
}

} // namespace
