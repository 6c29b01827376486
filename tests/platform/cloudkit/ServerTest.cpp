// What only the PostgreSQL store has: the address check, the schema it makes
// and versions, and a server that goes away.
#include "CloudTestSupport.h"

#include <thread>

#include "platform/cloudkit/PostgresRecordStore.h"
#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

TEST(ServerLocations, AddressesWithAPasswordAreRefusedWithoutRepeatingIt) {
    EXPECT_TRUE(ServerLocation::IsServerUri("postgresql://host/db"));
    EXPECT_TRUE(ServerLocation::IsServerUri("postgres://host/db"));
    EXPECT_FALSE(ServerLocation::IsServerUri("/home/owner/cloud"));
    EXPECT_FALSE(ServerLocation::IsServerUri("host=db.example user=kelo"));

    EXPECT_NO_THROW(ServerLocation::Check("postgresql://kelo@db.example:5433/logbook?sslmode=require"));
    EXPECT_NO_THROW(ServerLocation::Check("postgresql:///logbook?host=/run/postgresql"));
    const char* refused[] = {
        "postgresql://kelo:s3cret@db.example/logbook",
        "postgresql://kelo@db.example/logbook?password=s3cret",
        "postgresql://kelo@db.example/logbook?sslmode=s3cret&password",
        "postgresql://db.example/logbook?nosuchoption=s3cret",
        "mysql://db.example/s3cret",
    };
    for (const char* uri : refused) {
        SCOPED_TRACE(uri);
        try {
            ServerLocation::Check(uri);
            ADD_FAILURE() << "accepted";
        } catch (const platform::core::ArgumentException& error) {
            EXPECT_EQ(std::string(error.what()).find("s3cret"), std::string::npos) << error.what();
        }
    }
    try {
        ServerLocation::Check("postgresql://kelo:s3cret@db.example/logbook");
    } catch (const platform::core::ArgumentException& error) {
        EXPECT_NE(std::string(error.what()).find("~/.pgpass"), std::string::npos) << "says where the password goes";
    }
}

class ServerStore : public CloudTest {
protected:
    Store StoreUnderTest() const override { return Store::Postgres; }

    // The store itself, for its transaction hook.
    std::unique_ptr<platform::cloudkit::detail::PostgresRecordStore> OpenStore() {
        return std::make_unique<platform::cloudkit::detail::PostgresRecordStore>(Server().Uri(), "private",
                                                                                CloudFolder() / "store-assets");
    }

    std::int64_t RecordCount() { return Server().Scalar("SELECT count(*) FROM kelo_cloud_private.records"); }
};

TEST_F(ServerStore, ProgramsStartingTogetherMakeTheSchemaOnce) {
    // SetUp made the private schema; the public one is made by the first
    // calls of several containers at once.
    std::vector<std::thread> starting;
    std::atomic<int> failures{0};
    for (int i = 0; i < 4; ++i) {
        starting.emplace_back([&, i] {
            auto container = OpenContainer(CloudFolder() / ("machine" + std::to_string(i)));
            if (CodeOf(container->PublicCloudDatabase()->FetchAllRecordZonesAsync()) != 0) ++failures;
        });
    }
    for (auto& thread : starting) thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(Server().Scalar("SELECT count(*) FROM kelo_cloud_public.schema_version"), 1);
    EXPECT_EQ(Server().Scalar("SELECT max(version) FROM kelo_cloud_public.schema_version"),
              platform::cloudkit::detail::PostgresRecordStore::SchemaVersion);
}

TEST_F(ServerStore, SchemaOfANewerProgramIsNotTouched) {
    Server().Scalar("UPDATE kelo_cloud_private.schema_version SET version = 99 RETURNING version");
    auto newer = OpenContainer(CloudFolder() / "older-program");
    Reported fetched = Fetch(*newer->PrivateCloudDatabase(), Id("any"));
    ASSERT_EQ(fetched.Code(), ErrorCode::InternalError);
    EXPECT_NE(fetched.error->LocalizedDescription().find("newer program"), std::string::npos);
}

TEST_F(ServerStore, ABatchCutOffMidwayWritesNothingAndTheNextCallRecovers) {
    auto store = OpenStore();
    std::vector<RecordPtr> batch;
    for (int i = 0; i < 5; ++i) {
        batch.push_back(NewRecord("Photo", "p" + std::to_string(i)));
        batch.back()->Set("file", Asset(WriteFile("p" + std::to_string(i) + ".jpg", "jpeg")));
    }
    int saves = 0;
    try {
        store->Modify(batch, {}, [&](const Record&) {
            if (++saves == 3) Server().EndConnections();
        });
        FAIL() << "the batch went through";
    } catch (const CloudErrorException& error) {
        EXPECT_EQ(error.Error().Code(), ErrorCode::AccountTemporarilyUnavailable);
        EXPECT_NE(error.Error().LocalizedDescription().find("cannot be reached"), std::string::npos);
    }
    EXPECT_EQ(RecordCount(), 0);
    EXPECT_EQ(Server().Scalar("SELECT count(*) FROM kelo_cloud_private.assets"), 0);
    EXPECT_FALSE(std::filesystem::exists(CloudFolder() / "store-assets") &&
                 !std::filesystem::is_empty(CloudFolder() / "store-assets"))
        << "the copies of the undone batch are removed";

    EXPECT_EQ(store->Modify(batch, {}, {}).size(), 5u);
    EXPECT_EQ(RecordCount(), 5);
}

TEST_F(ServerStore, ARestartBetweenCallsGoesUnnoticed) {
    ASSERT_EQ(Save(Db(), NewRecord("Photo", "p1")).Code(), 0);
    Server().EndConnections();
    EXPECT_EQ(Fetch(Db(), Id("p1")).Code(), 0);
}

TEST_F(ServerStore, AServerAwayIsAnAccountErrorUntilItIsBack) {
    ASSERT_EQ(Save(Db(), NewRecord("Photo", "p1")).Code(), 0);
    Server().AllowConnections(false);
    Server().EndConnections();
    for (int call = 0; call < 2; ++call) {
        Reported fetched = Fetch(Db(), Id("p1"));
        EXPECT_EQ(fetched.Code(), ErrorCode::AccountTemporarilyUnavailable);
    }
    EXPECT_EQ(SaveAll(Db(), {NewRecord("Photo", "p2")}), ErrorCode::AccountTemporarilyUnavailable);
    Server().AllowConnections(true);
    EXPECT_EQ(SaveAll(Db(), {NewRecord("Photo", "p2")}), 0);
    EXPECT_EQ(QueryAll(Db(), "Photo", Zone()).names, (std::vector<std::string>{"p1", "p2"}));
}

// Another machine fetches the bytes from the server, not from the writer's
// folder; a lost copy there is fetched again.
TEST_F(ServerStore, AssetsReachOtherMachinesThroughTheServer) {
    auto photo = NewRecord("Photo", "p1");
    photo->Set("file", Asset(WriteFile("p1.jpg", std::string("\xff\xd8 jpeg\0bytes", 13))));
    ASSERT_EQ(Save(Db(), photo).Code(), 0);
    std::filesystem::remove_all(AssetFolder()); // nothing of the writer's left to share

    auto other = OtherMachine();
    RecordPtr seen = Fetch(*other->PrivateCloudDatabase(), Id("p1")).record;
    ASSERT_TRUE(seen);
    const auto copy = seen->GetIf<Asset>("file")->FileURL();
    EXPECT_NE(copy.string().find("other-machine"), std::string::npos) << copy;
    EXPECT_EQ(ReadFile(copy), std::string("\xff\xd8 jpeg\0bytes", 13));
    std::filesystem::remove(copy);
    EXPECT_EQ(QueryAll(*other->PrivateCloudDatabase(), "Photo", Zone()).names.size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(copy));
}

// A photo replaced on one machine: the other's copy of the old one goes
// when it next connects, the new one comes with the next read.
TEST_F(ServerStore, CopiesOfReplacedAssetsGoFromTheOtherMachines) {
    auto photo = NewRecord("Photo", "p1");
    photo->Set("file", Asset(WriteFile("old.jpg", "old")));
    ASSERT_EQ(Save(Db(), photo).Code(), 0);
    auto other = OtherMachine();
    Database& otherDb = *other->PrivateCloudDatabase();
    const auto oldCopy = Fetch(otherDb, Id("p1")).record->GetIf<Asset>("file")->FileURL();
    ASSERT_TRUE(std::filesystem::exists(oldCopy));
    std::ofstream(oldCopy.string() + ".part-left-by-a-crash") << "half";

    photo->Set("file", Asset(WriteFile("new.jpg", "new")));
    ASSERT_EQ(Save(Db(), photo).Code(), 0);
    Server().EndConnections();
    const auto newCopy = Fetch(otherDb, Id("p1")).record->GetIf<Asset>("file")->FileURL();
    EXPECT_EQ(ReadFile(newCopy), "new");
    EXPECT_FALSE(std::filesystem::exists(oldCopy));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(newCopy.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

} // namespace
} // namespace cloudtest
