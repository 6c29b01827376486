#pragma once

#include <filesystem>
#include <memory>

#include "platform/cloudkit/RecordStore.h"

namespace platform::cloudkit::detail {

// A SQLite file with a folder of asset copies beside it. Several programs may
// open the same files; SQLite's locking keeps their transactions apart, which
// holds on a local disk but not on a network or synchronised folder.
class SqliteRecordStore final : public RecordStore {
public:
    // Opens (and creates) the database file; the asset folder is created
    // when the first asset is stored.
    SqliteRecordStore(const std::filesystem::path& databaseFile, std::filesystem::path assetFolder);
    ~SqliteRecordStore() override;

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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::cloudkit::detail
