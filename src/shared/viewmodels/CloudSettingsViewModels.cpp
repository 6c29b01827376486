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
    : facade_(std::move(facade)), options_(std::make_shared<OptionCollection>()) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
}

void OptionsTableViewModel::SetOptions(std::shared_ptr<OptionCollection> value) {
    SetProperty(options_, std::move(value), "Options");
}

void OptionsTableViewModel::SetIsCloudSyncEnabled(bool value) {
    SetProperty(isCloudSyncEnabled_, value, "IsCloudSyncEnabled");
}

Task<> OptionsTableViewModel::LoadOptionsAsync() {
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto row = co_await reading;
    // The row is seeded with every database; without it the switch is off.
    SetIsCloudSyncEnabled(row && row->Value == 1);
    options_->Clear();
    auto option = std::make_shared<NotifyingItemA>();
    option->SetSecondNumber(CloudSwitchOptionKind);
    option->SetCaption(AppResources::CloudSwitchText());
    option->SetDetail(std::string(CloudOptionTint));
    option->SetIsOn(isCloudSyncEnabled_);
    option->SetIsEnabled(true);
    option->SetExtraFlag(false);
    option->SetFirstNumber(1);
    options_->Add(std::move(option));
}

Task<> OptionsTableViewModel::SaveOptionsAsync() {
    BusyScope busy(*this);
    if (options_->Count() == 0) throw platform::core::InvalidOperationException("There is no option to save.");
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto current = co_await reading;
    if (!current) throw platform::core::InvalidOperationException("The settings row of the cloud switch is missing.");
    auto row = std::make_shared<KindRecord>();
    row->Id = current->Id;
    row->KindCode = current->KindCode;
    row->Value = (*options_)[0]->IsOn() ? 1 : 0;
    auto writing = facade_->UpdateAsync(std::move(row));
    const int written = co_await writing;
    if (written == 0) throw platform::core::InvalidOperationException("The cloud switch was not written.");
}

const platform::forms::MemberTable<OptionsTableViewModel>& OptionsTableViewModel::BindableMembers() {
    using Self = OptionsTableViewModel;
    static const auto members = platform::forms::MemberTable<Self>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .Property("Options", &Self::Options, &Self::SetOptions)
                                    .Property("IsCloudSyncEnabled", &Self::IsCloudSyncEnabled,
                                              &Self::SetIsCloudSyncEnabled);
    return members;
}

CloudSyncActionsViewModel::CloudSyncActionsViewModel()
    : service_(platform::core::DependencyService::TryGet<ICloudActionService>()) {}

void CloudSyncActionsViewModel::SetTitle(std::optional<std::string> value) {
    SetProperty(title_, std::move(value), "Title");
}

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

Task<> CloudSyncActionsViewModel::PerformActionAsync(ProgressReceiver* progress) {
    ReportProgress(progress, AppResources::CloudActionStartText(), ProgressNumber, false, false);
    if (!service_) throw platform::core::InvalidOperationException("This platform has no cloud action.");
    auto executing = service_->ExecuteAsync();
    co_await executing;
}

const platform::forms::MemberTable<CloudSyncActionsViewModel>& CloudSyncActionsViewModel::BindableMembers() {
    using Self = CloudSyncActionsViewModel;
    static const auto members = platform::forms::MemberTable<Self>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .Property("Title", &Self::Title, &Self::SetTitle);
    return members;
}

} // namespace kelo
