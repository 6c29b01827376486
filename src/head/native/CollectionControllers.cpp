/*
 * Translates data records into the items that the collection pages work with, one field at a time
 * and without checking values. Where an item has no way to say that a text is missing, the missing
 * text becomes an empty string. The functions that take a shared pointer read through it at once,
 * so it must not be null.
 */
#include "head/native/CollectionControllers.h"

#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/VehicleModel.h"

#include <string>

namespace kelo::head {

ContainerCoverItem ContainerCoverItem::From(const ContainerRecord& record) {
    ContainerCoverItem item;
    item.ItemNumber = record.First;
    item.ObjectValue = record.Object;
    item.Title = record.FirstText;
    // A record without a second text gives an empty subtitle, the same as one whose text is empty.
    item.Subtitle = record.SecondText.value_or(std::string());
    item.Style = record.Second;
    return item;
}

FilterCoverItem FilterCoverItem::From(const FilterRecord& record) {
    FilterCoverItem item;
    item.FilterNumber = record.Number;
    item.Label = record.Text;
    // The kind passes through unchecked, so values outside the known range reach the item too.
    item.FilterKind = record.Kind;
    return item;
}

// Optional fields are handed on as the model returns them, with no default put in their place
// here.
ScheduledServiceCoverItem ScheduledServiceCoverItem::From(const std::shared_ptr<ScheduledServiceModel>& record) {
    ScheduledServiceCoverItem item;
    item.Key = record->Id();
    item.ExtraObject1 = record->ExtraObject1();
    item.ExtraObject2 = record->ExtraObject2();
    item.Detail5 = record->Detail5();
    item.Description = record->Description();
    item.ExtraText1 = record->ExtraText1();
    item.ExtraText2 = record->ExtraText2();
    item.VehicleText = record->VehicleText();
    item.ShopText = record->ShopText();
    item.ExtraText3 = record->ExtraText3();
    item.Date2 = record->Date1();
    item.VehicleId = record->VehicleId();
    item.ShopId = record->ShopId();
    item.Flag1 = record->Flag1();
    item.ExtraFlag1 = record->ExtraFlag1();
    item.RecordFlag = record->RecordFlag();
    item.Number1 = record->Number1();
    return item;
}

// Carries both file paths and the texts of a record, where PhotoItem takes only the key and one
// text from the same model.
PhotoDetailItem PhotoDetailItem::From(const std::shared_ptr<RecordT16Model>& record) {
    PhotoDetailItem item;
    item.Key = record->Id();
    item.FirstFilePath = record->FirstFilePath();
    item.SecondFilePath = record->SecondFilePath();
    item.Name = record->Name();
    item.Description = record->Description();
    item.Flag1 = record->Flag1();
    return item;
}

PhotoItem PhotoItem::From(const std::shared_ptr<RecordT16Model>& record) {
    // The values fill the item's members in the order they are declared, so reordering those
    // members would change what goes where.
    return {record->Id(), record->ExtraText1().value_or(std::string())};
}

// Zero is a real value and gives "0"; only a missing number gives an empty text. Digits are not
// grouped: 12000 gives "12000".
std::string VehicleDetailText(std::optional<int> number) { return number ? std::to_string(*number) : std::string(); }

VehicleCoverItem VehicleCoverItem::From(const std::shared_ptr<VehicleModel>& record) {
    VehicleCoverItem item;
    item.Key = record->Id();
    item.ObjectValue = record->Extra1();
    // A vehicle without a name gets an empty title here, not a substitute text.
    item.Name = record->Name().value_or(std::string());
    item.Detail = VehicleDetailText(record->Number1());
    return item;
}

} // namespace kelo::head
