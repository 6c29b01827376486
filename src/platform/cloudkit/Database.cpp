/*
 * Runs record and zone calls against a SQLite or PostgreSQL store, one at a time under a single
 * lock. They pass through Impl::Perform, which first lets an injected fault take the call's place
 * and otherwise turns the result or exception into an Outcome. The callback forms hand that
 * outcome to their handler on the calling thread once the lock is released. The awaitable forms do
 * the same work at once and leave only the completion of the task to the main dispatcher. Settings
 * and faults are guarded by the same lock.
 */
#include "platform/cloudkit/Database.h"

#include <exception>
#include <map>
#include <mutex>
#include <type_traits>
#include <utility>
#include <variant>

#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/cloudkit/PostgresRecordStore.h"
#include "platform/cloudkit/SqliteRecordStore.h"
#include "platform/core/Errors.h"

namespace platform::cloudkit {

namespace {

constexpr std::size_t DefaultPageSize = 100;

// A planned failure: after counts down the calls that still pass, then times counts down those
// that fail.
struct Injection {
    int code = 0;
    int times = 0;
    int after = 0;
};

// The result of one call: a value or the error that replaced it.
template <class T>
struct Outcome {
    // Perform sets exactly one of the two, and the code that unpacks an outcome relies on it: no
    // error means that value can be dereferenced.
    std::optional<T> value;
    std::optional<CloudError> error;
};

// The platform reports on its own side; awaiting coroutines must continue on
// the main thread, so the task is completed from the main dispatcher.
template <class T>
async::Task<T> CompleteOnMain(Outcome<T> outcome) {
    async::TaskCompletionSource<T> source;
    // The task stays pending until the main dispatcher runs this closure. The closure holds the
    // outcome itself and no reference to the database.
    async::Dispatcher::Main().Post([source, outcome = std::move(outcome)]() mutable {
        if (outcome.error) {
            source.SetException(std::make_exception_ptr(CloudErrorException(std::move(*outcome.error))));
        } else {
            source.SetResult(std::move(*outcome.value));
        }
    });
    return source.Task();
}

} // namespace

struct Database::Impl {
    // Guards all the members below. It is not recursive, so nothing that runs inside Perform may
    // call Perform or lock it again.
    std::mutex mutex;
    std::unique_ptr<detail::RecordStore> store;
    std::size_t pageSize = DefaultPageSize;
    std::map<OperationKind, Injection> injections;
    // Keyed by the record name alone, so a fault applies to that name in every zone.
    std::map<std::string, int, std::less<>> recordErrors;
    bool accountAvailable = true;

    explicit Impl(std::unique_ptr<detail::RecordStore> recordStore) : store(std::move(recordStore)) {}

    // The caller must hold the mutex. The account is checked first, so calls refused while it is
    // unavailable use up none of an injection's counts.
    std::optional<CloudError> TakeFault(OperationKind kind) {
        if (!accountAvailable) return CloudError(ErrorCode::AccountTemporarilyUnavailable);
        auto found = injections.find(kind);
        if (found == injections.end()) return std::nullopt;
        Injection& injection = found->second;
        // With times 2 and after 1, the first call passes, the second and third fail, and the
        // fourth finds no injection left.
        if (injection.after > 0) {
            --injection.after;
            return std::nullopt;
        }
        // Copied first, because the erase below destroys the injection it is read from.
        int code = injection.code;
        if (--injection.times == 0) injections.erase(found);
        return CloudError(code);
    }

    // Runs one call under the lock; every failure becomes the call's error.
    template <class Work>
    auto Perform(OperationKind kind, Work&& work) -> Outcome<std::invoke_result_t<Work&>> {
        std::lock_guard lock(mutex);
        try {
            // Taken before the work starts, so an injected failure leaves the store untouched.
            if (auto fault = TakeFault(kind)) return {std::nullopt, std::move(fault)};
            return {work(), std::nullopt};
        } catch (const CloudErrorException& error) {
            // Keeps the code that the thrower chose; the handler below has only a text to go on
            // and reports InternalError.
            return {std::nullopt, error.Error()};
        } catch (const std::exception& error) {
            return {std::nullopt, CloudError(ErrorCode::InternalError, error.what())};
        }
    }

    // Runs inside the store's transaction, so an injected record failure
    // exercises the rollback of the records written before it.
    std::function<void(const Record&)> RecordFaults() {
        // Reads recordErrors without locking, since it is called during Modify, when Perform
        // already holds the mutex.
        return [this](const Record& record) {
            auto found = recordErrors.find(record.Id().RecordName);
            if (found != recordErrors.end()) throw CloudErrorException(CloudError(found->second));
        };
    }

    Outcome<RecordPtr> Save(const RecordPtr& record) {
        // Checked outside Perform, so that a null record reaches the caller as an exception and
        // not as an InternalError.
        if (!record) throw core::ArgumentNullException("record");
        return Perform(OperationKind::Save, [&] { return store->Modify({record}, {}, RecordFaults()).front(); });
    }

    Outcome<RecordPtr> Fetch(const RecordID& recordId) {
        return Perform(OperationKind::Fetch, [&] { return store->FetchRecord(recordId); });
    }

    Outcome<RecordID> Delete(const RecordID& recordId) {
        return Perform(OperationKind::Delete, [&] {
            store->Modify({}, {recordId}, {});
            return recordId;
        });
    }
};

Database::Database(const std::filesystem::path& folder, std::string_view name) {
    std::string base(name);
    try {
        impl_ = std::make_unique<Impl>(std::make_unique<detail::SqliteRecordStore>(folder / (base + ".sqlite"),
                                                                                   folder / (base + "-assets")));
    } catch (const std::exception& error) {
        throw core::InvalidOperationException("Cannot open the cloud database '" + base + "' in " + folder.string() +
                                              ": " + error.what());
    }
}

// Exceptions from the store's constructor pass through unchanged, so an ArgumentException stays
// one, whereas the folder constructor wraps them in InvalidOperationException.
Database::Database(const ServerLocation& server, std::string_view name)
    : impl_(std::make_unique<Impl>(std::make_unique<detail::PostgresRecordStore>(
          server.Uri, std::string(name), server.AssetCache / (std::string(name) + "-assets")))) {}

// Defined here because the unique_ptr can delete Impl only where its full definition is known.
Database::~Database() = default;

async::Task<RecordZone> Database::FetchRecordZoneAsync(RecordZoneID zoneId) {
    // Perform runs the lambda before it returns, so capturing the parameter by reference is
    // enough, and the mutex is free again before the completion is posted. The other awaitable
    // calls follow the same order.
    return CompleteOnMain(impl_->Perform(OperationKind::Zone, [&] { return impl_->store->FetchZone(zoneId); }));
}

async::Task<RecordZone> Database::SaveRecordZoneAsync(RecordZone zone) {
    return CompleteOnMain(impl_->Perform(OperationKind::Zone, [&] { return impl_->store->SaveZone(zone); }));
}

async::Task<std::vector<RecordZone>> Database::FetchAllRecordZonesAsync() {
    return CompleteOnMain(impl_->Perform(OperationKind::Zone, [&] { return impl_->store->FetchAllZones(); }));
}

async::Task<RecordZoneID> Database::DeleteRecordZoneAsync(RecordZoneID zoneId) {
    return CompleteOnMain(impl_->Perform(OperationKind::Zone, [&] {
        impl_->store->DeleteZone(zoneId);
        return zoneId;
    }));
}

void Database::SaveRecord(RecordPtr record, RecordCompletion completion) {
    auto outcome = impl_->Save(record);
    // After a failure value is empty, so the handler gets a null record along with the error.
    if (completion) completion(outcome.value.value_or(nullptr), std::move(outcome.error));
}

async::Task<RecordPtr> Database::SaveRecordAsync(RecordPtr record) {
    return CompleteOnMain(impl_->Save(record));
}

void Database::FetchRecord(RecordID recordId, RecordCompletion completion) {
    auto outcome = impl_->Fetch(recordId);
    if (completion) completion(outcome.value.value_or(nullptr), std::move(outcome.error));
}

async::Task<RecordPtr> Database::FetchRecordAsync(RecordID recordId) {
    return CompleteOnMain(impl_->Fetch(recordId));
}

void Database::DeleteRecord(RecordID recordId, DeleteCompletion completion) {
    auto outcome = impl_->Delete(recordId);
    if (completion) completion(std::move(outcome.value), std::move(outcome.error));
}

async::Task<RecordID> Database::DeleteRecordAsync(RecordID recordId) {
    return CompleteOnMain(impl_->Delete(recordId));
}

void Database::Add(QueryOperation operation) {
    auto outcome = impl_->Perform(OperationKind::Query, [&] {
        std::string recordType;
        RecordZoneID zone;
        std::string after;
        // A fresh query leaves after empty to begin at the first record. A cursor brings its own
        // type, zone and last name, so the operation's ZoneID plays no part in later pages.
        if (const auto* query = std::get_if<cloudkit::Query>(&operation.start_)) {
            if (!operation.ZoneID) {
                // Thrown inside Perform, so it arrives at QueryCompleted as an error instead of
                // leaving Add as an exception.
                throw CloudErrorException(CloudError(ErrorCode::InvalidArguments, "A query operation needs a zone."));
            }
            recordType = query->RecordType;
            zone = *operation.ZoneID;
        } else {
            const auto& cursor = std::get<QueryCursor>(operation.start_);
            recordType = cursor.recordType_;
            zone = cursor.zoneId_;
            after = cursor.lastRecordName_;
        }
        auto page = impl_->store->Query(zone, recordType, after, impl_->pageSize);
        std::optional<QueryCursor> next;
        // The cursor carries the name at which this page stopped, which the next operation hands
        // to the store as after. Without such a name there is no cursor.
        if (page.LastRecordName) next = QueryCursor(recordType, zone, std::move(*page.LastRecordName));
        return std::make_pair(std::move(page.Records), std::move(next));
    });

    // The lock is released by now, so a handler may add the operation for the next page from
    // within its own call. On an error no record is handed out, only the completion runs.
    if (outcome.error) {
        if (operation.QueryCompleted) operation.QueryCompleted(std::nullopt, std::move(outcome.error));
        return;
    }
    auto& [records, cursor] = *outcome.value;
    if (operation.RecordFetched) {
        for (const auto& record : records) operation.RecordFetched(record);
    }
    if (operation.QueryCompleted) operation.QueryCompleted(std::move(cursor), std::nullopt);
}

void Database::Add(ModifyRecordsOperation operation) {
    // All records are checked before the call begins, so one null record stops the operation
    // before anything is written or a fault is counted.
    for (const auto& record : operation.RecordsToSave) {
        if (!record) throw core::ArgumentNullException("RecordsToSave");
    }
    auto outcome = impl_->Perform(OperationKind::Modify, [&] {
        return impl_->store->Modify(operation.RecordsToSave, operation.RecordIDsToDelete, impl_->RecordFaults());
    });
    // The work is done whether or not anyone listens; without a handler the result, or the error,
    // is dropped.
    if (!operation.ModifyRecordsCompleted) return;
    if (outcome.error) {
        operation.ModifyRecordsCompleted({}, {}, std::move(outcome.error));
    } else {
        // Reports the identifiers that were asked for, not those of records deleted along with
        // them through references.
        operation.ModifyRecordsCompleted(std::move(*outcome.value), std::move(operation.RecordIDsToDelete),
                                         std::nullopt);
    }
}

void Database::SetPageSize(std::size_t pageSize) {
    if (pageSize == 0) throw core::ArgumentOutOfRangeException("pageSize", "A page holds at least one record");
    std::lock_guard lock(impl_->mutex);
    // A cursor holds a record name and no offset, so the size can change between two pages of one
    // query.
    impl_->pageSize = pageSize;
}

std::size_t Database::PageSize() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->pageSize;
}

void Database::InjectError(OperationKind kind, int code, int times, int after) {
    // TakeFault lowers times before comparing it with 0, so a start of 0 would step to -1 and the
    // injection would not be removed after its call.
    if (times < 1) throw core::ArgumentOutOfRangeException("times", "At least one call must fail");
    if (after < 0) throw core::ArgumentOutOfRangeException("after");
    std::lock_guard lock(impl_->mutex);
    impl_->injections.insert_or_assign(kind, Injection{code, times, after});
}

void Database::InjectRecordError(std::string recordName, int code) {
    std::lock_guard lock(impl_->mutex);
    impl_->recordErrors.insert_or_assign(std::move(recordName), code);
}

void Database::SetAccountAvailable(bool available) {
    std::lock_guard lock(impl_->mutex);
    impl_->accountAvailable = available;
}

// The page size is not a fault and stays as it was set.
void Database::ClearFaults() {
    std::lock_guard lock(impl_->mutex);
    impl_->injections.clear();
    impl_->recordErrors.clear();
    impl_->accountAvailable = true;
}

bool Database::LoseAsset(const RecordID& recordId, std::string_view key) {
    std::lock_guard lock(impl_->mutex);
    // Goes straight to the store and not through Perform, so injected faults do not apply and an
    // exception from the store reaches the caller as it is.
    return impl_->store->LoseAsset(recordId, key);
}

} // namespace platform::cloudkit
