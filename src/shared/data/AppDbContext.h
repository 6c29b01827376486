#pragma once

#include "platform/orm/DbContext.h"
#include "shared/data/Entities.h"

// The record sets and queries of the seventeen tables are compiled once, in
// AppDbContext.cpp, rather than in every file that reads or writes a table.
#define KELO_EXTERN_TABLE_TEMPLATES(Record)                      \
    extern template class platform::orm::DbSet<kelo::Record>;   \
    extern template class platform::orm::Query<kelo::Record>;
KELO_EXTERN_TABLE_TEMPLATES(RecordT01)
KELO_EXTERN_TABLE_TEMPLATES(Theme)
KELO_EXTERN_TABLE_TEMPLATES(RecordT03)
KELO_EXTERN_TABLE_TEMPLATES(Expense)
KELO_EXTERN_TABLE_TEMPLATES(RecordT04)
KELO_EXTERN_TABLE_TEMPLATES(Maintenance)
KELO_EXTERN_TABLE_TEMPLATES(RecordT16)
KELO_EXTERN_TABLE_TEMPLATES(RecordT11)
KELO_EXTERN_TABLE_TEMPLATES(KindRecord)
KELO_EXTERN_TABLE_TEMPLATES(RecordT06)
KELO_EXTERN_TABLE_TEMPLATES(ScheduledService)
KELO_EXTERN_TABLE_TEMPLATES(Shop)
KELO_EXTERN_TABLE_TEMPLATES(SupportingDocument)
KELO_EXTERN_TABLE_TEMPLATES(RecordT08)
KELO_EXTERN_TABLE_TEMPLATES(Vehicle)
KELO_EXTERN_TABLE_TEMPLATES(VehiclePhoto)
KELO_EXTERN_TABLE_TEMPLATES(RecordT13)
#undef KELO_EXTERN_TABLE_TEMPLATES

namespace kelo {

// The database context of one data operation: one connection to the database
// file of the platform file service, brought up to the latest schema when the
// context is created, with one record set per table.
class AppDbContext : public platform::orm::DbContext {
public:
    // Looks up the file service (ServiceNotRegisteredException without one),
    // opens its database file, creating it when missing, and applies every
    // schema step the file lacks.
    AppDbContext();

    platform::orm::DbSet<kelo::RecordT01>& RecordT01() { return Set<kelo::RecordT01>(); }
    platform::orm::DbSet<kelo::Theme>& Theme() { return Set<kelo::Theme>(); }
    platform::orm::DbSet<kelo::Maintenance>& Maintenance() { return Set<kelo::Maintenance>(); }
    platform::orm::DbSet<kelo::Expense>& Expense() { return Set<kelo::Expense>(); }
    platform::orm::DbSet<kelo::KindRecord>& KindRecord() { return Set<kelo::KindRecord>(); }
    platform::orm::DbSet<kelo::Shop>& Shop() { return Set<kelo::Shop>(); }
    platform::orm::DbSet<kelo::Vehicle>& Vehicle() { return Set<kelo::Vehicle>(); }
    platform::orm::DbSet<kelo::ScheduledService>& ScheduledService() { return Set<kelo::ScheduledService>(); }
    platform::orm::DbSet<kelo::RecordT04>& RecordT04() { return Set<kelo::RecordT04>(); }
    platform::orm::DbSet<kelo::RecordT13>& RecordT13() { return Set<kelo::RecordT13>(); }
    platform::orm::DbSet<kelo::RecordT08>& RecordT08() { return Set<kelo::RecordT08>(); }
    platform::orm::DbSet<kelo::RecordT06>& RecordT06() { return Set<kelo::RecordT06>(); }
    platform::orm::DbSet<kelo::RecordT11>& RecordT11() { return Set<kelo::RecordT11>(); }
    platform::orm::DbSet<kelo::RecordT03>& RecordT03() { return Set<kelo::RecordT03>(); }
    platform::orm::DbSet<kelo::VehiclePhoto>& VehiclePhoto() { return Set<kelo::VehiclePhoto>(); }
    platform::orm::DbSet<kelo::RecordT16>& RecordT16() { return Set<kelo::RecordT16>(); }
    platform::orm::DbSet<kelo::SupportingDocument>& SupportingDocument() { return Set<kelo::SupportingDocument>(); }
};

} // namespace kelo
