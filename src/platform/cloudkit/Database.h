#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/async/Task.h"
#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/Operations.h"
#include "platform/cloudkit/Record.h"
#include "platform/cloudkit/RecordZone.h"
#include "platform/cloudkit/ServerLocation.h"

namespace platform::cloudkit {

// The kinds of call that fault injection tells apart.
enum class OperationKind {
    Save,   // SaveRecord, SaveRecordAsync
    Fetch,  // FetchRecord, FetchRecordAsync
    Delete, // DeleteRecord, DeleteRecordAsync
    Query,  // each QueryOperation, that is each page
    Modify, // each ModifyRecordsOperation
    Zone,   // every record-zone call
};

// One cloud record database: a SQLite file of its own and a folder of stored
// asset copies, or its part of a PostgreSQL database. Every Database object
// opened on the same files or the same server (two containers, as two devices
// of one owner) sees the same zones and records.
//
// Completions: the callback forms do their work and call their completion on
// the calling thread before they return (the platform's side; callers that
// must continue on the main thread post from there). The awaitable forms do
// the same work at once but complete their task from Dispatcher::Main(), so
// an awaiting coroutine resumes on the main thread when the dispatcher runs;
// a failure faults the task with CloudErrorException. A completion handler's
// exception propagates out of the call that ran it.
//
// Errors: a missing zone gives ErrorCode::ZoneNotFound (26); fetching or
// deleting a missing record ErrorCode::UnknownItem (11); an asset whose file
// is missing ErrorCode::AssetFileNotFound (16); a failure of the store itself
// ErrorCode::InternalError (1) with its reason.
//
// Saving replaces the stored record of that identifier with every key of the
// record sent, and stores a fresh copy of each asset file. A record that
// carries a change tag (one fetched or saved before) is saved only while the
// stored record still has that tag, else ErrorCode::ServerRecordChanged
// (14); a record made anew carries none and replaces what is stored. Saved
// and fetched records carry the stored version's tag.
//
// On a server, a connection that fails or breaks gives
// ErrorCode::AccountTemporarilyUnavailable (36) and rolls the call back; the
// next call connects again.
//
// Thread-safe: calls may come from any thread; they run one at a time.
class Database {
public:
    using RecordCompletion = std::function<void(RecordPtr record, std::optional<CloudError> error)>;
    using DeleteCompletion = std::function<void(std::optional<RecordID> recordId, std::optional<CloudError> error)>;

    // Opens (creating when missing) `<folder>/<name>.sqlite` with assets in
    // `<folder>/<name>-assets`. Containers create their databases this way.
    // InvalidOperationException when the file cannot be opened.
    Database(const std::filesystem::path& folder, std::string_view name);
    // The database of that name on the server; nothing is connected until
    // the first call. ArgumentException for a URI that ServerLocation refuses.
    Database(const ServerLocation& server, std::string_view name);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Record zones. Saving an existing zone leaves it, and its records, as
    // they are. Deleting a zone deletes its records.
    async::Task<RecordZone> FetchRecordZoneAsync(RecordZoneID zoneId);
    async::Task<RecordZone> SaveRecordZoneAsync(RecordZone zone);
    async::Task<std::vector<RecordZone>> FetchAllRecordZonesAsync();
    async::Task<RecordZoneID> DeleteRecordZoneAsync(RecordZoneID zoneId);

    // Records. The completion may be empty (fire and forget). Deleting a
    // record also deletes the records that refer to it with DeleteSelf.
    // ArgumentNullException for a null record.
    void SaveRecord(RecordPtr record, RecordCompletion completion);
    async::Task<RecordPtr> SaveRecordAsync(RecordPtr record);
    void FetchRecord(RecordID recordId, RecordCompletion completion);
    async::Task<RecordPtr> FetchRecordAsync(RecordID recordId);
    void DeleteRecord(RecordID recordId, DeleteCompletion completion);
    async::Task<RecordID> DeleteRecordAsync(RecordID recordId);

    // Runs an operation now; its handlers are called before Add returns.
    // Query pages list records in record-name order. ArgumentNullException
    // for a null record among RecordsToSave.
    void Add(QueryOperation operation);
    void Add(ModifyRecordsOperation operation);

    // The number of records per query page; 100 unless set. Tests shrink it.
    // ArgumentOutOfRangeException for 0.
    void SetPageSize(std::size_t pageSize);
    std::size_t PageSize() const;

    // Fault injection, for the tests of the callers. Faults belong to this
    // Database object, not to the files: another object on the same folder
    // works normally.
    //
    // The next `times` calls of the kind fail with `code`, after `after`
    // calls that pass. A new injection for a kind replaces the old one.
    void InjectError(OperationKind kind, int code, int times = 1, int after = 0);
    // Every save of a record of this name (alone or in a modify operation)
    // fails with `code` until ClearFaults.
    void InjectRecordError(std::string recordName, int code);
    // While unavailable every call fails with AccountTemporarilyUnavailable.
    void SetAccountAvailable(bool available);
    // Removes the injections and makes the account available again.
    void ClearFaults();
    // Deletes the stored copy of the record's asset under the key, as if the
    // download were lost: the record still names the file, which is missing.
    // False when there is no such asset or its copy is already gone.
    bool LoseAsset(const RecordID& recordId, std::string_view key);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace platform::cloudkit
