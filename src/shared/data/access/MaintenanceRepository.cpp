#include "shared/data/access/MaintenanceRepository.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/app/AppPaths.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/RecordKind.h"
#include "shared/data/access/YearEntries.h"

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;
using platform::orm::Col;

MaintenanceRepository::MaintenanceRepository(AppDbContext& context) : RecordRepository(context) {}

Task<MaintenanceRepository::MaintenanceList>
MaintenanceRepository::GetFilteredAsync(const QueryFilter<Maintenance>& filter) {
    auto query = Records().Where(filter.GetPredicate());
    // Read to be shown only (the maintenance log and its search): nothing to track.
    query.AsNoTracking()
        .Include<&Maintenance::Vehicle>()
        .Include<&Maintenance::Shop>()
        .Include<&Maintenance::Expense>()
        .Include<&Maintenance::Documents>()
        .OrderByDescending<&Maintenance::Date1>();
    co_return co_await query.ToListAsync();
}

Task<MaintenanceRepository::MaintenanceList> MaintenanceRepository::GetByVehicleAsync(Guid vehicleId, bool flag) {
    auto query =
        Records().Where(Col<&Maintenance::VehicleId>() == vehicleId && Col<&Maintenance::RecordFlag>() == flag);
    query.Include<&Maintenance::Vehicle>().Include<&Maintenance::Shop>().Include<&Maintenance::Expense>();
    co_return co_await query.ToListAsync();
}

Task<MaintenanceRepository::MaintenanceList> MaintenanceRepository::GetByVehicleAndDateAsync(Guid vehicleId,
                                                                                             DateTime date, bool flag) {
    auto query = Records().Where(Col<&Maintenance::VehicleId>() == vehicleId &&
                                 Col<&Maintenance::RecordFlag>() == flag && Col<&Maintenance::Date1>() >= date);
    query.Include<&Maintenance::Vehicle>().Include<&Maintenance::Shop>().Include<&Maintenance::Expense>();
    co_return co_await query.ToListAsync();
}

Task<MaintenanceRepository::MaintenanceList> MaintenanceRepository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&Maintenance::RecordFlag>() == flag);
    query.Include<&Maintenance::Vehicle>().Include<&Maintenance::Shop>().Include<&Maintenance::Expense>();
    co_return co_await query.ToListAsync();
}

Task<MaintenanceRepository::MaintenanceList> MaintenanceRepository::GetByShopAsync(Guid shopId) {
    auto query = Records().Where(Col<&Maintenance::ShopId>() == shopId);
    co_return co_await query.AsNoTracking().ToListAsync();
}

Task<int> MaintenanceRepository::DeleteWithDependentsAsync(Guid id) {
    auto& context = Context();
    auto maintenance = co_await Records().Where(Col<&Maintenance::Id>() == id).FirstOrDefaultAsync();
    if (!maintenance) co_return 0;
    auto expense =
        co_await context.Expense().Where(Col<&Expense::Id>() == maintenance->ExpenseId).FirstOrDefaultAsync();
    auto documents =
        co_await context.SupportingDocument().Where(Col<&SupportingDocument::MaintenanceId>() == id).ToListAsync();

    context.SupportingDocument().RemoveRange(documents);
    Records().Remove(maintenance);
    if (expense) context.Expense().Remove(expense);
    const int written = co_await context.SaveChangesAsync();

    // The files go only once their rows are gone for good.
    if (!documents.empty()) {
        try {
            auto storage = DependencyService::Get<IFileStorageService>();
            storage->DeleteFolder(AppPaths::DocumentRootFolder() / id.ToString());
        } catch (const std::exception& error) {
            // The rows are deleted already; failing now would make the caller
            // keep the cloud copies, which would bring the entry back.
            platform::core::Log::Warning("Maintenance delete: the documents' folder of " + id.ToString() +
                                         " stays behind: " + error.what());
        }
    }
    co_return written;
}

Task<MaintenanceRepository::MaintenanceList> MaintenanceRepository::GetYearEntriesByVehicleAsync(Guid vehicleId) {
    auto query =
        Records().Where(Col<&Maintenance::VehicleId>() == vehicleId && Col<&Maintenance::RecordFlag>() == false);
    co_return YearEntries<&Maintenance::Date1>(co_await query.ToListAsync());
}

Task<MergeResult<MaintenanceModel>>
MaintenanceRepository::MergeIncomingAsync(std::vector<std::shared_ptr<Maintenance>> incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<Maintenance>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
