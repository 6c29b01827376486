/*
 * Shows and stores the cloud switch as a list with one option, and runs the platform's cloud
 * action with progress texts. LoadOptionsAsync must come before SaveOptionsAsync, because saving
 * takes the switch from the list that loading fills. The two view models share no state and treat
 * failure differently: saving throws to its caller, while an action's failure derived from
 * std::exception becomes the last progress text.
 */
#include "shared/viewmodels/CloudSettingsViewModels.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/cloud/CloudExceptions.h"
#include "shared/data/facades/IKindRecordFacade.h"
#include "shared/services/ICloudActionService.h"
#include "shared/ui/NotifyingItemA.h"

#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;

namespace {

// The tint of the option's icon.
constexpr const char* CloudOptionTint = "#289FE6";

} // namespace

OptionsTableViewModel::OptionsTableViewModel(std::shared_ptr<IKindRecordFacade> facade)
    : Options_(std::make_shared<OptionCollection>()), facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

Task<> OptionsTableViewModel::LoadOptionsAsync() {
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto row = co_await reading;
    // The row is seeded with every database; without it the switch is off.
    SetIsCloudSyncEnabled(row && row->Value == 1);
    // Cleared after the read has finished, so a failed read leaves the earlier option in the list,
    // and loading again does not add a second one.
    Options_->Clear();
    auto option = std::make_shared<NotifyingItemA>();
    option->SetSecondNumber(CloudSwitchOptionKind);
    option->SetCaption(AppResources::CloudSwitchText());
    option->SetDetail(std::string(CloudOptionTint));
    option->SetIsOn(IsCloudSyncEnabled_);
    option->SetIsEnabled(true);
    option->SetExtraFlag(false);
    option->SetFirstNumber(1);
    // Added last, when all its values are set, so whoever observes the collection gets a complete
    // option.
    Options_->Add(std::move(option));
}

// Reads the row again because loading does not keep it, and the update needs its Id and KindCode.
// Each way of not storing the switch throws: no option loaded, no row, or no row written.
Task<> OptionsTableViewModel::SaveOptionsAsync() {
    BusyScope busy(*this);
    if (Options_->Count() == 0) throw platform::core::InvalidOperationException("There is no option to save.");
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto current = co_await reading;
    if (!current) throw platform::core::InvalidOperationException("The settings row of the cloud switch is missing.");
    auto row = std::make_shared<KindRecord>();
    row->Id = current->Id;
    row->KindCode = current->KindCode;
    // The value comes from the option itself, which the user may have switched since loading, not
    // from IsCloudSyncEnabled_, which still holds what was read.
    row->Value = (*Options_)[0]->IsOn() ? 1 : 0;
    auto writing = facade_->UpdateAsync(std::move(row));
    const int written = co_await writing;
    if (written == 0) throw platform::core::InvalidOperationException("The cloud switch was not written.");
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(OptionsTableViewModel, ViewModelBase, KELO_OPTIONS_TABLE_MEMBERS)

CloudSyncActionsViewModel::CloudSyncActionsViewModel()
    : service_(platform::core::DependencyService::TryGet<ICloudActionService>()) {}

// Captures the outcome first and reports it afterwards, so an exception thrown while reporting
// success is not taken for a failure of the action. A null progress receiver is simply handed on
// to ReportProgress.
Task<> CloudSyncActionsViewModel::RunActionAsync(ProgressReceiver* progress) {
    BusyScope busy(*this);
    std::exception_ptr failure;
    try {
        auto performing = PerformActionAsync(progress);
        co_await performing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        ReportProgress(progress, AppResources::CloudActionDoneText(), ProgressNumber, false, false);
        co_return;
    }
    std::string text;
    // Rethrown to pick the text by type, with the general handler last so that it does not take
    // the two cloud failures. Only that one is logged. An exception not derived from
    // std::exception matches none and goes on to the caller.
    try {
        std::rethrow_exception(failure);
    } catch (const CloudAccountException&) {
        text = AppResources::SyncAccountFailureText();
    } catch (const CloudSyncException& error) {
        text = AppResources::SyncFailureText() + " " + error.what();
    } catch (const std::exception& error) {
        platform::core::Log::Error(std::string("The cloud action failed: ") + error.what());
        text = AppResources::SyncUnexpectedFailureText() + " " + error.what();
    }
    ReportProgress(progress, std::move(text), ProgressNumber, false, false);
}

// Throws instead of reporting its failures, which leaves the choice of text to RunActionAsync.
Task<> CloudSyncActionsViewModel::PerformActionAsync(ProgressReceiver* progress) {
    ReportProgress(progress, AppResources::CloudActionStartText(), ProgressNumber, false, false);
    // The constructor accepts a platform that has no such service, so its absence shows only here,
    // after the start text, and reaches RunActionAsync like any other failure.
    if (!service_) throw platform::core::InvalidOperationException("This platform has no cloud action.");
    auto executing = service_->ExecuteAsync();
    co_await executing;
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(CloudSyncActionsViewModel, ViewModelBase, KELO_CLOUD_SYNC_ACTIONS_MEMBERS)

} // namespace kelo
