// Copying a database file whose recent commits lie in its log, onto a file
// that kept connections read: the copy holds every commit of the source,
// the target's kept connections read the copy, and the two files go on
// independently.
#include "OrmSchema.h"

#include "platform/core/Errors.h"
#include "platform/orm/Connection.h"

using namespace ormtest;

namespace {

// Both helpers open a context of their own on the path they are given and drop it on return, so no
// object tracked by one call can answer for the file in the next.
class DatabaseCopyTest : public OrmTest {
protected:
    std::filesystem::path Target() const { return File().parent_path() / "target.db3"; }

    static void AddOwner(const std::filesystem::path& file, const std::string& name) {
        platform::orm::DbContext context(file);
        context.Set<Owner>().Add(NewOwner(name));
        context.SaveChanges();
    }

    // Reads with plain SQL, sorts by name and joins with commas, so that one string comparison
    // checks both how many owners there are and which: "source" and "target only" give
    // "source,target only", an empty table gives "".
    static std::string OwnerNames(const std::filesystem::path& file) {
        platform::orm::DbContext context(file);
        std::string names;
        context.GetConnection().Query("SELECT \"Name\" FROM \"Owner\" ORDER BY 1", {},
                                      [&](const platform::orm::RowReader& row) {
                                          names += (names.empty() ? "" : ",") + std::string(row.TextAt(0));
                                      });
        return names;
    }
};

TEST_F(DatabaseCopyTest, TheCopyHoldsEveryCommitOfTheSourceAndReplacesTheTarget) {
    AddOwner(File(), "source");
    // The source row is added once, before the loop, so both passes expect the same copy. Removing
    // the target first clears what the previous pass left there.
    for (const bool targetExists : {false, true}) {
        SCOPED_TRACE(targetExists ? "onto a file in use" : "onto a new file");
        std::filesystem::remove(Target());
        if (targetExists) {
            // This target gets the schema and a row of its own. If the copy merged instead of
            // replacing, "replaced" would turn up among the names below.
            const platform::orm::Migration* steps[] = {&CreateSchema()};
            platform::orm::Migrator::Migrate(platform::orm::DbContext(Target()).GetConnection(), steps);
            AddOwner(Target(), "replaced");
            ASSERT_EQ(OwnerNames(Target()), "replaced");
        }

        platform::orm::Connection::Copy(File(), Target());

        EXPECT_EQ(OwnerNames(Target()), "source");
        AddOwner(Target(), "target only");
        EXPECT_EQ(OwnerNames(Target()), "source,target only");
        EXPECT_EQ(OwnerNames(File()), "source");
    }
}

TEST_F(DatabaseCopyTest, ACopyFromAMissingFileFailsAndLeavesTheTarget) {
    AddOwner(File(), "source");
    platform::orm::Connection::Copy(File(), Target());
    EXPECT_THROW(platform::orm::Connection::Copy(File().parent_path() / "none.db3", Target()),
                 platform::core::ArgumentException);
    // SQLite creates a missing database file when it opens one for writing, so the failed copy
    // must not leave an empty source behind.
    EXPECT_FALSE(std::filesystem::exists(File().parent_path() / "none.db3"));
    EXPECT_EQ(OwnerNames(Target()), "source");
}

} // namespace
