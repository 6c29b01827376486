#pragma once

// The synchronisers of the two kinds that carry files: supporting documents
// and media. Their fetches yield models with the paths of the downloaded
// files; a failed batch is reported with its description.

#include "head/cloud/CloudServiceCore.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo::head {

class SupportingDocumentCloudService final
    : public CloudServiceCore<SyncedKind<SupportingDocument>, SupportingDocumentModel> {
    using Core = CloudServiceCore<SyncedKind<SupportingDocument>, SupportingDocumentModel>;

public:
    // The texts around a failure's message in the notice of an unreadable record.
    static constexpr std::string_view NoticeLead = "A document in the cloud could not be read (";
    static constexpr std::string_view NoticeTrail = "); it was not imported.";

    explicit SupportingDocumentCloudService(std::shared_ptr<CloudDatabaseAccess> access);

    // "<record type>_<key>": the prefix is what reading removes.
    std::string RecordName(const platform::core::Guid& key) const override { return NamePrefix() + key.ToString(); }
    std::optional<platform::core::Guid> KeyOfName(std::string_view name) const override;
    static std::string NamePrefix() { return RecordType() + "_"; }
    // The key of the document's file.
    static std::string FileKey() { return CloudKeys::OwnKey(RecordType(), "File"); }
    // The key of the reference to the maintenance record: that kind's record type.
    static const std::string& MaintenanceKey() { return SyncedKind<Maintenance>::Kind().RecordType(); }

    platform::async::Task<bool> ExistsAsync(std::optional<platform::core::Guid> key) override;
    platform::async::Task<> UploadGroupsAsync(ModelList models) override;
    platform::async::Task<> BeginBackgroundTask(ModelList models) override;

    // The columns, then the file (folder / file name below the documents
    // root) when there is a file name and it is on the device, then the
    // reference to the maintenance record, which a document without one does
    // not carry.
    void ToRecord(const SupportingDocumentModel& model, platform::cloudkit::Record& record,
                  const platform::cloudkit::RecordZone& zone) const override;

protected:
    std::shared_ptr<SupportingDocumentModel> ReadRecord(const platform::cloudkit::Record& record) override;
    void OnReadFailure(const platform::cloudkit::Record& record, const std::exception& failure) override;
};

class RecordT16CloudService final : public CloudServiceCore<SyncedKind<RecordT16>, RecordT16Model> {
    using Core = CloudServiceCore<SyncedKind<RecordT16>, RecordT16Model>;

public:
    explicit RecordT16CloudService(std::shared_ptr<CloudDatabaseAccess> access);

    // The keys of the two files: the first file, and the second of a two-file entry.
    static std::string FirstFileKey() { return CloudKeys::OwnKey(RecordType(), "File1"); }
    static std::string SecondFileKey() { return CloudKeys::OwnKey(RecordType(), "File2"); }
    // The key of the reference to the vehicle's record: that kind's record type.
    static const std::string& VehicleKey() { return SyncedKind<Vehicle>::Kind().RecordType(); }

    platform::async::Task<> UploadAsync(std::shared_ptr<RecordT16Model> model) override;
    platform::async::Task<> AddRecordAsync(std::shared_ptr<RecordT16Model> model) override;
    // The record as the database saved it.
    platform::async::Task<platform::cloudkit::RecordPtr> AddRecordWithResultAsync(
        std::shared_ptr<RecordT16Model> model);
    platform::async::Task<> UpdateRecordAsync(std::shared_ptr<RecordT16Model> model) override;
    platform::async::Task<> UpdateRecordPartAsync(std::shared_ptr<RecordT16Model> model) override;
    platform::async::Task<> UploadForVehicleAsync(ModelList models,
                                                  std::optional<platform::core::Guid> vehicleId) override;
    platform::async::Task<> BeginBackgroundTask(ModelList models) override;
    platform::async::Task<bool> ExistsAsync(std::optional<platform::core::Guid> key) override;

    // Every key: ToRecordWithoutReference, then the reference to the vehicle.
    void ToRecord(const RecordT16Model& model, platform::cloudkit::Record& record,
                  const platform::cloudkit::RecordZone& zone) const override;
    // The columns, the media folder and the files: one file (kind 2) from the
    // first media subfolder, two (kind 3) from the second, of the vehicle's
    // own folder below the media root. A file whose name is not one plain
    // name, or that is not on the device, is left out (logged).
    void ToRecordWithoutReference(const RecordT16Model& model, platform::cloudkit::Record& record) const;
    // The two flags, the name, the description and the change stamp.
    void ToRecordPart(const RecordT16Model& model, platform::cloudkit::Record& record) const;

protected:
    std::shared_ptr<RecordT16Model> ReadRecord(const platform::cloudkit::Record& record) override;
};

extern template class CloudServiceCore<SyncedKind<SupportingDocument>, SupportingDocumentModel>;
extern template class CloudServiceCore<SyncedKind<RecordT16>, RecordT16Model>;

} // namespace kelo::head
