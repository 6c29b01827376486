#include "platform/cloudkit/SqliteRecordStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <system_error>
#include <type_traits>
#include <utility>

#include "platform/cloudkit/CloudError.h"

namespace platform::cloudkit::detail {

namespace fs = std::filesystem;

namespace {

constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS zones (
    zone_name TEXT NOT NULL,
    owner_name TEXT NOT NULL,
    PRIMARY KEY (zone_name, owner_name)
);
CREATE TABLE IF NOT EXISTS records (
    id INTEGER PRIMARY KEY,
    zone_name TEXT NOT NULL,
    owner_name TEXT NOT NULL,
    record_name TEXT NOT NULL,
    record_type TEXT NOT NULL,
    change_tag TEXT,
    UNIQUE (zone_name, owner_name, record_name),
    FOREIGN KEY (zone_name, owner_name) REFERENCES zones (zone_name, owner_name) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS records_by_type ON records (zone_name, owner_name, record_type, record_name);
CREATE TABLE IF NOT EXISTS record_values (
    record_id INTEGER NOT NULL REFERENCES records (id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    kind INTEGER NOT NULL,
    number INTEGER,
    text TEXT,
    ref_zone_name TEXT,
    ref_owner_name TEXT,
    PRIMARY KEY (record_id, key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS record_values_by_target
    ON record_values (ref_zone_name, ref_owner_name, text) WHERE kind = 4;
)sql";

// Writers wait this long for another connection (a second instance of the
// program) to finish its transaction.
constexpr int BusyTimeoutMs = 5000;

} // namespace

struct SqliteRecordStore::Impl {
    SQLite::Database db;
    fs::path assets;
    // The statements every page of a query runs, prepared once: a fetch of
    // all records reads many pages, and preparing cost as much as reading.
    std::optional<SQLite::Statement> zoneQuery;
    std::optional<SQLite::Statement> pageQuery;

    // Without SQLite's own locking of the connection, which every column
    // read would take: the store is used by one call at a time.
    Impl(const fs::path& file, fs::path assetFolder)
        : db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, BusyTimeoutMs),
          assets(std::move(assetFolder)) {
        db.exec("PRAGMA foreign_keys = ON");
        // Lets one instance read while another writes.
        db.exec("PRAGMA journal_mode = WAL");
        db.exec(Schema);
        AddChangeTags();
    }

    // Files made before records had change tags get the column; their
    // records read back without a tag until they are saved again.
    void AddChangeTags() {
        SQLite::Statement columns(db, "SELECT 1 FROM pragma_table_info('records') WHERE name = 'change_tag'");
        if (!columns.executeStep()) db.exec("ALTER TABLE records ADD COLUMN change_tag TEXT");
    }

    fs::path AssetPath(std::string_view name) const {
        if (!IsPlainFileName(name)) Fail(ErrorCode::InternalError, "The database holds an invalid asset name.");
        return assets / std::string(name);
    }

    // A kept statement, reset when the caller is done with it (also when a read fails).
    class Kept {
    public:
        Kept(std::optional<SQLite::Statement>& slot, SQLite::Database& db, const std::string& sql) {
            if (!slot) slot.emplace(db, sql);
            statement_ = &*slot;
        }
        ~Kept() { statement_->tryReset(); }
        Kept(const Kept&) = delete;
        Kept& operator=(const Kept&) = delete;
        SQLite::Statement& operator*() const { return *statement_; }
        SQLite::Statement* operator->() const { return statement_; }

    private:
        SQLite::Statement* statement_;
    };

    bool ZoneExists(const RecordZoneID& id) {
        Kept query(zoneQuery, db, "SELECT 1 FROM zones WHERE zone_name = ? AND owner_name = ?");
        query->bind(1, id.ZoneName);
        query->bind(2, id.OwnerName);
        return query->executeStep();
    }

    void RequireZone(const RecordZoneID& id) {
        if (!ZoneExists(id)) Fail(ErrorCode::ZoneNotFound);
    }

    struct Found {
        std::int64_t rowId;
        std::string recordType;
        std::optional<std::string> changeTag;
    };

    std::optional<Found> FindRecord(const RecordID& id) {
        SQLite::Statement query(db,
                                "SELECT id, record_type, change_tag FROM records "
                                "WHERE zone_name = ? AND owner_name = ? AND record_name = ?");
        query.bind(1, id.ZoneID.ZoneName);
        query.bind(2, id.ZoneID.OwnerName);
        query.bind(3, id.RecordName);
        if (!query.executeStep()) return std::nullopt;
        return Found{query.getColumn(0).getInt64(), query.getColumn(1).getString(), TagOf(query.getColumn(2))};
    }

    static std::optional<std::string> TagOf(const SQLite::Column& column) {
        if (column.isNull()) return std::nullopt;
        return column.getString();
    }

    // The values of a record's rows come as the columns from `first` on:
    // key, kind, number, text, ref_zone_name, ref_owner_name.
    static constexpr const char* ValueColumns = "key, kind, number, text, ref_zone_name, ref_owner_name";

    void AddValue(Record& record, SQLite::Statement& row, int first) {
        std::string key = row.getColumn(first).getString();
        const std::int64_t number = row.getColumn(first + 2).getInt64();
        std::string text = row.getColumn(first + 3).getString();
        switch (static_cast<ValueKind>(row.getColumn(first + 1).getInt())) {
        case ValueKind::Text: record.Set(std::move(key), std::move(text)); break;
        case ValueKind::Number: record.Set(std::move(key), number); break;
        case ValueKind::Date: record.Set(std::move(key), core::DateTime(number, core::DateTimeKind::Utc)); break;
        case ValueKind::Asset: record.Set(std::move(key), Asset(AssetPath(text))); break;
        case ValueKind::Reference:
            record.Set(std::move(key),
                       Reference{RecordID{std::move(text), RecordZoneID{row.getColumn(first + 4).getString(),
                                                                        row.getColumn(first + 5).getString()}},
                                 static_cast<ReferenceAction>(number)});
            break;
        default: Fail(ErrorCode::InternalError, "The database holds a value of an unknown kind.");
        }
    }

    RecordPtr Load(std::int64_t rowId, std::string recordType, RecordID id, std::optional<std::string> changeTag) {
        auto record = std::make_shared<Record>(std::move(recordType), std::move(id));
        record->SetRecordChangeTag(std::move(changeTag));
        SQLite::Statement query(db, std::string("SELECT ") + ValueColumns + " FROM record_values WHERE record_id = ?");
        query.bind(1, rowId);
        while (query.executeStep()) AddValue(*record, query, 0);
        return record;
    }

    void AppendAssetNames(std::int64_t rowId, std::vector<std::string>& names) {
        SQLite::Statement query(db, "SELECT text FROM record_values WHERE record_id = ? AND kind = 3");
        query.bind(1, rowId);
        while (query.executeStep()) names.push_back(query.getColumn(0).getString());
    }

    // Called once the change that dropped the copies is committed (or the
    // one that made them is rolled back). A copy that cannot be removed only
    // costs disk space; the records are right either way.
    void RemoveAssetFiles(const std::vector<std::string>& names) noexcept {
        for (const auto& name : names) {
            if (!IsPlainFileName(name)) continue;
            std::error_code ignored;
            fs::remove(assets / name, ignored);
        }
    }

    std::string CopyAsset(const fs::path& source, std::vector<std::string>& newCopies) {
        std::error_code error;
        if (!fs::is_regular_file(source, error)) {
            Fail(ErrorCode::AssetFileNotFound, "The asset's file was not found: " + source.string());
        }
        fs::create_directories(assets, error);
        if (error) Fail(ErrorCode::InternalError, "Could not create the asset folder: " + error.message());
        std::string name = StoredNameFor(source);
        newCopies.push_back(name); // before copying: a partial copy is removed on failure too
        fs::copy_file(source, assets / name, error);
        if (error) Fail(ErrorCode::InternalError, "Could not store the asset: " + error.message());
        return name;
    }

    RecordPtr Save(const Record& record, std::vector<std::string>& newCopies, std::vector<std::string>& dropped) {
        const RecordID& id = record.Id();
        CheckSavable(record);
        RequireZone(id.ZoneID);

        const std::string tag = NewChangeTag();
        std::optional<std::int64_t> rowId;
        if (auto found = FindRecord(id)) {
            CheckStoredType(record, found->recordType);
            CheckChangeTag(record, found->changeTag);
            rowId = found->rowId;
            AppendAssetNames(*rowId, dropped);
            SQLite::Statement clear(db, "DELETE FROM record_values WHERE record_id = ?");
            clear.bind(1, *rowId);
            clear.exec();
            SQLite::Statement retag(db, "UPDATE records SET change_tag = ? WHERE id = ?");
            retag.bind(1, tag);
            retag.bind(2, *rowId);
            retag.exec();
        } else {
            SQLite::Statement insert(db,
                                     "INSERT INTO records (zone_name, owner_name, record_name, record_type, "
                                     "change_tag) VALUES (?, ?, ?, ?, ?)");
            insert.bind(1, id.ZoneID.ZoneName);
            insert.bind(2, id.ZoneID.OwnerName);
            insert.bind(3, id.RecordName);
            insert.bind(4, record.RecordType());
            insert.bind(5, tag);
            insert.exec();
            rowId = db.getLastInsertRowid();
        }

        auto saved = std::make_shared<Record>(record.RecordType(), id);
        saved->SetRecordChangeTag(tag);
        SQLite::Statement insert(db,
                                 "INSERT INTO record_values (record_id, key, kind, number, text, ref_zone_name, "
                                 "ref_owner_name) VALUES (?, ?, ?, ?, ?, ?, ?)");
        for (const auto& entry : record.AllValues()) {
            const std::string& key = entry.first;
            insert.reset();
            insert.clearBindings();
            insert.bind(1, *rowId);
            insert.bind(2, key);
            std::visit(
                [&](const auto& item) {
                    using T = std::decay_t<decltype(item)>;
                    if constexpr (std::is_same_v<T, std::string>) {
                        insert.bind(3, static_cast<int>(ValueKind::Text));
                        insert.bind(5, item);
                        saved->Set(key, item);
                    } else if constexpr (std::is_same_v<T, std::int64_t>) {
                        insert.bind(3, static_cast<int>(ValueKind::Number));
                        insert.bind(4, item);
                        saved->Set(key, item);
                    } else if constexpr (std::is_same_v<T, core::DateTime>) {
                        std::int64_t ticks = ToUtcTicks(item);
                        insert.bind(3, static_cast<int>(ValueKind::Date));
                        insert.bind(4, ticks);
                        saved->Set(key, core::DateTime(ticks, core::DateTimeKind::Utc));
                    } else if constexpr (std::is_same_v<T, Asset>) {
                        std::string stored = CopyAsset(item.FileURL(), newCopies);
                        insert.bind(3, static_cast<int>(ValueKind::Asset));
                        insert.bind(5, stored);
                        saved->Set(key, Asset(AssetPath(stored)));
                    } else {
                        static_assert(std::is_same_v<T, Reference>);
                        insert.bind(3, static_cast<int>(ValueKind::Reference));
                        insert.bind(4, static_cast<int>(item.Action));
                        insert.bind(5, item.Target.RecordName);
                        insert.bind(6, item.Target.ZoneID.ZoneName);
                        insert.bind(7, item.Target.ZoneID.OwnerName);
                        saved->Set(key, item);
                    }
                },
                entry.second);
            insert.exec();
        }
        return saved;
    }

    // Deletes the record and, transitively, every record that refers to a
    // deleted one with DeleteSelf.
    void Delete(const RecordID& id, std::vector<std::string>& dropped) {
        RequireZone(id.ZoneID);
        auto found = FindRecord(id);
        if (!found) Fail(ErrorCode::UnknownItem);

        std::vector<std::int64_t> doomed{found->rowId};
        std::set<std::int64_t> seen{found->rowId}; // reference cycles end here
        SQLite::Statement identify(db, "SELECT zone_name, owner_name, record_name FROM records WHERE id = ?");
        SQLite::Statement referrers(db,
                                    "SELECT record_id FROM record_values WHERE kind = 4 AND number = 1 "
                                    "AND ref_zone_name = ? AND ref_owner_name = ? AND text = ?");
        for (std::size_t i = 0; i < doomed.size(); ++i) {
            identify.reset();
            identify.bind(1, doomed[i]);
            if (!identify.executeStep()) continue;
            referrers.reset();
            referrers.bind(1, identify.getColumn(0).getString());
            referrers.bind(2, identify.getColumn(1).getString());
            referrers.bind(3, identify.getColumn(2).getString());
            while (referrers.executeStep()) {
                std::int64_t referrer = referrers.getColumn(0).getInt64();
                if (seen.insert(referrer).second) doomed.push_back(referrer);
            }
        }

        SQLite::Statement remove(db, "DELETE FROM records WHERE id = ?");
        for (std::int64_t doomedRow : doomed) {
            AppendAssetNames(doomedRow, dropped);
            remove.reset();
            remove.bind(1, doomedRow);
            remove.exec();
        }
    }
};

SqliteRecordStore::SqliteRecordStore(const fs::path& databaseFile, fs::path assetFolder)
    : impl_(std::make_unique<Impl>(databaseFile, std::move(assetFolder))) {}

SqliteRecordStore::~SqliteRecordStore() = default;

RecordZone SqliteRecordStore::FetchZone(const RecordZoneID& id) {
    impl_->RequireZone(id);
    return RecordZone(id);
}

RecordZone SqliteRecordStore::SaveZone(const RecordZone& zone) {
    const RecordZoneID& id = zone.Id();
    if (id.ZoneName.empty() || id.OwnerName.empty()) {
        Fail(ErrorCode::InvalidArguments, "A record zone needs a zone name and an owner name.");
    }
    SQLite::Statement insert(impl_->db, "INSERT OR IGNORE INTO zones (zone_name, owner_name) VALUES (?, ?)");
    insert.bind(1, id.ZoneName);
    insert.bind(2, id.OwnerName);
    insert.exec();
    return zone;
}

std::vector<RecordZone> SqliteRecordStore::FetchAllZones() {
    std::vector<RecordZone> zones;
    SQLite::Statement query(impl_->db, "SELECT zone_name, owner_name FROM zones ORDER BY zone_name, owner_name");
    while (query.executeStep()) {
        zones.emplace_back(RecordZoneID{query.getColumn(0).getString(), query.getColumn(1).getString()});
    }
    return zones;
}

void SqliteRecordStore::DeleteZone(const RecordZoneID& id) {
    std::vector<std::string> dropped;
    {
        SQLite::Transaction transaction(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
        impl_->RequireZone(id);
        SQLite::Statement assets(impl_->db,
                                 "SELECT v.text FROM record_values v JOIN records r ON r.id = v.record_id "
                                 "WHERE v.kind = 3 AND r.zone_name = ? AND r.owner_name = ?");
        assets.bind(1, id.ZoneName);
        assets.bind(2, id.OwnerName);
        while (assets.executeStep()) dropped.push_back(assets.getColumn(0).getString());
        SQLite::Statement remove(impl_->db, "DELETE FROM zones WHERE zone_name = ? AND owner_name = ?");
        remove.bind(1, id.ZoneName);
        remove.bind(2, id.OwnerName);
        remove.exec();
        transaction.commit();
    }
    impl_->RemoveAssetFiles(dropped);
}

std::vector<RecordPtr> SqliteRecordStore::Modify(const std::vector<RecordPtr>& toSave,
                                                 const std::vector<RecordID>& toDelete,
                                                 const std::function<void(const Record&)>& beforeSave) {
    std::vector<RecordPtr> saved;
    std::vector<std::string> newCopies;
    std::vector<std::string> dropped;
    try {
        SQLite::Transaction transaction(impl_->db, SQLite::TransactionBehavior::IMMEDIATE);
        for (const auto& record : toSave) {
            if (beforeSave) beforeSave(*record);
            saved.push_back(impl_->Save(*record, newCopies, dropped));
        }
        for (const auto& id : toDelete) impl_->Delete(id, dropped);
        transaction.commit();
    } catch (...) {
        // The transaction has rolled back; the copies it would have used go too.
        impl_->RemoveAssetFiles(newCopies);
        throw;
    }
    impl_->RemoveAssetFiles(dropped);
    return saved;
}

RecordPtr SqliteRecordStore::FetchRecord(const RecordID& id) {
    SQLite::Transaction transaction(impl_->db); // one consistent snapshot for both reads
    impl_->RequireZone(id.ZoneID);
    auto found = impl_->FindRecord(id);
    if (!found) Fail(ErrorCode::UnknownItem);
    RecordPtr record = impl_->Load(found->rowId, std::move(found->recordType), id, std::move(found->changeTag));
    transaction.commit();
    return record;
}

RecordStore::Page SqliteRecordStore::Query(const RecordZoneID& zone, std::string_view recordType,
                                           std::string_view afterName, std::size_t pageSize) {
    if (recordType.empty()) Fail(ErrorCode::InvalidArguments, "A query needs a record type.");
    SQLite::Transaction transaction(impl_->db);
    impl_->RequireZone(zone);
    // The page's records with their values in one statement, read in the
    // index's order (no sorting) and left after the record that follows the
    // page: a statement per record would cost more in preparing than in
    // reading.
    Impl::Kept kept(impl_->pageQuery, impl_->db,
                    std::string("SELECT r.id, r.record_name, r.change_tag, ") + Impl::ValueColumns +
                        " FROM records r LEFT JOIN record_values v ON v.record_id = r.id "
                        "WHERE r.zone_name = ? AND r.owner_name = ? AND r.record_type = ? AND "
                        "r.record_name > ? ORDER BY r.record_name");
    SQLite::Statement& query = *kept;
    query.bind(1, zone.ZoneName);
    query.bind(2, zone.OwnerName);
    query.bind(3, std::string(recordType));
    query.bind(4, std::string(afterName));
    Page page;
    std::int64_t current = 0;
    while (query.executeStep()) {
        const std::int64_t rowId = query.getColumn(0).getInt64();
        if (page.Records.empty() || rowId != current) {
            // A record after a full page tells that another page follows.
            if (page.Records.size() == pageSize) {
                page.LastRecordName = page.Records.back()->Id().RecordName;
                break;
            }
            current = rowId;
            auto record = std::make_shared<Record>(std::string(recordType),
                                                   RecordID{query.getColumn(1).getString(), zone});
            record->SetRecordChangeTag(Impl::TagOf(query.getColumn(2)));
            page.Records.push_back(std::move(record));
        }
        if (!query.getColumn(3).isNull()) impl_->AddValue(*page.Records.back(), query, 3);
    }
    query.reset(); // before the commit, which an unfinished statement would hold up
    transaction.commit();
    return page;
}

bool SqliteRecordStore::LoseAsset(const RecordID& id, std::string_view key) {
    SQLite::Statement query(impl_->db,
                            "SELECT v.text FROM record_values v JOIN records r ON r.id = v.record_id "
                            "WHERE r.zone_name = ? AND r.owner_name = ? AND r.record_name = ? AND v.key = ? "
                            "AND v.kind = 3");
    query.bind(1, id.ZoneID.ZoneName);
    query.bind(2, id.ZoneID.OwnerName);
    query.bind(3, id.RecordName);
    query.bind(4, std::string(key));
    if (!query.executeStep()) return false;
    std::error_code error;
    return fs::remove(impl_->AssetPath(query.getColumn(0).getString()), error);
}

} // namespace platform::cloudkit::detail
