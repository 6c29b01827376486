#pragma once

#include "head/native/ContextMenuDelegates.h"
#include "platform/forms/Value.h"

#include <memory>

namespace kelo::head {

// The maintenance list's view model as the owner of its rows: a tap or Edit
// opens the entry's form, the second action calls the entry's shop, Delete
// asks the owner first. Null for a binding context of another kind.
std::shared_ptr<IRecordListOwner> MaintenanceOwnerOf(const platform::forms::Value& context);

// The document list's view model as the owner of its rows: Edit renames, a
// tap or Open shows the file in the viewer, Delete asks the owner first.
// Null for a binding context of another kind.
std::shared_ptr<IRecordListOwner> DocumentOwnerOf(const platform::forms::Value& context);

// The shop list's view model as the owner of its rows: a tap or Edit opens
// the shop's form, the second action calls the shop, the third shows it on
// the map, the fourth opens its website, Delete asks the owner first. Null
// for a binding context of another kind.
std::shared_ptr<IRecordListOwner> ShopOwnerOf(const platform::forms::Value& context);

} // namespace kelo::head
