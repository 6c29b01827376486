/*
 * Takes the database path from the registered file service, lets the base context open it, and
 * migrates the schema before a caller can reach a record set.
 */
#include "shared/data/AppDbContext.h"

#include "platform/core/DependencyService.h"
#include "platform/orm/Migrations.h"
#include "shared/data/IFileService.h"
#include "shared/data/migrations/Migrations.h"

namespace kelo {

namespace {
std::filesystem::path DatabasePath() {
    return platform::core::DependencyService::Get<IFileService>()->DatabasePath();
}
} // namespace

AppDbContext::AppDbContext() : DbContext(DatabasePath()) {
    platform::orm::Migrator::Migrate(GetConnection(), AllMigrations());
}

} // namespace kelo

// Matches the extern list in the header: a record named there but not here leaves its uses
// unresolved at link time. It stands outside kelo because an explicit instantiation must sit in a
// namespace enclosing the template.
#define KELO_TABLE_TEMPLATES(Record)                      \
    template class platform::orm::DbSet<kelo::Record>;   \
    template class platform::orm::Query<kelo::Record>;
KELO_TABLE_TEMPLATES(RecordT01)
KELO_TABLE_TEMPLATES(Theme)
KELO_TABLE_TEMPLATES(RecordT03)
KELO_TABLE_TEMPLATES(Expense)
KELO_TABLE_TEMPLATES(RecordT04)
KELO_TABLE_TEMPLATES(Maintenance)
KELO_TABLE_TEMPLATES(RecordT16)
KELO_TABLE_TEMPLATES(RecordT11)
KELO_TABLE_TEMPLATES(KindRecord)
KELO_TABLE_TEMPLATES(RecordT06)
KELO_TABLE_TEMPLATES(ScheduledService)
KELO_TABLE_TEMPLATES(Shop)
KELO_TABLE_TEMPLATES(SupportingDocument)
KELO_TABLE_TEMPLATES(RecordT08)
KELO_TABLE_TEMPLATES(Vehicle)
KELO_TABLE_TEMPLATES(VehiclePhoto)
KELO_TABLE_TEMPLATES(RecordT13)
#undef KELO_TABLE_TEMPLATES
