#include "shared/data/access/RecordT16Repository.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/app/AppConstants.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/RecordKind.h"

#include <algorithm>
#include <unordered_set>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;
using platform::orm::Col;

// The vehicle's folder is named from its key, never from a text the
// record brings along.
std::vector<merge::FileCopy> RecordKind<RecordT16>::Files(const merge::Incoming<RecordKind>& entry,
                                                         merge::FileCase fileCase) {
    const Model& model = *entry.source;
    const std::string folder = model.VehicleId().ToString();
    std::vector<merge::FileCopy> copies;
    auto first = [&] {
        if (HasText(model.FirstFilePath()) && HasText(model.Detail6()))
            copies.push_back({*model.FirstFilePath(), folder,
                              std::string(AppConstants::FirstFileSubfolder), *model.Detail6()});
    };
    auto second = [&] {
        if (model.Number1() == 3 && HasText(model.SecondFilePath()) && HasText(model.Text2()) &&
            (fileCase != merge::FileCase::Overwrite || HasText(model.Detail6())))
            copies.push_back({*model.SecondFilePath(), folder,
                              std::string(AppConstants::SecondFileSubfolder), *model.Text2()});
    };
    if (fileCase == merge::FileCase::NewBesideRows) {
        second();
        first();
    } else {
        first();
        second();
    }
    return copies;
}

RecordT16Repository::RecordT16Repository(AppDbContext& context) : RecordRepository(context) {}

Task<> RecordT16Repository::UpdateOrderAsync(ModelList models) {
    static const std::string command = "UPDATE \"RecordT16\" SET \"Number2\" = @p0 WHERE \"Id\" = @p1";
    for (const auto& model : models)
        if (!model) throw platform::core::ArgumentNullException("models");
    for (const auto& model : models) {
        std::vector<platform::orm::Value> values{model->Number2(), model->Id()};
        co_await Context().Database().ExecuteSqlRawAsync(command, std::move(values));
    }
}

Task<std::shared_ptr<RecordT16>> RecordT16Repository::GetFirstFlaggedAsync() {
    auto query = Records().Where(Col<&RecordT16::Flag1>() == true);
    query.AsNoTracking().Include<&RecordT16::Vehicle>().OrderBy<&RecordT16::Number2>();
    co_return co_await query.FirstOrDefaultAsync();
}

Task<std::shared_ptr<RecordT16>> RecordT16Repository::GetFirstByTextAsync(std::string text) {
    auto query = Records().Where(Col<&RecordT16::Name>() == std::move(text));
    query.Include<&RecordT16::Vehicle>();
    co_return co_await query.FirstOrDefaultAsync();
}

Task<RecordT16Repository::RecordList> RecordT16Repository::GetFlaggedByVehicleAsync(Guid vehicleId) {
    auto query = Records().Where(Col<&RecordT16::Flag1>() == true && Col<&RecordT16::VehicleId>() == vehicleId);
    query.AsNoTracking().Include<&RecordT16::Vehicle>();
    co_return co_await query.ToListAsync();
}

Task<std::vector<int>> RecordT16Repository::GetYearsByKindAsync(int kind) {
    const auto rows = co_await Records().Where(Col<&RecordT16::Number1>() == kind).ToListAsync();
    std::vector<int> years;
    std::unordered_set<int> seen;
    for (const auto& row : rows)
        if (seen.insert(row->Date1.Year()).second) years.push_back(row->Date1.Year());
    std::sort(years.begin(), years.end(), std::greater<>());
    co_return years;
}

Task<RecordT16Repository::RecordList> RecordT16Repository::GetByVehiclesAsync(std::vector<Guid> vehicleIds) {
    auto query = Records().Where(Col<&RecordT16::VehicleId>().In(vehicleIds));
    query.Include<&RecordT16::Vehicle>();
    co_return co_await query.ToListAsync();
}

Task<RecordT16Repository::RecordList> RecordT16Repository::GetByKindAsync(int kind) {
    auto query = Records().Where(Col<&RecordT16::Number1>() == kind);
    query.AsNoTracking().Include<&RecordT16::Vehicle>();
    co_return co_await query.ToListAsync();
}

Task<std::shared_ptr<RecordT16>> RecordT16Repository::GetFirstByVehicleAsync(std::shared_ptr<Vehicle> vehicle) {
    if (!vehicle) throw platform::core::ArgumentNullException("vehicle");
    auto query = Records().Where(Col<&RecordT16::VehicleId>() == vehicle->Id);
    query.Include<&RecordT16::Vehicle>();
    co_return co_await query.FirstOrDefaultAsync();
}

Task<RecordT16Repository::RecordList> RecordT16Repository::GetFilteredAsync(const QueryFilter<RecordT16>& filter) {
    auto query = Records().Where(filter.GetPredicate());
    query.Include<&RecordT16::Vehicle>();
    co_return co_await query.ToListAsync();
}

Task<> RecordT16Repository::AddRangeAsync(RecordList records) {
    for (const auto& record : records)
        if (!record) throw platform::core::ArgumentNullException("records");
    co_await Records().AddRangeAsync(std::move(records));
}

Task<> RecordT16Repository::UpdateAsync(std::shared_ptr<RecordT16> record) {
    Update(record);
    co_return;
}

Task<int> RecordT16Repository::DeleteByVehiclesAsync(std::vector<Guid> vehicleIds) {
    auto rows = co_await GetByVehiclesAsync(std::move(vehicleIds));
    if (rows.empty()) co_return 0;

    struct StoredFile {
        std::string name, folder;
        std::string_view subfolder;
    };
    std::vector<StoredFile> files;
    for (const auto& row : rows) {
        const std::string folder = row->VehicleId.ToString();
        if ((row->Number1 == 2 || row->Number1 == 3) && HasText(row->Detail6))
            files.push_back({*row->Detail6, folder, AppConstants::FirstFileSubfolder});
        if (row->Number1 == 3 && HasText(row->Text2))
            files.push_back({*row->Text2, folder, AppConstants::SecondFileSubfolder});
    }
    Records().RemoveRange(rows);
    co_await Context().SaveChangesAsync();

    // The files go only once their rows are gone for good.
    if (!files.empty()) {
        auto storage = DependencyService::Get<IFileStorageService>();
        for (const auto& file : files) {
            try {
                storage->DeleteFile(file.name, file.folder, std::string(file.subfolder));
            } catch (const std::exception& error) {
                // The rows are gone; one file that cannot go must not keep the others.
                platform::core::Log::Warning("RecordT16 delete: the file " + file.name +
                                             " stays behind: " + error.what());
            }
        }
    }
    co_return 1;
}

Task<MergeResult<RecordT16Model>> RecordT16Repository::MergeIncomingAsync(ModelList incoming,
                                                                         std::vector<Guid> unreadable) {
    // The stored names are checked with the record; the folder is a key.
    merge::FileHooks files{{},
                           [] {
                               // Fetched afresh for each merge, and only when it has a file to store.
                               auto storage = DependencyService::Get<IFileStorageService>();
                               return merge::FileStore([storage](const merge::FileCopy& copy) {
                                   if (!storage->StoreFile(copy.sourcePath, copy.folder, copy.subfolder, copy.fileName))
                                       platform::core::Log::Warning("RecordT16 merge: the file " + copy.fileName +
                                                                    " of " + copy.folder + " could not be stored");
                               });
                           }};
    co_return co_await merge::MergeDateStamped<RecordKind<RecordT16>>(Context(), std::move(incoming), std::move(unreadable),
                                                               &RecordKind<RecordT16>::Files, std::move(files));
}

Task<RecordT16Repository::ModelList> RecordT16Repository::GetNotInCloudAsync(std::vector<Guid> knownIds) {
    const std::unordered_set<Guid> known(knownIds.begin(), knownIds.end());
    auto query = Records().Query();
    query.Include<&RecordT16::Vehicle>();
    ModelList models;
    for (const auto& row : co_await query.ToListAsync())
        if (!known.contains(row->Id)) models.push_back(ToModel(*row, 0));
    co_return models;
}

} // namespace kelo
