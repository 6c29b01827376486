#include "shared/ui/FixedIndexList.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"

#include <array>

namespace kelo {

KELO_DEFINE_FIELD_MEMBERS(IndexedTextItem, KELO_INDEXED_TEXT_ITEM_FIELDS)

platform::core::ObservableCollection<std::shared_ptr<IndexedTextItem>> FixedIndexList::Create() {
    using Accessor = std::string (*)();
    static constexpr std::array<Accessor, ItemCount> texts = {
        &AppResources::ReminderKind0Text, &AppResources::ReminderKind1Text, &AppResources::ReminderKind2Text,
        &AppResources::ReminderKind3Text, &AppResources::ReminderKind4Text, &AppResources::ReminderKind5Text,
        &AppResources::ReminderKind6Text, &AppResources::ReminderKind7Text, &AppResources::ReminderKind8Text,
    };
    platform::core::ObservableCollection<std::shared_ptr<IndexedTextItem>> items;
    for (int index = 0; index < ItemCount; ++index) {
        auto item = std::make_shared<IndexedTextItem>();
        item->Text = texts[static_cast<std::size_t>(index)]();
        item->Index = index;
        items.Add(std::move(item));
    }
    return items;
}

} // namespace kelo
