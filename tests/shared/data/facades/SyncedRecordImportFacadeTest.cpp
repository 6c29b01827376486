// The import facade: each import runs on a context of its own, hands on what
// the store's merge yields (none, not an empty list, for a table that was
// empty) and, when it fails, leaves the table as it was; the cloud switch is
// read the same way.
#include "shared/data/facades/FacadeTestSupport.h"

#include "shared/data/facades/RecordT03Facade.h"
#include "shared/data/facades/SyncedRecordImportFacade.h"

#include <algorithm>

namespace facadetest {
namespace {

using platform::core::TimeSpan;

// Supplies cloud records whose stamps lie before the local clock, so that an edit made here wins
// over the cloud's copy in the merge.
class SyncedRecordImportFacadeTest : public FacadeTest {
protected:
    // The cloud's copy of a record, stamped seconds after the cloud's base time.
    static std::shared_ptr<RecordT03> FromCloud(const Guid& id, std::string name, int second) {
        auto record = std::make_shared<RecordT03>();
        record->Id = id;
        record->Name = std::move(name);
        // The stamp is stored as text. With second 5 it stands for 03:04:10, five seconds after
        // the base time of 03:04:05.
        record->ChangeStamp = kelo::ChangeStampText(CloudTime + TimeSpan::FromSeconds(second));
        return record;
    }
    // Tells three cases apart: the stored name, "null" for a row without one, and "no row" when
    // the key is unknown.
    std::string StoredName(const Guid& id) const {
        const auto row = Read<RecordT03>(id);
        return row ? row->Name.value_or("null") : "no row";
    }

    // Older than the fixture's clock, which stamps the local writes.
    static inline const DateTime CloudTime{2024, 1, 2, 3, 4, 5, platform::core::DateTimeKind::Utc};
};

// Three imports in a row: into an empty table, into one with local changes, and one with nothing
// from the cloud. Each builds on the rows the one before it left.
TEST_F(SyncedRecordImportFacadeTest, EachImportHandsOnTheMergesResultFromAContextOfItsOwn) {
    auto facade = Watch<SyncedRecordImportFacade>();
    const auto first = Guid::NewGuid();

    const auto intoEmpty = Await(facade.ImportRecordT03Async({FromCloud(first, "from the cloud", 0)}));
    EXPECT_FALSE(intoEmpty.has_value()) << "none, not an empty list: everything came in";
    EXPECT_EQ(StoredName(first), "from the cloud");

    // Edited here after the cloud's copy, and one record the cloud lacks.
    auto edited = Read<RecordT03>(first);
    edited->Name = "edited here";
    // A plain facade, not a watched one, so its two writes leave no open or dispose among the
    // events checked at the end.
    RecordT03Facade local;
    ASSERT_EQ(Await(local.UpdateAndSaveAsync(edited)), 1);
    auto onlyHere = std::make_shared<RecordT03>();
    onlyHere->Id = Guid::NewGuid();
    onlyHere->Name = "only here";
    ASSERT_EQ(Await(local.AddAsync(onlyHere)), 1);

    const auto second = Guid::NewGuid();
    // The first record comes one second newer than before but is still older than the local edit,
    // so the local row stays and is offered for upload. The second is unknown here and is simply
    // stored.
    const auto offered = Await(facade.ImportRecordT03Async({FromCloud(first, "older in the cloud", 1),
                                                            FromCloud(second, "new from the cloud", 2)}));
    ASSERT_TRUE(offered.has_value());
    std::vector<std::pair<std::string, int>> upload;
    for (const auto& model : *offered) upload.emplace_back(model->Name().value_or("null"), model->ChangeKind());
    // Sorted by name so that the comparison does not depend on the order in which the merge offers
    // the records.
    std::sort(upload.begin(), upload.end());
    // The number tells the two cases apart: 1 for the record that the cloud holds in an older
    // state, 0 for the one it did not send.
    EXPECT_EQ(upload, (std::vector<std::pair<std::string, int>>{{"edited here", 1}, {"only here", 0}}));
    EXPECT_EQ(StoredName(first), "edited here");
    EXPECT_EQ(StoredName(second), "new from the cloud");

    // The table now has rows, so an empty import still returns a list: the edited record, the one
    // made here and the one just taken from the cloud, 3 in total.
    const auto nothingNew = Await(facade.ImportRecordT03Async({}));
    ASSERT_TRUE(nothingNew.has_value());
    EXPECT_EQ(nothingNew->size(), 3u) << "every local record, which the cloud lacks";

    // Each context is disposed before the next one opens, so the imports share none.
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1", "open 2", "dispose 2", "open 3",
                                                  "dispose 3"}));
    EXPECT_TRUE(CloudCalls().empty()) << "the caller uploads what the import offers";
}

TEST_F(SyncedRecordImportFacadeTest, AFailedImportIsDisposedAndLeavesTheTableAsItWas) {
    auto facade = Watch<SyncedRecordImportFacade>();
    const auto stored = Guid::NewGuid();
    ASSERT_FALSE(Await(facade.ImportRecordT03Async({FromCloud(stored, "stored", 0)})).has_value());

    // The trigger refuses an insert with this one name and lets other writes through. In SQLite,
    // ABORT undoes just the failing statement, so an update made earlier in the same transaction
    // is undone only if the import rolls back as a whole.
    NewContext()->GetConnection().ExecuteScript(
        "CREATE TRIGGER refuse_t03 BEFORE INSERT ON \"RecordT03\" WHEN NEW.\"Name\" = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const auto fresh = Guid::NewGuid();
    // The task is kept rather than awaited, so that its failure can be looked at. The first record
    // is five seconds newer than the stored row and would replace its name if the import went
    // through.
    auto importing = facade.ImportRecordT03Async({FromCloud(stored, "newer", 5), FromCloud(fresh, "refused", 1)});

    EXPECT_ANY_THROW(std::rethrow_exception(FailureOf(importing)));
    // The second context is disposed although its import failed.
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1", "open 2", "dispose 2"}));
    EXPECT_EQ(StoredName(stored), "stored");
    EXPECT_EQ(StoredName(fresh), "no row");
}

TEST_F(SyncedRecordImportFacadeTest, TheCloudSwitchIsReadOnAContextOfItsOwn) {
    auto facade = Watch<SyncedRecordImportFacade>();
    // Only the value 1 turns the switch on. A missing row, 0 and another number such as 2 all read
    // as off.
    const std::vector<std::pair<std::optional<int>, bool>> cases{{std::nullopt, false}, {0, false}, {2, false},
                                                                 {1, true}};
    for (const auto& [value, on] : cases) {
        SCOPED_TRACE(value ? std::to_string(*value) : "no row");
        SetCloudSwitch(value);
        EXPECT_EQ(Await(facade.IsCloudSyncEnabledAsync()), on);
    }
    // Four cases, four contexts: each reading opens its own, and setting the switch is not
    // counted.
    EXPECT_EQ(journal->opened, 4);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "dispose 4"), 1);
}

} // namespace
} // namespace facadetest
