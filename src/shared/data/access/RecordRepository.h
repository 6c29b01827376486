#pragma once

#include "platform/async/Task.h"
#include "platform/core/Errors.h"
#include "platform/orm/DbContext.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/RepositoryBase.h"

#include <memory>
#include <string>
#include <utility>

namespace kelo {

namespace repository_detail {

// The raw commands every table shares, built once per table from its
// description. Values are always bound as parameters.
template <platform::orm::Record R>
struct SharedCommands {
    std::string deleteById;
    std::string updateStamp;
    std::string tableCommand;
    std::string keyCommand;

    static const SharedCommands& Get() {
        static const SharedCommands commands = [] {
            const std::string table = '"' + std::string(platform::orm::Table<R>::Def().Name) + '"';
            SharedCommands built;
            built.deleteById = "DELETE FROM " + table + " WHERE \"Id\" = @p0";
            if constexpr (requires(R r) { r.ChangeStamp; }) {
                const std::string stamp = '"' + std::string(platform::orm::Col<&R::ChangeStamp>().Name()) + '"';
                built.updateStamp = "UPDATE " + table + " SET " + stamp + " = @p0 WHERE \"Id\" = @p1";
            }
            // Nothing names what the parameterless command should change, so it
            // changes nothing: a guessed statement could destroy data.
            built.tableCommand = "UPDATE " + table + " SET \"Id\" = \"Id\" WHERE 0";
            // Likewise for the second one-key command: it binds the key and changes no row.
            built.keyCommand = "UPDATE " + table + " SET \"Id\" = \"Id\" WHERE 0 AND \"Id\" = @p0";
            return built;
        }();
        return commands;
    }
};

} // namespace repository_detail

// The operations that the repositories of the record tables share, over the
// record set of R. A repository derives from it and makes public the ones it
// offers. Nothing here saves: what goes through the record set is written at
// the caller's save, the raw commands are written at once.
template <platform::orm::Record R>
class RecordRepository : public RepositoryBase {
public:
    explicit RecordRepository(AppDbContext& context) : RepositoryBase(context) {}

protected:
    platform::orm::DbSet<R>& Records() const { return Context().template Set<R>(); }

    // The record becomes a new row at the caller's next save.
    platform::async::Task<> AddAsync(std::shared_ptr<R> record) {
        if (!record) throw platform::core::ArgumentNullException("record");
        co_await Records().AddAsync(std::move(record));
    }

    // Every column of the record is written at the caller's next save.
    void Update(const std::shared_ptr<R>& record) {
        if (!record) throw platform::core::ArgumentNullException("record");
        Records().Update(record);
    }

    // Looks among the records this context tracks (added ones too) before
    // it reads the table; null when no row has the key.
    platform::async::Task<std::shared_ptr<R>> GetByIdAsync(platform::core::Guid id) {
        co_return co_await Records().FindAsync(id);
    }

    // Whether a row has the key; tracks nothing.
    platform::async::Task<bool> ExistsAsync(platform::core::Guid id) {
        auto query = Records().Where(platform::orm::Col<&R::Id>() == id);
        co_return co_await query.AsNoTracking().AnyAsync();
    }

    platform::async::Task<int> DeleteByIdAsync(platform::core::Guid id) {
        std::vector<platform::orm::Value> values{platform::orm::Value(id)};
        co_return co_await Context().Database().ExecuteSqlRawAsync(
            repository_detail::SharedCommands<R>::Get().deleteById, std::move(values));
    }

    // Writes the record's stamp into the row with its key at once.
    platform::async::Task<int> UpdateStampAsync(std::shared_ptr<R> record) {
        if (!record) throw platform::core::ArgumentNullException("record");
        std::vector<platform::orm::Value> values{platform::orm::Value(record->ChangeStamp),
                                                 platform::orm::Value(record->Id)};
        co_return co_await Context().Database().ExecuteSqlRawAsync(
            repository_detail::SharedCommands<R>::Get().updateStamp, std::move(values));
    }

    // The table's fixed parameterless command; it changes no row.
    platform::async::Task<int> ExecuteTableCommandAsync() {
        co_return co_await Context().Database().ExecuteSqlRawAsync(
            repository_detail::SharedCommands<R>::Get().tableCommand);
    }

    // The table's second one-key command; it changes no row and yields 0.
    platform::async::Task<int> ExecuteKeyCommandAsync(platform::core::Guid key) {
        std::vector<platform::orm::Value> values{platform::orm::Value(key)};
        co_return co_await Context().Database().ExecuteSqlRawAsync(
            repository_detail::SharedCommands<R>::Get().keyCommand, std::move(values));
    }
};

} // namespace kelo
