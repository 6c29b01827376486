#include "shared/viewmodels/SettingsMenuViewModel.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/Entities.h"
#include "shared/data/facades/IKindRecordFacade.h"
#include "shared/data/models/ListRowItem.h"

#include <string>
#include <utility>

namespace kelo {

namespace {

std::shared_ptr<ListRowItem> MakeEntry(int kind, std::string text) {
    auto entry = std::make_shared<ListRowItem>();
    entry->SetNumber1(kind);
    entry->SetName(std::move(text));
    return entry;
}

} // namespace

SettingsMenuViewModel::SettingsMenuViewModel(std::shared_ptr<IKindRecordFacade> facade) : facade_(std::move(facade)) {
    SetGeneralEntries(std::make_shared<EntryCollection>());
    SetCloudEntries(std::make_shared<EntryCollection>());
    BuildEntries();
}

void SettingsMenuViewModel::SetGeneralEntries(std::shared_ptr<EntryCollection> entries) {
    SetProperty(generalEntries_, std::move(entries), "GeneralEntries");
}

void SettingsMenuViewModel::SetCloudEntries(std::shared_ptr<EntryCollection> entries) {
    SetProperty(cloudEntries_, std::move(entries), "CloudEntries");
}

void SettingsMenuViewModel::SetIsCloudSyncEnabled(bool value) {
    SetProperty(isCloudSyncEnabled_, value, "IsCloudSyncEnabled");
}

void SettingsMenuViewModel::BuildEntries() {
    generalEntries_->Add(MakeEntry(ThemesKind, AppResources::ThemesText()));
    generalEntries_->Add(MakeEntry(HelpKind, AppResources::HelpText()));
    generalEntries_->Add(MakeEntry(InformationKind, AppResources::InfoPageTitleText()));
    generalEntries_->Add(MakeEntry(LanguageKind, AppResources::LanguageText()));
    generalEntries_->Add(MakeEntry(AppActionKind, AppResources::AppActionText()));
    auto cloudSwitch = MakeEntry(CloudSwitchKind, AppResources::CloudSwitchText());
    cloudSwitch->SetIsMarked(isCloudSyncEnabled_);
    cloudEntries_->Add(std::move(cloudSwitch));
    cloudEntries_->Add(MakeEntry(CloudSyncKind, AppResources::SettingsCloudSyncText()));
    cloudEntries_->Add(MakeEntry(CloudActionsKind, AppResources::SettingsCloudActionsText()));
}

platform::async::Task<> SettingsMenuViewModel::LoadCloudSwitchAsync() {
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto row = co_await reading;
    // The row is seeded with the database; without it the switch reads as off.
    SetIsCloudSyncEnabled(row && row->Value == 1);
    for (const auto& entry : *cloudEntries_) {
        if (entry->Number1() == CloudSwitchKind) entry->SetIsMarked(isCloudSyncEnabled_);
    }
}

const platform::forms::MemberTable<SettingsMenuViewModel>& SettingsMenuViewModel::BindableMembers() {
    using Self = SettingsMenuViewModel;
    static const auto members = platform::forms::MemberTable<Self>()
                                    .Include(ViewModelBase::BindableMembers())
                                    .Property("GeneralEntries", &Self::GeneralEntries, &Self::SetGeneralEntries)
                                    .Property("CloudEntries", &Self::CloudEntries, &Self::SetCloudEntries)
                                    .Property("IsCloudSyncEnabled", &Self::IsCloudSyncEnabled,
                                              &Self::SetIsCloudSyncEnabled);
    return members;
}

} // namespace kelo
