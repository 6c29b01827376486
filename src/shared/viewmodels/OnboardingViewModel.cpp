/*
 * Builds the five first-run slides from a fixed table, switches the cloud copy on from the second
 * one and leaves the pages in one of two ways. Loading reads the cloud switch first, because its
 * state shapes the text and status row of that slide, and then swaps the whole set in. Switching
 * on writes the stored row before it touches the slide, so the slide reports only what was stored.
 * Loading and switching on log a standard exception and end normally; leaving lets it through.
 */
#include "shared/viewmodels/OnboardingViewModel.h"

#include "platform/async/FireAndForget.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/forms/Application.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Page.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IKindRecordFacade.h"
#include "shared/services/ISystemSoundService.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/viewmodels/OnboardingItem.h"

#include <exception>
#include <string>
#include <utility>
#include <vector>

namespace kelo {

using platform::async::Task;

namespace {

// Ids count from 1 in the order of the table in BuildSlidesAsync, so moving or adding a slide
// there can call for new values here.
constexpr int CloudSlideId = 2;
constexpr int LastSlideId = 5;
// The mark shown before the confirmation once the cloud copy is on.
constexpr const char* CloudOnMark = "✓";

// Holds functions rather than finished texts, so each load asks for the texts and makes new
// images, although the table itself is built once.
struct SlideTexts {
    std::string (*title)();
    std::string (*subtitle)();
    std::string (*text)();
    std::shared_ptr<platform::forms::Image> (*icon)();
};

// Gives each image class a function of the same signature, so that its address fits
// SlideTexts::icon.
template <class TIcon>
std::shared_ptr<platform::forms::Image> Icon() {
    return std::make_shared<TIcon>();
}

void LogIgnored(const char* what, const std::exception& error) {
    platform::core::Log::Warning(std::string("First run: ") + what + ": " + error.what());
}

} // namespace

OnboardingViewModel::OnboardingViewModel(std::shared_ptr<IKindRecordFacade> facade,
                                         platform::forms::INavigation& navigation, bool isFirstRun,
                                         MainPageFactory makeMainPage)
    : navigation_(navigation), facade_(std::move(facade)), makeMainPage_(std::move(makeMainPage)) {
    SetSlides(std::make_shared<SlideCollection>());
    SetIsFirstRun(isFirstRun);
    // May come back null, hence the check before the sounds are played.
    sounds_ = platform::core::DependencyService::TryGet<ISystemSoundService>();
}

const ViewModelBase::CommandPtr& OnboardingViewModel::FinishCommand() {
    return LazyCommand(FinishCommand_, [this] { return FinishAsync(); }, "leaving the first run");
}

const ViewModelBase::CommandPtr& OnboardingViewModel::EnableCloudSyncCommand() {
    return LazyCommand(EnableCloudSyncCommand_, [this] { return EnableCloudSyncAsync(); },
                       "switching the cloud copy on");
}

Task<> OnboardingViewModel::CheckCloudSyncAsync() {
    try {
        auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
        const auto row = co_await reading;
        // Without a row the flag keeps its value; with one, 1 means on and anything else, such as
        // 0, means off.
        if (row) SetIsCloudSyncOff(row->Value != 1);
    } catch (const std::exception& error) {
        LogIgnored("the cloud switch could not be read", error);
    }
}

Task<> OnboardingViewModel::LoadSlidesAsync() {
    // Lives in the coroutine's frame, so it covers the await below and ends on a failure too.
    BusyScope busy(*this);
    try {
        co_await BuildSlidesAsync();
    } catch (const std::exception& error) {
        LogIgnored("the slides could not be built", error);
    }
}

Task<> OnboardingViewModel::BuildSlidesAsync() {
    // Must come before the text below, which depends on IsCloudSyncOff_. A failed read is logged
    // in there and the slides are still built, with the flag as it was.
    co_await CheckCloudSyncAsync();
    std::string cloudText = AppResources::OnboardingText2Text();
    if (IsCloudSyncOff_) cloudText += "\n" + AppResources::OnboardingCloudOffText();

    static const SlideTexts texts[] = {
        {&AppResources::OnboardingTitle1Text, &AppResources::OnboardingSubtitle1Text,
         &AppResources::OnboardingText1Text, &Icon<VehicleImageLarge>},
        {&AppResources::OnboardingTitle2Text, &AppResources::OnboardingSubtitle2Text,
         &AppResources::OnboardingText2Text, &Icon<ICloudImage>},
        {&AppResources::OnboardingTitle3Text, &AppResources::OnboardingSubtitle3Text,
         &AppResources::OnboardingText3Text, &Icon<ExpenseImageLarge>},
        {&AppResources::OnboardingTitle4Text, &AppResources::OnboardingSubtitle4Text,
         &AppResources::OnboardingText4Text, &Icon<ServiceImageLarge>},
        {&AppResources::OnboardingTitle5Text, &AppResources::OnboardingSubtitle5Text,
         &AppResources::OnboardingText5Text, &Icon<EngineImageLarge>},
    };
    std::vector<std::shared_ptr<OnboardingItem>> slides;
    int id = 0;
    for (const auto& slide : texts) {
        auto item = std::make_shared<OnboardingItem>();
        // Raised before use: the first slide gets 1 and the fifth gets 5, which is LastSlideId.
        item->SetId(++id);
        item->SetCaption(ToDisplayText(slide.title()));
        item->SetNote(slide.subtitle());
        item->SetIllustration(slide.icon());
        if (id == CloudSlideId) {
            item->SetBody(cloudText);
            item->SetIsStatusVisible(IsCloudSyncOff_);
            item->SetIsSecondButtonVisible(true);
            item->SetActionText(AppResources::OnboardingCloudButtonText());
        } else {
            item->SetBody(slide.text());
        }
        if (id == LastSlideId) {
            item->SetIsFirstButtonVisible(true);
            item->SetFinishText(AppResources::OnboardingFinishText());
        }
        slides.push_back(std::move(item));
    }
    // Done only when all slides are ready, so a failure in the loop leaves the shown ones
    // untouched.
    Slides_->ReplaceRange(std::move(slides));
}

Task<> OnboardingViewModel::EnableCloudSyncAsync() {
    BusyScope busy(*this);
    if (sounds_) {
        // Not awaited: both sounds are started before the write, whether or not it then succeeds.
        platform::async::FireAndForget(sounds_->PlaySoundAsync(CloudOnSoundA), "a sound");
        platform::async::FireAndForget(sounds_->PlaySoundAsync(CloudOnSoundB), "a sound");
    }
    try {
        co_await WriteCloudSwitchOnAsync();
    } catch (const std::exception& error) {
        LogIgnored("the cloud copy could not be switched on", error);
    }
}

Task<> OnboardingViewModel::WriteCloudSwitchOnAsync() {
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto row = co_await reading;
    if (!row) {
        platform::core::Log::Warning("First run: there is no cloud switch row; nothing was written");
        co_return;
    }
    // A new record is filled instead of changing the one read; it takes that row's Id, so the
    // update goes to the same row.
    auto switchedOn = std::make_shared<KindRecord>();
    switchedOn->Id = row->Id;
    switchedOn->KindCode = row->KindCode;
    switchedOn->Value = 1;
    auto writing = facade_->UpdateAsync(std::move(switchedOn));
    co_await writing;
    for (const auto& slide : *Slides_) {
        // With no slides loaded the loop does nothing, and the switch is stored all the same.
        if (slide->Id() != CloudSlideId) continue;
        slide->SetStatusImage(std::string(CloudOnStatusImage));
        slide->SetDescription(std::string(CloudOnMark) + " " + AppResources::OnboardingCloudOnText());
        // The slide shows that it worked even when it was built with the
        // switch on, and no longer says the copy is off.
        slide->SetBody(AppResources::OnboardingText2Text());
        slide->SetIsStatusVisible(true);
    }
}

Task<> OnboardingViewModel::FinishAsync() {
    if (IsFirstRun_) {
        auto& app = *platform::forms::Application::Current();
        // The replaced page owns this view model: it must outlive the operation.
        const auto firstRunPage = app.MainPage();
        // The factory is called on a first run only, and its page is in place before the pop
        // starts.
        app.SetMainPage(makeMainPage_());
        auto popping = navigation_.PopAsync();
        co_await popping;
    } else {
        auto closing = navigation_.PopModalAsync();
        co_await closing;
    }
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(OnboardingViewModel, ViewModelBase, KELO_ONBOARDING_MEMBERS)

} // namespace kelo
