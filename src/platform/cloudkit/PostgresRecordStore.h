#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/cloudkit/RecordStore.h"

namespace platform::cloudkit::detail {

// One database's records on a PostgreSQL server, in a schema of its own
// (kelo_cloud_<name>), which the store creates and brings to its version on
// first use. Installations on several machines share it: each batch is one
// transaction, and the change tags keep two writers of one record apart.
//
// Assets live on the server with their record (bytea), so that every machine
// can fetch them; this machine keeps copies in the asset cache folder, which
// it fills when a record is saved or read and which fetched records point at.
//
// libpq rather than libpqxx: the store needs a handful of calls, a small RAII
// wrapper gives their ownership, and the benchmark compares the store with
// the same statements issued through libpq by hand.
class PostgresRecordStore final : public RecordStore {
public:
    // Connects on the first call, and again on the next call after a
    // connection broke. ArgumentException when ServerLocation::Check refuses
    // the URI; name is a lower-case word.
    PostgresRecordStore(std::string uri, std::string name, std::filesystem::path assetCache);
    ~PostgresRecordStore() override;

    RecordZone FetchZone(const RecordZoneID& id) override;
    RecordZone SaveZone(const RecordZone& zone) override;
    std::vector<RecordZone> FetchAllZones() override;
    void DeleteZone(const RecordZoneID& id) override;
    std::vector<RecordPtr> Modify(const std::vector<RecordPtr>& toSave, const std::vector<RecordID>& toDelete,
                                  const std::function<void(const Record&)>& beforeSave) override;
    RecordPtr FetchRecord(const RecordID& id) override;
    Page Query(const RecordZoneID& zone, std::string_view recordType, std::string_view afterName,
               std::size_t pageSize) override;
    bool LoseAsset(const RecordID& id, std::string_view key) override;

    // The schema version this program creates and reads.
    static constexpr int SchemaVersion = 1;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::cloudkit::detail
