// The shell's pages as a person uses them: the menus open their pages by
// kind, the language page changes the texts of what is built later, the
// theme list applies a theme and closes, the first-run page ends in the
// main tabs, and the small text pages close. Strict bindings, real database.

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/PlatformFolders.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/ListView.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "shared/app/App.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/IThemeCatalog.h"
#include "shared/app/PageRegistry.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IEmailComposerService.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/pages/InfoTextPage.h"
#include "shared/services/IBundleInfoService.h"
#include "shared/pages/LanguagePage.h"
#include "shared/pages/MainMenuPage.h"
#include "shared/pages/MainTabbedPage.h"
#include "shared/pages/OnboardingPage.h"
#include "shared/pages/SettingsMenuPage.h"
#include "shared/pages/ShellPages.h"
#include "shared/pages/SmallCommandPage.h"
#include "shared/pages/ThemeListPage.h"
#include "shared/services/IAppActionService.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/rows/MenuRows.h"
#include "shared/viewmodels/MainMenuViewModel.h"
#include "shared/viewmodels/OnboardingViewModel.h"
#include "shared/viewmodels/SettingsMenuViewModel.h"
#include "shared/viewmodels/ThemeListViewModel.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace kelo;
using namespace platform::forms;
using platform::core::CultureInfo;
using platform::core::DependencyService;

// Applies nothing; notes the names it was asked to apply.
class RecordingCatalog final : public IThemeCatalog {
public:
    // Runs the shell's pages over recording doubles and a private settings folder. SetUp fills the
    // page registry and registers it with the theme catalog, so a tapped menu entry finds its page
    // and an applied theme is noted here instead of changing colours. ShowAsRoot makes a page the
    // root of the main navigation page, from which the tests tap on. Language, personal folder,
    // first-run page and services are set through static calls, and TearDown therefore puts them
    // back one by one.
    std::vector<std::string> applied;
    void ApplyTheme(std::string_view name) override { applied.emplace_back(name); }
};

class RecordingComposer final : public IEmailComposerService {
public:
    // One outer entry for each mail asked for, with that mail's recipients inside.
    std::vector<std::vector<std::string>> recipients;
    // The subject, the body and the callback are dropped; the callback is never run, so nothing
    // that waits for it would go on.
    void ComposeEmail(std::vector<std::string> to, std::string, std::string, std::function<void()>) override {
        recipients.push_back(std::move(to));
    }
};

class ShellPagesTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // The language page keeps its choice in the application's properties.
        personal_ = std::filesystem::temp_directory_path() / ("kelo-shell-pages-" + std::to_string(::getpid()));
        // The folder's name holds the process id, and an id can come up again, so leftovers are
        // cleared first. A missing folder is no error here.
        std::filesystem::remove_all(personal_);
        // Set before any page is made, so that choices are stored in this folder and not in the
        // user's own.
        platform::core::PlatformFolders::SetPersonal(personal_);
        // Many tests tap entries by their English names, so the language is fixed before any page
        // builds its texts.
        AppResources::SetCulture(CultureInfo::GetCultureInfo("en"));
        RegisterShellPages(*registry);
        DependencyService::Register<PageRegistry>(registry);
        DependencyService::Register<IThemeCatalog>(catalog);
    }
    void TearDown() override {
        DependencyService::Unregister<IThemeCatalog>();
        DependencyService::Unregister<PageRegistry>();
        // Clears the first-run page, which is also held statically and could otherwise reach the
        // next test.
        App::SetFirstRunPage(nullptr);
        AppResources::SetCulture(std::nullopt);
        // The personal folder is unset before it is deleted, so the setting does not go on naming
        // a folder that is gone.
        platform::core::PlatformFolders::SetPersonal({});
        std::filesystem::remove_all(personal_);
        ViewModelTest::TearDown();
    }

    // The page as the menu tab shows it: the root of a navigation page.
    template <class TPage>
    std::shared_ptr<TPage> ShowAsRoot() {
        auto page = std::make_shared<TPage>();
        // Becoming the main page is what makes the page appear, so pages that load on appearing do
        // so here.
        app->SetMainPage(std::make_shared<NavigationPage>(page));
        return page;
    }

    // Stores the cloud switch as the record with KindCode 0; a Value of 1 means on. The test calls
    // it before the settings page is shown.
    void SetCloudSwitch(int value) {
        KindRecordFacade facade;
        auto row = std::make_shared<KindRecord>();
        row->KindCode = 0;
        row->Value = value;
        (void)facade.AddAsync(row);
    }

    testsupport::FakeServices services;
    std::shared_ptr<PageRegistry> registry = std::make_shared<PageRegistry>();
    // Held by the fixture and registered as the service, so the names the pages apply can be read
    // here.
    std::shared_ptr<RecordingCatalog> catalog = std::make_shared<RecordingCatalog>();
    std::filesystem::path personal_;
};

TEST_F(ShellPagesTest, TheMainMenuListsItsEntriesAndPushesTheSettingsOntoItsOwnStack) {
    auto menu = ShowAsRoot<MainMenuPage>();
    EXPECT_EQ(menu->Title(), "Menu");
    EXPECT_EQ(menu->ViewModel()->MenuItems()->Count(), 8u);

    driver.Tap("Shops");  // no shop area is registered here: nothing opens
    // Compares addresses, so it has to be the same menu page and not a new one of its kind.
    EXPECT_EQ(&driver.CurrentPage(), menu.get());

    driver.Tap("Settings");
    // The settings are pushed, not shown as a sheet: they are the current page while the modal
    // stack stays empty.
    EXPECT_NE(dynamic_cast<SettingsMenuPage*>(&driver.CurrentPage()), nullptr);
    EXPECT_TRUE(app->ModalStack().empty());

    // Back on the menu after a language change: the entries follow, the title does not.
    AppResources::SetCulture(CultureInfo::GetCultureInfo("de"));
    // Returning to the menu makes it appear again, and with that its entries take the texts of the
    // new language.
    ASSERT_TRUE(driver.GoBack());
    EXPECT_EQ(menu->ViewModel()->MenuItems()->Count(), 8u);
    EXPECT_TRUE(driver.IsShown("Einstellungen"));
    EXPECT_EQ(menu->Title(), "Menu");
}

TEST_F(ShellPagesTest, TheSettingsListsAreAsHighAsTheirRowsAndShowTheCloudSwitch) {
    SetCloudSwitch(1);
    auto settings = ShowAsRoot<SettingsMenuPage>();
    // Five rows of 50 less 1 make 249, and the three cloud rows make 149. Adding or removing an
    // entry changes these heights.
    EXPECT_EQ(settings->GeneralListView()->HeightRequest(), 5 * 50 - 1);
    EXPECT_EQ(settings->CloudListView()->HeightRequest(), 3 * 50 - 1);
    // Searches for the platform's name, since the footer holds other text as well.
    EXPECT_NE(settings->FooterLabel()->Text().find(Device::RuntimePlatform()), std::string::npos);
    EXPECT_TRUE(settings->ViewModel()->IsCloudSyncEnabled());
    EXPECT_TRUE(driver.IsShown(ItemView09::StatusText));
}

TEST_F(ShellPagesTest, SheetsOfTheSettingsCloseBackToTheMenuWithNoRowSelected) {
    auto settings = ShowAsRoot<SettingsMenuPage>();
    for (const char* entry : {"Themes", "Language"}) {
        driver.Tap(entry);
        // The entry is added to the message so that a failure tells which turn of the loop it came
        // from.
        ASSERT_EQ(app->ModalStack().size(), 1u) << entry;
        EXPECT_NE(dynamic_cast<SheetContainerPage*>(app->ModalStack().front().get()), nullptr);
        driver.Tap(entry == std::string("Themes") ? "CloseToolbarItem" : "CloseToolbarItem");
        EXPECT_TRUE(app->ModalStack().empty()) << entry;
        EXPECT_EQ(&driver.CurrentPage(), settings.get());
        // The selection must be cleared after the sheet closes, or the row would still look
        // chosen.
        EXPECT_TRUE(settings->GeneralListView()->SelectedItem().IsNull());
    }

    // Unlike the two sheets, this entry pushes its page, so the modal stack stays empty.
    driver.Tap("About the logbook");
    EXPECT_NE(dynamic_cast<InfoTextPage*>(&driver.CurrentPage()), nullptr);
    EXPECT_TRUE(app->ModalStack().empty());
}

TEST_F(ShellPagesTest, ThePlatformActionRunsWithoutNavigatingOrSaysItIsMissing) {
    auto settings = ShowAsRoot<SettingsMenuPage>();
    driver.Tap("System settings");
    // The fake counts its runs: one tap, one run, and the settings remain the current page.
    EXPECT_EQ(services.appAction->runs, 1);
    EXPECT_EQ(&driver.CurrentPage(), settings.get());
    EXPECT_TRUE(settings->GeneralListView()->SelectedItem().IsNull());

    // Without the service, the same entry has to explain itself in an alert instead of doing
    // nothing.
    DependencyService::Unregister<IAppActionService>();
    driver.Tap("System settings");
    ASSERT_TRUE(driver.Alerts().HasPending());
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::AppActionUnavailableText()), std::string::npos);
    driver.Press("OK");
}

TEST_F(ShellPagesTest, TheLanguagePageSetsTheCultureOfTheTextsAndShowsTheConfirmTextInIt) {
    // Each case holds the option's text in the picker, the name of the culture it must set, and
    // the confirm text expected in that language.
    struct Case {
        const char* option;
        const char* culture;
        const char* preview;
    };
    // Portuguese and Danish are compared with constants of the page, because the culture set for
    // them is a replacement code. The other two use plain language codes.
    const Case cases[] = {
        {"Deutsch", "de", "Bestätigen"},
        {"Português", LanguagePage::ReplacementCodeA, "Confirmar"},
        {"Dansk", LanguagePage::ReplacementCodeB, "Bekræft"},
        {"English", "en", "Confirm"},
    };
    auto page = ShowAsRoot<LanguagePage>();
    // Before a choice is made, the label shows a fixed sample text, not the confirm text of the
    // current language.
    EXPECT_EQ(page->PreviewLabel()->Text(), LanguagePage::PreviewText);
    EXPECT_EQ(page->Options()->Count(), 10u);
    for (const auto& [option, culture, preview] : cases) {
        driver.Select("LanguagePicker", option);
        // The culture is optional, so the test makes sure there is one before reading its name.
        ASSERT_TRUE(AppResources::Culture());
        EXPECT_EQ(AppResources::Culture()->Name(), culture);
        EXPECT_EQ(page->PreviewLabel()->Text(), preview);
    }

    // No option chosen: the culture stays, the sample is refreshed in it.
    AppResources::SetCulture(CultureInfo::GetCultureInfo("fr"));
    // The index -1 means no option. French was set from outside just before, so a refreshed sample
    // differs from the English one left by the last case.
    page->LanguagePicker()->SetSelectedIndex(-1);
    EXPECT_EQ(AppResources::Culture()->Name(), "fr");
    EXPECT_EQ(page->PreviewLabel()->Text(), AppResources::ConfirmButtonText());
}

TEST_F(ShellPagesTest, TappingAnotherThemeAppliesItAndClosesTappingTheCurrentOneDoesNothing) {
    { ThemeFacade facade; (void)facade.ApplySelectedThemeAsync(); }
    // Applying the stored theme above may itself be noted by the catalog; clearing the list leaves
    // just what the taps apply.
    catalog->applied.clear();
    auto settings = ShowAsRoot<SettingsMenuPage>();
    driver.Tap("Themes");
    auto* list = dynamic_cast<ThemeListPage*>(&driver.CurrentPage());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->ViewModel()->Themes()->Count(), 8u);
    // Both names are copied as strings, since the list is closed and later opened again in another
    // order.
    const auto current = (*list->ViewModel()->Themes())[0]->Name().value_or("");
    const auto other = (*list->ViewModel()->Themes())[3]->Name().value_or("");
    EXPECT_EQ(current, std::string(AppConstants::DefaultThemeName));

    // The current theme is not applied again, and the sheet stays open for another choice.
    driver.Tap(current);
    EXPECT_TRUE(catalog->applied.empty());
    EXPECT_EQ(app->ModalStack().size(), 1u);

    // Another theme is applied once, and the sheet closes by itself.
    driver.Tap(other);
    EXPECT_EQ(catalog->applied, (std::vector<std::string>{other}));
    EXPECT_TRUE(app->ModalStack().empty());

    driver.Tap("Themes");
    // The sheet now holds a new page, so the pointer is fetched again; the old one belonged to the
    // closed sheet.
    list = dynamic_cast<ThemeListPage*>(&driver.CurrentPage());
    ASSERT_NE(list, nullptr);
    // The chosen theme has moved from the fourth place to the first, and Flag2 marks it as the
    // current one.
    EXPECT_EQ((*list->ViewModel()->Themes())[0]->Name(), other);
    EXPECT_TRUE((*list->ViewModel()->Themes())[0]->Flag2());
}

TEST_F(ShellPagesTest, TheThemesShowTheirNamesInTheLanguageOfTheTextsAndAreStoredByTheirKeys) {
    { ThemeFacade facade; (void)facade.ApplySelectedThemeAsync(); }
    catalog->applied.clear();
    // Set before the settings are built, so the entry is tapped by its translated text instead of
    // "Themes".
    AppResources::SetCulture(CultureInfo::GetCultureInfo("de"));
    auto settings = ShowAsRoot<SettingsMenuPage>();
    driver.Tap(AppResources::ThemesText());
    for (const char* name : {"Hafen", "Mitternacht", "Wiese", "Sonnenuntergang", "Lavendel", "Karmesin", "Lagune",
                             "Graphit"})
        EXPECT_TRUE(driver.IsShown(name)) << name;
    // The key under which the theme is stored must not show up in place of its translated name.
    EXPECT_FALSE(driver.IsShown(std::string(AppConstants::ThemeName2)));

    driver.Tap("Mitternacht");
    // The tap goes by the German name, but what reaches the catalog is the key, which does not
    // change with the language.
    EXPECT_EQ(catalog->applied, (std::vector<std::string>{std::string(AppConstants::ThemeName2)}));
}

TEST_F(ShellPagesTest, ClosingTheLanguagePageAfterAChoiceBuildsTheTabsAgainInTheNewLanguage) {
    app->SetMainPage(std::make_shared<MainTabbedPage>());
    // Kept for comparing identities. While this pointer holds the old tabs, new ones cannot be
    // given the same address.
    const auto tabs = std::dynamic_pointer_cast<MainTabbedPage>(app->MainPage());
    // The fifth tab, at index 4, is the menu, where the settings entry is.
    tabs->SetCurrentPage(tabs->Children()[4]);
    driver.Tap("Settings");

    driver.Tap("Language");
    driver.Tap("CloseToolbarItem");
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_EQ(app->MainPage(), tabs);  // nothing chosen: nothing built again

    driver.Tap("Language");
    driver.Select("LanguagePicker", "Deutsch");
    EXPECT_EQ(app->MainPage(), tabs);  // not while the sheet is open
    // The page's own explanation follows the choice at once.
    EXPECT_TRUE(driver.IsShown(AppResources::ResourceManager()
                                   .GetString("LanguageIntroText", CultureInfo::GetCultureInfo("de"))
                                   .value_or("")));
    // Closed as a tap from the browser closes it, with no dispatcher turn
    // after it: the tabs are built again in that same turn, so that no
    // render shows the old tabs in between, whose taps would then be lost.
    const auto sheet = std::dynamic_pointer_cast<NavigationPage>(app->ModalStack().back());
    // The sheet is itself a navigation page, so the language page is reached as its current page.
    ASSERT_NE(sheet, nullptr);
    const auto language = std::dynamic_pointer_cast<LanguagePage>(sheet->CurrentPage());
    ASSERT_NE(language, nullptr);
    // Activates the page's first toolbar item, its close item, without going through the driver.
    // The true result says that the item took the tap.
    ASSERT_TRUE(language->ToolbarItems()[0]->Activate());
    const auto rebuilt = std::dynamic_pointer_cast<MainTabbedPage>(app->MainPage());
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt, tabs);
    // The new tabs open on the tab that was current before, at index 4, so the user stays on the
    // menu.
    EXPECT_EQ(rebuilt->CurrentPage(), rebuilt->Children()[4]);
    EXPECT_EQ(rebuilt->Children()[0]->Title(), "Statistik");
    EXPECT_EQ(rebuilt->Children()[4]->Title(), "Menü");
    // The settings page is on view again as well, or its entry is, now with the German text.
    EXPECT_TRUE(driver.IsShown("Einstellungen"));
}

TEST_F(ShellPagesTest, TheFirstRunEndsInTheMainTabsAndAReopenedIntroductionJustCloses) {
    // The flag marks the first run; the reopened introduction further down is made with false.
    auto firstRun = std::make_shared<OnboardingPage>(true);
    // The page is busy from its construction until it is shown, which is why this is checked
    // before it becomes the main page and again after.
    EXPECT_TRUE(firstRun->ViewModel()->IsBusy());
    app->SetMainPage(std::make_shared<AppNavigationPage>(firstRun));
    EXPECT_FALSE(NavigationPage::GetHasNavigationBar(*firstRun));
    EXPECT_FALSE(firstRun->ViewModel()->IsBusy());
    EXPECT_EQ(firstRun->SlidesCarousel()->ItemViews().Count(), 5u);
    EXPECT_FALSE(driver.IsShown("FirstButton"));  // only on the last slide

    // Position 4 is the last of the five slides, the one on which the button appears.
    driver.SetCarouselPosition("SlidesCarousel", 4);
    driver.Tap("FirstButton");
    EXPECT_NE(dynamic_cast<MainTabbedPage*>(app->MainPage().get()), nullptr);

    // Held so that the end of the test can show that closing the introduction left these very tabs
    // in place.
    auto tabs = app->MainPage();
    auto reopened = std::make_shared<OnboardingPage>(false);
    (void)tabs->Navigation().PushModalAsync(std::make_shared<NavigationPage>(reopened));
    platform::async::Dispatcher::Main().RunUntilIdle();
    driver.Tap("FinishIcon");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(app->MainPage(), tabs);
}

TEST_F(ShellPagesTest, TheInformationPageShowsItsSectionsAndWritesAMailOrSaysWhyNot) {
    auto page = ShowAsRoot<InfoTextPage>();
    EXPECT_TRUE(driver.IsShown(AppResources::InfoPageTitleText()));
    EXPECT_TRUE(driver.IsShown("ADD A VEHICLE"));
    EXPECT_TRUE(driver.IsShown(AppResources::InfoParagraph15Text()));

    // No mail service is registered yet, so the button has to answer with an alert.
    driver.Tap("InfoButton");
    ASSERT_TRUE(driver.Alerts().HasPending());
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::MailUnavailableText()), std::string::npos);
    driver.Press("OK");

    // The test keeps its own pointer, so the recipients can still be read after the service is
    // unregistered.
    const auto composer = std::make_shared<RecordingComposer>();
    DependencyService::Register<IEmailComposerService>(composer);
    driver.Tap("InfoButton");
    DependencyService::Unregister<IEmailComposerService>();
    EXPECT_FALSE(driver.Alerts().HasPending());
    // One mail with one recipient; the outer braces are the list of mails, the inner ones that
    // mail's addresses.
    EXPECT_EQ(composer->recipients, (std::vector<std::vector<std::string>>{{InfoTextPage::MailRecipient}}));
}

TEST_F(ShellPagesTest, TheInformationPageShowsTheProgramsVersionWhenItHasOne) {
    // The value is a plain member, so the loop can change the version on the registered object
    // without registering another.
    struct FixedBundle final : IBundleInfoService {
        std::string value;
        std::string GetBundleValue() override { return value; }
    };
    const auto bundle = std::make_shared<FixedBundle>();
    DependencyService::Register<IBundleInfoService>(bundle);
    for (const std::string version : {"2.4.1", ""}) {
        bundle->value = version;
        // A new page is shown for each value, so a version left from the turn before cannot
        // satisfy the check.
        auto page = ShowAsRoot<InfoTextPage>();
        // Covers both cases in one line: "2.4.1" must be shown, and an empty version must leave no
        // such line.
        EXPECT_EQ(driver.IsShown("Version 2.4.1"), !version.empty()) << version;
    }
    // The third case: with no service to ask, the page still has to open, without a version.
    DependencyService::Unregister<IBundleInfoService>();
    auto page = ShowAsRoot<InfoTextPage>();
    EXPECT_FALSE(driver.IsShown("Version 2.4.1"));
}

TEST_F(ShellPagesTest, TheSettingsSheetShowsItsTextAndCloses) {
    auto page = std::make_shared<SmallCommandPage>();
    (void)Navigation().PushModalAsync(std::make_shared<SheetContainerPage>(page, 4, 3));
    platform::async::Dispatcher::Main().RunUntilIdle();
    // The text is read from the label itself, while closing goes through the driver as a tap
    // would.
    EXPECT_EQ(page->TextLabel()->Text(), AppResources::SettingsSheetText());
    driver.Tap(AppResources::CloseText());
    EXPECT_TRUE(app->ModalStack().empty());
}

} // namespace
