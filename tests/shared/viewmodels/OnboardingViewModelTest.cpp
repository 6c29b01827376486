// The first-run slides: the cloud slide follows the cloud switch, switching
// it on rewrites the row and reports on the slide, and finishing either
// replaces the main page or closes the modal page.

#include "platform/async/Dispatcher.h"
#include "platform/core/CultureInfo.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/viewmodels/OnboardingItem.h"
#include "shared/viewmodels/OnboardingViewModel.h"
#include "shared/viewmodels/ShellFakes.h"
#include "support/FakeServices.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kelo;
using namespace shelltest;
using platform::forms::ContentPage;
using platform::forms::NavigationPage;

// Builds the introduction view model from fakes: a facade that records updates and serves the row
// a test puts in it, and a plain page that is handed out as the next main page. The culture is set
// to English before each test body and reset afterwards, because one check compares a caption with
// the literal word WELCOME.
class OnboardingViewModelTest : public testsupport::ViewModelTest {
protected:
    OnboardingViewModelTest() { AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en")); }
    ~OnboardingViewModelTest() override { AppResources::SetCulture(std::nullopt); }

    // The callback captures the fixture and returns the same page object on every call, so a test
    // can compare the application's main page with it by pointer. The view model must not outlive
    // the fixture.
    std::unique_ptr<OnboardingViewModel> Make(bool isFirstRun, platform::forms::INavigation& navigation) {
        return std::make_unique<OnboardingViewModel>(facade, navigation, isFirstRun, [this] { return mainPage; });
    }
    // Slide ids count from 1 and follow the list order, so id 2 is read at index 1. The slides
    // must be loaded before the call, and the reference should not be used after a reload, which
    // replaces the items.
    const OnboardingItem& Slide(const OnboardingViewModel& viewModel, int id) {
        return *(*viewModel.Slides())[static_cast<std::size_t>(id - 1)];
    }

    testsupport::FakeServices services;
    std::shared_ptr<FakeKindRecordFacade> facade = std::make_shared<FakeKindRecordFacade>();
    std::shared_ptr<ContentPage> mainPage = std::make_shared<ContentPage>();
};

TEST_F(OnboardingViewModelTest, TheCloudSlideFollowsTheSwitchAndTheOtherSlidesAreFixed) {
    struct Case {
        std::shared_ptr<KindRecord> row;
        bool off;
    };
    // Value 1 alone reads as on. The row with 2 is there because a plain test for non-zero would
    // take it for on, while the slide has to treat it like 0.
    const Case cases[] = {{FakeKindRecordFacade::SwitchRow(1), false},
                          {FakeKindRecordFacade::SwitchRow(0), true},
                          {FakeKindRecordFacade::SwitchRow(2), true}};
    for (const auto& [row, off] : cases) {
        facade->row = row;
        auto viewModel = Make(true, Navigation());
        // Building the view model loads nothing; the slides come from the explicit load on the
        // next line, which reads the row set above.
        EXPECT_EQ(viewModel->Slides()->Count(), 0u);
        Start(viewModel->LoadSlidesAsync());
        ASSERT_EQ(viewModel->Slides()->Count(), 5u);
        EXPECT_FALSE(viewModel->IsBusy());
        EXPECT_EQ(viewModel->IsCloudSyncOff(), off);

        const auto& cloud = Slide(*viewModel, 2);
        const std::string shortText = AppResources::OnboardingText2Text();
        // When the switch is off the body is the short text, a line break and the notice; when it
        // is on the short text stands alone.
        EXPECT_EQ(cloud.Body(), off ? shortText + "\n" + AppResources::OnboardingCloudOffText() : shortText);
        EXPECT_EQ(cloud.IsStatusVisible(), off);
        EXPECT_TRUE(cloud.IsSecondButtonVisible());
        EXPECT_EQ(cloud.ActionText(), AppResources::OnboardingCloudButtonText());

        // Slide 5 alone has the first button and slide 2 alone has the second one, so the loop
        // checks the other slides for the absence of both buttons and of the status.
        for (int id = 1; id <= 5; ++id) {
            const auto& slide = Slide(*viewModel, id);
            EXPECT_EQ(slide.Id(), id);
            EXPECT_FALSE(slide.Illustration().IsNull());
            EXPECT_EQ(slide.IsFirstButtonVisible(), id == 5);
            if (id != 2) {
                EXPECT_FALSE(slide.IsSecondButtonVisible() || slide.IsStatusVisible());
            }
        }
        EXPECT_EQ(Slide(*viewModel, 1).Caption(), "WELCOME");
        EXPECT_EQ(Slide(*viewModel, 5).FinishText(), AppResources::OnboardingFinishText());
    }
}

TEST_F(OnboardingViewModelTest, AFailedReadStillGivesTheSlidesAndASecondLoadReplacesThem) {
    // A read that fails counts as not off: the load still ends with five slides, and the cloud
    // switch is not reported as off on the strength of a value nobody could read.
    facade->failReads = true;
    auto viewModel = Make(true, Navigation());
    Start(viewModel->LoadSlidesAsync());
    ASSERT_EQ(viewModel->Slides()->Count(), 5u);
    EXPECT_FALSE(viewModel->IsCloudSyncOff());
    // The old item is held across the second load. A count of 5 shows that the list was refilled
    // rather than extended to 10, and the inequality shows that the slide is a new object.
    const auto first = (*viewModel->Slides())[0];
    Start(viewModel->LoadSlidesAsync());
    ASSERT_EQ(viewModel->Slides()->Count(), 5u);
    EXPECT_NE((*viewModel->Slides())[0], first);
}

TEST_F(OnboardingViewModelTest, SwitchingTheCloudCopyOnRewritesTheRowAndReportsOnTheCloudSlide) {
    // Read as off or as on when the slides were built: either way the slide shows that it worked.
    for (const int stored : {0, 1}) {
        // One fixture serves both passes, so the recorded updates and sounds are cleared here;
        // otherwise the second pass would find two updates and four sounds.
        facade->row = FakeKindRecordFacade::SwitchRow(stored);
        facade->updates.clear();
        services.sound->playedIds.clear();
        const auto key = facade->row->Id;
        auto viewModel = Make(true, Navigation());
        Start(viewModel->LoadSlidesAsync());
        viewModel->EnableCloudSyncCommand()->Execute({});
        // Executing a command gives the test nothing to wait on, so the dispatcher is run until no
        // work is left before any result is read.
        platform::async::Dispatcher::Main().RunUntilIdle();

        ASSERT_EQ(facade->updates.size(), 1u);
        EXPECT_EQ(facade->updates[0].Id, key);
        EXPECT_EQ(facade->updates[0].KindCode, 0);
        EXPECT_EQ(facade->updates[0].Value, 1);
        // The written row carries the old key and the new value, but no change stamp and no set
        // flag.
        EXPECT_FALSE(facade->updates[0].ChangeStamp);
        EXPECT_FALSE(facade->updates[0].RecordFlag);
        // Comparing the whole list checks the order as well: 1118 has to come before 1102, with
        // nothing after them.
        EXPECT_EQ(services.sound->playedIds, (std::vector<int>{1118, 1102}));
        const auto& cloud = Slide(*viewModel, 2);
        EXPECT_EQ(cloud.StatusImage(), std::string(OnboardingViewModel::CloudOnStatusImage));
        // A missing description is replaced by an empty text, so the test reports a failed search
        // instead of reading an optional without a value.
        EXPECT_NE(cloud.Description().value_or("").find(AppResources::OnboardingCloudOnText()), std::string::npos);
        EXPECT_TRUE(cloud.IsStatusVisible()) << stored;
        EXPECT_EQ(cloud.Body(), AppResources::OnboardingText2Text()) << "no longer says the copy is off";
        EXPECT_FALSE(Slide(*viewModel, 3).Description());
        // Enabling changes the slide but not the loaded state: with 0 stored, this still answers
        // true although the slide's body has dropped the notice.
        EXPECT_EQ(viewModel->IsCloudSyncOff(), stored == 0) << "the view model keeps what it read";
        EXPECT_FALSE(viewModel->IsBusy());
    }
}

// No row is put in the facade here, so there is no key to write over. The enable action still runs
// to its end: two sounds play, busy goes back to false, and the cloud slide gets no description
// that would claim success.
TEST_F(OnboardingViewModelTest, WithoutASwitchRowNothingIsWrittenButTheSoundsPlay) {
    auto viewModel = Make(true, Navigation());
    Start(viewModel->LoadSlidesAsync());
    Start(viewModel->EnableCloudSyncAsync());
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(facade->updates.empty());
    EXPECT_EQ(services.sound->playedIds.size(), 2u);
    EXPECT_FALSE(Slide(*viewModel, 2).Description());
    EXPECT_FALSE(viewModel->IsBusy());
}

TEST_F(OnboardingViewModelTest, FinishingTheFirstRunReplacesTheMainPage) {
    auto firstRun = std::make_shared<ContentPage>();
    // The page is placed inside the application's main navigation page first, so that the
    // navigation given to the view model belongs to the running application.
    app->SetMainPage(std::make_shared<NavigationPage>(firstRun));
    auto viewModel = Make(true, firstRun->Navigation());
    viewModel->FinishCommand()->Execute({});
    platform::async::Dispatcher::Main().RunUntilIdle();
    // Pointer equality shows that the page from the callback itself was installed, in place of the
    // navigation page set above.
    EXPECT_EQ(app->MainPage(), mainPage);
    EXPECT_FALSE(driver.Alerts().HasPending());
}

TEST_F(OnboardingViewModelTest, FinishingAReopenedIntroductionClosesTheModalPage) {
    auto reopened = std::make_shared<ContentPage>();
    (void)Navigation().PushModalAsync(std::make_shared<NavigationPage>(reopened));
    // With the first-run argument false, finishing takes the modal page away and leaves the main
    // page alone, so the callback's page must not turn up below.
    auto viewModel = Make(false, reopened->Navigation());
    Start(viewModel->FinishAsync());
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(app->MainPage(), navigation);
}

} // namespace
