/*
 * Defines how rows of the synced kinds map to cloud records. Each Kind() specialisation names by
 * column only what differs in its format, and builds one constant object on its first call. The
 * constructor joins that format to the row's model binding, matching the two by column tag, so
 * that each writer pairs a format entry with the Stored member of the bound column. A column
 * without a binding therefore shows up at that first call, not at compile time.
 */
#include "head/cloud/CloudKinds.h"

#include "shared/data/Entities.h"
#include "shared/data/models/ModelBinding.h"

namespace kelo::head {

using enum CloudEncoding;

// The template's body is visible only here, so a kind has to be built in this file; a new one
// needs its specialisation below.
template <class Row, class Model>
CloudKind<Row, Model>::CloudKind(std::initializer_list<FormatDifference> differences) : format_(differences) {
    const auto& binding = BindingOf<Row>();
    for (const auto& entry : format_.Entries()) {
        const auto* bound = binding.Find(entry.column->Tag);
        // The exception leaves the static in Kind() uninitialised, so the next call builds the
        // kind anew and meets the same error.
        if (!bound) detail::ThrowUnknownColumn(format_.RecordType(), entry.column->Name);
        // The writer keeps the entry's address, so the entries of format_ must stay in place,
        // unaltered, for as long as the kind lives.
        writers_.push_back({&entry, bound->Stored});
    }
}

template <>
const CloudKind<RecordT01, RecordT01Model>& SyncedKind<RecordT01>::Kind() {
    // The local static is initialised once even when several threads make the first call together,
    // and every caller gets the same object.
    static const CloudKind<RecordT01, RecordT01Model> kind;
    return kind;
}

template <>
const CloudKind<RecordT03, RecordT03Model>& SyncedKind<RecordT03>::Kind() {
    static const CloudKind<RecordT03, RecordT03Model> kind{{{"Detail1", TextOrEmpty}, {"Detail2", TextOrEmpty}}};
    return kind;
}

template <>
const CloudKind<Expense, ExpenseModel>& SyncedKind<Expense>::Kind() {
    static const CloudKind<Expense, ExpenseModel> kind{{{"Description", TextOrEmpty}}};
    return kind;
}

// Detail2 stays on the device.
template <>
const CloudKind<RecordT04, RecordT04Model>& SyncedKind<RecordT04>::Kind() {
    static const CloudKind<RecordT04, RecordT04Model> kind{{{"Detail4", TextOrEmpty}, {"Detail2", NotCarried}}};
    return kind;
}

template <>
const CloudKind<Maintenance, MaintenanceModel>& SyncedKind<Maintenance>::Kind() {
    static const CloudKind<Maintenance, MaintenanceModel> kind{{{"Description", TextOrEmpty}, {"Text1", TextOrEmpty}}};
    return kind;
}

// The file asset and the reference to the maintenance record are the
// synchroniser's (they need its zone and the storage root).
template <>
const CloudKind<SupportingDocument, SupportingDocumentModel>& SyncedKind<SupportingDocument>::Kind() {
    // Text1 alone has a third item, the key it is stored under; the two-item entries leave the key
    // to the format.
    static const CloudKind<SupportingDocument, SupportingDocumentModel> kind{{
        {"Name", TextOrEmpty},
        {"Text1", TextOrEmpty, CloudKeys::FolderKey},
        {"Detail6", TextOrEmpty},
        {"Detail7", TextOrEmpty}}};
    return kind;
}

// Flag3 stays on the device. The media folder, the file assets and the
// reference to the vehicle's record are the synchroniser's.
template <>
const CloudKind<RecordT16, RecordT16Model>& SyncedKind<RecordT16>::Kind() {
    static const CloudKind<RecordT16, RecordT16Model> kind{{
        {"Name", TextOrEmpty},
        {"Description", TextOrEmpty},
        {"Detail6", TextOrEmpty},
        {"Detail7", TextOrEmpty},
        {"Text1", TextOrEmpty},
        {"Text2", TextOrEmpty},
        {"Flag3", NotCarried}}};
    return kind;
}

template <>
const CloudKind<RecordT11, RecordT11Model>& SyncedKind<RecordT11>::Kind() {
    static const CloudKind<RecordT11, RecordT11Model> kind{{{"Description", TextOrEmpty}}};
    return kind;
}

template <>
const CloudKind<ScheduledService, ScheduledServiceModel>& SyncedKind<ScheduledService>::Kind() {
    static const CloudKind<ScheduledService, ScheduledServiceModel> kind{{{"Description", TextOrEmpty}}};
    return kind;
}

template <>
const CloudKind<Shop, ShopModel>& SyncedKind<Shop>::Kind() {
    static const CloudKind<Shop, ShopModel> kind{{
        {"Detail4", TextOrEmpty},
        {"Text3", TextOrEmpty},
        {"Text4", TextOrEmpty},
        {"Detail1", TextOrEmpty},
        {"Text5", TextOrEmpty}}};
    return kind;
}

// Number2 is stored under the RecordT11 record type's text. An empty number
// of the model is stored as no value at all.
template <>
const CloudKind<Vehicle, VehicleModel>& SyncedKind<Vehicle>::Kind() {
    // The table definition of RecordT11 is read on the first call rather than at program start, so
    // the order in which files initialise their statics does not matter.
    static const CloudKind<Vehicle, VehicleModel> kind{{
        {"Number1", OptionalInteger},
        {"Number2", OptionalInteger, platform::orm::Table<RecordT11>::Def().Name},
        {"Text2", TextOrEmpty},
        {"Text3", TextOrEmpty},
        {"Text4", TextOrEmpty},
        {"Text5", TextOrEmpty},
        {"Text6", TextOrEmpty},
        {"Text7", TextOrEmpty},
        {"Text8", TextOrEmpty}}};
    return kind;
}

template <>
const CloudKind<RecordT13, RecordT13Model>& SyncedKind<RecordT13>::Kind() {
    static const CloudKind<RecordT13, RecordT13Model> kind;
    return kind;
}

} // namespace kelo::head
