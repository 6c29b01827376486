#pragma once

#include "platform/async/Task.h"
#include "platform/core/RangeObservableCollection.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>

namespace platform::forms {
template <class T>
class MemberTable;
}

namespace kelo {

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

    const std::shared_ptr<EntryCollection>& GeneralEntries() const noexcept { return generalEntries_; }
    void SetGeneralEntries(std::shared_ptr<EntryCollection> entries);
    const std::shared_ptr<EntryCollection>& CloudEntries() const noexcept { return cloudEntries_; }
    void SetCloudEntries(std::shared_ptr<EntryCollection> entries);

    bool IsCloudSyncEnabled() const noexcept { return isCloudSyncEnabled_; }
    void SetIsCloudSyncEnabled(bool value);

    // Reads the cloud switch (on only for the value 1) and shows it on the
    // switch's entry. A failure reaches the caller and changes nothing.
    platform::async::Task<> LoadCloudSwitchAsync();

    static const platform::forms::MemberTable<SettingsMenuViewModel>& BindableMembers();

private:
    void BuildEntries();

    std::shared_ptr<EntryCollection> generalEntries_;
    std::shared_ptr<EntryCollection> cloudEntries_;
    std::shared_ptr<IKindRecordFacade> facade_;
    bool isCloudSyncEnabled_ = false;
};

} // namespace kelo
