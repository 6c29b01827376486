#include "platform/cloudkit/SqliteRecordStore.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>

#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/ValueCodec.h"

namespace platform::cloudkit::detail {

namespace fs = std::filesystem;

namespace {

// Each record keeps its values in one column, its fields (see FieldsColumn),
// so that a record is read as one row. The references with DeleteSelf are
// kept again by their target, so that a deletion finds what it takes with it
// through an index.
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
CREATE TABLE IF NOT EXISTS record_references (
    target_zone_name TEXT NOT NULL,
    target_owner_name TEXT NOT NULL,
    target_name TEXT NOT NULL,
    record_id INTEGER NOT NULL REFERENCES records (id) ON DELETE CASCADE,
    PRIMARY KEY (target_zone_name, target_owner_name, target_name, record_id)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS record_references_by_record ON record_references (record_id);
)sql";

// Added to every file that lacks it, new ones and those made when values had
// a row each, so that both have the same column. x'0100' is the form of no
// values, which the records carried over without any value keep.
constexpr const char* FieldsColumn = "fields BLOB NOT NULL DEFAULT x'0100'";

// Writers wait this long for another connection (a second instance of the
// program) to finish its transaction.
constexpr int BusyTimeoutMs = 5000;

} // namespace

struct SqliteRecordStore::Impl {
    SQLite::Database db;
    fs::path assets;
    // Statements that run once per record or page, prepared once: a fetch of
    // all records reads many pages, and preparing cost as much as reading.
    std::optional<SQLite::Statement> zoneQuery;
    std::optional<SQLite::Statement> pageQuery;
    std::optional<SQLite::Statement> recordQuery;
    std::optional<SQLite::Statement> referenceInsert;

    // Without SQLite's own locking of the connection, which every column
    // read would take: the store is used by one call at a time.
    Impl(const fs::path& file, fs::path assetFolder)
        : db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE | SQLite::OPEN_NOMUTEX, BusyTimeoutMs),
          assets(std::move(assetFolder)) {
        db.exec("PRAGMA foreign_keys = ON");
        // Lets one instance read while another writes.
        db.exec("PRAGMA journal_mode = WAL");
        if (SchemaIsCurrent()) return; // without taking the write lock from another program
        // The schema and the carrying over of an older file in one
        // transaction: a failure leaves the file as it was, and of two
        // programs opening it together the second finds the work done.
        SQLite::Transaction transaction(db, SQLite::TransactionBehavior::IMMEDIATE);
        db.exec(Schema);
        // Files made before records had change tags get the column; their
        // records read back without a tag until they are saved again.
        if (!HasRecordColumn("change_tag")) db.exec("ALTER TABLE records ADD COLUMN change_tag TEXT");
        if (!HasRecordColumn("fields")) db.exec(std::string("ALTER TABLE records ADD COLUMN ") + FieldsColumn);
        if (HasTable("record_values")) MoveValuesIntoRecords();
        transaction.commit();
    }

    // Each check sees the file as committed at that moment; a carrying over
    // under way elsewhere shows as not current, and the transaction waits.
    bool SchemaIsCurrent() {
        return HasTable("record_references") && HasRecordColumn("change_tag") && HasRecordColumn("fields") &&
               !HasTable("record_values");
    }

    bool HasRecordColumn(const char* name) {
        SQLite::Statement query(db, "SELECT 1 FROM pragma_table_info('records') WHERE name = ?");
        query.bind(1, name);
        return query.executeStep();
    }

    bool HasTable(const char* name) {
        SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
        query.bind(1, name);
        return query.executeStep();
    }

    // Files made when each value had a row of its own in record_values: the
    // values of each record move into its fields, and its references with
    // DeleteSelf into record_references. Records without values keep the
    // column's default. Asset names are carried over as they stand.
    void MoveValuesIntoRecords() {
        SQLite::Statement rows(db,
                               "SELECT record_id, key, kind, number, text, ref_zone_name, ref_owner_name "
                               "FROM record_values ORDER BY record_id, key");
        SQLite::Statement update(db, "UPDATE records SET fields = ? WHERE id = ?");
        const AssetName asStored = [](const Asset& asset) { return asset.FileURL().string(); };
        std::optional<std::int64_t> current;
        Record values({}, {});
        const auto moveCurrent = [&] {
            const std::string fields = EncodeValues(values.AllValues(), asStored);
            update.reset();
            update.bind(1, fields.data(), static_cast<int>(fields.size()));
            update.bind(2, *current);
            // A row of values whose record is gone has nothing to move into.
            if (update.exec() > 0) IndexReferences(*current, values.AllValues());
            values = Record({}, {});
        };
        while (rows.executeStep()) {
            const std::int64_t rowId = rows.getColumn(0).getInt64();
            if (current && *current != rowId) moveCurrent();
            current = rowId;
            AddRowValue(values, rows);
        }
        if (current) moveCurrent();
        db.exec("DROP TABLE record_values");
    }

    // One row of record_values: key, kind, number, text, ref_zone_name,
    // ref_owner_name from column 1 on.
    static void AddRowValue(Record& record, SQLite::Statement& row) {
        std::string key = row.getColumn(1).getString();
        const std::int64_t number = row.getColumn(3).getInt64();
        std::string text = row.getColumn(4).getString();
        switch (static_cast<ValueKind>(row.getColumn(2).getInt())) {
        case ValueKind::Text: record.Set(std::move(key), std::move(text)); break;
        case ValueKind::Number: record.Set(std::move(key), number); break;
        case ValueKind::Date:
            if (number < core::DateTime::MinTicks || number > core::DateTime::MaxTicks) {
                Fail(ErrorCode::InternalError, "The database holds a date out of range.");
            }
            record.Set(std::move(key), core::DateTime(number, core::DateTimeKind::Utc));
            break;
        case ValueKind::Asset: record.Set(std::move(key), Asset(fs::path(std::move(text)))); break;
        case ValueKind::Reference:
            record.Set(std::move(key),
                       Reference{RecordID{std::move(text), RecordZoneID{row.getColumn(5).getString(),
                                                                        row.getColumn(6).getString()}},
                                 number == 1 ? ReferenceAction::DeleteSelf : ReferenceAction::None});
            break;
        default: Fail(ErrorCode::InternalError, "The database holds a value of an unknown kind.");
        }
    }

    fs::path AssetPath(std::string_view name) const {
        if (!IsPlainFileName(name)) Fail(ErrorCode::InternalError, "The database holds an invalid asset name.");
        return assets / std::string(name);
    }

    AssetFile InAssetFolder() const {
        return [this](std::string_view name) { return AssetPath(name); };
    }

    // A kept statement, reset when the caller is done with it (also when a read fails).
    class Kept {
    public:
        Kept(std::optional<SQLite::Statement>& slot, SQLite::Database& db, const char* sql) {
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

    static std::string_view BlobOf(const SQLite::Column& column) {
        const void* data = column.getBlob(); // before its size, as SQLite asks
        return {static_cast<const char*>(data), static_cast<std::size_t>(column.getBytes())};
    }

    static std::optional<std::string> TagOf(const SQLite::Column& column) {
        if (column.isNull()) return std::nullopt;
        return column.getString();
    }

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
        std::string fields;
    };

    std::optional<Found> FindRecord(const RecordID& id) {
        Kept query(recordQuery, db,
                   "SELECT id, record_type, change_tag, fields FROM records "
                   "WHERE zone_name = ? AND owner_name = ? AND record_name = ?");
        query->bind(1, id.ZoneID.ZoneName);
        query->bind(2, id.ZoneID.OwnerName);
        query->bind(3, id.RecordName);
        if (!query->executeStep()) return std::nullopt;
        return Found{query->getColumn(0).getInt64(), query->getColumn(1).getString(), TagOf(query->getColumn(2)),
                     std::string(BlobOf(query->getColumn(3)))};
    }

    // For reading the names of stored copies rather than their paths.
    static fs::path NameOnly(std::string_view name) { return fs::path(name); }

    static void AppendAssetNames(std::string_view fields, std::vector<std::string>& names) {
        Record values({}, {});
        DecodeValues(fields, values, NameOnly);
        for (const auto& entry : values.AllValues()) {
            if (const auto* asset = std::get_if<Asset>(&entry.second)) names.push_back(asset->FileURL().string());
        }
    }

    void IndexReferences(std::int64_t rowId, const Record::Values& values) {
        for (const auto& entry : values) {
            const auto* reference = std::get_if<Reference>(&entry.second);
            if (!reference || reference->Action != ReferenceAction::DeleteSelf) continue;
            // Two keys may refer to the same target; one row says it.
            Kept insert(referenceInsert, db,
                        "INSERT OR IGNORE INTO record_references "
                        "(target_zone_name, target_owner_name, target_name, record_id) VALUES (?, ?, ?, ?)");
            insert->bind(1, reference->Target.ZoneID.ZoneName);
            insert->bind(2, reference->Target.ZoneID.OwnerName);
            insert->bind(3, reference->Target.RecordName);
            insert->bind(4, rowId);
            insert->exec();
        }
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
        const auto found = FindRecord(id);
        if (found) {
            CheckStoredType(record, found->recordType);
            CheckChangeTag(record, found->changeTag);
        }

        // The record as stored: assets as the store's copies, dates in UTC.
        auto saved = std::make_shared<Record>(record.RecordType(), id);
        saved->SetRecordChangeTag(NewChangeTag());
        for (const auto& [key, value] : record.AllValues()) {
            if (const auto* asset = std::get_if<Asset>(&value)) {
                saved->Set(key, Asset(AssetPath(CopyAsset(asset->FileURL(), newCopies))));
            } else if (const auto* date = std::get_if<core::DateTime>(&value)) {
                saved->Set(key, core::DateTime(ToUtcTicks(*date), core::DateTimeKind::Utc));
            } else {
                saved->Set(key, value);
            }
        }
        const std::string fields =
            EncodeValues(saved->AllValues(), [](const Asset& asset) { return asset.FileURL().filename().string(); });
        const int fieldsSize = static_cast<int>(fields.size());

        std::int64_t rowId = 0;
        if (found) {
            rowId = found->rowId;
            AppendAssetNames(found->fields, dropped);
            SQLite::Statement update(db, "UPDATE records SET change_tag = ?, fields = ? WHERE id = ?");
            update.bind(1, *saved->RecordChangeTag());
            update.bind(2, fields.data(), fieldsSize);
            update.bind(3, rowId);
            update.exec();
            SQLite::Statement clear(db, "DELETE FROM record_references WHERE record_id = ?");
            clear.bind(1, rowId);
            clear.exec();
        } else {
            SQLite::Statement insert(db,
                                     "INSERT INTO records (zone_name, owner_name, record_name, record_type, "
                                     "change_tag, fields) VALUES (?, ?, ?, ?, ?, ?)");
            insert.bind(1, id.ZoneID.ZoneName);
            insert.bind(2, id.ZoneID.OwnerName);
            insert.bind(3, id.RecordName);
            insert.bind(4, record.RecordType());
            insert.bind(5, *saved->RecordChangeTag());
            insert.bind(6, fields.data(), fieldsSize);
            insert.exec();
            rowId = db.getLastInsertRowid();
        }
        IndexReferences(rowId, saved->AllValues());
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
        SQLite::Statement identify(db, "SELECT zone_name, owner_name, record_name, fields FROM records WHERE id = ?");
        SQLite::Statement referrers(db,
                                    "SELECT record_id FROM record_references WHERE target_zone_name = ? "
                                    "AND target_owner_name = ? AND target_name = ?");
        for (std::size_t i = 0; i < doomed.size(); ++i) {
            identify.reset();
            identify.bind(1, doomed[i]);
            if (!identify.executeStep()) continue;
            AppendAssetNames(BlobOf(identify.getColumn(3)), dropped);
            referrers.reset();
            referrers.bind(1, identify.getColumn(0).getString());
            referrers.bind(2, identify.getColumn(1).getString());
            referrers.bind(3, identify.getColumn(2).getString());
            while (referrers.executeStep()) {
                std::int64_t referrer = referrers.getColumn(0).getInt64();
                if (seen.insert(referrer).second) doomed.push_back(referrer);
            }
        }

        // Their rows in record_references go with them.
        SQLite::Statement remove(db, "DELETE FROM records WHERE id = ?");
        for (std::int64_t doomedRow : doomed) {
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
        SQLite::Statement records(impl_->db, "SELECT fields FROM records WHERE zone_name = ? AND owner_name = ?");
        records.bind(1, id.ZoneName);
        records.bind(2, id.OwnerName);
        while (records.executeStep()) Impl::AppendAssetNames(Impl::BlobOf(records.getColumn(0)), dropped);
        // The zone's records and their rows in record_references go with it.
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
    auto record = std::make_shared<Record>(std::move(found->recordType), id);
    record->SetRecordChangeTag(std::move(found->changeTag));
    DecodeValues(found->fields, *record, impl_->InAssetFolder());
    transaction.commit();
    return record;
}

RecordStore::Page SqliteRecordStore::Query(const RecordZoneID& zone, std::string_view recordType,
                                           std::string_view afterName, std::size_t pageSize) {
    if (recordType.empty()) Fail(ErrorCode::InvalidArguments, "A query needs a record type.");
    // One statement, one snapshot. A zone's records go with it, so a page
    // with records shows that the zone was there; only an empty page asks.
    // One row more than the page tells that another page follows.
    Impl::Kept kept(impl_->pageQuery, impl_->db,
                    "SELECT record_name, change_tag, fields FROM records "
                    "WHERE zone_name = ? AND owner_name = ? AND record_type = ? AND record_name > ? "
                    "ORDER BY record_name LIMIT ?");
    SQLite::Statement& query = *kept;
    query.bind(1, zone.ZoneName);
    query.bind(2, zone.OwnerName);
    query.bind(3, std::string(recordType));
    query.bind(4, std::string(afterName));
    query.bind(5, static_cast<std::int64_t>(pageSize) + 1);
    const AssetFile assetFile = impl_->InAssetFolder();
    Page page;
    page.Records.reserve(pageSize);
    while (query.executeStep()) {
        if (page.Records.size() == pageSize) {
            page.LastRecordName = page.Records.back()->Id().RecordName;
            break;
        }
        auto record = std::make_shared<Record>(std::string(recordType), RecordID{query.getColumn(0).getString(), zone});
        record->SetRecordChangeTag(Impl::TagOf(query.getColumn(1)));
        DecodeValues(Impl::BlobOf(query.getColumn(2)), *record, assetFile);
        page.Records.push_back(std::move(record));
    }
    if (page.Records.empty()) impl_->RequireZone(zone);
    return page;
}

bool SqliteRecordStore::LoseAsset(const RecordID& id, std::string_view key) {
    auto found = impl_->FindRecord(id);
    if (!found) return false;
    Record stored({}, {});
    DecodeValues(found->fields, stored, Impl::NameOnly);
    const Asset* asset = stored.GetIf<Asset>(key);
    if (!asset) return false;
    std::error_code error;
    return fs::remove(impl_->AssetPath(asset->FileURL().string()), error);
}

} // namespace platform::cloudkit::detail
