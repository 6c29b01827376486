#pragma once

#include "platform/async/Progress.h"
#include "platform/async/Task.h"
#include "platform/core/ObservableCollection.h"
#include "shared/ui/SmallRecords.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
template <class T>
class MemberTable;
}

namespace kelo {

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

    const std::shared_ptr<OptionCollection>& Options() const noexcept { return options_; }
    void SetOptions(std::shared_ptr<OptionCollection> value);
    // The stored switch as last loaded (on only for the value 1).
    bool IsCloudSyncEnabled() const noexcept { return isCloudSyncEnabled_; }
    void SetIsCloudSyncEnabled(bool value);

    // Reads the switch and rebuilds the one option from it. A failed read
    // leaves the options as they were; it is logged, and the caller learns
    // of it.
    platform::async::Task<> LoadOptionsAsync();
    // Writes the option's state into the switch's row. A failure (also a
    // missing row or no option) reaches the caller: a save that did not
    // happen must not look like one that did.
    platform::async::Task<> SaveOptionsAsync();

    static const platform::forms::MemberTable<OptionsTableViewModel>& BindableMembers();

private:
    std::shared_ptr<IKindRecordFacade> facade_;
    std::shared_ptr<OptionCollection> options_;
    bool isCloudSyncEnabled_ = false;
};

// The cloud actions page's one action: the platform's cloud action service
// deletes the cloud copy. The course of it goes to the page as progress.
class CloudSyncActionsViewModel : public ViewModelBase {
public:
    using ProgressReceiver = platform::async::IProgress<SmallRecord10>;

    static constexpr int ProgressNumber = 2;

    // Looks the service up; null when the platform has none.
    CloudSyncActionsViewModel();

    const std::optional<std::string>& Title() const noexcept { return title_; }
    void SetTitle(std::optional<std::string> value);

    // The start text, then the done text or the text of the failure; the
    // failure is reported, not raised.
    platform::async::Task<> RunActionAsync(ProgressReceiver* progress);

    static const platform::forms::MemberTable<CloudSyncActionsViewModel>& BindableMembers();

private:
    platform::async::Task<> PerformActionAsync(ProgressReceiver* progress);

    std::shared_ptr<ICloudActionService> service_;
    std::optional<std::string> title_;
};

} // namespace kelo
