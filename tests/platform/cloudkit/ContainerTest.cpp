/*
 * Checks how containers share or separate their data. TwoContainers opens a second container on
 * the same store and passes records, deletions and asset files between the two, while faults set
 * on one must not show in the other. Further tests compare the public and private databases, and
 * the folder tests cover unusable paths and a database file with an older table layout.
 */
#include "CloudTestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

// A second instance of the program: on SQLite on the same machine, its own
// container object on the same folder; on the server, on another machine.
class TwoContainers : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        // A skip or fatal failure in the base set-up returns from that function alone, so it has
        // to be checked here. Otherwise OtherMachine could run without a server and open a plain
        // folder instead.
        if (IsSkipped() || HasFatalFailure()) return;
        other_ = OtherMachine();
    }
    void TearDown() override {
        // The second container closes before the base class drops the test database and removes
        // the folder.
        other_.reset();
        CloudTest::TearDown();
    }
    Database& OtherDb() { return *other_->PrivateCloudDatabase(); }

    std::unique_ptr<Container> other_;
};

CLOUD_STORES(TwoContainers);

TEST_P(TwoContainers, EachSeesTheWritesOfTheOther) {
    auto photo = NewRecord("Photo", "p1");
    photo->Set("caption", "front");
    // On the server the other container keeps its asset copies in a different folder, so reading
    // "jpeg" there shows that the content came through the store and not from a shared file.
    photo->Set("file", Asset(WriteFile("p1.jpg", "jpeg")));
    ASSERT_EQ(Save(Db(), photo).Code(), 0);

    EXPECT_EQ(Await(OtherDb().FetchRecordZoneAsync(Zone())).Id(), Zone());
    RecordPtr seen = Fetch(OtherDb(), Id("p1")).record;
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen->GetIf<std::string>("caption"), "front");
    EXPECT_EQ(ReadFile(seen->GetIf<Asset>("file")->FileURL()), "jpeg");

    // The record still carries the change tag from the fetch above, so saving it through the other
    // container raises no conflict.
    seen->Set("caption", "rear");
    ASSERT_EQ(Save(OtherDb(), seen).Code(), 0);
    ASSERT_EQ(SaveAll(OtherDb(), {NewRecord("Photo", "p2")}), 0);
    EXPECT_EQ(*Fetch(Db(), Id("p1")).record->GetIf<std::string>("caption"), "rear");
    EXPECT_EQ(QueryAll(Db(), "Photo", Zone()).names, (std::vector<std::string>{"p1", "p2"}));

    ASSERT_EQ(Delete(Db(), Id("p2")), 0);
    EXPECT_EQ(Fetch(OtherDb(), Id("p2")).Code(), ErrorCode::UnknownItem);
}

// Sets three faults on one database object, then works through the other. Both saves succeed
// there, and both records come in one page of 2, where a page size of 1 would have split them.
TEST_P(TwoContainers, FaultsStayWithTheirDatabaseObject) {
    Db().SetAccountAvailable(false);
    Db().InjectError(OperationKind::Save, 4);
    Db().SetPageSize(1);
    EXPECT_EQ(Save(OtherDb(), NewRecord("Photo", "p1")).Code(), 0);
    EXPECT_EQ(Save(OtherDb(), NewRecord("Photo", "p2")).Code(), 0);
    EXPECT_EQ(QueryAll(OtherDb(), "Photo", Zone()).sizes, (std::vector<std::size_t>{2}));
    // Confirms that the account fault was really in force on the first object.
    EXPECT_EQ(Fetch(Db(), Id("p1")).Code(), ErrorCode::AccountTemporarilyUnavailable);
}

class Containers : public CloudTest {};
CLOUD_STORES(Containers);

TEST_P(Containers, PublicDatabaseIsSeparateFromThePrivateOne) {
    auto container = OpenContainer(CloudFolder());
    Database& publicDb = *container->PublicCloudDatabase();
    EXPECT_NE(&publicDb, container->PrivateCloudDatabase().get());
    EXPECT_TRUE(Await(publicDb.FetchAllRecordZonesAsync()).empty());
    // Set-up made the zone in the private database alone, so the public one reports the missing
    // zone rather than an unknown record.
    EXPECT_EQ(Fetch(publicDb, Id("p1")).Code(), ErrorCode::ZoneNotFound);
}

class FolderContainers : public CloudTest {
protected:
    // These tests use TEST_F and have no parameter, so the base version's GetParam must not be
    // reached.
    Store StoreUnderTest() const override { return Store::Sqlite; }
};

TEST_F(FolderContainers, UnusableFolderIsRefused) {
    auto file = WriteFile("not-a-folder", "x");
    EXPECT_THROW(Container{file}, platform::core::InvalidOperationException);
    // A path below a regular file cannot be created as a folder. The empty path in the next case
    // is an argument error instead.
    EXPECT_THROW(Container{file / "below"}, platform::core::InvalidOperationException);
    EXPECT_THROW(Container{std::filesystem::path()}, platform::core::ArgumentException);
}

// A cloud file written before records had change tags opens, its records
// read back without a tag, and they get one when saved again.
TEST_F(FolderContainers, AFileWithoutChangeTagsIsCarriedOver) {
    const auto folder = CloudFolder() / "older";
    std::filesystem::create_directories(folder);
    {
        // The inner block closes this connection before the container opens the same file.
        SQLite::Database old((folder / "private.sqlite").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The zone and owner names must equal those in Id("v1"), or the fetch below would not find
        // the row. The records table here has no column for a tag.
        old.exec(R"sql(
CREATE TABLE zones (zone_name TEXT NOT NULL, owner_name TEXT NOT NULL, PRIMARY KEY (zone_name, owner_name));
CREATE TABLE records (id INTEGER PRIMARY KEY, zone_name TEXT NOT NULL, owner_name TEXT NOT NULL,
    record_name TEXT NOT NULL, record_type TEXT NOT NULL, UNIQUE (zone_name, owner_name, record_name),
    FOREIGN KEY (zone_name, owner_name) REFERENCES zones (zone_name, owner_name) ON DELETE CASCADE);
CREATE TABLE record_values (record_id INTEGER NOT NULL REFERENCES records (id) ON DELETE CASCADE,
    key TEXT NOT NULL, kind INTEGER NOT NULL, number INTEGER, text TEXT, ref_zone_name TEXT, ref_owner_name TEXT,
    PRIMARY KEY (record_id, key)) WITHOUT ROWID;
INSERT INTO zones VALUES ('Logbook', '__defaultOwner__');
INSERT INTO records VALUES (1, 'Logbook', '__defaultOwner__', 'v1', 'Vehicle');
INSERT INTO record_values VALUES (1, 'name', 0, NULL, 'Van', NULL, NULL);
)sql");
    }
    Container container(folder);
    Database& db = *container.PrivateCloudDatabase();
    RecordPtr read = Fetch(db, Id("v1")).record;
    ASSERT_TRUE(read);
    EXPECT_EQ(*read->GetIf<std::string>("name"), "Van");
    EXPECT_FALSE(read->RecordChangeTag());
    read->Set("name", "Camper");
    RecordPtr saved = Save(db, read).record;
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->RecordChangeTag());
    // Fetching again shows that the new tag was stored and not just returned by the save.
    EXPECT_EQ(Fetch(db, Id("v1")).record->RecordChangeTag(), saved->RecordChangeTag());
}

} // namespace
} // namespace cloudtest
