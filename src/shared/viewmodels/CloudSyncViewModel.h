#pragma once

#include "platform/async/Progress.h"
#include "platform/async/Task.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/ui/SmallRecords.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo {

#define KELO_CLOUD_SYNC_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::optional<std::string>, Title)                                             \
    NOTIFYING(bool, CanStartSync)                                                            \
    NOTIFYING(bool, IsLoaded)                                                                \
    NOTIFYING(double, SyncProgress)                                                          \
    READONLY(std::string, LogText)                                                           \
    DERIVED(bool, IsStartEnabled)

class ISyncedRecordImportFacade;

// One line of the synchronisation's log. Level says what it is (SyncLogLevel);
// Kind names the record kind it is about, empty when it is about none.
class SyncLogEntry {
public:
    SyncLogEntry(std::string text, int level, std::string kind = {})
        : Text(std::move(text)), Level(level), Kind(std::move(kind)) {}

    std::string Text;
    int Level;
    std::string Kind;
};

namespace SyncLogLevel {
// What a kind brought in, sent up and left out.
inline constexpr int KindReport = 0;
// The four classes of failure that end a kind.
inline constexpr int Unexpected = 1;
inline constexpr int Account = 2;
inline constexpr int ReadFailure = 3;
inline constexpr int CloudFailure = 4;
// A cloud record that did not come in, with the reason.
inline constexpr int LeftOutRecord = 5;
// A failed attempt that is tried again.
inline constexpr int Retry = 6;

constexpr bool IsFailure(int level) noexcept { return level >= Unexpected && level <= CloudFailure; }
} // namespace SyncLogLevel

// Copies the twelve synchronised kinds both ways between this device and the
// cloud: for each kind, principals first, every cloud record is fetched,
// merged into the table, and the local records the cloud lacks or holds older
// are uploaded. Each kind is retried on cloud failures, waiting on the
// dispatcher's clock; a kind that still fails is logged and the next kind
// runs. The page sees each step, a line per kind, the progress and a summary
// that names every kind that failed in the run.
class CloudSyncViewModel : public ViewModelBase {
public:
    using ProgressReceiver = platform::async::IProgress<SmallRecord10>;

    // What one kind did in the last run.
    struct KindOutcome {
        std::string Kind;
        std::size_t InCloud = 0;
        std::size_t Uploaded = 0;
        std::size_t LeftOut = 0;
        bool Failed = false;
        // The records the last fetch could not read, logged once per run
        // however often the kind was tried.
        std::vector<UnreadRecord> Unread;
    };

    // The number every progress message of the synchronisation carries.
    static constexpr int ProgressNumber = 2;
    static constexpr int KindCount = 12;

    explicit CloudSyncViewModel(std::shared_ptr<ISyncedRecordImportFacade> facade);

    // Title: none until the state is loaded and while the switch is on; the
    // switched-off text while it is off. CanStartSync: the cloud switch as
    // last read. SyncProgress: the share of the kinds done in the current
    // run, 0 to 1. LogText: the lines of the current or last run, one a line.
    // IsStartEnabled: a run may start: the switch is on and no run is under way.
    KELO_VIEW_MODEL(CloudSyncViewModel, ViewModelBase, KELO_CLOUD_SYNC_MEMBERS)

    // Every line written since the view model was made, in order.
    const std::vector<SyncLogEntry>& Logs() const noexcept { return logs_; }
    const std::vector<KindOutcome>& LastRun() const noexcept { return lastRun_; }

    // Reads the cloud switch; a failure reaches the caller and changes nothing.
    platform::async::Task<> LoadSyncStateAsync();
    // Runs every kind once and reports the summary. With the switch off it
    // says so and touches nothing; while a run is under way it does nothing.
    platform::async::Task<> SyncAllAsync(ProgressReceiver* progress);

protected:
    void OnPropertyChanged(std::string_view name) override;

private:
    platform::async::Task<> SyncStepsA(ProgressReceiver* progress);
    platform::async::Task<> SyncStepsB(ProgressReceiver* progress);
    // The kind under the retry policy, its failure turned into a log line.
    template <class R>
    platform::async::Task<> SyncWithRetryAsync(ProgressReceiver* progress);
    // One fetch, import and upload of the kind.
    template <class R>
    platform::async::Task<> SyncRecordType(KindOutcome& outcome);
    void OnSyncRetry(const std::exception_ptr& failure, int attempt, const std::string& kind);
    void LogFailure(const std::exception_ptr& failure, const std::string& kind);
    void Log(std::string text, int level, std::string kind);
    std::string BuildSummary(std::size_t runStart) const;

    std::shared_ptr<ISyncedRecordImportFacade> facade_;
    std::vector<SyncLogEntry> logs_;
    std::vector<KindOutcome> lastRun_;
    int kindsDone_ = 0;
};

} // namespace kelo
