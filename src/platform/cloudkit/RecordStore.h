#pragma once

// Internal to the cloudkit library: what keeps one database's zones, records
// and assets. Two stores implement it, a SQLite file with an asset folder
// (one machine, or several on a shared folder) and a PostgreSQL server (many
// machines). Every failure that callers should see as a cloud error is a
// CloudErrorException; anything else is a failure of the store itself. The
// database calls its store under its own lock, one call at a time.
//
// The contract both keep: record names sort byte by byte; a zone's deletion
// takes its records and their assets; a batch is one transaction; a save of
// a record with a change tag fails with ServerRecordChanged unless the stored
// record still carries that tag (a record without one replaces what is
// stored), and each save gives the record a new tag; assets are copied on
// save and handed out as files on this machine.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cloudkit/Record.h"
#include "platform/cloudkit/RecordZone.h"
#include "platform/core/DateTime.h"

namespace platform::cloudkit::detail {

class RecordStore {
public:
    virtual ~RecordStore() = default;

    virtual RecordZone FetchZone(const RecordZoneID& id) = 0;
    // Saving an existing zone leaves it as it is.
    virtual RecordZone SaveZone(const RecordZone& zone) = 0;
    virtual std::vector<RecordZone> FetchAllZones() = 0;
    // Deletes the zone with its records and their stored assets.
    virtual void DeleteZone(const RecordZoneID& id) = 0;

    // One transaction: saves, then deletes (with the records that refer to a
    // deleted one with DeleteSelf). beforeSave runs for each record inside
    // the transaction and may throw to fail the whole call. Returns the
    // records as stored, with their new change tags.
    virtual std::vector<RecordPtr> Modify(const std::vector<RecordPtr>& toSave, const std::vector<RecordID>& toDelete,
                                          const std::function<void(const Record&)>& beforeSave) = 0;

    virtual RecordPtr FetchRecord(const RecordID& id) = 0;

    struct Page {
        std::vector<RecordPtr> Records;
        // The name of the last record of the page when more follow.
        std::optional<std::string> LastRecordName;
    };
    // The records of the type in the zone whose names sort after afterName,
    // in record-name order, at most pageSize of them.
    virtual Page Query(const RecordZoneID& zone, std::string_view recordType, std::string_view afterName,
                       std::size_t pageSize) = 0;

    // Deletes the stored copy of the asset under the key; false when there
    // is no such asset or its copy is already gone.
    virtual bool LoseAsset(const RecordID& id, std::string_view key) = 0;

protected:
    RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;
};

// What both stores share.

// The kind of a stored value: in the PostgreSQL store's value table, where
// numbers, dates (UTC ticks) and reference actions use the number column and
// texts, stored asset names and reference targets the text column, and in
// the SQLite store's encoded values (ValueCodec.h).
enum class ValueKind : int { Text = 0, Number = 1, Date = 2, Asset = 3, Reference = 4 };

[[noreturn]] void Fail(int code, std::string description = {});

// Stored asset names are made by the stores; a name read back that is not a
// plain file name must not lead outside the asset folder.
bool IsPlainFileName(std::string_view name);

// A fresh name per stored copy, so that a copy is never shared between two
// records or two versions of one record. The extension is kept for viewers.
std::string StoredNameFor(const std::filesystem::path& source);

// A new change tag for each saved version.
std::string NewChangeTag();

// The check of a save against the stored version; storedTag is none when
// nothing is stored or the stored record predates change tags.
void CheckChangeTag(const Record& record, const std::optional<std::string>& storedTag);

// Type and name checks that every save makes first.
void CheckSavable(const Record& record);
// One name identifies one record in a zone, whatever its type: overwriting a
// record of another type would lose it silently.
void CheckStoredType(const Record& record, const std::string& storedType);

// A Local time is converted; Unspecified is taken as UTC, so that the stored
// point does not depend on the machine's time zone.
std::int64_t ToUtcTicks(const core::DateTime& value);

} // namespace platform::cloudkit::detail
