#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "platform/async/Dispatcher.h"
#include "platform/async/Task.h"
#include "platform/cloudkit/Container.h"
#include "support/PostgresTestDatabase.h"

namespace cloudtest {

using namespace platform::cloudkit;
using platform::async::Dispatcher;
using platform::async::Task;

// What a callback form reported.
struct Reported {
    RecordPtr record;
    std::optional<CloudError> error;
    int Code() const { return error ? error->Code() : 0; }
};

// The two record stores, which keep one contract.
enum class Store { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<Store>& info) {
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}

// Runs every test of the fixture against both stores.
#define CLOUD_STORES(Fixture)                                                                          \
    INSTANTIATE_TEST_SUITE_P(Stores, Fixture, ::testing::Values(Store::Sqlite, Store::Postgres), StoreName)

// A fresh folder per test with one container in it (on that folder, or on a
// fresh database of the test server with that folder for its asset copies),
// a zone in its private database, and helpers that run the database's calls
// to their end.
class CloudTest : public ::testing::TestWithParam<Store> {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("kelo-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        if (OnServer()) {
            KELO_REQUIRE_POSTGRES();
            server_ = std::make_unique<testsupport::PostgresTestDatabase>();
        }
        container_ = OpenContainer(CloudFolder());
        zone_ = MakeZone(Db(), "Logbook");
    }

    void TearDown() override {
        Dispatcher::Main().RunUntilIdle();
        container_.reset();
        server_.reset();
        std::filesystem::remove_all(root_);
    }

    // Fixtures that are not run against both stores use the SQLite one.
    virtual Store StoreUnderTest() const { return GetParam(); }
    bool OnServer() const { return StoreUnderTest() == Store::Postgres; }

    // A container on this test's store; the folder holds its files, or, on
    // the server, this machine's asset copies.
    std::unique_ptr<Container> OpenContainer(const std::filesystem::path& folder) const {
        if (server_) return std::make_unique<Container>(ServerLocation{server_->Uri(), folder});
        return std::make_unique<Container>(folder);
    }
    // The container of another machine (on SQLite, of another program on
    // this one): the same store, asset copies of its own.
    std::unique_ptr<Container> OtherMachine() const {
        return OpenContainer(server_ ? root_ / "other-machine" : CloudFolder());
    }

    testsupport::PostgresTestDatabase& Server() { return *server_; }
    std::filesystem::path CloudFolder() const { return root_ / "cloud"; }
    std::filesystem::path AssetFolder() const { return CloudFolder() / "private-assets"; }
    Database& Db() { return *container_->PrivateCloudDatabase(); }
    const RecordZoneID& Zone() const { return zone_; }

    template <class T>
    static T Await(Task<T> task) {
        return Dispatcher::Main().RunUntilComplete(std::move(task));
    }

    // The code of the error the task failed with; 0 when it succeeded.
    template <class T>
    static int CodeOf(Task<T> task) {
        try {
            (void)Await(std::move(task));
            return 0;
        } catch (const CloudErrorException& error) {
            return error.Error().Code();
        }
    }

    static RecordZoneID MakeZone(Database& database, const std::string& name) {
        return Await(database.SaveRecordZoneAsync(RecordZone(name))).Id();
    }

    RecordID Id(const std::string& name) const { return RecordID{name, zone_}; }

    RecordPtr NewRecord(const std::string& type, const std::string& name) const {
        return std::make_shared<Record>(type, Id(name));
    }

    // A local file outside the cloud folder, as the application would offer.
    std::filesystem::path WriteFile(const std::string& name, const std::string& content) const {
        auto path = root_ / "local" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::string ReadFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The asset copies the store holds (on the server, its rows); this
    // machine's copies must not outnumber them.
    std::size_t StoredAssetCount() {
        std::size_t files = 0;
        if (std::filesystem::exists(AssetFolder())) {
            files = static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(AssetFolder()),
                                                           std::filesystem::directory_iterator()));
        }
        if (!server_) return files;
        const auto rows = static_cast<std::size_t>(Server().Scalar("SELECT count(*) FROM kelo_cloud_private.assets"));
        EXPECT_LE(files, rows) << "asset copies left behind on this machine";
        return rows;
    }

    static Reported Save(Database& database, RecordPtr record) {
        Reported reported;
        database.SaveRecord(std::move(record), [&](RecordPtr saved, std::optional<CloudError> error) {
            reported = {std::move(saved), std::move(error)};
        });
        return reported;
    }

    static Reported Fetch(Database& database, const RecordID& id) {
        Reported reported;
        database.FetchRecord(id, [&](RecordPtr fetched, std::optional<CloudError> error) {
            reported = {std::move(fetched), std::move(error)};
        });
        return reported;
    }

    static int Delete(Database& database, const RecordID& id) {
        int code = -1;
        database.DeleteRecord(id, [&](std::optional<RecordID>, std::optional<CloudError> error) {
            code = error ? error->Code() : 0;
        });
        return code;
    }

    bool Exists(const std::string& name) { return Fetch(Db(), Id(name)).record != nullptr; }

    // Saves the records in one modify operation; the error code, 0 on success.
    static int SaveAll(Database& database, std::vector<RecordPtr> records, std::vector<RecordID> deletes = {}) {
        int code = -1;
        ModifyRecordsOperation operation;
        operation.RecordsToSave = std::move(records);
        operation.RecordIDsToDelete = std::move(deletes);
        operation.ModifyRecordsCompleted = [&](std::vector<RecordPtr>, std::vector<RecordID>,
                                               std::optional<CloudError> error) { code = error ? error->Code() : 0; };
        database.Add(std::move(operation));
        return code;
    }

    // One query page: the names fetched, the cursor and the error.
    struct PageResult {
        std::vector<std::string> names;
        std::optional<QueryCursor> cursor;
        std::optional<CloudError> error;
        int completions = 0;
    };

    static PageResult RunPage(Database& database, QueryOperation operation) {
        PageResult result;
        operation.RecordFetched = [&](RecordPtr record) { result.names.push_back(record->Id().RecordName); };
        operation.QueryCompleted = [&](std::optional<QueryCursor> cursor, std::optional<CloudError> error) {
            ++result.completions;
            result.cursor = std::move(cursor);
            result.error = std::move(error);
        };
        database.Add(std::move(operation));
        return result;
    }

    static PageResult FirstPage(Database& database, const std::string& type, const RecordZoneID& zone) {
        QueryOperation operation(Query{type});
        operation.ZoneID = zone;
        return RunPage(database, std::move(operation));
    }

    // Follows the cursors to the end; the size of each page and every name.
    struct AllPages {
        std::vector<std::size_t> sizes;
        std::vector<std::string> names;
        std::optional<CloudError> error;
    };

    static AllPages QueryAll(Database& database, const std::string& type, const RecordZoneID& zone) {
        AllPages all;
        PageResult page = FirstPage(database, type, zone);
        while (true) {
            EXPECT_EQ(page.completions, 1);
            all.sizes.push_back(page.names.size());
            all.names.insert(all.names.end(), page.names.begin(), page.names.end());
            if (page.error) {
                all.error = page.error;
                break;
            }
            if (!page.cursor) break;
            page = RunPage(database, QueryOperation(*page.cursor));
        }
        return all;
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<testsupport::PostgresTestDatabase> server_;
    std::unique_ptr<Container> container_;
    RecordZoneID zone_;
};

} // namespace cloudtest
