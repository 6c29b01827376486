/*
 * Reaches the owner's private database and carries out the zone, query, save and delete calls that
 * the synchronisers build on. GetZoneAsync supplies the zone whose id goes into record ids and
 * queries, and keeps it in zone_, which the reset and delete calls clear. Zone calls turn error
 * codes into exceptions here, single-record calls hand theirs to CloudErrorHelper, and queries and
 * batch saves return a CloudStatus instead. Callback-style operations become awaitable through a
 * TaskCompletionSource that their completion handler fulfils.
 */
#include "head/cloud/CloudKitServiceBase.h"

#include "head/cloud/CloudErrorHelper.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/cloudkit/Database.h"
#include "platform/cloudkit/Operations.h"
#include "platform/core/Errors.h"
#include "shared/data/cloud/CloudExceptions.h"

#include <exception>
#include <utility>

namespace kelo::head {

using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::cloudkit::CloudError;
using platform::cloudkit::CloudErrorException;
using platform::cloudkit::ErrorCode::UnknownItem;
using platform::cloudkit::ErrorCode::ZoneNotFound;
using platform::cloudkit::ModifyRecordsOperation;
using platform::cloudkit::Query;
using platform::cloudkit::QueryCursor;
using platform::cloudkit::QueryOperation;
using platform::cloudkit::Record;
using platform::cloudkit::RecordID;
using platform::cloudkit::RecordPtr;
using platform::cloudkit::RecordSavePolicy;
using platform::cloudkit::RecordZone;
using platform::cloudkit::RecordZoneID;

namespace {

// How a query page ended.
struct PageEnd {
    // Set while more pages remain; empty after the last page.
    std::optional<QueryCursor> cursor;
    std::optional<CloudError> error;
};

[[noreturn]] void ThrowZoneFailure(int code) {
    if (CloudErrorHelper::IsZoneAccountError(code)) throw CloudAccountException();
    throw CloudSyncException();
}

} // namespace

// PrivateDatabase dereferences access_ without a check, so null is refused here. The check reads
// the member because the parameter has already been moved from.
CloudKitServiceBase::CloudKitServiceBase(std::shared_ptr<CloudDatabaseAccess> access) : access_(std::move(access)) {
    if (!access_) throw platform::core::ArgumentNullException("access");
}

std::shared_ptr<platform::cloudkit::Database> CloudKitServiceBase::RequireDatabase() const {
    auto database = PrivateDatabase();
    if (!database) throw CloudSyncException();
    return database;
}

// Works in two steps: fetch the zone, and create it if the fetch reports ZoneNotFound. zone_ is
// assigned only after a call succeeds, so a failure leaves it empty and the next call tries again.
Task<RecordZone> CloudKitServiceBase::GetZoneAsync() {
    if (zone_) co_return *zone_;
    auto database = RequireDatabase();
    int code = 0;
    try {
        RecordZoneID id{std::string(ZoneName), std::string(platform::cloudkit::CurrentUserDefaultName)};
        zone_ = co_await database->FetchRecordZoneAsync(std::move(id));
        co_return *zone_;
    } catch (const CloudErrorException& error) {
        // A handler cannot co_await, so the code is carried out of the try block and the creating
        // call is made below.
        code = error.Error().Code();
    } catch (const std::exception&) {
        throw CloudSyncException();
    }
    // Only a missing zone may lead to creation; a sign-in or network error must end here rather
    // than trigger a save.
    if (code != ZoneNotFound) ThrowZoneFailure(code);
    try {
        zone_ = co_await database->SaveRecordZoneAsync(RecordZone(std::string(ZoneName)));
        co_return *zone_;
    } catch (const CloudErrorException& error) {
        code = error.Error().Code();
    } catch (const std::exception&) {
        throw CloudSyncException();
    }
    ThrowZoneFailure(code);
}

Task<> CloudKitServiceBase::ResetZoneAsync() {
    // Without this, GetZoneAsync would return the cached zone and never ask the database. If the
    // new look-up fails, the cache stays empty.
    zone_.reset();
    (void)co_await GetZoneAsync();
}

Task<> CloudKitServiceBase::DeleteZoneAsync() {
    auto database = RequireDatabase();
    try {
        // Listing the zones first makes an absent zone an empty search instead of an error. If the
        // listing itself fails, the cached zone is kept.
        auto zones = co_await database->FetchAllRecordZonesAsync();
        // Whether this one deleted it or another did before, the cached zone is gone.
        zone_.reset();
        for (const auto& zone : zones) {
            if (zone.Id().ZoneName != ZoneName) continue;
            (void)co_await database->DeleteRecordZoneAsync(zone.Id());
            break;
        }
    } catch (const CloudErrorException& error) {
        ThrowZoneFailure(error.Error().Code());
    } catch (const std::exception& error) {
        throw CloudSyncException(error.what());
    }
}

// Records reach onRecord as they arrive, before the outcome is known. If page 3 fails, those of
// pages 1 and 2 have already been passed on, so the caller must check the status before using
// them.
Task<CloudStatus> CloudKitServiceBase::QueryAllAsync(
    std::string recordType, RecordZone zone, std::function<void(const Record&)> onRecord) {
    auto database = RequireDatabase();
    std::optional<QueryCursor> cursor;
    while (true) {
        // A source takes one result, so every page needs its own.
        TaskCompletionSource<PageEnd> source;
        // The first page starts from the query; later pages continue from the cursor the previous
        // one returned.
        QueryOperation operation = cursor ? QueryOperation(*cursor) : QueryOperation(Query{recordType});
        operation.ZoneID = zone.Id();
        // Capturing by reference holds because onRecord lives in the coroutine frame, which stays
        // suspended until the page completes.
        operation.RecordFetched = [&onRecord](RecordPtr record) { onRecord(*record); };
        operation.QueryCompleted = [source](std::optional<QueryCursor> next, std::optional<CloudError> error) mutable {
            source.TrySetResult(PageEnd{std::move(next), std::move(error)});
        };
        database->Add(std::move(operation));
        PageEnd page = co_await source.Task();
        // The error is tested before the cursor: a failed page may carry no cursor and would
        // otherwise pass for a successful last page.
        if (page.error)
            co_return CloudStatus{CloudErrorHelper::GetCloudStatus(page.error), page.error->LocalizedDescription()};
        if (!page.cursor) co_return CloudStatus{};
        cursor = std::move(page.cursor);
    }
}

Task<CloudStatus> CloudKitServiceBase::RunSaveAsync(std::vector<RecordPtr> records) {
    TaskCompletionSource<CloudStatus> source;
    try {
        ModifyRecordsOperation operation;
        operation.RecordsToSave = std::move(records);
        // Writes every key whatever the server's copy holds, so a record changed there in the
        // meantime is overwritten rather than reported as a conflict.
        operation.SavePolicy = RecordSavePolicy::AllKeys;
        operation.ModifyRecordsCompleted = [source](std::vector<RecordPtr>, std::vector<RecordID>,
                                                    std::optional<CloudError> error) mutable {
            std::optional<std::string> message;
            if (error) message = error->LocalizedDescription();
            source.TrySetResult(CloudStatus{CloudErrorHelper::GetCloudStatus(error), std::move(message)});
        };
        RequireDatabase()->Add(std::move(operation));
    } catch (const std::exception& error) {
        // A batch that could not even be sent counts as failed, like one the
        // database refused.
        source.TrySetResult(CloudStatus{SyncStatus::RequestFailed, error.what()});
    }
    // Both paths meet here: the completion handler or the catch block above has supplied the
    // result.
    co_return co_await source.Task();
}

Task<> CloudKitServiceBase::SaveInBatchesAsync(std::vector<RecordPtr> records, bool withMessage) {
    std::vector<CloudStatus> failures;
    // With 450 records the ranges are 0 to 200, 200 to 400 and 400 to 450; std::min keeps the last
    // one inside the list. An empty list sends nothing and succeeds.
    for (std::size_t start = 0; start < records.size(); start += BatchSize) {
        const std::size_t end = std::min(records.size(), start + BatchSize);
        std::vector<RecordPtr> batch(records.begin() + static_cast<std::ptrdiff_t>(start),
                                     records.begin() + static_cast<std::ptrdiff_t>(end));
        CloudStatus result = co_await RunSaveAsync(std::move(batch));
        if (!result.Succeeded()) failures.push_back(std::move(result));
    }
    if (failures.empty()) co_return;
    const CloudStatus& first = failures.front();
    CloudErrorHelper::ThrowForStatus(first.Status, withMessage ? first.Message : std::nullopt);
}

Task<RecordPtr> CloudKitServiceBase::SaveAsync(RecordPtr record) {
    // The failure is kept and translated after the handler has ended; success has already returned
    // from within the try block.
    std::exception_ptr failure;
    try {
        co_return co_await RequireDatabase()->SaveRecordAsync(std::move(record));
    } catch (...) {
        failure = std::current_exception();
    }
    CloudErrorHelper::Translate(failure);
}

Task<RecordPtr> CloudKitServiceBase::FetchIfExistsAsync(RecordID id) {
    std::exception_ptr failure;
    try {
        co_return co_await RequireDatabase()->FetchRecordAsync(std::move(id));
    } catch (const CloudErrorException& error) {
        // UnknownItem leaves failure empty, which leads to the null result below. Other codes,
        // ZoneNotFound among them, are translated and thrown.
        if (error.Error().Code() != UnknownItem) failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) CloudErrorHelper::Translate(failure);
    co_return nullptr;
}

Task<> CloudKitServiceBase::DeleteIfExistsAsync(RecordID id) {
    std::exception_ptr failure;
    try {
        (void)co_await RequireDatabase()->DeleteRecordAsync(std::move(id));
    } catch (const CloudErrorException& error) {
        // Already gone: what the delete was for.
        if (error.Error().Code() != UnknownItem) failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) CloudErrorHelper::Translate(failure);
}

// A missing record, a signed-out account and a lost connection all give false, so callers cannot
// tell them apart; UploadGroupsAsync then skips that group. The look-up may create the zone as a
// side effect, through GetZoneAsync.
Task<bool> CloudKitServiceBase::RecordExistsAsync(std::string name) {
    try {
        RecordZone zone = co_await GetZoneAsync();
        RecordPtr record = co_await RequireDatabase()->FetchRecordAsync(RecordIdIn(zone, name));
        co_return record && record->Id().RecordName == name;
    } catch (const std::exception&) {
        // An unreadable answer is no.
    }
    co_return false;
}

} // namespace kelo::head
