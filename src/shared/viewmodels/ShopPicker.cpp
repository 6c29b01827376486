/*
 * Builds the rows for the shop pickers from stored records: it reorders its own copy of the list,
 * then copies a fixed set of fields from each record into a new model.
 */
#include "shared/viewmodels/ShopPicker.h"

#include "shared/data/Entities.h"

#include <algorithm>

namespace kelo {

std::vector<std::shared_ptr<ShopModel>> ShopChoices(std::vector<std::shared_ptr<Shop>> records) {
    // Flagged shops first, as the vehicle choices put the default vehicle first.
    std::stable_sort(records.begin(), records.end(),
                     [](const auto& first, const auto& second) { return first->Flag1 && !second->Flag1; });
    std::vector<std::shared_ptr<ShopModel>> rows;
    rows.reserve(records.size());
    for (const auto& record : records) {
        // Each call makes new models, so the same shop from two calls is two objects; compare
        // shops by Id, not by pointer.
        auto row = std::make_shared<ShopModel>();
        row->SetId(record->Id);
        row->SetName(record->Name);
        row->SetDetail3(record->Detail3);
        row->SetText1(record->Text1);
        row->SetText2(record->Text2);
        row->SetText3(record->Text3);
        row->SetText4(record->Text4);
        row->SetRecordFlag(record->RecordFlag);
        row->SetDetail1(record->Detail1);
        row->SetText5(record->Text5);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace kelo
