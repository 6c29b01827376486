#include "shared/data/models/RowModels.h"

#include "platform/core/Errors.h"
#include "shared/data/Entities.h"
#include "shared/data/models/ExpenseModel.h"
#include "shared/data/models/MaintenanceModel.h"
#include "shared/data/models/ModelBinding.h"
#include "shared/data/models/PlainRecords.h"
#include "shared/data/models/RecordT01Model.h"
#include "shared/data/models/RecordT03Model.h"
#include "shared/data/models/RecordT04Model.h"
#include "shared/data/models/RecordT11Model.h"
#include "shared/data/models/RecordT13Model.h"
#include "shared/data/models/RecordT16Model.h"
#include "shared/data/models/ScheduledServiceModel.h"
#include "shared/data/models/ShopModel.h"
#include "shared/data/models/SupportingDocumentModel.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/data/models/VehicleModel.h"

#include <string>

namespace kelo {

namespace binding {

void ThrowUnboundColumn(std::string_view table) {
    throw platform::core::InvalidOperationException("A binding of " + std::string(table) +
                                                    " names a member that is no column");
}

} // namespace binding

// A property named as the column it holds.
#define SAME(Row, Name) BindColumn<&Row::Name, &Row##Model::Name, &Row##Model::Set##Name>()

template <>
const RowBinding<RecordT01, RecordT01Model>& BindingOf<RecordT01>() {
    static const RowBinding<RecordT01, RecordT01Model> binding{
        SAME(RecordT01, Id),    SAME(RecordT01, Detail5), SAME(RecordT01, Text1),
        SAME(RecordT01, Flag1), SAME(RecordT01, Flag2),   SAME(RecordT01, Date1),
        SAME(RecordT01, Number1), SAME(RecordT01, ChangeStamp), SAME(RecordT01, RecordFlag)};
    return binding;
}

// The theme's colours are the catalogue's, never copied between devices.
template <>
const RowBinding<Theme, ThemeModel>& BindingOf<Theme>() {
    static const RowBinding<Theme, ThemeModel> binding{SAME(Theme, Id), SAME(Theme, Name), SAME(Theme, Flag2),
                                                       SAME(Theme, ChangeStamp)};
    return binding;
}

template <>
const RowBinding<RecordT03, RecordT03Model>& BindingOf<RecordT03>() {
    static const RowBinding<RecordT03, RecordT03Model> binding{
        SAME(RecordT03, Id),          SAME(RecordT03, Name),      SAME(RecordT03, Detail1), SAME(RecordT03, Detail2),
        SAME(RecordT03, ChangeStamp), SAME(RecordT03, RecordFlag)};
    return binding;
}

template <>
const RowBinding<Expense, ExpenseModel>& BindingOf<Expense>() {
    static const RowBinding<Expense, ExpenseModel> binding{
        SAME(Expense, Id),    SAME(Expense, Amount),      SAME(Expense, Description),
        SAME(Expense, Date),  SAME(Expense, Kind),        SAME(Expense, VehicleId),
        SAME(Expense, Flag1), SAME(Expense, ChangeStamp), SAME(Expense, RecordFlag)};
    return binding;
}

// Detail2 goes into the merge's models; the store's upload and the cloud
// record leave it out.
template <>
const RowBinding<RecordT04, RecordT04Model>& BindingOf<RecordT04>() {
    static const RowBinding<RecordT04, RecordT04Model> binding{
        SAME(RecordT04, Id),      SAME(RecordT04, Name),    SAME(RecordT04, Detail8),
        SAME(RecordT04, Detail1), SAME(RecordT04, Detail4), SAME(RecordT04, Detail3),
        SAME(RecordT04, Detail2), SAME(RecordT04, ChangeStamp), SAME(RecordT04, RecordFlag)};
    return binding;
}

template <>
const RowBinding<Maintenance, MaintenanceModel>& BindingOf<Maintenance>() {
    static const RowBinding<Maintenance, MaintenanceModel> binding{
        SAME(Maintenance, Id),        SAME(Maintenance, Name),        SAME(Maintenance, Description),
        SAME(Maintenance, Text1),     SAME(Maintenance, Date1),       SAME(Maintenance, Date2),
        SAME(Maintenance, Flag1),     SAME(Maintenance, VehicleId),   SAME(Maintenance, ShopId),
        SAME(Maintenance, ExpenseId), SAME(Maintenance, ChangeStamp), SAME(Maintenance, RecordFlag)};
    return binding;
}

// Flag3 stays with the row: a model carries it only where it is written back
// whole (the media facade sets it there).
template <>
const RowBinding<RecordT16, RecordT16Model>& BindingOf<RecordT16>() {
    static const RowBinding<RecordT16, RecordT16Model> binding{
        SAME(RecordT16, Id),          SAME(RecordT16, Name),    SAME(RecordT16, Description),
        SAME(RecordT16, Detail6),     SAME(RecordT16, Detail7), SAME(RecordT16, Number1),
        SAME(RecordT16, Text1),       SAME(RecordT16, Text2),   SAME(RecordT16, VehicleId),
        SAME(RecordT16, Flag1),       SAME(RecordT16, Flag2),   SAME(RecordT16, ChangeStamp),
        SAME(RecordT16, Date1),       SAME(RecordT16, Number2)};
    return binding;
}

template <>
const RowBinding<RecordT11, RecordT11Model>& BindingOf<RecordT11>() {
    static const RowBinding<RecordT11, RecordT11Model> binding{
        SAME(RecordT11, Id),        SAME(RecordT11, Amount1),     SAME(RecordT11, Description),
        SAME(RecordT11, Amount2),   SAME(RecordT11, Amount3),     SAME(RecordT11, Flag1),
        SAME(RecordT11, Date),      SAME(RecordT11, VehicleId),   SAME(RecordT11, ChangeStamp),
        SAME(RecordT11, RecordFlag)};
    return binding;
}

template <>
const RowBinding<KindRecord, KindRecordModel>& BindingOf<KindRecord>() {
    static const RowBinding<KindRecord, KindRecordModel> binding{
        BindColumn<&KindRecord::Id, &KindRecordModel::Id>(),
        BindColumn<&KindRecord::KindCode, &KindRecordModel::KindCode>(),
        BindColumn<&KindRecord::Value, &KindRecordModel::Value>(),
        BindColumn<&KindRecord::ChangeStamp, &KindRecordModel::ChangeStamp>(),
        BindColumn<&KindRecord::RecordFlag, &KindRecordModel::RecordFlag>()};
    return binding;
}

// The model keeps the time of day's text in StoredText1.
template <>
const RowBinding<ScheduledService, ScheduledServiceModel>& BindingOf<ScheduledService>() {
    static const RowBinding<ScheduledService, ScheduledServiceModel> binding{
        SAME(ScheduledService, Id),
        SAME(ScheduledService, Detail5),
        SAME(ScheduledService, Description),
        SAME(ScheduledService, Date1),
        BindColumn<&ScheduledService::Text1, &ScheduledServiceModel::StoredText1,
                   &ScheduledServiceModel::SetStoredText1>(),
        SAME(ScheduledService, Number1),
        SAME(ScheduledService, VehicleId),
        SAME(ScheduledService, ShopId),
        SAME(ScheduledService, Flag1),
        SAME(ScheduledService, ChangeStamp),
        SAME(ScheduledService, RecordFlag)};
    return binding;
}

template <>
const RowBinding<Shop, ShopModel>& BindingOf<Shop>() {
    static const RowBinding<Shop, ShopModel> binding{
        SAME(Shop, Id),    SAME(Shop, Name),        SAME(Shop, Detail4),    SAME(Shop, Detail3), SAME(Shop, Text1),
        SAME(Shop, Text2), SAME(Shop, Text3),       SAME(Shop, Text4),      SAME(Shop, Detail1), SAME(Shop, Text5),
        SAME(Shop, Flag1), SAME(Shop, ChangeStamp), SAME(Shop, RecordFlag)};
    return binding;
}

template <>
const RowBinding<SupportingDocument, SupportingDocumentModel>& BindingOf<SupportingDocument>() {
    static const RowBinding<SupportingDocument, SupportingDocumentModel> binding{
        SAME(SupportingDocument, Id),          SAME(SupportingDocument, Name),
        SAME(SupportingDocument, Text1),       SAME(SupportingDocument, Detail6),
        SAME(SupportingDocument, Detail7),     SAME(SupportingDocument, MaintenanceId),
        SAME(SupportingDocument, Date),        SAME(SupportingDocument, ChangeStamp)};
    return binding;
}

// The model's two numbers may be empty; the row holds 0 for them.
template <>
const RowBinding<Vehicle, VehicleModel>& BindingOf<Vehicle>() {
    static const RowBinding<Vehicle, VehicleModel> binding{
        SAME(Vehicle, Id),    SAME(Vehicle, Name),  SAME(Vehicle, Text1),      SAME(Vehicle, Detail9),
        SAME(Vehicle, Number1), SAME(Vehicle, Number2), SAME(Vehicle, Text2),  SAME(Vehicle, Text3),
        SAME(Vehicle, Text4), SAME(Vehicle, Text5), SAME(Vehicle, Text6),      SAME(Vehicle, Text7),
        SAME(Vehicle, Text8), SAME(Vehicle, Flag1), SAME(Vehicle, Date1),      SAME(Vehicle, ChangeStamp),
        SAME(Vehicle, RecordFlag), SAME(Vehicle, Guid1)};
    return binding;
}

template <>
const RowBinding<RecordT13, RecordT13Model>& BindingOf<RecordT13>() {
    static const RowBinding<RecordT13, RecordT13Model> binding{
        SAME(RecordT13, Id),          SAME(RecordT13, Date1),     SAME(RecordT13, Date2), SAME(RecordT13, RecordT04Id),
        SAME(RecordT13, VehicleId),   SAME(RecordT13, ChangeStamp), SAME(RecordT13, RecordFlag)};
    return binding;
}

#undef SAME

namespace {

// What a model derives from its row beyond the bound columns: nothing, but
// for the media rows the text of their vehicle's key.
template <class Row, class Model>
void Derive(const Row&, Model&) {}
void Derive(const RecordT16& row, RecordT16Model& model) { model.SetExtra1(row.VehicleId.ToString()); }

template <class Model>
void SetChangeKind(Model& model, int changeKind) {
    if constexpr (requires { model.SetChangeKind(changeKind); })
        model.SetChangeKind(changeKind);
    else
        model.ChangeKind = changeKind;
}

} // namespace

#define KELO_DEFINE_ROW_MODEL(Row)                                        \
    std::shared_ptr<ModelOf<Row>> ToModel(const Row& row, int changeKind) { \
        auto model = std::make_shared<ModelOf<Row>>();                      \
        ToModel(row, *model);                                               \
        SetChangeKind(*model, changeKind);                                  \
        return model;                                                       \
    }                                                                       \
    void ToModel(const Row& row, ModelOf<Row>& model) {                     \
        BindingOf<Row>().ToModel(row, model);                               \
        Derive(row, model);                                                 \
    }                                                                       \
    std::shared_ptr<Row> ToRow(const ModelOf<Row>& model) {                 \
        auto row = std::make_shared<Row>();                                 \
        BindingOf<Row>().ToRow(model, *row);                                \
        return row;                                                         \
    }

KELO_BOUND_KINDS(KELO_DEFINE_ROW_MODEL)

#undef KELO_DEFINE_ROW_MODEL

} // namespace kelo
