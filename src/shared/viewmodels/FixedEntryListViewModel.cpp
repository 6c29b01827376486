/*
 * Fills a list from a constant table, narrows it by name and numbers the texts about the selected
 * entry. Two containers share the same entry objects: allEntries_ keeps all of them in table
 * order, while entries_ is the bound collection that the filter removes from and adds to. The
 * constructor has to fill first, then select, then write the text, since each step reads what the
 * one before it set. The commands call back into the same public methods.
 */
#include "shared/viewmodels/FixedEntryListViewModel.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/StringFormat.h"
#include "platform/core/TextCase.h"
#include "platform/forms/Command.h"
#include "platform/forms/MemberTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kelo {

KELO_DEFINE_MEMBERS(FixedEntry, KELO_FIXED_ENTRY_PROPERTIES)

namespace {

// Name, the part, the interval and the note of each entry. Three second
// texts repeat: entries 4 and 2, 13 and 12, 14 and 11 share theirs.
constexpr std::array<std::array<const char*, 4>, FixedEntryListViewModel::EntryCount> FixedTexts{{
    {"Engine oil", "Engine", "Every 15,000 km", "Check the level monthly"},
    {"Oil filter", "Lubrication", "With every oil change", "Use the maker's part"},
    {"Air filter", "Intake", "Every 30,000 km", "Sooner on dusty roads"},
    {"Fuel filter", "Lubrication", "Every 60,000 km", "Diesel engines first"},
    {"Spark plugs", "Ignition", "Every 40,000 km", "Set the gap when fitting"},
    {"Brake pads", "Brakes", "When worn to 3 mm", "Front wear faster"},
    {"Brake fluid", "Hydraulics", "Every two years", "Absorbs water over time"},
    {"Coolant", "Cooling", "Every five years", "Never open when hot"},
    {"Timing belt", "Valve train", "Every 120,000 km", "Change the pump with it"},
    {"Tyres", "Wheels", "Every six years", "Rotate at each service"},
    {"Wiper blades", "Visibility", "Every autumn", "Clean the glass first"},
    {"Battery", "Electrics", "Every five to seven years", "Test before winter"},
    {"Headlight bulbs", "Electrics", "When dark", "Change them in pairs"},
    {"Cabin filter", "Visibility", "Every spring", "Helps against misting"},
    {"Gearbox oil", "Transmission", "Every 90,000 km", "Automatic boxes differ"},
    {"Wheel alignment", "Steering", "After hitting a kerb", "Uneven wear shows it"},
    {"Exhaust", "Emissions", "At the yearly check", "Listen for new noises"},
}};

// Zero-based position of the entry selected at the start: the fourth.
constexpr std::size_t InitialSelection = 3;

// {0} is the running count and {1} the entry's name, so the first text reads "1. selection: Fuel
// filter".
constexpr const char* SelectionFormat = "{0}. selection: {1}";

} // namespace

FixedEntryListViewModel::FixedEntryListViewModel() {
    FillFixedEntries();
    SetSelectedEntry((*entries_)[InitialSelection]);
    // Uses up count 1, so the first text asked for after construction starts with 2.
    UpdateSelectionText();
}

// Meant to run once, from the constructor: allEntries_ is appended to without being cleared, so a
// second run would hold every entry twice.
void FixedEntryListViewModel::FillFixedEntries() {
    for (const auto& texts : FixedTexts) {
        auto entry = std::make_shared<FixedEntry>();
        entry->SetEntryName(texts[0]);
        entry->SetSecondText(texts[1]);
        entry->SetThirdText(texts[2]);
        entry->SetFourthText(texts[3]);
        allEntries_.push_back(std::move(entry));
    }
    entries_ = std::make_shared<EntryCollection>();
    // Only the pointers are copied. An entry that the filter takes out of entries_ lives on in
    // allEntries_ and can come back as the same object.
    for (const auto& entry : allEntries_) entries_->Add(entry);
}

// Compares pointers, not texts. The selection text does not follow by itself: UpdateSelectionText
// has to be called afterwards.
void FixedEntryListViewModel::SetSelectedEntry(EntryPtr entry) {
    if (entry != selectedEntry_) selectedEntry_ = std::move(entry);
}

// The command holds a plain this pointer, so it must not be run after the view model is gone. The
// same goes for UpdateSelectionCommand.
FixedEntryListViewModel::CommandPtr FixedEntryListViewModel::FilterCommand() {
    return std::make_shared<platform::forms::Command<std::string>>(
        [this](std::string text) { FilterFixedEntries(std::move(text)); });
}

FixedEntryListViewModel::CommandPtr FixedEntryListViewModel::UpdateSelectionCommand() {
    return std::make_shared<platform::forms::Command<>>([this] { UpdateSelectionText(); });
}

// Works on the difference to what is shown, so rows that still match keep their place. From the
// full list, "filter" leaves Oil, Air, Fuel and Cabin filter; "oil" then gives Oil filter, Engine
// oil, Gearbox oil, because the two that return are appended. The selected entry stays selected
// even when it is filtered out.
void FixedEntryListViewModel::FilterFixedEntries(const std::optional<std::string>& searchText) {
    const auto& culture = platform::core::CultureInfo::CurrentCulture();
    // Both sides are lowered with the same culture, or equal names could fail to match. An empty
    // search is found at position 0 of every name.
    const std::string search = platform::core::TextCase::ToLower(searchText.value_or(std::string()), culture);
    for (const auto& entry : allEntries_) {
        const bool matches =
            platform::core::TextCase::ToLower(entry->EntryName(), culture).find(search) != std::string::npos;
        // Keeps a repeated filter from adding an entry twice. The loop walks allEntries_, so
        // changing entries_ on the way does not disturb it.
        const bool shown = entries_->IndexOf(entry) >= 0;
        if (!matches && shown) entries_->Remove(entry);
        else if (matches && !shown) entries_->Add(entry);
    }
}

void FixedEntryListViewModel::UpdateSelectionText() {
    // Returns before the count as well, so a call without a selection uses up no number.
    if (!selectedEntry_) return;
    selectionText_ = platform::core::StringFormat::Format(
        platform::core::CultureInfo::CurrentCulture(), SelectionFormat, selectionCount_, selectedEntry_->EntryName());
    // Raised once the new text is stored, because listeners read the property back. The count
    // numbers the texts made, not the changes of selection: two calls for the same entry give two
    // numbers.
    RaisePropertyChanged("SelectionText");
    ++selectionCount_;
}

void FixedEntryListViewModel::RaisePropertyChanged(std::string_view name) {
    PropertyChanged.Invoke(*this, platform::core::PropertyChangedEventArgs{std::string(name)});
}

const platform::forms::MemberTable<FixedEntryListViewModel>& FixedEntryListViewModel::BindableMembers() {
    using Self = FixedEntryListViewModel;
    // Built on the first call and shared by all instances; it holds accessors, not values.
    static const auto members = platform::forms::MemberTable<Self>()
                                    .Property("SelectedEntry", &Self::SelectedEntry, &Self::SetSelectedEntry)
                                    .Property("Entries", &Self::Entries, &Self::SetEntries)
                                    .Property("BoundValue", &Self::BoundValue, &Self::SetBoundValue)
                                    .Property("SelectionText", &Self::SelectionText, &Self::SetSelectionText)
                                    .ReadOnly("FilterCommand", &Self::FilterCommand)
                                    .ReadOnly("UpdateSelectionCommand", &Self::UpdateSelectionCommand);
    return members;
}

} // namespace kelo
