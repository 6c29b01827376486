#include "head/cloud/MediaCloudServices.h"

#include "head/cloud/CloudServiceCore.inl"
#include "platform/cloudkit/Database.h"
#include "platform/core/Log.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/models/RowModels.h"

#include <algorithm>
#include <filesystem>
#include <initializer_list>
#include <system_error>
#include <utility>

namespace kelo::head {

template class CloudServiceCore<SyncedKind<SupportingDocument>, SupportingDocumentModel>;
template class CloudServiceCore<SyncedKind<RecordT16>, RecordT16Model>;

using platform::async::Task;
using platform::cloudkit::Asset;
using platform::cloudkit::Record;
using platform::cloudkit::RecordPtr;
using platform::cloudkit::RecordZone;
using platform::cloudkit::Reference;
using platform::cloudkit::ReferenceAction;
using platform::core::Guid;

namespace {

// Sets an asset of the file at root / parts... under the key. The names come
// from records (possibly from the cloud), so each must be one plain name: a
// crafted one cannot reach another entry's file. A refused name or a file
// that is gone leaves the record without that file, logged: the record still
// goes up, and one lost file never fails the batch it travels in.
void SetFileAsset(Record& record, const std::string& key, const std::filesystem::path& root,
                  std::initializer_list<ConfinedPath::Part> parts) {
    std::filesystem::path path;
    try {
        path = ConfinedPath::Join(root, parts);
    } catch (const platform::core::ArgumentException& refused) {
        platform::core::Log::Warning("The file of cloud record " + record.Id().RecordName +
                                     " was not attached: " + refused.what());
        return;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        platform::core::Log::Warning("The file of cloud record " + record.Id().RecordName + " is not on the device (" +
                                     path.string() + "); the record goes up without it.");
        return;
    }
    record.Set(key, Asset(path));
}

// The local path of a downloaded file under the key; none when the key holds
// no asset or an asset without a path.
std::optional<std::string> DownloadedPath(const Record& record, const std::string& key) {
    const auto* asset = record.GetIf<Asset>(key);
    if (!asset || asset->FileURL().empty()) return std::nullopt;
    return asset->FileURL().string();
}

} // namespace

// --- SupportingDocumentCloudService

SupportingDocumentCloudService::SupportingDocumentCloudService(std::shared_ptr<CloudDatabaseAccess> access)
    : Core(std::move(access), true) {}

void SupportingDocumentCloudService::ToRecord(const SupportingDocumentModel& model, Record& record,
                                              const RecordZone& zone) const {
    SyncedKind<SupportingDocument>::Kind().Write(model, record);
    // A document's file lies in its own folder (Text1) below the documents root.
    if (HasText(model.Detail6()))
        SetFileAsset(record, FileKey(), AppPaths::DocumentRootFolder(),
                     {{model.Text1().value_or(""), "Text1"}, {*model.Detail6(), "Detail6"}});
    // A reference to no maintenance would name a record that cannot exist.
    if (model.MaintenanceId()) {
        record.Set(MaintenanceKey(),
                   Reference{RecordIdIn(zone, model.MaintenanceId()->ToString()), ReferenceAction::DeleteSelf});
    } else {
        record.Set(MaintenanceKey(), std::nullopt);
    }
}

std::optional<Guid> SupportingDocumentCloudService::KeyOfName(std::string_view name) const {
    const std::string prefix = NamePrefix();
    if (!name.starts_with(prefix)) return std::nullopt;
    return detail::TryParseRecordName(name.substr(prefix.size()));
}

std::shared_ptr<SupportingDocumentModel> SupportingDocumentCloudService::ReadRecord(const Record& record) {
    const std::string& name = record.Id().RecordName;
    const auto key = KeyOfName(name);
    if (!key) throw CloudRecordFormatException("The record name '" + name + "' names no document.");
    const Guid id = *key;
    auto model = ToModel(*SyncedKind<SupportingDocument>::Kind().Format().Read(record, id), 0);
    if (auto path = DownloadedPath(record, FileKey())) model->SetFileSourcePath(std::move(path));
    return model;
}

void SupportingDocumentCloudService::OnReadFailure(const Record&, const std::exception& failure) {
    platform::core::Log::Warning(std::string(NoticeLead) + failure.what() + std::string(NoticeTrail));
}

Task<bool> SupportingDocumentCloudService::ExistsAsync(std::optional<Guid> key) {
    if (!key) co_return false;
    co_return co_await RecordExistsAsync(key->ToString());
}

Task<> SupportingDocumentCloudService::UploadGroupsAsync(ModelList models) {
    for (const auto& model : models)
        if (!model) throw platform::core::ArgumentNullException("models");
    // Groups by maintenance, in the order their keys first occur.
    std::vector<std::pair<std::optional<Guid>, ModelList>> groups;
    for (const auto& model : models) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [&](const auto& entry) { return entry.first == model->MaintenanceId(); });
        if (group == groups.end()) group = groups.emplace(groups.end(), model->MaintenanceId(), ModelList{});
        group->second.push_back(model);
    }
    // A document goes up only with its maintenance record already there, and
    // a document of no maintenance stays on the device.
    for (auto& [maintenanceId, group] : groups) {
        const bool maintenanceInCloud = co_await ExistsAsync(maintenanceId);
        if (maintenanceInCloud) co_await BeginBackgroundTask(std::move(group));
    }
}

Task<> SupportingDocumentCloudService::BeginBackgroundTask(ModelList models) {
    // A desktop process needs no platform background task to finish the
    // upload: the upload is the task.
    return UploadAllAsync(std::move(models));
}

// --- RecordT16CloudService

RecordT16CloudService::RecordT16CloudService(std::shared_ptr<CloudDatabaseAccess> access)
    : Core(std::move(access), true) {}

void RecordT16CloudService::ToRecordWithoutReference(const RecordT16Model& model, Record& record) const {
    SyncedKind<RecordT16>::Kind().Write(model, record);
    // The files lie where the merge stores them: in the record's own vehicle
    // folder, the first file in the first subfolder, the second in the second.
    const std::string folder = model.VehicleId().ToString();
    record.Set(std::string(CloudKeys::FolderKey), folder);
    const auto root = AppPaths::MediaRootFolder();
    const auto setFile = [&](const std::string& key, std::string_view subfolder, const std::string& name) {
        SetFileAsset(record, key, root, {{folder, "VehicleId"}, {subfolder, "subfolder"}, {name, "name"}});
    };
    if (model.Number1() == 2 && HasText(model.Detail6())) {
        setFile(FirstFileKey(), AppConstants::FirstFileSubfolder, *model.Detail6());
    } else if (model.Number1() == 3 && HasText(model.Detail6()) && HasText(model.Text2())) {
        setFile(FirstFileKey(), AppConstants::FirstFileSubfolder, *model.Detail6());
        setFile(SecondFileKey(), AppConstants::SecondFileSubfolder, *model.Text2());
    }
}

void RecordT16CloudService::ToRecord(const RecordT16Model& model, Record& record, const RecordZone& zone) const {
    ToRecordWithoutReference(model, record);
    record.Set(VehicleKey(), Reference{RecordIdIn(zone, model.VehicleId().ToString()), ReferenceAction::DeleteSelf});
}

void RecordT16CloudService::ToRecordPart(const RecordT16Model& model, Record& record) const {
    SyncedKind<RecordT16>::Kind().Write(model, record, {"Flag2", "Flag1", "Name", "Description", "ChangeStamp"});
}

std::shared_ptr<RecordT16Model> RecordT16CloudService::ReadRecord(const Record& record) {
    auto model = ToModel(*SyncedKind<RecordT16>::Kind().Read(record), 0);
    if (const auto* folder = record.Get(CloudKeys::FolderKey)) {
        const auto* text = std::get_if<std::string>(folder);
        if (!text) throw CloudRecordFormatException("The media folder is no text.");
        model->SetExtra1(*text);
    }
    if (auto path = DownloadedPath(record, FirstFileKey())) model->SetFirstFilePath(std::move(path));
    if (model->Number1() == 3) {
        if (auto path = DownloadedPath(record, SecondFileKey())) model->SetSecondFilePath(std::move(path));
    }
    return model;
}

Task<> RecordT16CloudService::UploadAsync(std::shared_ptr<RecordT16Model> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    std::exception_ptr failure;
    try {
        if (model->ChangeKind() == 0) {
            co_await AddRecordAsync(model);
        } else if (model->ChangeKind() == 1) {
            co_await UpdateRecordAsync(model);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) CloudErrorHelper::Translate(failure);
}

Task<> RecordT16CloudService::AddRecordAsync(std::shared_ptr<RecordT16Model> model) {
    (void)co_await AddRecordWithResultAsync(std::move(model));
}

Task<RecordPtr> RecordT16CloudService::AddRecordWithResultAsync(std::shared_ptr<RecordT16Model> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    RecordZone zone = co_await GetZoneAsync();
    co_return co_await SaveAsync(BuildRecord(*model, zone));
}

Task<> RecordT16CloudService::UpdateRecordAsync(std::shared_ptr<RecordT16Model> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    RecordZone zone = co_await GetZoneAsync();
    RecordPtr record = co_await FetchIfExistsAsync(RecordIdIn(zone, RecordName(model->Id())));
    if (record) {
        ToRecordWithoutReference(*model, *record);
    } else {
        // The cloud lacks the record: the edit must not be lost, so it is created whole.
        record = BuildRecord(*model, zone);
    }
    (void)co_await SaveAsync(std::move(record));
}

Task<> RecordT16CloudService::UpdateRecordPartAsync(std::shared_ptr<RecordT16Model> model) {
    if (!model) throw platform::core::ArgumentNullException("model");
    RecordZone zone = co_await GetZoneAsync();
    RecordPtr record = co_await FetchIfExistsAsync(RecordIdIn(zone, RecordName(model->Id())));
    if (record) {
        ToRecordPart(*model, *record);
    } else {
        record = BuildRecord(*model, zone);
    }
    (void)co_await SaveAsync(std::move(record));
}

Task<> RecordT16CloudService::UploadForVehicleAsync(ModelList models, std::optional<Guid> vehicleId) {
    if (models.empty()) co_return;
    if (vehicleId) {
        const bool vehicleInCloud = co_await ExistsAsync(vehicleId);
        if (!vehicleInCloud) co_return;
    }
    co_await BeginBackgroundTask(std::move(models));
}

Task<> RecordT16CloudService::BeginBackgroundTask(ModelList models) {
    // As for the documents: the upload itself is the task.
    return UploadAllAsync(std::move(models));
}

Task<bool> RecordT16CloudService::ExistsAsync(std::optional<Guid> key) {
    if (!key) co_return false;
    co_return co_await RecordExistsAsync(key->ToString());
}

} // namespace kelo::head
