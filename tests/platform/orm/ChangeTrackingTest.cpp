// Tracking states, saves, transactions, raw commands and migrations.
#include "OrmSchema.h"

#include "platform/core/Errors.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Expr.h"
#include "platform/orm/TransactionScope.h"

using namespace ormtest;
using platform::core::ArgumentException;
using platform::core::InvalidOperationException;
using platform::orm::Col;
using platform::orm::EntityState;
using platform::orm::TransactionScope;
using platform::orm::Value;

namespace {

// The tests work with contexts that share one database, so what one context saves another can
// read. Whatever is tracked but not saved stays with its own context.
class ChangeTrackingTest : public OrmTest {
protected:
    // Counts through a new context, so the result shows what is stored and not what a test's own
    // context still holds as pending.
    long long Count(std::string_view table) {
        auto context = NewContext();
        return Scalar(*context, "SELECT COUNT(*) FROM \"" + std::string(table) + "\"");
    }
};

TEST_F(ChangeTrackingTest, StatesFollowAddUpdateRemoveAndSave) {
    auto context = NewContext();
    auto& owners = context->Set<Owner>();
    auto owner = NewOwner("owner");
    // Clears the key to show that Add fills it in.
    owner->Id = Guid();
    owners.Add(owner);
    EXPECT_FALSE(owner->Id.IsEmpty()); // an empty key is given one on add
    EXPECT_EQ(owners.StateOf(*owner), EntityState::Added);
    EXPECT_EQ(owners.Find(owner->Id), owner); // added records are found before the save
    // The record is not stored yet and still needs an insert, so Update leaves it Added and does
    // not turn it into Modified.
    owners.Update(owner);
    EXPECT_EQ(owners.StateOf(*owner), EntityState::Added);
    EXPECT_EQ(context->SaveChanges(), 1);
    EXPECT_EQ(owners.StateOf(*owner), EntityState::Unchanged);

    owner->Name = "renamed";
    owners.Update(owner);
    EXPECT_EQ(owners.StateOf(*owner), EntityState::Modified);
    // A query sees the tracked record with its unsaved change.
    EXPECT_EQ(owners.Query().FirstOrDefault(), owner);
    EXPECT_EQ(owners.Query().FirstOrDefault()->Name, "renamed");
    EXPECT_EQ(context->SaveChanges(), 1);

    owners.Remove(owner);
    EXPECT_EQ(owners.StateOf(*owner), EntityState::Deleted);
    EXPECT_EQ(context->SaveChanges(), 1);
    // Once the delete is saved the record is no longer tracked, and StateOf returns an empty
    // result.
    EXPECT_FALSE(owners.StateOf(*owner));
    EXPECT_EQ(Count("Owner"), 0);

    // Removing an added record only forgets it.
    auto never = NewOwner("never");
    owners.Add(never);
    // Nothing was stored for this record, so there is nothing to delete and the save below writes
    // 0 rows.
    owners.Remove(never);
    EXPECT_FALSE(owners.StateOf(*never));
    EXPECT_EQ(context->SaveChanges(), 0);
}

TEST_F(ChangeTrackingTest, IdentityIsOneRecordPerKeyPerContext) {
    auto owner = NewOwner("owner");
    {
        auto context = NewContext();
        context->Set<Owner>().Add(owner);
        context->SaveChanges();
    }
    // A new context starts without tracked records, so it has to read the owner from the database
    // and build a second object for it.
    auto context = NewContext();
    auto& owners = context->Set<Owner>();
    const auto found = owners.Find(owner->Id);
    EXPECT_NE(found, owner);
    EXPECT_EQ(owners.Find(owner->Id), found);
    // A query that reaches an already tracked key hands out the object found before and no new
    // copy.
    EXPECT_EQ(owners.Where(Col<&Owner::Id>() == owner->Id).FirstOrDefault(), found);
    auto untracked = owners.Query();
    // Without tracking the query builds a fresh object even though the key is tracked.
    untracked.AsNoTracking();
    EXPECT_NE(untracked.FirstOrDefault(), found);
    EXPECT_EQ(owners.Find(Guid::NewGuid()), nullptr);

    // Another record under a tracked key is refused.
    auto impostor = std::make_shared<Owner>(*found);
    // The copy has the same key but is a different object. Accepting it would leave two versions
    // of one row and no telling which to save.
    EXPECT_THROW(owners.Add(impostor), InvalidOperationException);
    EXPECT_THROW(owners.Update(impostor), InvalidOperationException);
    EXPECT_THROW(owners.Remove(impostor), InvalidOperationException);
    EXPECT_THROW(owners.Add(nullptr), platform::core::ArgumentNullException);
}

TEST_F(ChangeTrackingTest, SavesPrincipalsFirstAndDeletesDependentsFirst) {
    auto context = NewContext();
    auto owner = NewOwner("owner");
    auto item = NewItem(*owner, "item");
    auto tag = std::make_shared<Tag>();
    tag->Label = "tag";
    tag->Item = item; // the key follows the navigation
    // Added in the wrong order on purpose.
    context->Set<Tag>().Add(tag);
    context->Set<Item>().Add(item);
    context->Set<Owner>().Add(owner);
    EXPECT_EQ(context->SaveChanges(), 3);
    EXPECT_EQ(tag->ItemId, item->Id);

    // Again the wrong way round: the owner is removed before the records that depend on it, and
    // the save must delete tag, item and owner in that order.
    context->Set<Owner>().Remove(owner);
    context->Set<Item>().Remove(item);
    context->Set<Tag>().Remove(tag);
    EXPECT_EQ(context->SaveChanges(), 3);
    EXPECT_EQ(Count("Item"), 0);
}

TEST_F(ChangeTrackingTest, AddingARecordAddsTheRecordsItReaches) {
    auto owner = NewOwner("owner");
    // The items carry no owner key here. Being in the owner's list is enough for the save to add
    // them and fill in OwnerId.
    owner->Items = std::vector{std::make_shared<Item>(), std::make_shared<Item>()};
    for (const auto& item : *owner->Items) item->Title = "reached";
    auto context = NewContext();
    context->Set<Owner>().Add(owner);
    // One owner and two items make three.
    EXPECT_EQ(context->SaveChanges(), 3);
    for (const auto& item : *owner->Items) EXPECT_EQ(item->OwnerId, owner->Id);
}

TEST_F(ChangeTrackingTest, AFailedSaveChangesNothingAndKeepsWhatIsPending) {
    auto owner = NewOwner("owner");
    auto item = NewItem(*owner, "item");
    auto tag = std::make_shared<Tag>();
    {
        // A context of its own stores the three linked records, so the next one starts with
        // nothing tracked.
        auto context = NewContext();
        context->Set<Owner>().Add(owner);
        item->OwnerId = owner->Id;
        context->Set<Item>().Add(item);
        tag->ItemId = item->Id;
        context->Set<Tag>().Add(tag);
        context->SaveChanges();
    }
    auto context = NewContext();
    auto another = NewOwner("another");
    context->Set<Owner>().Add(another);
    const auto held = context->Set<Item>().Find(item->Id);
    context->Set<Item>().Remove(held); // its tag restricts the delete
    EXPECT_ANY_THROW(context->SaveChanges());
    // The one owner is from the first block. The insert of the second was undone together with the
    // refused delete.
    EXPECT_EQ(Count("Owner"), 1);
    // The state is as before the save, so the same pending work can be saved again once the
    // obstacle is gone.
    EXPECT_EQ(context->Set<Owner>().StateOf(*another), EntityState::Added);

    context->Set<Tag>().Remove(context->Set<Tag>().Find(tag->Id));
    // Three rows: the insert of the second owner and the delete of the item, both still pending,
    // plus the delete of the tag that stood in the way.
    EXPECT_EQ(context->SaveChanges(), 3);
    EXPECT_EQ(Count("Owner"), 2);
    EXPECT_EQ(Count("Item"), 0);
}

TEST_F(ChangeTrackingTest, ScopesNestAsSavepoints) {
    auto context = NewContext();
    auto& connection = context->GetConnection();
    {
        TransactionScope outer(connection);
        context->Set<Owner>().Add(NewOwner("kept"));
        context->SaveChanges(); // a savepoint of the outer scope
        {
            TransactionScope inner(connection);
            // The insert names no columns, so it must supply a value for each column of the table
            // in order. Another column in Owner would need another value here.
            connection.Execute("INSERT INTO \"Owner\" VALUES (?1, 'undone', 0)", {Value(Guid::NewGuid())});
        } // not completed: undone alone
        // Ending the inner scope closes its savepoint and leaves the outer transaction open.
        EXPECT_TRUE(connection.InTransaction());
        outer.Complete();
    }
    EXPECT_EQ(Count("Owner"), 1);
    {
        TransactionScope outer(connection);
        context->Set<Owner>().Add(NewOwner("lost with the outer scope"));
        // The save itself succeeds, but its rows last only as long as the outer scope, which ends
        // here without Complete. The count stays at the 1 from the first half.
        context->SaveChanges();
    }
    EXPECT_FALSE(connection.InTransaction());
    EXPECT_EQ(Count("Owner"), 1);
}

TEST_F(ChangeTrackingTest, RawCommandsBindTheirParametersAndCountTheRows) {
    auto context = NewContext();
    // Ranks 1, 2 and 3 let the conditions below pick a known number of rows.
    for (int rank : {1, 2, 3}) context->Set<Owner>().Add(NewOwner("o", rank));
    context->SaveChanges();
    auto& database = context->Database();
    // @p1 stands first; each binds the value of its own number.
    EXPECT_EQ(database.ExecuteSqlRawAsync("UPDATE \"Owner\" SET \"Name\" = @p1 WHERE \"Rank\" >= @p0",
                                          {Value(2), Value("high")})
                  .Result(),
              2);
    // Inside quotes @p0 is plain text and no parameter, so the command needs no values. The next
    // check finds that text stored as it is.
    EXPECT_EQ(database.ExecuteSqlRaw("UPDATE \"Owner\" SET \"Name\" = '@p0' WHERE \"Rank\" = 1"), 1);
    EXPECT_EQ(Scalar(*context, "SELECT COUNT(*) FROM \"Owner\" WHERE \"Name\" = '@p0'"), 1);
    // Values and placeholders must match: this command has a placeholder without a value, the next
    // a value without a placeholder.
    EXPECT_THROW(database.ExecuteSqlRaw("DELETE FROM \"Owner\" WHERE \"Rank\" = @p0"), ArgumentException);
    EXPECT_THROW(database.ExecuteSqlRaw("DELETE FROM \"Owner\"", {Value(1)}), ArgumentException);
    // The table does not exist. The asynchronous call reports this through its task instead of
    // throwing.
    EXPECT_TRUE(database.ExecuteSqlRawAsync("DELETE FROM \"Nowhere\"").IsFaulted());
}

TEST_F(ChangeTrackingTest, ACommandQueuedForTheSaveIsWrittenWithItOrNotAtAll) {
    auto context = NewContext();
    auto owner = NewOwner("owner");
    context->Set<Owner>().Add(owner);
    context->SaveChanges();

    // Queued and not yet run. It has no condition, but a single owner is stored, so one row is
    // affected when it runs.
    context->ExecuteWithNextSave("UPDATE \"Owner\" SET \"Rank\" = ?1", {Value(5)});
    auto item = NewItem(*owner, "item");
    item->OwnerId = Guid::NewGuid(); // no such owner: the save fails
    context->Set<Item>().Add(item);
    EXPECT_ANY_THROW(context->SaveChanges());
    // The queued command was undone with the failed save, and the rank is still the 0 the owner
    // was stored with.
    EXPECT_EQ(Scalar(*context, "SELECT \"Rank\" FROM \"Owner\""), 0);

    item->OwnerId = owner->Id;
    // The item and the command both stayed pending and are written now. The result counts the item
    // alone.
    EXPECT_EQ(context->SaveChanges(), 1); // the command's rows do not count
    EXPECT_EQ(Scalar(*context, "SELECT \"Rank\" FROM \"Owner\""), 5);
}

TEST_F(ChangeTrackingTest, ADisposedContextRefusesWork) {
    auto context = NewContext();
    // Both ways into the context must refuse from here on, the record sets as well as the
    // connection.
    context->Dispose();
    EXPECT_THROW(context->Set<Owner>(), platform::core::ObjectDisposedException);
    EXPECT_THROW(context->GetConnection(), platform::core::ObjectDisposedException);
}

// A step that adds a column, and one that fails half-way.
class AddColumn final : public platform::orm::Migration {
public:
    // Sorts after 0001_Schema, which makes this the second step whatever its place in the list.
    std::string_view Id() const override { return "0002_AddColumn"; }
    void Up(platform::orm::MigrationBuilder& builder) const override {
        builder.AddColumn("Owner", {"Extra", platform::orm::ValueType::Text, true});
    }
    void Down(platform::orm::MigrationBuilder& builder) const override { builder.DropColumn("Owner", "Extra"); }
};
class Broken final : public platform::orm::Migration {
public:
    std::string_view Id() const override { return "0003_Broken"; }
    void Up(platform::orm::MigrationBuilder& builder) const override {
        // This half succeeds, so there is a change to undo when the next line fails on a table
        // that does not exist.
        builder.AddColumn("Owner", {"Other", platform::orm::ValueType::Int, true});
        builder.DropTable("Nowhere");
    }
    void Down(platform::orm::MigrationBuilder&) const override {}
};

TEST_F(OrmTest, MigrationsRunOnceInOrderAndAFailedStepLeavesNoTrace) {
    using platform::orm::Migrator;
    auto context = NewContext();
    auto& connection = context->GetConnection();
    const AddColumn addColumn;
    const Broken broken;
    // Given out of order: run by their identifiers.
    const platform::orm::Migration* steps[] = {&addColumn, &CreateSchema()};
    // One step runs, not two: the schema is already in place in the test database, as the list of
    // applied steps below shows. A second run finds nothing to do.
    EXPECT_EQ(Migrator::Migrate(connection, steps), 1);
    EXPECT_EQ(Migrator::Migrate(connection, steps), 0);
    EXPECT_EQ(Migrator::AppliedMigrations(connection), (std::vector<std::string>{"0001_Schema", "0002_AddColumn"}));
    EXPECT_EQ(Scalar(*context, "SELECT COUNT(*) FROM pragma_table_info('Owner') WHERE name = 'Extra'"), 1);

    const platform::orm::Migration* withBroken[] = {&CreateSchema(), &addColumn, &broken};
    // The first two steps are already applied and skipped, so the failure comes from the broken
    // one. The history keeps its two entries.
    EXPECT_ANY_THROW(Migrator::Migrate(connection, withBroken));
    EXPECT_EQ(Migrator::AppliedMigrations(connection).size(), 2u);
    // The column was added before the failure, so its absence shows that the step ran in a
    // transaction and was undone as a whole.
    EXPECT_EQ(Scalar(*context, "SELECT COUNT(*) FROM pragma_table_info('Owner') WHERE name = 'Other'"), 0);

    // The file as it is now counts, also on a connection that found it current.
    connection.Execute("DELETE FROM \"__MigrationHistory\" WHERE \"MigrationId\" = '0002_AddColumn'");
    // The column has to go along with its history entry. If it stayed, running the step again
    // would fail on a column that already exists.
    connection.Execute("ALTER TABLE \"Owner\" DROP COLUMN \"Extra\"");
    auto next = NewContext();
    EXPECT_EQ(Migrator::Migrate(next->GetConnection(), steps), 1);
}

} // namespace
