#pragma once

#include "platform/core/ObservableCollection.h"
#include "platform/core/PropertyChanged.h"
#include "platform/forms/Value.h"
#include "shared/base/Properties.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {
class ICommand;
template <class T>
class MemberTable;
} // namespace platform::forms

namespace kelo {

#define KELO_FIXED_ENTRY_PROPERTIES(PLAIN, NOTIFYING) \
    PLAIN(std::string, EntryName)                     \
    PLAIN(std::string, SecondText)                    \
    PLAIN(std::string, ThirdText)                     \
    PLAIN(std::string, FourthText)

// One entry of the fixed list: four texts, none of which notifies.
class FixedEntry {
public:
    KELO_PROPERTIES(FixedEntry, KELO_FIXED_ENTRY_PROPERTIES)
};

// A self-contained list screen: a fixed list of 17 entries that a search by
// name narrows, and a text about the selected entry with a running count.
// Only SelectionText announces its changes.
class FixedEntryListViewModel : public platform::core::INotifyPropertyChanged {
public:
    using EntryPtr = std::shared_ptr<FixedEntry>;
    using EntryCollection = platform::core::ObservableCollection<EntryPtr>;
    using CommandPtr = std::shared_ptr<platform::forms::ICommand>;

    static constexpr std::size_t EntryCount = 17;

    FixedEntryListViewModel();

    const EntryPtr& SelectedEntry() const noexcept { return selectedEntry_; }
    void SetSelectedEntry(EntryPtr entry);
    const std::shared_ptr<EntryCollection>& Entries() const noexcept { return entries_; }
    void SetEntries(std::shared_ptr<EntryCollection> entries) { entries_ = std::move(entries); }
    const platform::forms::Value& BoundValue() const noexcept { return boundValue_; }
    void SetBoundValue(platform::forms::Value value) { boundValue_ = std::move(value); }
    const std::string& SelectionText() const noexcept { return selectionText_; }
    void SetSelectionText(std::string text) { selectionText_ = std::move(text); }

    // A new command on every read: filters by its text parameter.
    CommandPtr FilterCommand();
    // A new command on every read: updates the selection text.
    CommandPtr UpdateSelectionCommand();

    // Keeps in Entries the entries whose name contains the text, letter case
    // aside; entries that come back are appended. No text matches every entry.
    void FilterFixedEntries(const std::optional<std::string>& searchText);
    // Shows the running count and the selected entry's name, then counts on.
    // Without a selected entry the text stays as it is.
    void UpdateSelectionText();

    static const platform::forms::MemberTable<FixedEntryListViewModel>& BindableMembers();

private:
    void FillFixedEntries();
    void RaisePropertyChanged(std::string_view name);

    std::vector<EntryPtr> allEntries_;
    EntryPtr selectedEntry_;
    std::shared_ptr<EntryCollection> entries_;
    platform::forms::Value boundValue_;
    std::string selectionText_;
    int selectionCount_ = 1;
};

} // namespace kelo
