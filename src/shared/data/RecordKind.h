#pragma once

// One description per record kind: its row, its bindable model, its
// repository, its cloud synchroniser's interface, what a cloud fetch yields
// for it, and the options of its merge (described in RecordMerge.h). The
// unit of work, the stores, the imports, the merges, the row-model copies
// and the cloud formats all read it, so a kind is described here once.
//
// Only declarations of the models, repositories and interfaces are needed
// here; include this header only where a kind is looked up, not in headers
// that many files include.

#include "platform/core/Guid.h"
#include "shared/data/Entities.h"
#include "shared/data/access/MergeOptions.h"

#include <vector>

namespace kelo {

class ExpenseModel;
struct KindRecordModel;
class MaintenanceModel;
class RecordT01Model;
class RecordT03Model;
class RecordT04Model;
class RecordT11Model;
class RecordT13Model;
class RecordT16Model;
class ScheduledServiceModel;
class ShopModel;
class SupportingDocumentModel;
class ThemeModel;
class VehicleModel;

class ExpenseRepository;
class KindRecordRepository;
class MaintenanceRepository;
class RecordT01Repository;
class RecordT03Repository;
class RecordT04Repository;
class RecordT06Repository;
class RecordT11Repository;
class RecordT13Repository;
class RecordT16Repository;
class ScheduledServiceRepository;
class ShopRepository;
class SupportingDocumentRepository;
class ThemeRepository;
class VehicleRepository;

template <class Model, class Row, class... DeleteKeys>
class IRecordCloudService;
class IRecordT11CloudService;
class IRecordT16CloudService;
class ISupportingDocumentCloudService;
class IVehicleCloudService;

// The kinds whose rows have a bindable model.
#define KELO_BOUND_KINDS(X) \
    X(RecordT01)            \
    X(Theme)                \
    X(RecordT03)            \
    X(Expense)              \
    X(RecordT04)            \
    X(Maintenance)          \
    X(RecordT16)            \
    X(RecordT11)            \
    X(KindRecord)           \
    X(ScheduledService)     \
    X(Shop)                 \
    X(SupportingDocument)   \
    X(Vehicle)              \
    X(RecordT13)

// The kinds that the cloud mirrors.
#define KELO_SYNCED_KINDS(X) \
    X(RecordT01)             \
    X(Vehicle)               \
    X(Shop)                  \
    X(Expense)               \
    X(RecordT11)             \
    X(Maintenance)           \
    X(SupportingDocument)    \
    X(RecordT04)             \
    X(RecordT13)             \
    X(RecordT03)             \
    X(ScheduledService)      \
    X(RecordT16)

template <class R>
struct RecordKind;

template <>
struct RecordKind<RecordT01> {
    using Record = RecordT01;
    using Model = RecordT01Model;
    using Repository = RecordT01Repository;
    using CloudService = IRecordCloudService<RecordT01Model, RecordT01, Guid>;
};

template <>
struct RecordKind<RecordT03> {
    using Record = RecordT03;
    using Model = RecordT03Model;
    using Repository = RecordT03Repository;
    using CloudService = IRecordCloudService<RecordT03Model, RecordT03, Guid>;
};

template <>
struct RecordKind<Expense> {
    using Record = Expense;
    using Model = ExpenseModel;
    using Repository = ExpenseRepository;
    using CloudService = IRecordCloudService<ExpenseModel, Expense, Guid>;
    using References = merge::Columns<&Expense::VehicleId>;
};

template <>
struct RecordKind<RecordT04> {
    using Record = RecordT04;
    using Model = RecordT04Model;
    using Repository = RecordT04Repository;
    using CloudService = IRecordCloudService<RecordT04Model, RecordT04, Guid>;
    using UpdateOrder = merge::Columns<&RecordT04::Name, &RecordT04::Detail1, &RecordT04::Detail4, &RecordT04::Detail3,
                                       &RecordT04::Detail8, &RecordT04::RecordFlag>;
    using Kept = merge::Columns<&RecordT04::Detail2>;
};

template <>
struct RecordKind<Maintenance> {
    using Record = Maintenance;
    using Model = MaintenanceModel;
    using Repository = MaintenanceRepository;
    using CloudService = IRecordCloudService<MaintenanceModel, Maintenance, Guid, Guid>;
    using UpdateOrder =
        merge::Columns<&Maintenance::Name, &Maintenance::Description, &Maintenance::Text1, &Maintenance::Date1,
                       &Maintenance::VehicleId, &Maintenance::ShopId, &Maintenance::Flag1, &Maintenance::Date2,
                       &Maintenance::ExpenseId, &Maintenance::RecordFlag>;
    using References = merge::Columns<&Maintenance::VehicleId, &Maintenance::ShopId, &Maintenance::ExpenseId>;
    static constexpr bool ReadReferencesFirst = true;
};

template <>
struct RecordKind<RecordT16> {
    using Record = RecordT16;
    using Model = RecordT16Model;
    using Repository = RecordT16Repository;
    using CloudService = IRecordT16CloudService;
    // A fetch yields models: they carry the paths of the downloaded files.
    using Fetched = RecordT16Model;
    // Date1 and Flag3 keep their local values.
    using UpdateOrder =
        merge::Columns<&RecordT16::Name, &RecordT16::Description, &RecordT16::Detail6, &RecordT16::Detail7,
                       &RecordT16::Number1, &RecordT16::Text1, &RecordT16::Text2, &RecordT16::VehicleId,
                       &RecordT16::Flag1, &RecordT16::Flag2, &RecordT16::Number2>;
    using Kept = merge::Columns<&RecordT16::Date1, &RecordT16::Flag3>;
    using References = merge::Columns<&RecordT16::VehicleId>;
    using StoredNames = merge::Columns<&RecordT16::Detail6, &RecordT16::Text2>;
    // The files the merge stores for an incoming record (RecordT16Repository.cpp).
    static std::vector<merge::FileCopy> Files(const merge::Incoming<RecordKind>& entry, merge::FileCase fileCase);
};

template <>
struct RecordKind<RecordT11> {
    using Record = RecordT11;
    using Model = RecordT11Model;
    using Repository = RecordT11Repository;
    using CloudService = IRecordT11CloudService;
    using UpdateOrder =
        merge::Columns<&RecordT11::Amount1, &RecordT11::Description, &RecordT11::Date, &RecordT11::Amount3,
                       &RecordT11::Flag1, &RecordT11::Amount2, &RecordT11::VehicleId, &RecordT11::RecordFlag>;
    using References = merge::Columns<&RecordT11::VehicleId>;
    static constexpr bool ReadReferencesFirst = true;
};

template <>
struct RecordKind<KindRecord> {
    using Record = KindRecord;
    using Model = KindRecordModel;
    using Repository = KindRecordRepository;
    using UpdateOrder = merge::Columns<&KindRecord::Value, &KindRecord::KindCode, &KindRecord::RecordFlag>;
};

// Kept on this device only.
template <>
struct RecordKind<RecordT06> {
    using Record = RecordT06;
    using Repository = RecordT06Repository;
};

template <>
struct RecordKind<ScheduledService> {
    using Record = ScheduledService;
    using Model = ScheduledServiceModel;
    using Repository = ScheduledServiceRepository;
    using CloudService = IRecordCloudService<ScheduledServiceModel, ScheduledService, Guid>;
    // Flag1 (done) travels with the cloud copy like every other column: a
    // service marked done elsewhere arrives done, and one going up keeps its mark.
    using UpdateOrder = merge::Columns<&ScheduledService::Detail5, &ScheduledService::Description,
                                       &ScheduledService::Date1, &ScheduledService::Number1,
                                       &ScheduledService::VehicleId, &ScheduledService::ShopId,
                                       &ScheduledService::Text1, &ScheduledService::RecordFlag,
                                       &ScheduledService::Flag1>;
    using References = merge::Columns<&ScheduledService::VehicleId, &ScheduledService::ShopId>;
};

template <>
struct RecordKind<Shop> {
    using Record = Shop;
    using Model = ShopModel;
    using Repository = ShopRepository;
    using CloudService = IRecordCloudService<ShopModel, Shop, Guid>;
    static constexpr auto ExclusiveFlag = &Shop::Flag1;
};

template <>
struct RecordKind<SupportingDocument> {
    using Record = SupportingDocument;
    using Model = SupportingDocumentModel;
    using Repository = SupportingDocumentRepository;
    using CloudService = ISupportingDocumentCloudService;
    // A fetch yields models: they carry the path of the downloaded document.
    using Fetched = SupportingDocumentModel;
    using References = merge::Columns<&SupportingDocument::MaintenanceId>;
    using StoredNames = merge::Columns<&SupportingDocument::Text1, &SupportingDocument::Detail6>;
    // The files the merge stores for an incoming record (SupportingDocumentRepository.cpp).
    static std::vector<merge::FileCopy> Files(const merge::Incoming<RecordKind>& entry, merge::FileCase fileCase);
};

template <>
struct RecordKind<Theme> {
    using Record = Theme;
    using Model = ThemeModel;
    using Repository = ThemeRepository;
    using UpdateOrder = merge::Columns<&Theme::Name, &Theme::Flag2>;
    using Kept = merge::Columns<&Theme::Text1, &Theme::Text2, &Theme::Text3, &Theme::Flag1>;
};

template <>
struct RecordKind<RecordT13> {
    using Record = RecordT13;
    using Model = RecordT13Model;
    using Repository = RecordT13Repository;
    using CloudService = IRecordCloudService<RecordT13Model, RecordT13, Guid>;
    // Either missing row would make the update or the caller's save fail.
    using References = merge::Columns<&RecordT13::RecordT04Id, &RecordT13::VehicleId>;
    // The pair rule of the add holds for the rows the cloud brings too.
    using Unique = merge::Columns<&RecordT13::VehicleId, &RecordT13::RecordT04Id>;
};

template <>
struct RecordKind<Vehicle> {
    using Record = Vehicle;
    using Model = VehicleModel;
    using Repository = VehicleRepository;
    using CloudService = IVehicleCloudService;
    static constexpr auto ExclusiveFlag = &Vehicle::Flag1;
};

namespace record_kind_detail {
template <class Kind>
struct FetchedOf {
    using Type = typename Kind::Record;
};
template <class Kind>
requires requires { typename Kind::Fetched; }
struct FetchedOf<Kind> {
    using Type = typename Kind::Fetched;
};
} // namespace record_kind_detail

template <class R>
using ModelOf = typename RecordKind<R>::Model;
template <class R>
using RepositoryOf = typename RecordKind<R>::Repository;
template <class R>
using CloudServiceOf = typename RecordKind<R>::CloudService;
// What a cloud fetch of the kind yields, and an import takes: the row, or
// the model for the kinds whose records bring files.
template <class R>
using FetchedOf = typename record_kind_detail::FetchedOf<RecordKind<R>>::Type;

} // namespace kelo
