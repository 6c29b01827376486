#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace testsupport {

// A database of its own per test on the throw-away PostgreSQL server that
// scripts/with-postgres starts and names in KELO_TEST_POSTGRES (a URI of a
// database on it in which the tests may create others). Dropped at the end.
class PostgresTestDatabase {
public:
    // The server's URI; none when no server was started.
    static std::optional<std::string> ServerUri();
    // Under CI a missing server fails the test instead of skipping it.
    static bool Required();
    static std::string MissingMessage();

    // Creates the database; std::runtime_error when the server refuses.
    PostgresTestDatabase();
    ~PostgresTestDatabase();
    PostgresTestDatabase(const PostgresTestDatabase&) = delete;
    PostgresTestDatabase& operator=(const PostgresTestDatabase&) = delete;

    // The URI of this test's database.
    const std::string& Uri() const noexcept { return uri_; }

    // Ends every other connection to this test's database, as a server that
    // restarts does; the programs' next calls must connect again.
    void EndConnections();
    // Refuses (false) or allows new connections to this test's database, as
    // a server that is down and back.
    void AllowConnections(bool allow);
    // The first column of the first row of a statement run in this test's
    // database.
    std::int64_t Scalar(const std::string& sql);

private:
    void Admin(const std::string& sql);
    std::string name_;
    std::string uri_;
};

} // namespace testsupport

// Opens a test that needs the server: skips it loudly, or fails it under CI,
// when none was started.
#define KELO_REQUIRE_POSTGRES()                                                          \
    do {                                                                                 \
        if (!::testsupport::PostgresTestDatabase::ServerUri()) {                         \
            if (::testsupport::PostgresTestDatabase::Required())                         \
                FAIL() << ::testsupport::PostgresTestDatabase::MissingMessage();         \
            GTEST_SKIP() << ::testsupport::PostgresTestDatabase::MissingMessage();       \
        }                                                                                \
    } while (false)
