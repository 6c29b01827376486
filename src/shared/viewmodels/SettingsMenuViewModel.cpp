/*
 * Fills two groups of menu entries once, during construction, and later brings the mark of the
 * cloud switch's entry in line with its stored row. The constructor has to set both collections
 * before it calls BuildEntries, which appends through the fields. LoadCloudSwitchAsync finds its
 * entry again by kind, so no separate pointer to it is kept.
 */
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

// Only appends and clears nothing, so a second call would list every entry twice.
void SettingsMenuViewModel::BuildEntries() {
    GeneralEntries_->Add(MakeEntry(ThemesKind, AppResources::ThemesText()));
    GeneralEntries_->Add(MakeEntry(HelpKind, AppResources::HelpText()));
    GeneralEntries_->Add(MakeEntry(InformationKind, AppResources::InfoPageTitleText()));
    GeneralEntries_->Add(MakeEntry(LanguageKind, AppResources::LanguageText()));
    GeneralEntries_->Add(MakeEntry(AppActionKind, AppResources::AppActionText()));
    auto cloudSwitch = MakeEntry(CloudSwitchKind, AppResources::CloudSwitchText());
    // The mark starts from the property, so both agree even before the first load.
    cloudSwitch->SetIsMarked(IsCloudSyncEnabled_);
    CloudEntries_->Add(std::move(cloudSwitch));
    CloudEntries_->Add(MakeEntry(CloudSyncKind, AppResources::SettingsCloudSyncText()));
    CloudEntries_->Add(MakeEntry(CloudActionsKind, AppResources::SettingsCloudActionsText()));
}

platform::async::Task<> SettingsMenuViewModel::LoadCloudSwitchAsync() {
    auto reading = facade_->GetByKindAsync(CloudSwitchRowKind);
    const auto row = co_await reading;
    // The row is seeded with the database; without it the switch reads as off.
    SetIsCloudSyncEnabled(row && row->Value == 1);
    // The entry is changed in place and the collection stays as it is. CloudSwitchKind (9) picks
    // the menu entry, while CloudSwitchRowKind above picks the stored row.
    for (const auto& entry : *CloudEntries_) {
        if (entry->Number1() == CloudSwitchKind) entry->SetIsMarked(IsCloudSyncEnabled_);
    }
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(SettingsMenuViewModel, ViewModelBase, KELO_SETTINGS_MENU_MEMBERS)

} // namespace kelo
