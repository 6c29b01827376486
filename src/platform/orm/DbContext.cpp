/*
 * Runs a context's saves and raw SQL over one pooled SQLite connection, taken at construction and
 * handed back on disposal. SaveChanges lets the sets prepare, orders them, and writes everything
 * within one transaction scope; the sets accept their changes only once that scope has ended
 * without an exception. Raw commands share the connection, so they join whatever transaction is
 * open on it.
 */
#include "platform/orm/DbContext.h"

#include "platform/core/Errors.h"
#include "platform/orm/TransactionScope.h"

#include <atomic>

namespace platform::orm {

namespace detail {

std::size_t NextSetIndex() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

void ThrowAlreadyTracked(std::string_view table, const core::Guid& key) {
    throw core::InvalidOperationException("Another " + std::string(table) + " record with the key " + key.ToString() +
                                          " is already tracked");
}

void ThrowDisposed() { throw core::ObjectDisposedException("DbContext"); }

// Decimals are stored as text, where "10" would sort before "9", so they are ordered by their sort
// key instead.
std::string OrderTerm(std::string_view column, ValueType type, bool ascending) {
    std::string term = '"' + std::string(column) + '"';
    if (type == ValueType::Decimal) term = "orm_decimal_key(" + term + ")";
    return term + (ascending ? " ASC" : " DESC");
}

} // namespace detail

// Taken by value, so the coroutine's frame owns the text and values.
async::Task<int> DatabaseFacade::ExecuteSqlRawAsync(std::string sql, std::vector<Value> parameters) {
    co_return ExecuteSqlRaw(sql, parameters);
}

int DatabaseFacade::ExecuteSqlRaw(std::string_view sql, const std::vector<Value>& parameters) {
    return context_.GetConnection().Execute(sql, parameters);
}

DbContext::DbContext(const std::filesystem::path& path)
    : connection_(Connection::Take(path)), database_(*this) {}

DbContext::~DbContext() { Dispose(); }

Connection& DbContext::GetConnection() {
    if (!connection_) detail::ThrowDisposed();
    return *connection_;
}

int DbContext::SaveChanges() {
    Connection& connection = GetConnection();
    std::vector<detail::SetBase*> sets;
    // PrepareSave may add records to sets that did not exist yet.
    for (std::size_t i = 0; i < sets_.size(); ++i)
        if (sets_[i]) sets_[i]->PrepareSave(*this);
    // Gathered only after the preparing loop, so that sets made during it are saved too.
    for (auto& set : sets_)
        if (set) sets.push_back(set.get());
    std::stable_sort(sets.begin(), sets.end(),
                     [](const detail::SetBase* a, const detail::SetBase* b) { return a->SaveOrder() < b->SaveOrder(); });

    int written = 0;
    {
        // Inside a caller's transaction the save is a savepoint of it.
        TransactionScope scope(connection);
        // Before the inserts, so that a command meant for the rows already
        // stored does not reach the rows this save adds.
        for (const auto& command : commandsOfNextSave_)
            connection.Execute(command.sql, command.parameters);
        for (auto* set : sets) written += set->SaveInsertsAndUpdates(connection);
        // Deletes run in reverse: sets saved as A, B delete as B, A, so rows that refer to others
        // can go first under foreign-key enforcement.
        for (auto it = sets.rbegin(); it != sets.rend(); ++it) written += (*it)->SaveDeletes(connection);
        scope.Complete();
    }
    // An exception above skips this, leaving the queued commands for the next save.
    commandsOfNextSave_.clear();
    for (auto* set : sets) set->AcceptChanges();
    return written;
}

void DbContext::ExecuteWithNextSave(std::string sql, std::vector<Value> parameters) {
    if (IsDisposed()) detail::ThrowDisposed();
    commandsOfNextSave_.push_back({std::move(sql), std::move(parameters)});
}

// Can run twice: the move leaves the connection null, which GiveBack ignores and GetConnection
// reports as disposed.
void DbContext::Dispose() {
    for (auto& set : sets_)
        if (set) set->ReleaseCycles();
    sets_.clear();
    commandsOfNextSave_.clear();
    Connection::GiveBack(std::move(connection_));
}

} // namespace platform::orm
