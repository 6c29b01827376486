#include "shared/viewmodels/CloudSyncViewModel.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/StringFormat.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MessageHub.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/data/cloud/CloudExceptions.h"
#include "shared/data/cloud/ICloudServices.h"
#include "shared/data/facades/ISyncedRecordImportFacade.h"
#include "shared/viewmodels/RetryPolicy.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"
#include "shared/viewmodels/VehicleChange.h"

#include <algorithm>
#include <map>
#include <type_traits>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::StringFormat;

namespace {

template <class... Args>
std::string Formatted(const std::string& pattern, const Args&... arguments) {
    return StringFormat::Format(platform::core::CultureInfo::CurrentCulture(), pattern, arguments...);
}

// The facade's import of each kind.
template <class R>
constexpr auto ImportOf();
#define KELO_IMPORT_OF(R)                                                                  \
    template <>                                                                            \
    constexpr auto ImportOf<R>() {                                                         \
        return &ISyncedRecordImportFacade::Import##R##Async;                               \
    }
KELO_SYNCED_KINDS(KELO_IMPORT_OF)
#undef KELO_IMPORT_OF

// Cloud failures may pass (the network, a busy service, an account signing
// in); a record that cannot be read or a fault of our own will not.
bool IsWorthRetrying(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const CloudAccountException&) {
        return true;
    } catch (const CloudSyncException&) {
        return true;
    } catch (...) {
        return false;
    }
}

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return {};
    }
}

// The local records to upload, as the synchroniser takes them.
template <class Cloud, class List>
Task<> UploadAsync(Cloud& cloud, List models) {
    auto uploading = cloud.UploadAllAsync(std::move(models));
    co_await uploading;
}

// Media go up per vehicle, in the order in which the vehicles first occur,
// each group only once its vehicle's record is in the cloud.
Task<> UploadAsync(IRecordT16CloudService& cloud, std::vector<std::shared_ptr<RecordT16Model>> models) {
    std::vector<platform::core::Guid> order;
    std::map<platform::core::Guid, std::vector<std::shared_ptr<RecordT16Model>>> groups;
    for (auto& model : models) {
        auto& group = groups[model->VehicleId()];
        if (group.empty()) order.push_back(model->VehicleId());
        group.push_back(std::move(model));
    }
    for (const auto& vehicle : order) {
        auto uploading = cloud.UploadForVehicleAsync(std::move(groups[vehicle]), vehicle);
        co_await uploading;
    }
}

// The name of a kind in the log.
template <class R>
std::string KindName();
#define KELO_KIND_NAME(R)                                                                  \
    template <>                                                                            \
    std::string KindName<R>() {                                                            \
        return AppResources::SyncKind##R##Text();                                          \
    }
KELO_SYNCED_KINDS(KELO_KIND_NAME)
#undef KELO_KIND_NAME

} // namespace

CloudSyncViewModel::CloudSyncViewModel(std::shared_ptr<ISyncedRecordImportFacade> facade)
    : facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

void CloudSyncViewModel::OnPropertyChanged(std::string_view name) {
    ViewModelBase::OnPropertyChanged(name);
    if (name == Names::IsBusy || name == Names::CanStartSync) ViewModelBase::OnPropertyChanged(Names::IsStartEnabled);
}

Task<> CloudSyncViewModel::LoadSyncStateAsync() {
    auto reading = facade_->IsCloudSyncEnabledAsync();
    const bool on = co_await reading;
    SetCanStartSync(on);
    SetIsLoaded(true);
    SetTitle(on ? std::nullopt : std::optional<std::string>(AppResources::SyncSwitchedOffText()));
}

Task<> CloudSyncViewModel::SyncAllAsync(ProgressReceiver* progress) {
    // The button is off while a run is under way; a second start changes nothing.
    if (IsBusy()) co_return;
    BusyScope busy(*this);
    // The switch may have been turned off since the page loaded (another tab):
    // with it off nothing may leave the device.
    auto reading = facade_->IsCloudSyncEnabledAsync();
    const bool on = co_await reading;
    if (!on) {
        SetCanStartSync(false);
        SetTitle(AppResources::SyncSwitchedOffText());
        ReportProgress(progress, AppResources::SyncSwitchedOffText(), ProgressNumber, false, false);
        co_return;
    }
    const std::size_t runStart = logs_.size();
    lastRun_.clear();
    LogText_.clear();
    RaisePropertyChanged(Names::LogText);
    kindsDone_ = 0;
    SetSyncProgress(0);
    auto first = SyncStepsA(progress);
    co_await first;
    auto second = SyncStepsB(progress);
    co_await second;
    ReportProgress(progress, BuildSummary(runStart), ProgressNumber, false, false);
}

// The principals, which the other kinds' records refer to.
Task<> CloudSyncViewModel::SyncStepsA(ProgressReceiver* progress) {
    co_await SyncWithRetryAsync<Vehicle>(progress);
    co_await SyncWithRetryAsync<Shop>(progress);
    co_await SyncWithRetryAsync<RecordT04>(progress);
}

// Expenses before the maintenance entries that own them, those before their
// documents; the rest refer only to the principals.
Task<> CloudSyncViewModel::SyncStepsB(ProgressReceiver* progress) {
    co_await SyncWithRetryAsync<Expense>(progress);
    co_await SyncWithRetryAsync<Maintenance>(progress);
    co_await SyncWithRetryAsync<SupportingDocument>(progress);
    co_await SyncWithRetryAsync<RecordT11>(progress);
    co_await SyncWithRetryAsync<RecordT13>(progress);
    co_await SyncWithRetryAsync<ScheduledService>(progress);
    co_await SyncWithRetryAsync<RecordT16>(progress);
    co_await SyncWithRetryAsync<RecordT01>(progress);
    co_await SyncWithRetryAsync<RecordT03>(progress);
}

template <class R>
Task<> CloudSyncViewModel::SyncWithRetryAsync(ProgressReceiver* progress) {
    const std::string kind = KindName<R>();
    ReportProgress(progress, Formatted(AppResources::SyncStepText(), kind), ProgressNumber, false, false);
    KindOutcome outcome;
    outcome.Kind = kind;
    RetryPolicy policy(AppConstants::SyncRetryCount, platform::core::TimeSpan::FromSeconds(AppConstants::SyncRetryWait),
                       IsWorthRetrying, [this, kind](const std::exception_ptr& failure, auto, int attempt) {
                           OnSyncRetry(failure, attempt, kind);
                       });
    std::exception_ptr failure;
    try {
        auto running = policy.ExecuteAsync([this, &outcome] { return SyncRecordType<R>(outcome); });
        co_await running;
    } catch (...) {
        // Caught whatever it is: one kind failing must not stop the others.
        failure = std::current_exception();
    }
    for (const auto& record : outcome.Unread)
        Log(Formatted(AppResources::SyncLeftOutRecordText(), kind, record.Name, record.Reason),
            SyncLogLevel::LeftOutRecord, kind);
    if (failure) {
        outcome.Failed = true;
        LogFailure(failure, kind);
    } else {
        Log(Formatted(AppResources::SyncKindReportText(), kind, outcome.InCloud, outcome.Uploaded, outcome.LeftOut),
            SyncLogLevel::KindReport, kind);
    }
    lastRun_.push_back(std::move(outcome));
    ++kindsDone_;
    SetSyncProgress(static_cast<double>(kindsDone_) / KindCount);
}

template <class R>
Task<> CloudSyncViewModel::SyncRecordType(KindOutcome& outcome) {
    const auto cloud = GetCloudService<R>();
    if (!cloud) throw platform::core::InvalidOperationException("No synchroniser is registered for " + outcome.Kind + ".");
    outcome.InCloud = outcome.Uploaded = outcome.LeftOut = 0;
    outcome.Unread.clear();
    auto fetching = cloud->GetAllAsync();
    auto fetched = co_await fetching;
    const auto unread = cloud->UnreadRecords();
    outcome.InCloud = fetched.size() + unread.size();
    std::vector<ServiceRecordChange> services;
    if constexpr (std::is_same_v<R, ScheduledService>)
        for (const auto& record : fetched) services.push_back({record->Id, ServiceRecordChange::Changed});
    std::vector<VehicleChange> vehicles;
    if constexpr (std::is_same_v<R, Vehicle>)
        for (const auto& record : fetched) vehicles.push_back({record->Id, VehicleChange::Changed});
    auto importing = (facade_.get()->*ImportOf<R>())(std::move(fetched));
    auto offered = co_await importing;
    // The owner learns of every record that did not come in: those the
    // fetch could not read and those the merge did not take.
    outcome.LeftOut = offered.LeftOut + unread.size();
    outcome.Unread = unread;
    // An open services list shows what came in at once.
    if (!services.empty())
        platform::forms::MessageHub::Send<ViewModelBase>(*this, ServicesImportedMessage, services);
    if (!vehicles.empty()) platform::forms::MessageHub::Send<ViewModelBase>(*this, VehiclesChangedMessage, vehicles);
    if (!offered || offered->empty()) co_return;
    const std::size_t count = offered->size();
    auto uploading = UploadAsync(*cloud, std::move(*offered));
    co_await uploading;
    outcome.Uploaded = count;
}

void CloudSyncViewModel::OnSyncRetry(const std::exception_ptr& failure, int attempt, const std::string& kind) {
    Log(Formatted(AppResources::SyncRetryText(), kind, attempt, MessageOf(failure)), SyncLogLevel::Retry, kind);
}

void CloudSyncViewModel::LogFailure(const std::exception_ptr& failure, const std::string& kind) {
    const std::string message = MessageOf(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const CloudAccountException&) {
        Log(AppResources::SyncAccountFailureText(), SyncLogLevel::Account, kind);
    } catch (const CloudSyncException&) {
        Log(AppResources::SyncFailureText() + " " + message, SyncLogLevel::CloudFailure, kind);
    } catch (const CloudRecordReadException&) {
        Log(AppResources::SyncReadFailureText(), SyncLogLevel::ReadFailure, kind);
    } catch (...) {
        // Nobody expected this one: it goes to the program's log as well.
        platform::core::Log::Error("Synchronisation of " + kind + " failed: " + message);
        Log(AppResources::SyncUnexpectedFailureText() + " " + message, SyncLogLevel::Unexpected, kind);
    }
}

void CloudSyncViewModel::Log(std::string text, int level, std::string kind) {
    const std::string line = SyncLogLevel::IsFailure(level) ? kind + ": " + text : text;
    if (!LogText_.empty()) LogText_ += '\n';
    LogText_ += line;
    logs_.emplace_back(std::move(text), level, std::move(kind));
    RaisePropertyChanged(Names::LogText);
}

// The failures of the run, one line per class in the order the classes first
// failed, each naming the kinds that failed with it.
std::string CloudSyncViewModel::BuildSummary(std::size_t runStart) const {
    struct Group {
        int level;
        std::string text;
        std::vector<std::string> kinds;
    };
    std::vector<Group> groups;
    for (std::size_t index = runStart; index < logs_.size(); ++index) {
        const auto& entry = logs_[index];
        if (!SyncLogLevel::IsFailure(entry.Level)) continue;
        auto group = std::find_if(groups.begin(), groups.end(), [&](const Group& g) { return g.level == entry.Level; });
        if (group == groups.end()) group = groups.insert(groups.end(), Group{entry.Level, entry.Text, {}});
        if (std::find(group->kinds.begin(), group->kinds.end(), entry.Kind) == group->kinds.end())
            group->kinds.push_back(entry.Kind);
    }
    if (groups.empty()) return AppResources::SyncNoProblemText();
    std::string summary;
    for (const auto& group : groups) {
        std::string kinds;
        for (const auto& kind : group.kinds) kinds += (kinds.empty() ? "" : ", ") + kind;
        if (!summary.empty()) summary += '\n';
        summary += Formatted(AppResources::SyncSummaryLineText(), group.text, kinds);
    }
    return summary;
}

bool CloudSyncViewModel::IsStartEnabled() const { return CanStartSync_ && !IsBusy(); }

KELO_DEFINE_VIEW_MODEL_MEMBERS(CloudSyncViewModel, ViewModelBase, KELO_CLOUD_SYNC_MEMBERS)

} // namespace kelo
