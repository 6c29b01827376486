#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <functional>
#include <memory>

namespace platform::forms {
class INavigation;
class Page;
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

class IKindRecordFacade;
class ISystemSoundService;
class OnboardingItem;

// The first-run pages: five slides, one of which offers to switch on the
// cloud copy, and the way out: on the first run the main page is replaced
// by the one MakeMainPage gives; when the slides were opened again later,
// the modal page closes.
#define KELO_ONBOARDING_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<SlideCollection>, Slides)                                      \
    NOTIFYING(bool, IsFirstRun)                                                              \
    NOTIFYING(bool, IsCloudSyncOff)                                                          \
    COMMAND(FinishCommand)                                                                   \
    COMMAND(EnableCloudSyncCommand)

class OnboardingViewModel : public ViewModelBase {
public:
    using SlideCollection = platform::core::RangeObservableCollection<std::shared_ptr<OnboardingItem>>;
    using MainPageFactory = std::function<std::shared_ptr<platform::forms::Page>()>;

    // The sounds of switching the cloud copy on.
    static constexpr int CloudOnSoundA = 1118;
    static constexpr int CloudOnSoundB = 1102;
    // The status picture of slide 2 once the cloud copy is on.
    static constexpr const char* CloudOnStatusImage = "flag-set.png";

    OnboardingViewModel(std::shared_ptr<IKindRecordFacade> facade, platform::forms::INavigation& navigation,
                        bool isFirstRun, MainPageFactory makeMainPage);

    KELO_VIEW_MODEL(OnboardingViewModel, ViewModelBase, KELO_ONBOARDING_MEMBERS)

    // Refills Slides with the five slides; a failure leaves them as they were.
    platform::async::Task<> LoadSlidesAsync();
    // Reads the cloud switch into IsCloudSyncOff; a failure keeps the flag.
    platform::async::Task<> CheckCloudSyncAsync();
    // Writes the cloud switch on and shows it on slide 2; a failure is logged
    // and changes nothing.
    platform::async::Task<> EnableCloudSyncAsync();
    // Leaves the first-run pages; a failure reaches the caller.
    platform::async::Task<> FinishAsync();

private:
    platform::async::Task<> BuildSlidesAsync();
    platform::async::Task<> WriteCloudSwitchOnAsync();

    platform::forms::INavigation& navigation_;
    std::shared_ptr<IKindRecordFacade> facade_;
    std::shared_ptr<ISystemSoundService> sounds_;
    MainPageFactory makeMainPage_;
};

} // namespace kelo
