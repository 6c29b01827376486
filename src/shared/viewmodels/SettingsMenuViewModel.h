#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>

namespace kelo {

#define KELO_SETTINGS_MENU_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<EntryCollection>, GeneralEntries)                                 \
    NOTIFYING(std::shared_ptr<EntryCollection>, CloudEntries)                                   \
    NOTIFYING(bool, IsCloudSyncEnabled)

class IKindRecordFacade;
class ListRowItem;

// The entries of the settings menu in two groups, and the state of the
// cloud switch that the switch's entry shows. Each entry is a ListRowItem:
// Number1 its kind, Name its text, IsMarked its "on" state.
class SettingsMenuViewModel : public ViewModelBase {
public:
    using EntryCollection = platform::core::RangeObservableCollection<std::shared_ptr<ListRowItem>>;

    static constexpr int ThemesKind = 0;
    static constexpr int HelpKind = 6;
    static constexpr int InformationKind = 7;
    static constexpr int CloudSwitchKind = 9;
    static constexpr int CloudSyncKind = 10;
    static constexpr int CloudActionsKind = 11;
    static constexpr int LanguageKind = 14;
    static constexpr int AppActionKind = 15;

    // Both groups are filled when the constructor returns.
    explicit SettingsMenuViewModel(std::shared_ptr<IKindRecordFacade> facade);

    KELO_VIEW_MODEL(SettingsMenuViewModel, ViewModelBase, KELO_SETTINGS_MENU_MEMBERS)

    // Reads the cloud switch (on only for the value 1) and shows it on the
    // switch's entry. A failure reaches the caller and changes nothing.
    platform::async::Task<> LoadCloudSwitchAsync();

private:
    void BuildEntries();

    std::shared_ptr<IKindRecordFacade> facade_;
};

} // namespace kelo
