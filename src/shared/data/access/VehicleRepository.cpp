#include "shared/data/access/VehicleRepository.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "platform/orm/TransactionScope.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/data/ChangeStamps.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/RecordKind.h"

#include <algorithm>
#include <set>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;
using platform::orm::Col;
using SqlValue = platform::orm::Value;

namespace {

// The clearing commands of the two exclusive flags. Only rows that carry the
// flag are written, so that no other row gets a new stamp for nothing. An
// update of a key that no row has writes nothing, so it takes the flag from
// no row either.
const std::string ClearDefaultOnAdd =
    "UPDATE \"Vehicle\" SET \"Flag1\" = @p0, \"ChangeStamp\" = @p1 WHERE \"Flag1\" = 1";
const std::string ClearDefaultOnUpdate =
    "UPDATE \"Vehicle\" SET \"Flag1\" = @p0, \"ChangeStamp\" = @p1 WHERE \"Id\" <> @p2 AND \"Flag1\" = 1 "
    "AND EXISTS (SELECT 1 FROM \"Vehicle\" WHERE \"Id\" = @p2)";
const std::string ClearDefaultExcept = "UPDATE \"Vehicle\" SET \"Flag1\" = 0 WHERE \"Id\" <> @p0 AND \"Flag1\" = 1";
const std::string ClearMainPhotoOnAdd =
    "UPDATE \"VehiclePhoto\" SET \"Flag1\" = @p0 WHERE \"Id\" <> @p1 AND \"VehicleId\" = @p2 AND \"Flag1\" = 1";
const std::string ClearMainPhotoOnUpdate =
    ClearMainPhotoOnAdd + " AND EXISTS (SELECT 1 FROM \"VehiclePhoto\" WHERE \"Id\" = @p1)";
const std::string DeleteDocumentsOfVehicle =
    "DELETE FROM \"SupportingDocument\" WHERE \"MaintenanceId\" IN "
    "(SELECT \"Id\" FROM \"Maintenance\" WHERE \"VehicleId\" = @p0)";

template <class R>
Task<int> CountOf(platform::orm::DbSet<R>& records, const Guid& vehicleId) {
    co_return co_await records.Where(Col<&R::VehicleId>() == vehicleId).CountAsync();
}

} // namespace

VehicleRepository::VehicleRepository(AppDbContext& context) : RecordRepository(context) {}

Task<std::shared_ptr<Vehicle>> VehicleRepository::GetVehicleByIdAsync(Guid id) {
    co_return co_await Records().Where(Col<&Vehicle::Id>() == id).FirstOrDefaultAsync();
}

Task<VehicleRepository::VehicleList> VehicleRepository::GetByFlagAsync(bool flag) {
    auto query = Records().Where(Col<&Vehicle::RecordFlag>() == flag);
    query.Include<&Vehicle::VehiclePhoto>().Include<&Vehicle::RecordT16>().OrderByDescending<&Vehicle::Flag1>();
    co_return co_await query.ToListAsync();
}

Task<VehicleRepository::VehicleList> VehicleRepository::GetFilteredAsync(const QueryFilter<Vehicle>& filter) {
    auto query = Records().Where(filter.GetPredicate());
    // With the media rows, so that a found vehicle shows its cover.
    query.Include<&Vehicle::VehiclePhoto>().Include<&Vehicle::RecordT16>().OrderByDescending<&Vehicle::Flag1>();
    co_return co_await query.ToListAsync();
}

Task<VehicleRepository::PhotoList> VehicleRepository::GetPhotosAsync(Guid vehicleId, bool flag) {
    auto query = Context().VehiclePhoto().Where(Col<&VehiclePhoto::RecordFlag>() == flag &&
                                                Col<&VehiclePhoto::VehicleId>() == vehicleId);
    query.Include<&VehiclePhoto::Vehicle>().OrderByDescending<&VehiclePhoto::Flag1>();
    co_return co_await query.ToListAsync();
}

Task<VehicleRepository::RecordT16List>
VehicleRepository::GetRecordT16FilteredAsync(const QueryFilter<RecordT16>& filter) {
    auto query = Context().RecordT16().Where(filter.GetPredicate());
    // Untracked: the pages take models of the rows, never the rows themselves.
    query.AsNoTracking().Include<&RecordT16::Vehicle>().OrderByDescending<&RecordT16::Flag1>();
    co_return co_await query.ToListAsync();
}

Task<std::vector<RecordCountItem>> VehicleRepository::GetDependentCountsAsync(Guid vehicleId) {
    auto& context = Context();
    const int expenses = co_await CountOf(context.Expense(), vehicleId);
    const int maintenance = co_await CountOf(context.Maintenance(), vehicleId);
    const int recordT11 = co_await CountOf(context.RecordT11(), vehicleId);
    const int scheduledServices = co_await CountOf(context.ScheduledService(), vehicleId);
    const int recordT13 = co_await CountOf(context.RecordT13(), vehicleId);
    const int photos = co_await CountOf(context.VehiclePhoto(), vehicleId);
    co_return std::vector<RecordCountItem>{
        {AppResources::ExpenseRecordsText(), expenses},
        {AppResources::MaintenanceRecordsText(), maintenance},
        {AppResources::RecordT11RecordsText(), recordT11},
        {AppResources::ScheduledServicesText(), scheduledServices},
        {AppResources::RecordT13RecordsText(), recordT13},
        {AppResources::VehiclePhotosText(), photos},
    };
}

Task<> VehicleRepository::AddAsync(std::shared_ptr<Vehicle> vehicle) {
    if (!vehicle) throw platform::core::ArgumentNullException("vehicle");
    co_await Records().AddAsync(vehicle);
    if (vehicle->Flag1)
        Context().ExecuteWithNextSave(ClearDefaultOnAdd, {SqlValue(false), SqlValue(vehicle->ChangeStamp)});
}

Task<> VehicleRepository::UpdateVehicleAsync(std::shared_ptr<Vehicle> vehicle) {
    if (!vehicle) throw platform::core::ArgumentNullException("vehicle");
    Records().Update(vehicle);
    if (vehicle->Flag1)
        Context().ExecuteWithNextSave(ClearDefaultOnUpdate,
                                      {SqlValue(false), SqlValue(vehicle->ChangeStamp), SqlValue(vehicle->Id)});
    co_return;
}

Task<> VehicleRepository::SetReferenceKeyAsync(Guid vehicleId, Guid value) {
    auto vehicle = co_await GetVehicleByIdAsync(vehicleId);
    if (!vehicle) co_return;
    vehicle->ChangeStamp = CurrentChangeStamp();
    vehicle->Guid1 = value;
    Records().Update(vehicle);
}

Task<int> VehicleRepository::DeleteByIdAsync(Guid id) {
    const auto deleted = co_await DeleteRowsAsync(id);
    if (deleted.Count > 0) DeleteFilesOf(id, deleted);
    co_return deleted.Count;
}

Task<VehicleRepository::DeletedVehicle> VehicleRepository::DeleteRowsAsync(Guid id) {
    auto& context = Context();
    // The maintenance entries whose documents go with the vehicle, for their folders.
    std::vector<Guid> maintenanceIds;
    {
        auto query = context.Maintenance().Where(Col<&Maintenance::VehicleId>() == id);
        for (const auto& maintenance : co_await query.AsNoTracking().ToListAsync())
            maintenanceIds.push_back(maintenance->Id);
    }
    std::set<Guid> documentFolders;
    if (!maintenanceIds.empty()) {
        auto query = context.SupportingDocument().Where(Col<&SupportingDocument::MaintenanceId>().In(maintenanceIds));
        for (const auto& document : co_await query.AsNoTracking().ToListAsync())
            documentFolders.insert(*document->MaintenanceId);
    }

    DeletedVehicle deleted;
    {
        // A document refuses the delete of its maintenance entry, and so of
        // the vehicle; the documents and the vehicle go together or not at all.
        platform::orm::TransactionScope scope(context.GetConnection());
        if (!documentFolders.empty()) {
            std::vector<SqlValue> values{SqlValue(id)};
            co_await context.Database().ExecuteSqlRawAsync(DeleteDocumentsOfVehicle, std::move(values));
        }
        deleted.Count = co_await RecordRepository::DeleteByIdAsync(id);
        scope.Complete();
    }
    if (deleted.Count > 0) deleted.DocumentFolders.assign(documentFolders.begin(), documentFolders.end());
    co_return deleted;
}

void VehicleRepository::DeleteFilesOf(Guid id, const DeletedVehicle& deleted) {
    // The files go only once their rows are gone for good. The rows are gone
    // already, so a folder that cannot go, or cannot even be found (the root
    // look-ups touch the file system), must not fail the delete.
    try {
        std::vector<std::filesystem::path> folders;
        for (const auto& maintenanceId : deleted.DocumentFolders)
            folders.push_back(AppPaths::DocumentRootFolder() / maintenanceId.ToString());
        folders.push_back(AppPaths::MediaRootFolder() / id.ToString());
        auto storage = DependencyService::Get<IFileStorageService>();
        for (const auto& folder : folders) {
            try {
                storage->DeleteFolder(folder);
            } catch (const std::exception& error) {
                platform::core::Log::Warning("Vehicle delete: the folder " + folder.string() +
                                             " stays behind: " + error.what());
            }
        }
    } catch (const std::exception& error) {
        platform::core::Log::Warning("Vehicle delete: the files of " + id.ToString() + " stay behind: " +
                                     error.what());
    }
}

Task<> VehicleRepository::UpdatePhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    if (!photo) throw platform::core::ArgumentNullException("photo");
    Context().VehiclePhoto().Update(photo);
    if (photo->Flag1)
        Context().ExecuteWithNextSave(ClearMainPhotoOnUpdate,
                                      {SqlValue(false), SqlValue(photo->Id), SqlValue(photo->VehicleId)});
    co_return;
}

Task<int> VehicleRepository::DeletePhotoByIdAsync(Guid id) {
    std::vector<SqlValue> values{SqlValue(id)};
    co_return co_await Context().Database().ExecuteSqlRawAsync(
        repository_detail::SharedCommands<VehiclePhoto>::Get().deleteById, std::move(values));
}

Task<> VehicleRepository::AddPhotoAsync(std::shared_ptr<VehiclePhoto> photo) {
    if (!photo) throw platform::core::ArgumentNullException("photo");
    // The add gives an empty key its value, which the command then spares.
    co_await Context().VehiclePhoto().AddAsync(photo);
    if (photo->Flag1)
        Context().ExecuteWithNextSave(ClearMainPhotoOnAdd,
                                      {SqlValue(false), SqlValue(photo->Id), SqlValue(photo->VehicleId)});
}

Task<> VehicleRepository::AddRecordT16RangeAsync(RecordT16List rows) {
    for (const auto& row : rows)
        if (!row) throw platform::core::ArgumentNullException("rows");
    co_await Context().RecordT16().AddRangeAsync(std::move(rows));
}

Task<std::vector<int>> VehicleRepository::GetRecordT16YearsAsync(Guid vehicleId, int kind) {
    auto query =
        Context().RecordT16().Where(Col<&RecordT16::VehicleId>() == vehicleId && Col<&RecordT16::Number1>() == kind);
    std::set<int> years;
    for (const auto& row : co_await query.ToListAsync()) years.insert(row->Date1.Year());
    co_return std::vector<int>(years.begin(), years.end());
}

Task<> VehicleRepository::SetDefaultAsync(Guid id) {
    auto& context = Context();
    // The flag is cleared on the others only together with its save on this one.
    platform::orm::TransactionScope scope(context.GetConnection());
    std::vector<SqlValue> values{SqlValue(id)};
    co_await context.Database().ExecuteSqlRawAsync(ClearDefaultExcept, std::move(values));
    auto vehicle = co_await GetVehicleByIdAsync(id);
    if (vehicle) {
        vehicle->Flag1 = true;
        Records().Update(vehicle);
        co_await context.SaveChangesAsync();
    }
    scope.Complete();
}

Task<MergeResult<VehicleModel>> VehicleRepository::MergeIncomingAsync(VehicleList incoming, std::vector<Guid> unreadable) {
    co_return co_await merge::MergeTextStamped<RecordKind<Vehicle>>(Context(), std::move(incoming), std::move(unreadable));
}

} // namespace kelo
