#include "head/cloud/CloudKinds.h"

#include <optional>

namespace kelo::head {

using enum CloudEncoding;
using platform::orm::ColumnTraits;
using platform::orm::Value;

// A property named as the column it holds.
#define SAME(Row, Name) Bind<&Row::Name, &Row##Model::Name, &Row##Model::Set##Name>()

const CloudKind<RecordT01, RecordT01Model>& RecordT01Cloud::Kind() {
    static const CloudKind<RecordT01, RecordT01Model> kind{
        {},
        {SAME(RecordT01, Id), SAME(RecordT01, Detail5), SAME(RecordT01, Text1), SAME(RecordT01, Flag1),
         SAME(RecordT01, Flag2), SAME(RecordT01, Date1), SAME(RecordT01, Number1), SAME(RecordT01, ChangeStamp),
         SAME(RecordT01, RecordFlag)}};
    return kind;
}

const CloudKind<RecordT03, RecordT03Model>& RecordT03Cloud::Kind() {
    static const CloudKind<RecordT03, RecordT03Model> kind{
        {{"Detail1", TextOrEmpty}, {"Detail2", TextOrEmpty}},
        {SAME(RecordT03, Id), SAME(RecordT03, Name), SAME(RecordT03, Detail1), SAME(RecordT03, Detail2),
         SAME(RecordT03, ChangeStamp), SAME(RecordT03, RecordFlag)}};
    return kind;
}

const CloudKind<Expense, ExpenseModel>& ExpenseCloud::Kind() {
    static const CloudKind<Expense, ExpenseModel> kind{
        {{"Description", TextOrEmpty}},
        {SAME(Expense, Id), SAME(Expense, Amount), SAME(Expense, Description), SAME(Expense, Date),
         SAME(Expense, Kind), SAME(Expense, VehicleId), SAME(Expense, Flag1), SAME(Expense, ChangeStamp),
         SAME(Expense, RecordFlag)}};
    return kind;
}

// Detail2 stays on the device.
const CloudKind<RecordT04, RecordT04Model>& RecordT04Cloud::Kind() {
    static const CloudKind<RecordT04, RecordT04Model> kind{
        {{"Detail4", TextOrEmpty}, {"Detail2", NotCarried}},
        {SAME(RecordT04, Id), SAME(RecordT04, Name), SAME(RecordT04, Detail8), SAME(RecordT04, Detail1),
         SAME(RecordT04, Detail4), SAME(RecordT04, Detail3), SAME(RecordT04, Detail2), SAME(RecordT04, ChangeStamp),
         SAME(RecordT04, RecordFlag)}};
    return kind;
}

const CloudKind<Maintenance, MaintenanceModel>& MaintenanceCloud::Kind() {
    static const CloudKind<Maintenance, MaintenanceModel> kind{
        {{"Description", TextOrEmpty}, {"Text1", TextOrEmpty}},
        {SAME(Maintenance, Id), SAME(Maintenance, Name), SAME(Maintenance, Description), SAME(Maintenance, Text1),
         SAME(Maintenance, Date1), SAME(Maintenance, Date2), SAME(Maintenance, Flag1), SAME(Maintenance, VehicleId),
         SAME(Maintenance, ShopId), SAME(Maintenance, ExpenseId), SAME(Maintenance, ChangeStamp),
         SAME(Maintenance, RecordFlag)}};
    return kind;
}

// The file asset and the reference to the maintenance record are the
// synchroniser's (they need its zone and the storage root).
const CloudKind<SupportingDocument, SupportingDocumentModel>& SupportingDocumentCloud::Kind() {
    static const CloudKind<SupportingDocument, SupportingDocumentModel> kind{
        {{"Name", TextOrEmpty},
         {"Text1", TextOrEmpty, CloudKeys::FolderKey},
         {"Detail6", TextOrEmpty},
         {"Detail7", TextOrEmpty}},
        {SAME(SupportingDocument, Id), SAME(SupportingDocument, Name), SAME(SupportingDocument, Text1),
         SAME(SupportingDocument, Detail6), SAME(SupportingDocument, Detail7),
         SAME(SupportingDocument, MaintenanceId), SAME(SupportingDocument, Date),
         SAME(SupportingDocument, ChangeStamp)}};
    return kind;
}

// Flag3 stays on the device. The media folder, the file assets and the
// reference to the vehicle's record are the synchroniser's.
const CloudKind<RecordT16, RecordT16Model>& RecordT16Cloud::Kind() {
    static const CloudKind<RecordT16, RecordT16Model> kind{
        {{"Name", TextOrEmpty},
         {"Description", TextOrEmpty},
         {"Detail6", TextOrEmpty},
         {"Detail7", TextOrEmpty},
         {"Text1", TextOrEmpty},
         {"Text2", TextOrEmpty},
         {"Flag3", NotCarried}},
        {SAME(RecordT16, Id), SAME(RecordT16, Name), SAME(RecordT16, Description), SAME(RecordT16, Detail6),
         SAME(RecordT16, Detail7), SAME(RecordT16, Number1), SAME(RecordT16, Text1), SAME(RecordT16, Text2),
         SAME(RecordT16, VehicleId), SAME(RecordT16, Flag1), SAME(RecordT16, Flag2), SAME(RecordT16, ChangeStamp),
         SAME(RecordT16, Date1), SAME(RecordT16, Flag3), SAME(RecordT16, Number2)}};
    return kind;
}

const CloudKind<RecordT11, RecordT11Model>& RecordT11Cloud::Kind() {
    static const CloudKind<RecordT11, RecordT11Model> kind{
        {{"Description", TextOrEmpty}},
        {SAME(RecordT11, Id), SAME(RecordT11, Amount1), SAME(RecordT11, Description), SAME(RecordT11, Amount2),
         SAME(RecordT11, Amount3), SAME(RecordT11, Flag1), SAME(RecordT11, Date), SAME(RecordT11, VehicleId),
         SAME(RecordT11, ChangeStamp), SAME(RecordT11, RecordFlag)}};
    return kind;
}

// The model keeps the time of day's text in StoredText1.
const CloudKind<ScheduledService, ScheduledServiceModel>& ScheduledServiceCloud::Kind() {
    static const CloudKind<ScheduledService, ScheduledServiceModel> kind{
        {{"Description", TextOrEmpty}},
        {SAME(ScheduledService, Id), SAME(ScheduledService, Detail5), SAME(ScheduledService, Description),
         SAME(ScheduledService, Date1),
         Bind<&ScheduledService::Text1, &ScheduledServiceModel::StoredText1, &ScheduledServiceModel::SetStoredText1>(),
         SAME(ScheduledService, Number1), SAME(ScheduledService, VehicleId), SAME(ScheduledService, ShopId),
         SAME(ScheduledService, Flag1), SAME(ScheduledService, ChangeStamp), SAME(ScheduledService, RecordFlag)}};
    return kind;
}

const CloudKind<Shop, ShopModel>& ShopCloud::Kind() {
    static const CloudKind<Shop, ShopModel> kind{
        {{"Detail4", TextOrEmpty},
         {"Text3", TextOrEmpty},
         {"Text4", TextOrEmpty},
         {"Detail1", TextOrEmpty},
         {"Text5", TextOrEmpty}},
        {SAME(Shop, Id), SAME(Shop, Name), SAME(Shop, Detail4), SAME(Shop, Detail3), SAME(Shop, Text1),
         SAME(Shop, Text2), SAME(Shop, Text3), SAME(Shop, Text4), SAME(Shop, Detail1), SAME(Shop, Text5),
         SAME(Shop, Flag1), SAME(Shop, ChangeStamp), SAME(Shop, RecordFlag)}};
    return kind;
}

namespace {

// The vehicle model's two numbers may be empty; the row holds 0 for them.
template <auto Column, auto Getter, auto Setter>
ModelBinding<Vehicle, VehicleModel> BindOptionalNumber() {
    return {&platform::orm::detail::MemberTag<Column>,
            [](const VehicleModel& model) { return Value((model.*Getter)().value_or(0)); },
            [](VehicleModel& model, const Value& value) { (model.*Setter)(ColumnTraits<int>::FromValue(value)); }};
}

// An empty number is written as no value at all.
void WriteVehicleNumbers(const VehicleModel& model, platform::cloudkit::Record& record) {
    const auto& format = VehicleCloud::Kind().Format();
    if (!model.Number1()) record.Set(format.KeyOf("Number1"), std::nullopt);
    if (!model.Number2()) record.Set(format.KeyOf("Number2"), std::nullopt);
}

} // namespace

// Number2 is stored under the RecordT11 record type's text.
const CloudKind<Vehicle, VehicleModel>& VehicleCloud::Kind() {
    static const CloudKind<Vehicle, VehicleModel> kind{
        {{"Number1", OptionalInteger},
         {"Number2", OptionalInteger, platform::orm::Table<RecordT11>::Def().Name},
         {"Text2", TextOrEmpty},
         {"Text3", TextOrEmpty},
         {"Text4", TextOrEmpty},
         {"Text5", TextOrEmpty},
         {"Text6", TextOrEmpty},
         {"Text7", TextOrEmpty},
         {"Text8", TextOrEmpty}},
        {SAME(Vehicle, Id), SAME(Vehicle, Name), SAME(Vehicle, Text1), SAME(Vehicle, Detail9),
         BindOptionalNumber<&Vehicle::Number1, &VehicleModel::Number1, &VehicleModel::SetNumber1>(),
         BindOptionalNumber<&Vehicle::Number2, &VehicleModel::Number2, &VehicleModel::SetNumber2>(),
         SAME(Vehicle, Text2), SAME(Vehicle, Text3), SAME(Vehicle, Text4), SAME(Vehicle, Text5), SAME(Vehicle, Text6),
         SAME(Vehicle, Text7), SAME(Vehicle, Text8), SAME(Vehicle, Flag1), SAME(Vehicle, Date1),
         SAME(Vehicle, ChangeStamp), SAME(Vehicle, RecordFlag), SAME(Vehicle, Guid1)},
        &WriteVehicleNumbers};
    return kind;
}

const CloudKind<RecordT13, RecordT13Model>& RecordT13Cloud::Kind() {
    static const CloudKind<RecordT13, RecordT13Model> kind{
        {},
        {SAME(RecordT13, Id), SAME(RecordT13, Date1), SAME(RecordT13, Date2), SAME(RecordT13, RecordT04Id),
         SAME(RecordT13, VehicleId), SAME(RecordT13, ChangeStamp), SAME(RecordT13, RecordFlag)}};
    return kind;
}

#undef SAME

} // namespace kelo::head
