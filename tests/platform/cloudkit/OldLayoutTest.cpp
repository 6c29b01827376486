/*
 * Checks that opening a container converts a cloud file with one row per value to the current
 * layout without losing anything. The fixture writes such a file with plain SQL into a folder of
 * its own, next to the files of the ordinary test database. Opening a container on that folder
 * starts the conversion, and the tests then look at the result both through the database interface
 * and through separate SQLite connections. One test follows a full conversion, with and without
 * change tags; the other makes it fail and checks that the file is unchanged and can be converted
 * once the cause is gone.
 */
#include "CloudTestSupport.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "platform/core/DateTime.h"
#include "platform/core/Errors.h"

namespace cloudtest {
namespace {

using platform::core::DateTime;
using platform::core::DateTimeKind;

// The layout of the cloud file when each value had a row of its own.
constexpr const char* RowPerValueSchema = R"sql(
CREATE TABLE IF NOT EXISTS zones (
    zone_name TEXT NOT NULL,
    owner_name TEXT NOT NULL,
    PRIMARY KEY (zone_name, owner_name)
);
CREATE TABLE IF NOT EXISTS records (
    id INTEGER PRIMARY KEY,
    zone_name TEXT NOT NULL,
    owner_name TEXT NOT NULL,
    record_name TEXT NOT NULL,
    record_type TEXT NOT NULL,
    change_tag TEXT,
    UNIQUE (zone_name, owner_name, record_name),
    FOREIGN KEY (zone_name, owner_name) REFERENCES zones (zone_name, owner_name) ON DELETE CASCADE
);
CREATE INDEX IF NOT EXISTS records_by_type ON records (zone_name, owner_name, record_type, record_name);
CREATE TABLE IF NOT EXISTS record_values (
    record_id INTEGER NOT NULL REFERENCES records (id) ON DELETE CASCADE,
    key TEXT NOT NULL,
    kind INTEGER NOT NULL,
    number INTEGER,
    text TEXT,
    ref_zone_name TEXT,
    ref_owner_name TEXT,
    PRIMARY KEY (record_id, key)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS record_values_by_target
    ON record_values (ref_zone_name, ref_owner_name, text) WHERE kind = 4;
)sql";

// The added ticks are 123.4567 milliseconds, so a conversion that rounded to milliseconds would
// change the value.
const DateTime OldLayoutBought = DateTime(2024, 2, 29, 23, 59, 58, DateTimeKind::Utc).AddTicks(1234567);

// Two zones; a vehicle with a value of each kind but references, an expense
// referring to it with DeleteSelf and to a shop without, an expense without
// values; the tags where the file has them.
constexpr const char* OldLayoutRows = R"sql(
INSERT INTO zones VALUES ('Logbook', '__defaultOwner__'), ('Other', '__defaultOwner__');
INSERT INTO records (id, zone_name, owner_name, record_name, record_type) VALUES
    (1, 'Logbook', '__defaultOwner__', 'v1', 'Vehicle'),
    (2, 'Logbook', '__defaultOwner__', 'e1', 'Expense'),
    (3, 'Logbook', '__defaultOwner__', 'e2', 'Expense'),
    (4, 'Other', '__defaultOwner__', 'v1', 'Vehicle');
INSERT INTO record_values VALUES
    (1, 'name', 0, NULL, 'Van', NULL, NULL),
    (1, 'note', 0, NULL, '', NULL, NULL),
    (1, 'odometer', 1, -9007199254740993, NULL, NULL, NULL),
    (1, 'bought', 2, :bought, NULL, NULL, NULL),
    (1, 'photo', 3, NULL, 'stored-photo.jpg', NULL, NULL),
    (2, 'vehicle', 4, 1, 'v1', 'Logbook', '__defaultOwner__'),
    (2, 'shop', 4, 0, 's9', 'Logbook', '__defaultOwner__'),
    (4, 'name', 0, NULL, 'Other van', NULL, NULL);
)sql";

// These tests work on SQLite files directly, so the store is fixed and they are plain TEST_F tests
// without a parameter.
class OldCloudFiles : public CloudTest {
protected:
    Store StoreUnderTest() const override { return Store::Sqlite; }

    // Kept apart from the fixture's own database, whose private.sqlite serves as the model of a
    // newly made file.
    std::filesystem::path OldFolder() const { return CloudFolder() / "older"; }
    std::filesystem::path OldFile() const { return OldFolder() / "private.sqlite"; }

    // withTags: the file as it was once records had change tags.
    void WriteOldFile(bool withTags) const {
        // SQLite creates a missing file but not a missing folder, so the folders come first.
        std::filesystem::create_directories(OldFolder() / "private-assets");
        std::ofstream(OldFolder() / "private-assets" / "stored-photo.jpg", std::ios::binary) << "jpeg";
        SQLite::Database old(OldFile().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        std::string schema = RowPerValueSchema;
        // Cuts the column's whole line out of the schema. The searched text must match the schema
        // to the space, because a failed find would make erase throw.
        if (!withTags) schema.erase(schema.find("    change_tag TEXT,\n"), std::string("    change_tag TEXT,\n").size());
        old.exec(schema);
        // In these rows kind 0 is text, 1 an integer, 2 a date in ticks, 3 an asset's file name
        // and 4 a reference, whose number is 1 for DeleteSelf and 0 for none.
        std::string rows = OldLayoutRows;
        // The placeholder is seven characters long and is replaced as text, since exec runs
        // several statements at once and binds no parameters.
        rows.replace(rows.find(":bought"), 7, std::to_string(OldLayoutBought.Ticks()));
        old.exec(rows);
        // Gives each record a tag of its own, such as 'tag-1' for the record with id 1.
        if (withTags) old.exec("UPDATE records SET change_tag = 'tag-' || id");
    }

    // Opens its own read-only connection for each count, so it sees what was committed to the
    // file.
    static std::int64_t CountIn(const std::filesystem::path& file, const std::string& sql) {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return db.execAndGet(sql).getInt64();
    }

    // Describes each column by name, type, NOT NULL flag and default, for example "zone_name TEXT
    // 1 ", so that two files can be compared as lists of strings.
    static std::vector<std::string> RecordColumns(const std::filesystem::path& file) {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        // The column is quoted because NOTNULL is a keyword in SQLite. A missing default becomes
        // an empty string, as joining with NULL would make the whole text NULL.
        SQLite::Statement query(db, "SELECT name || ' ' || type || ' ' || \"notnull\" || ' ' || "
                                    "ifnull(dflt_value, '') FROM pragma_table_info('records')");
        std::vector<std::string> columns;
        while (query.executeStep()) columns.push_back(query.getColumn(0).getString());
        return columns;
    }
};

TEST_F(OldCloudFiles, EveryRecordValueReferenceAndAssetIsCarriedOver) {
    for (bool withTags : {true, false}) {
        SCOPED_TRACE(withTags ? "with change tags" : "before change tags");
        // Each round starts from a new old file; the one from the round before is already
        // converted.
        std::filesystem::remove_all(OldFolder());
        WriteOldFile(withTags);
        { Container carryingOver(OldFolder()); }

        EXPECT_EQ(CountIn(OldFile(), "SELECT count(*) FROM sqlite_master WHERE name = 'record_values'"), 0);
        EXPECT_EQ(RecordColumns(OldFile()), RecordColumns(CloudFolder() / "private.sqlite"))
            << "the same columns as a file made new";

        // A second open finds nothing to do and writes nothing.
        SQLite::Database watcher(OldFile().string(), SQLite::OPEN_READONLY);
        // The value of data_version changes on a connection when another connection commits to the
        // file. Values can only be compared on the same connection, so the watcher stays open
        // across the second opening.
        const auto version = [&watcher] { return watcher.execAndGet("PRAGMA data_version").getInt64(); };
        const auto before = version();
        Container container(OldFolder());
        EXPECT_EQ(version(), before);
        Database& db = *container.PrivateCloudDatabase();

        RecordPtr vehicle = Fetch(db, Id("v1")).record;
        ASSERT_TRUE(vehicle);
        EXPECT_EQ(vehicle->RecordType(), "Vehicle");
        // Records from a file without the tag column come out with no tag, not with an empty one.
        EXPECT_EQ(vehicle->RecordChangeTag(), withTags ? std::optional<std::string>("tag-1") : std::nullopt);
        EXPECT_EQ(*vehicle->GetIf<std::string>("name"), "Van");
        // An empty text is a value and must not turn into a missing key, so its presence is
        // checked before it is read.
        ASSERT_TRUE(vehicle->GetIf<std::string>("note"));
        EXPECT_EQ(*vehicle->GetIf<std::string>("note"), "");
        // One beyond 2^53 in size, so a detour through a double would change the last digit.
        EXPECT_EQ(*vehicle->GetIf<std::int64_t>("odometer"), -9'007'199'254'740'993);
        EXPECT_EQ(vehicle->GetIf<DateTime>("bought")->Ticks(), OldLayoutBought.Ticks());
        // The old row holds a bare file name, which is resolved against the asset folder beside
        // the database file.
        EXPECT_EQ(vehicle->GetIf<Asset>("photo")->FileURL(), OldFolder() / "private-assets" / "stored-photo.jpg");
        EXPECT_EQ(ReadFile(vehicle->GetIf<Asset>("photo")->FileURL()), "jpeg");
        // Record 1 has five rows in the old table, so nothing was dropped or added.
        EXPECT_EQ(vehicle->AllValues().size(), 5u);

        RecordPtr expense = Fetch(db, Id("e1")).record;
        ASSERT_TRUE(expense);
        EXPECT_EQ(*expense->GetIf<Reference>("vehicle"), (Reference{Id("v1"), ReferenceAction::DeleteSelf}));
        // There is no record "s9" in the file. A reference is carried over even when its target
        // does not exist.
        EXPECT_EQ(*expense->GetIf<Reference>("shop"), (Reference{Id("s9"), ReferenceAction::None}));
        EXPECT_EQ(expense->AllValues().size(), 2u);
        // A record without any row in the old value table must still be there, just without
        // values.
        EXPECT_TRUE(Fetch(db, Id("e2")).record->AllValues().empty());
        const RecordZoneID other{"Other"};
        // The same record name in another zone keeps its own values, so rows were matched by
        // record and not by name alone.
        EXPECT_EQ(*Fetch(db, RecordID{"v1", other}).record->GetIf<std::string>("name"), "Other van");
        EXPECT_EQ(QueryAll(db, "Expense", Zone()).names, (std::vector<std::string>{"e1", "e2"}));

        // The asset's stored copy and the reference with DeleteSelf still work.
        EXPECT_TRUE(db.LoseAsset(Id("v1"), "photo"));
        EXPECT_FALSE(std::filesystem::exists(OldFolder() / "private-assets" / "stored-photo.jpg"));
        // Record "e1" refers to "v1" with DeleteSelf and goes with it. "e2" has no reference, and
        // the other "v1" belongs to another zone.
        ASSERT_EQ(Delete(db, Id("v1")), 0);
        EXPECT_EQ(Fetch(db, Id("e1")).Code(), ErrorCode::UnknownItem) << "deleted with its target";
        EXPECT_TRUE(Fetch(db, Id("e2")).record);
        EXPECT_TRUE(Fetch(db, RecordID{"v1", other}).record);
    }
}

TEST_F(OldCloudFiles, AFailedCarryingOverLeavesTheFileAsItWas) {
    WriteOldFile(true);
    {
        SQLite::Database old(OldFile().string(), SQLite::OPEN_READWRITE);
        // The rows written so far use kinds 0 to 4. Kind 9 is unknown, which makes the conversion
        // fail on a file that is otherwise good.
        old.exec("INSERT INTO record_values VALUES (4, 'strange', 9, NULL, NULL, NULL, NULL)");
    }
    const auto columns = RecordColumns(OldFile());
    // The constructor itself throws, so there is no container on a half-converted file.
    EXPECT_THROW(Container{OldFolder()}, platform::core::InvalidOperationException);
    EXPECT_EQ(RecordColumns(OldFile()), columns);
    // The eight original rows and the strange one.
    EXPECT_EQ(CountIn(OldFile(), "SELECT count(*) FROM record_values"), 9);
    // A table of the new layout must not remain from the attempt, or the file would be a mix of
    // both layouts.
    EXPECT_EQ(CountIn(OldFile(), "SELECT count(*) FROM sqlite_master WHERE name = 'record_references'"), 0);

    {
        SQLite::Database old(OldFile().string(), SQLite::OPEN_READWRITE);
        old.exec("DELETE FROM record_values WHERE kind = 9");
    }
    // Once the strange row is gone, opening the same file succeeds, so the failed attempt did not
    // stand in the way of a later one.
    Container container(OldFolder());
    EXPECT_EQ(*Fetch(*container.PrivateCloudDatabase(), Id("v1")).record->GetIf<std::string>("name"), "Van");
}

} // namespace
} // namespace cloudtest
