#pragma once

#include "platform/orm/Value.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::orm {

// One SQLite connection with foreign-key enforcement on, the functions the
// predicates use, and a cache of prepared statements keyed by their SQL.
class Connection {
public:
    // Opens (and creates when missing) the database file at path, and puts
    // the file in write-ahead-log mode if it is not yet. The recent commits
    // then lie in the log beside the file ("-wal", with its index "-shm")
    // while connections keep it open: copy such a file with Copy only.
    explicit Connection(const std::filesystem::path& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs one statement with its parameters bound in order (?1, ?2, … or
    // @p0, @p1, …) and returns the number of rows it changed.
    int Execute(std::string_view sql, const std::vector<Value>& parameters = {});
    // Runs one query and calls onRow for every row.
    void Query(std::string_view sql, const std::vector<Value>& parameters,
               const std::function<void(const RowReader&)>& onRow);
    // Runs SQL text of one or more statements without parameters (DDL).
    void ExecuteScript(std::string_view sql);

    // Transactions; the write lock is taken at once.
    void BeginImmediate();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    const std::filesystem::path& Path() const { return path_; }

    // Whether this connection found the schema steps named by key applied,
    // with no statement that writes run since on any connection of this
    // process. The file is this process's own, so a kept connection need not
    // query the file again to know that its schema is current.
    bool KnowsSchemaCurrent(std::string_view key) const;
    void RememberSchemaCurrent(std::string key);

    // A connection to the file at path: one given back earlier for that very
    // file when one is kept, else a new one. A new connection reads the
    // file's whole schema before its first statement, which costs many times
    // a simple query; a kept one has it read and its statements prepared.
    static std::unique_ptr<Connection> Take(const std::filesystem::path& path);
    // Keeps the connection for a later Take, with its statements reset. One
    // inside a transaction is closed instead, which rolls it back; so are the
    // oldest kept ones beyond a few.
    static void GiveBack(std::unique_ptr<Connection> connection);

    // Replaces the database at target (made when missing) with a snapshot of
    // the one at source, commits still in its log included, through SQLite's
    // backup: copying the file alone would miss those commits, and writing
    // over a file that kept connections read through their log would mix the
    // two. Connections kept on either file stay valid. A missing source is
    // refused.
    static void Copy(const std::filesystem::path& source, const std::filesystem::path& target);

private:
    struct Impl;
    class Pool;
    std::unique_ptr<Impl> impl_;
    std::filesystem::path path_;
};

} // namespace platform::orm
