#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/cloudkit/CloudError.h"
#include "platform/cloudkit/Record.h"
#include "platform/cloudkit/RecordZone.h"

namespace platform::cloudkit {

class Database;

// All records of one type in the zone of the operation that runs the query;
// no other filter and no ordering is offered.
struct Query {
    std::string RecordType;
};

// Where a query stopped: start a QueryOperation from it to get the next page.
// Opaque; only the database that issued it reads it.
class QueryCursor {
private:
    friend class Database;
    QueryCursor(std::string recordType, RecordZoneID zoneId, std::string lastRecordName)
        : recordType_(std::move(recordType)), zoneId_(std::move(zoneId)), lastRecordName_(std::move(lastRecordName)) {}

    std::string recordType_;
    RecordZoneID zoneId_;
    std::string lastRecordName_;
};

// Fetches one page of a query. The database picks the page size; a cursor in
// the completion means that more records follow. Run it with Database::Add.
class QueryOperation {
public:
    explicit QueryOperation(cloudkit::Query query) : start_(std::move(query)) {}
    explicit QueryOperation(QueryCursor cursor) : start_(std::move(cursor)) {}

    // The zone to search; required when starting from a query, ignored when
    // starting from a cursor (which knows its zone).
    std::optional<RecordZoneID> ZoneID;
    // Called once for each record of the page, before QueryCompleted.
    std::function<void(RecordPtr record)> RecordFetched;
    // Called once: the cursor of the next page (none after the last page), or
    // the error, in which case no record of this page was handed out.
    std::function<void(std::optional<QueryCursor> cursor, std::optional<CloudError> error)> QueryCompleted;

private:
    friend class Database;
    std::variant<cloudkit::Query, QueryCursor> start_;
};

// How a save treats the record already stored under the same identifier. Only
// replacing it by the record sent, with every key, is offered: keys absent
// from the record sent are absent afterwards. A record that carries a change
// tag replaces only the version it was read from (see Database).
enum class RecordSavePolicy { AllKeys = 2 };

// Saves and deletes many records of custom zones in one request. It is atomic:
// either every save and every delete takes effect, or, when any one of them
// fails, none does and the completion reports that failure's error with empty
// lists. Saves run first, in order, then deletes. Run it with Database::Add.
struct ModifyRecordsOperation {
    std::vector<RecordPtr> RecordsToSave;
    std::vector<RecordID> RecordIDsToDelete;
    RecordSavePolicy SavePolicy = RecordSavePolicy::AllKeys;
    // The records as stored (assets point at the stored copies) and the
    // identifiers deleted, or the error.
    std::function<void(std::vector<RecordPtr> savedRecords, std::vector<RecordID> deletedRecordIDs,
                       std::optional<CloudError> error)>
        ModifyRecordsCompleted;
};

} // namespace platform::cloudkit
