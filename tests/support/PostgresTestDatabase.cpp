#include "support/PostgresTestDatabase.h"

#include <libpq-fe.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr const char* ServerVariable = "KELO_TEST_POSTGRES";

using Connection = std::unique_ptr<PGconn, decltype(&PQfinish)>;

Connection Connect(const std::string& uri) {
    Connection connection(PQconnectdb(uri.c_str()), &PQfinish);
    if (!connection || PQstatus(connection.get()) != CONNECTION_OK) {
        throw std::runtime_error("Cannot connect to the test server: " +
                                 std::string(connection ? PQerrorMessage(connection.get()) : "out of memory"));
    }
    PQsetNoticeProcessor(connection.get(), [](void*, const char*) {}, nullptr);
    return connection;
}

std::string Run(PGconn* connection, const std::string& sql) {
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(connection, sql.c_str()), &PQclear);
    const auto status = PQresultStatus(result.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        throw std::runtime_error(sql + ": " + PQresultErrorMessage(result.get()));
    }
    return status == PGRES_TUPLES_OK && PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
}

// The server URI with another database: the path of a postgresql:///db?...
// URI is replaced.
std::string WithDatabase(const std::string& server, const std::string& database) {
    const auto scheme = server.find("://");
    const auto path = server.find('/', scheme + 3);
    const auto query = server.find('?', path);
    return server.substr(0, path + 1) + database + (query == std::string::npos ? "" : server.substr(query));
}

} // namespace

std::optional<std::string> PostgresTestDatabase::ServerUri() {
    const char* uri = std::getenv(ServerVariable);
    if (!uri || !*uri) return std::nullopt;
    return std::string(uri);
}

bool PostgresTestDatabase::Required() {
    const char* ci = std::getenv("CI");
    return ci && *ci && std::string(ci) != "false";
}

std::string PostgresTestDatabase::MissingMessage() {
    std::string message = "NO POSTGRESQL TEST SERVER (" + std::string(ServerVariable) +
                          " is not set): the PostgreSQL store is NOT TESTED. Run the tests through "
                          "scripts/with-postgres, as scripts/test does.";
    std::cerr << "\n*** " << message << " ***\n";
    return message;
}

PostgresTestDatabase::PostgresTestDatabase() {
    static std::atomic<int> counter{0};
    name_ = "kelo_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
    const std::string server = *ServerUri();
    Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    Admin("CREATE DATABASE " + name_);
    uri_ = WithDatabase(server, name_);
}

PostgresTestDatabase::~PostgresTestDatabase() {
    try {
        Admin("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
    }
}

void PostgresTestDatabase::Admin(const std::string& sql) {
    auto connection = Connect(*ServerUri());
    Run(connection.get(), sql);
}

void PostgresTestDatabase::EndConnections() {
    Admin("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = '" + name_ +
          "' AND pid <> pg_backend_pid()");
}

void PostgresTestDatabase::AllowConnections(bool allow) {
    Admin("ALTER DATABASE " + name_ + " WITH ALLOW_CONNECTIONS " + (allow ? "true" : "false"));
}

std::int64_t PostgresTestDatabase::Scalar(const std::string& sql) {
    auto connection = Connect(uri_);
    return std::stoll(Run(connection.get(), sql));
}

} // namespace testsupport
