// The table descriptions: columns in table order with their members, keys,
// foreign keys with their delete rules, indexes and navigations. The schema
// steps, the row reading and writing and the includes are driven from these.
#include "shared/data/AppDbContext.h"
#include "shared/data/Entities.h"

#include "platform/orm/Navigations.h"

namespace platform::orm {

using namespace kelo;

namespace {
// Save order: principals first (0), then the tables that refer to them.
constexpr int Principal = 0;
constexpr int Dependent = 1;
constexpr int OnExpense = 2;
constexpr int OnMaintenance = 3;
} // namespace

const TableDef<RecordT01>& Table<RecordT01>::Def() {
    static const TableDef<RecordT01> def{
        {Column<&RecordT01::Id>("Id"), Column<&RecordT01::Detail5>("Detail5"), Column<&RecordT01::Text1>("Text1"),
         Column<&RecordT01::Flag1>("Flag1"), Column<&RecordT01::Flag2>("Flag2"), Column<&RecordT01::Date1>("Date1"),
         Column<&RecordT01::Number1>("Number1"), Column<&RecordT01::ChangeStamp>("ChangeStamp"),
         Column<&RecordT01::RecordFlag>("RecordFlag")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<Theme>& Table<Theme>::Def() {
    static const TableDef<Theme> def{
        {Column<&Theme::Id>("Id"), Column<&Theme::Name>("Name"), Column<&Theme::Text1>("Text1"),
         Column<&Theme::Text2>("Text2"), Column<&Theme::Text3>("Text3"), Column<&Theme::Flag1>("Flag1"),
         Column<&Theme::Flag2>("Flag2"), Column<&Theme::ChangeStamp>("ChangeStamp")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<RecordT03>& Table<RecordT03>::Def() {
    static const TableDef<RecordT03> def{
        {Column<&RecordT03::Id>("Id"), Column<&RecordT03::Name>("Name"), Column<&RecordT03::Detail1>("Detail1"),
         Column<&RecordT03::Detail2>("Detail2"), Column<&RecordT03::ChangeStamp>("ChangeStamp"),
         Column<&RecordT03::RecordFlag>("RecordFlag")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<Expense>& Table<Expense>::Def() {
    static const TableDef<Expense> def{
        {Column<&Expense::Id>("Id"), Column<&Expense::Amount>("Amount"), Column<&Expense::Description>("Description"),
         Column<&Expense::Date>("Date"), Column<&Expense::Kind>("Kind"), Column<&Expense::VehicleId>("VehicleId"),
         Column<&Expense::Flag1>("Flag1"), Column<&Expense::ChangeStamp>("ChangeStamp"),
         Column<&Expense::RecordFlag>("RecordFlag")},
        {ForeignKey<&Expense::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {Index<&Expense::VehicleId>()},
        {Reference<&Expense::Vehicle, &Expense::VehicleId>("Vehicle"),
         InverseReference<&Expense::Maintenance, &Maintenance::ExpenseId>("Maintenance")},
        Dependent};
    return def;
}

const TableDef<RecordT04>& Table<RecordT04>::Def() {
    static const TableDef<RecordT04> def{
        {Column<&RecordT04::Id>("Id"), Column<&RecordT04::Name>("Name"), Column<&RecordT04::Detail8>("Detail8"),
         Column<&RecordT04::Detail1>("Detail1"), Column<&RecordT04::Detail4>("Detail4"),
         Column<&RecordT04::Detail3>("Detail3"), Column<&RecordT04::Detail2>("Detail2"),
         Column<&RecordT04::ChangeStamp>("ChangeStamp"), Column<&RecordT04::RecordFlag>("RecordFlag")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<Maintenance>& Table<Maintenance>::Def() {
    static const TableDef<Maintenance> def{
        {Column<&Maintenance::Id>("Id"), Column<&Maintenance::Name>("Name"),
         Column<&Maintenance::Description>("Description"), Column<&Maintenance::Text1>("Text1"),
         Column<&Maintenance::Date1>("Date1"), Column<&Maintenance::Date2>("Date2"),
         Column<&Maintenance::Flag1>("Flag1"), Column<&Maintenance::VehicleId>("VehicleId"),
         Column<&Maintenance::ShopId>("ShopId"), Column<&Maintenance::ExpenseId>("ExpenseId"),
         Column<&Maintenance::ChangeStamp>("ChangeStamp"), Column<&Maintenance::RecordFlag>("RecordFlag")},
        {ForeignKey<&Maintenance::ExpenseId, Expense>(DeleteRule::Cascade),
         ForeignKey<&Maintenance::ShopId, Shop>(DeleteRule::Cascade),
         ForeignKey<&Maintenance::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {UniqueIndex<&Maintenance::ExpenseId>(), Index<&Maintenance::ShopId>(), Index<&Maintenance::VehicleId>()},
        {Reference<&Maintenance::Vehicle, &Maintenance::VehicleId>("Vehicle"),
         Reference<&Maintenance::Shop, &Maintenance::ShopId>("Shop"),
         Reference<&Maintenance::Expense, &Maintenance::ExpenseId>("Expense"),
         Collection<&Maintenance::Documents, &SupportingDocument::MaintenanceId>("Documents")},
        OnExpense};
    return def;
}

const TableDef<RecordT16>& Table<RecordT16>::Def() {
    static const TableDef<RecordT16> def{
        {Column<&RecordT16::Id>("Id"), Column<&RecordT16::Name>("Name"),
         Column<&RecordT16::Description>("Description"), Column<&RecordT16::Detail6>("Detail6"),
         Column<&RecordT16::Detail7>("Detail7"), Column<&RecordT16::Number1>("Number1"),
         Column<&RecordT16::Text1>("Text1"), Column<&RecordT16::Text2>("Text2"),
         Column<&RecordT16::VehicleId>("VehicleId"), Column<&RecordT16::Flag1>("Flag1"),
         Column<&RecordT16::Flag2>("Flag2"), Column<&RecordT16::ChangeStamp>("ChangeStamp"),
         Column<&RecordT16::Date1>("Date1"), Column<&RecordT16::Flag3>("Flag3"),
         Column<&RecordT16::Number2>("Number2")},
        {ForeignKey<&RecordT16::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {Index<&RecordT16::VehicleId>()},
        {Reference<&RecordT16::Vehicle, &RecordT16::VehicleId>("Vehicle")},
        Dependent};
    return def;
}

const TableDef<RecordT11>& Table<RecordT11>::Def() {
    static const TableDef<RecordT11> def{
        {Column<&RecordT11::Id>("Id"), Column<&RecordT11::Amount1>("Amount1"),
         Column<&RecordT11::Description>("Description"), Column<&RecordT11::Amount2>("Amount2"),
         Column<&RecordT11::Amount3>("Amount3"), Column<&RecordT11::Flag1>("Flag1"), Column<&RecordT11::Date>("Date"),
         Column<&RecordT11::VehicleId>("VehicleId"), Column<&RecordT11::ChangeStamp>("ChangeStamp"),
         Column<&RecordT11::RecordFlag>("RecordFlag")},
        {ForeignKey<&RecordT11::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {Index<&RecordT11::VehicleId>()},
        {Reference<&RecordT11::Vehicle, &RecordT11::VehicleId>("Vehicle")},
        Dependent};
    return def;
}

const TableDef<KindRecord>& Table<KindRecord>::Def() {
    static const TableDef<KindRecord> def{
        {Column<&KindRecord::Id>("Id"), Column<&KindRecord::KindCode>("KindCode"), Column<&KindRecord::Value>("Value"),
         Column<&KindRecord::ChangeStamp>("ChangeStamp"), Column<&KindRecord::RecordFlag>("RecordFlag")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<RecordT06>& Table<RecordT06>::Def() {
    static const TableDef<RecordT06> def{
        {Column<&RecordT06::Id>("Id"), Column<&RecordT06::Name>("Name"), Column<&RecordT06::Text1>("Text1"),
         Column<&RecordT06::Text2>("Text2"), Column<&RecordT06::Text3>("Text3"),
         Column<&RecordT06::Number1>("Number1"), Column<&RecordT06::Flag1>("Flag1")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<ScheduledService>& Table<ScheduledService>::Def() {
    static const TableDef<ScheduledService> def{
        {Column<&ScheduledService::Id>("Id"), Column<&ScheduledService::Detail5>("Detail5"),
         Column<&ScheduledService::Description>("Description"), Column<&ScheduledService::Date1>("Date1"),
         Column<&ScheduledService::Text1>("Text1"), Column<&ScheduledService::Number1>("Number1"),
         Column<&ScheduledService::VehicleId>("VehicleId"), Column<&ScheduledService::ShopId>("ShopId"),
         Column<&ScheduledService::Flag1>("Flag1"), Column<&ScheduledService::ChangeStamp>("ChangeStamp"),
         Column<&ScheduledService::RecordFlag>("RecordFlag")},
        {ForeignKey<&ScheduledService::ShopId, Shop>(DeleteRule::Cascade), ForeignKey<&ScheduledService::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {Index<&ScheduledService::ShopId>(), Index<&ScheduledService::VehicleId>()},
        {Reference<&ScheduledService::Vehicle, &ScheduledService::VehicleId>("Vehicle"),
         Reference<&ScheduledService::Shop, &ScheduledService::ShopId>("Shop")},
        Dependent};
    return def;
}

const TableDef<Shop>& Table<Shop>::Def() {
    static const TableDef<Shop> def{
        {Column<&Shop::Id>("Id"), Column<&Shop::Name>("Name"), Column<&Shop::Detail4>("Detail4"),
         Column<&Shop::Detail3>("Detail3"), Column<&Shop::Text1>("Text1"), Column<&Shop::Text2>("Text2"),
         Column<&Shop::Text3>("Text3"), Column<&Shop::Text4>("Text4"), Column<&Shop::Detail1>("Detail1"),
         Column<&Shop::Text5>("Text5"), Column<&Shop::Flag1>("Flag1"), Column<&Shop::ChangeStamp>("ChangeStamp"),
         Column<&Shop::RecordFlag>("RecordFlag")},
        {}, {},
        {Collection<&Shop::Maintenance, &Maintenance::ShopId>("Maintenance")},
        Principal};
    return def;
}

const TableDef<SupportingDocument>& Table<SupportingDocument>::Def() {
    static const TableDef<SupportingDocument> def{
        {Column<&SupportingDocument::Id>("Id"), Column<&SupportingDocument::Name>("Name"),
         Column<&SupportingDocument::Text1>("Text1"), Column<&SupportingDocument::Detail6>("Detail6"),
         Column<&SupportingDocument::Detail7>("Detail7"), Column<&SupportingDocument::MaintenanceId>("MaintenanceId"),
         Column<&SupportingDocument::Date>("Date"), Column<&SupportingDocument::ChangeStamp>("ChangeStamp")},
        {ForeignKey<&SupportingDocument::MaintenanceId, Maintenance>(DeleteRule::Restrict)},
        {Index<&SupportingDocument::MaintenanceId>()},
        {Reference<&SupportingDocument::Maintenance, &SupportingDocument::MaintenanceId>("Maintenance")},
        OnMaintenance};
    return def;
}

const TableDef<RecordT08>& Table<RecordT08>::Def() {
    static const TableDef<RecordT08> def{
        {Column<&RecordT08::Id>("Id"), Column<&RecordT08::Text1>("Text1"), Column<&RecordT08::Number1>("Number1"),
         Column<&RecordT08::Date1>("Date1"), Column<&RecordT08::Number2>("Number2"),
         Column<&RecordT08::Number3>("Number3"), Column<&RecordT08::Text2>("Text2"), Column<&RecordT08::Guid1>("Guid1"),
         Column<&RecordT08::ChangeStamp>("ChangeStamp")},
        {}, {}, {}, Principal};
    return def;
}

const TableDef<Vehicle>& Table<Vehicle>::Def() {
    static const TableDef<Vehicle> def{
        {Column<&Vehicle::Id>("Id"), Column<&Vehicle::Name>("Name"), Column<&Vehicle::Text1>("Text1"),
         Column<&Vehicle::Detail9>("Detail9"), Column<&Vehicle::Number1>("Number1"),
         Column<&Vehicle::Number2>("Number2"), Column<&Vehicle::Text2>("Text2"), Column<&Vehicle::Text3>("Text3"),
         Column<&Vehicle::Text4>("Text4"), Column<&Vehicle::Text5>("Text5"), Column<&Vehicle::Text6>("Text6"),
         Column<&Vehicle::Text7>("Text7"), Column<&Vehicle::Text8>("Text8"), Column<&Vehicle::Flag1>("Flag1"),
         Column<&Vehicle::Date1>("Date1"), Column<&Vehicle::ChangeStamp>("ChangeStamp"),
         Column<&Vehicle::RecordFlag>("RecordFlag"), Column<&Vehicle::Guid1>("Guid1")},
        {}, {},
        {Collection<&Vehicle::Expense, &Expense::VehicleId>("Expense"),
         Collection<&Vehicle::Maintenance, &Maintenance::VehicleId>("Maintenance"),
         Collection<&Vehicle::RecordT11, &RecordT11::VehicleId>("RecordT11"),
         Collection<&Vehicle::RecordT16, &RecordT16::VehicleId>("RecordT16"),
         Collection<&Vehicle::ScheduledService, &ScheduledService::VehicleId>("ScheduledService"),
         Collection<&Vehicle::VehiclePhoto, &VehiclePhoto::VehicleId>("VehiclePhoto")},
        Principal};
    return def;
}

const TableDef<VehiclePhoto>& Table<VehiclePhoto>::Def() {
    static const TableDef<VehiclePhoto> def{
        {Column<&VehiclePhoto::Id>("Id"), Column<&VehiclePhoto::Text1>("Text1"), Column<&VehiclePhoto::Data1>("Data1"),
         Column<&VehiclePhoto::Flag1>("Flag1"), Column<&VehiclePhoto::VehicleId>("VehicleId"),
         Column<&VehiclePhoto::ChangeStamp>("ChangeStamp"), Column<&VehiclePhoto::RecordFlag>("RecordFlag")},
        {ForeignKey<&VehiclePhoto::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {Index<&VehiclePhoto::VehicleId>()},
        {Reference<&VehiclePhoto::Vehicle, &VehiclePhoto::VehicleId>("Vehicle")},
        Dependent};
    return def;
}

const TableDef<RecordT13>& Table<RecordT13>::Def() {
    static const TableDef<RecordT13> def{
        {Column<&RecordT13::Id>("Id"), Column<&RecordT13::Date1>("Date1"), Column<&RecordT13::Date2>("Date2"),
         Column<&RecordT13::RecordT04Id>("RecordT04Id"), Column<&RecordT13::VehicleId>("VehicleId"),
         Column<&RecordT13::ChangeStamp>("ChangeStamp"), Column<&RecordT13::RecordFlag>("RecordFlag")},
        {ForeignKey<&RecordT13::RecordT04Id, RecordT04>(DeleteRule::Cascade), ForeignKey<&RecordT13::VehicleId, Vehicle>(DeleteRule::Cascade)},
        {Index<&RecordT13::RecordT04Id>(), Index<&RecordT13::VehicleId>()},
        {Reference<&RecordT13::RecordT04, &RecordT13::RecordT04Id>("RecordT04"),
         Reference<&RecordT13::Vehicle, &RecordT13::VehicleId>("Vehicle")},
        Dependent};
    return def;
}

} // namespace platform::orm
