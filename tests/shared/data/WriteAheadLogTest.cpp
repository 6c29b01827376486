// The installation's file keeps its commits in a write-ahead log: a new file
// is made in that mode, a file of the rollback journal switches at its next
// opening, and every committed row stays, seen by a reader of its own (the
// command-line tool, say) while the program keeps the file open.
#include "support/DatabaseFixture.h"

#include "platform/orm/Migrations.h"
#include "shared/data/DataTestSupport.h"
#include "shared/data/migrations/Migrations.h"

#include <sqlite3.h>

#include <string>

using namespace kelo;
using namespace datatest;

namespace {

// A connection of another program that only reads: it changes no setting of
// the file, so it sees the journal mode the file keeps.
class OutsideReader {
public:
    explicit OutsideReader(const std::filesystem::path& file) {
        if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << file << ": " << sqlite3_errmsg(db_);
    }
    ~OutsideReader() { sqlite3_close(db_); }
    OutsideReader(const OutsideReader&) = delete;
    OutsideReader& operator=(const OutsideReader&) = delete;

    // The first column of the query's first row, or its error.
    std::string Text(const char* sql) const {
        sqlite3_stmt* statement = nullptr;
        std::string text;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        else
            text = std::string("error: ") + sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return text;
    }

private:
    sqlite3* db_ = nullptr;
};

constexpr const char* VehicleNames = "SELECT group_concat(\"Name\", ',') FROM (SELECT \"Name\" FROM \"Vehicle\" ORDER BY 1)";

class WriteAheadLogTest : public testsupport::DatabaseTest {
protected:
    void AddVehicle(const std::string& name) const {
        auto context = NewContext();
        context->Vehicle().Add(New<Vehicle>(name));
        context->SaveChanges();
    }
};

TEST_F(WriteAheadLogTest, ANewFileIsMadeWithTheLogAndAnotherReaderSeesEveryCommit) {
    AddVehicle("first");
    AddVehicle("second");

    // The contexts' connection is kept open, its commits still in the log.
    OutsideReader reader(DatabasePath());
    EXPECT_EQ(reader.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(reader.Text(VehicleNames), "first,second");
}

TEST_F(WriteAheadLogTest, AFileOfTheRollbackJournalSwitchesAtItsNextOpeningAndKeepsItsRows) {
    const auto before = New<Vehicle>("before");
    {
        // As an earlier version of the program left it.
        Connection connection(DatabasePath());
        connection.Query("PRAGMA journal_mode = DELETE", {}, [](const RowReader&) {});
        platform::orm::Migrator::Migrate(connection, AllMigrations());
        InsertRow(connection, *before);
    }
    ASSERT_EQ(OutsideReader(DatabasePath()).Text("PRAGMA journal_mode"), "delete");

    {
        auto context = NewContext();
        const auto found = context->Vehicle().Find(before->Id);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->Name, std::optional<std::string>("before"));
    }
    AddVehicle("after");

    OutsideReader reader(DatabasePath());
    EXPECT_EQ(reader.Text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(reader.Text(VehicleNames), "after,before");
    EXPECT_EQ(reader.Text("PRAGMA integrity_check"), "ok");
}

} // namespace
