#pragma once

#include "platform/async/Progress.h"
#include "platform/async/Task.h"
#include "platform/core/ObservableCollection.h"
#include "shared/ui/SmallRecords.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace kelo {

#define KELO_CLOUD_SYNC_ACTIONS_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::optional<std::string>, Title)

#define KELO_OPTIONS_TABLE_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<OptionCollection>, Options)                                       \
    NOTIFYING(bool, IsCloudSyncEnabled)

class IKindRecordFacade;
class ICloudActionService;
class NotifyingItemA;

// The option table of the cloud: one option, the cloud switch, which is the
// settings row of kind code 0 that every store reads before it uploads.
class OptionsTableViewModel : public ViewModelBase {
public:
    using OptionCollection = platform::core::ObservableCollection<std::shared_ptr<NotifyingItemA>>;

    // The kind code of the switch's option.
    static constexpr int CloudSwitchOptionKind = 1;

    explicit OptionsTableViewModel(std::shared_ptr<IKindRecordFacade> facade);

    // IsCloudSyncEnabled: the stored switch as last loaded (on only for the value 1).
    KELO_VIEW_MODEL(OptionsTableViewModel, ViewModelBase, KELO_OPTIONS_TABLE_MEMBERS)

    // Reads the switch and rebuilds the one option from it. A failed read
    // leaves the options as they were; it is logged, and the caller learns
    // of it.
    platform::async::Task<> LoadOptionsAsync();
    // Writes the option's state into the switch's row. A failure (also a
    // missing row or no option) reaches the caller: a save that did not
    // happen must not look like one that did.
    platform::async::Task<> SaveOptionsAsync();

private:
    std::shared_ptr<IKindRecordFacade> facade_;
};

// The cloud actions page's one action: the platform's cloud action service
// deletes the cloud copy. The course of it goes to the page as progress.
class CloudSyncActionsViewModel : public ViewModelBase {
public:
    using ProgressReceiver = platform::async::IProgress<SmallRecord10>;

    static constexpr int ProgressNumber = 2;

    // Looks the service up; null when the platform has none.
    CloudSyncActionsViewModel();

    KELO_VIEW_MODEL(CloudSyncActionsViewModel, ViewModelBase, KELO_CLOUD_SYNC_ACTIONS_MEMBERS)

    // The start text, then the done text or the text of the failure; the
    // failure is reported, not raised.
    platform::async::Task<> RunActionAsync(ProgressReceiver* progress);

private:
    platform::async::Task<> PerformActionAsync(ProgressReceiver* progress);

    std::shared_ptr<ICloudActionService> service_;
};

} // namespace kelo
