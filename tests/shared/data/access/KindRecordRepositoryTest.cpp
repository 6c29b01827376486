// The settings rows: their seeding at start-up, the reads by kind code and
// the writes that save at once.
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/data/DataTestSupport.h"

namespace repotest {
namespace {

class KindRecordRepositoryTest : public RepositoryTest {
protected:
    std::shared_ptr<KindRecord> Row(int kindCode, int value) const {
        auto row = std::make_shared<KindRecord>();
        row->Id = Guid::NewGuid();
        row->KindCode = kindCode;
        row->Value = value;
        return row;
    }

    // The kind codes in the order their rows were written.
    std::vector<int> StoredKinds() const {
        auto context = NewContext();
        std::vector<int> kinds;
        context->GetConnection().Query("SELECT \"KindCode\" FROM \"KindRecord\" ORDER BY rowid", {},
                                       [&](const platform::orm::RowReader& row) {
                                           kinds.push_back(static_cast<int>(std::get<long long>(row.Get(0).Get())));
                                       });
        return kinds;
    }

    int Seed() const {
        auto work = NewUnitOfWork();
        return Await(work->KindSeedRepository().SeedDefaultKindsAsync());
    }
};

TEST_F(KindRecordRepositoryTest, SeedingAnEmptyTableWritesTheTenDefaultRowsInOrder) {
    EXPECT_EQ(Seed(), 1) << "the count of the last of ten saves";
    EXPECT_EQ(StoredKinds(), (std::vector<int>{0, 3, 4, 5, 6, 10, 7, 11, 8, 12}));

    auto work = NewUnitOfWork();
    const auto rows = Await(work->Repository<KindRecord>().GetAllAsync());
    ASSERT_EQ(rows.size(), 10u);
    for (const auto& row : rows) {
        SCOPED_TRACE(row->KindCode);
        EXPECT_FALSE(row->Id.IsEmpty());
        EXPECT_EQ(row->Value, row->KindCode == 0 ? 0 : 1) << "the cloud switch starts off";
        EXPECT_FALSE(row->ChangeStamp);
        EXPECT_FALSE(row->RecordFlag);
    }
    for (const int never : {1, 2, 9}) EXPECT_FALSE(Await(work->Repository<KindRecord>().GetByKindAsync(never)));

    EXPECT_EQ(Seed(), 0) << "a complete table is left alone";
    EXPECT_EQ(CountRows<KindRecord>(), 10);
}

TEST_F(KindRecordRepositoryTest, SeedingAddsOnlyTheMissingKinds) {
    // Kinds 0 and 8 missing, kind 4 twice, and a row of a kind that is never seeded.
    std::vector<std::shared_ptr<KindRecord>> rows;
    for (const int kind : {3, 4, 4, 5, 6, 7, 10, 11, 12, 9}) rows.push_back(Row(kind, 5));
    Store(rows);

    EXPECT_EQ(Seed(), 1);
    const auto kinds = StoredKinds();
    EXPECT_EQ(std::vector<int>(kinds.end() - 2, kinds.end()), (std::vector<int>{0, 8}));
    EXPECT_EQ(CountRows<KindRecord>(), 12) << "both rows of kind 4 and the row of kind 9 stay";

    auto work = NewUnitOfWork();
    auto& repository = work->KindSeedRepository();
    EXPECT_EQ(Await(repository.GetByKindAsync(4))->Value, 5);
    EXPECT_EQ(Await(repository.GetByKindAsync(8))->Value, 1);
}

TEST_F(KindRecordRepositoryTest, AFailedSaveKeepsTheRowsSavedBeforeItAndTheNextSeedingCompletes) {
    {
        auto context = NewContext();
        context->GetConnection().ExecuteScript(
            "CREATE TRIGGER refuse_kind_6 BEFORE INSERT ON \"KindRecord\" WHEN NEW.\"KindCode\" = 6 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    EXPECT_ANY_THROW(Seed());
    EXPECT_EQ(StoredKinds(), (std::vector<int>{0, 3, 4, 5}));

    NewContext()->GetConnection().ExecuteScript("DROP TRIGGER refuse_kind_6");
    EXPECT_EQ(Seed(), 1);
    EXPECT_EQ(StoredKinds(), (std::vector<int>{0, 3, 4, 5, 6, 10, 7, 11, 8, 12}));
}

TEST_F(KindRecordRepositoryTest, WritesSaveAtOnce) {
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<KindRecord>();
    auto added = Row(0, 0);
    added->Id = Guid();
    EXPECT_EQ(Await(repository.AddAndSaveAsync(added)), 1);
    EXPECT_FALSE(added->Id.IsEmpty()) << "the add gives the row a key";
    EXPECT_EQ(CountRows<KindRecord>(), 1);
    work.reset();

    // The options page writes the switch with a new record carrying the row's key.
    auto switchOn = Row(0, 1);
    switchOn->Id = added->Id;
    work = NewUnitOfWork();
    EXPECT_EQ(Await(work->Repository<KindRecord>().UpdateAndSaveAsync(switchOn)), 1);
    const auto stored = Read<KindRecord>(added->Id);
    EXPECT_EQ(stored->Value, 1);
    EXPECT_FALSE(stored->ChangeStamp);
    EXPECT_FALSE(stored->RecordFlag);

    EXPECT_EQ(Await(work->Repository<KindRecord>().UpdateAndSaveAsync(Row(3, 2))), 0) << "no row has the key";
    EXPECT_THROW(Await(work->Repository<KindRecord>().UpdateAndSaveAsync(nullptr)),
                 platform::core::ArgumentNullException);
    EXPECT_THROW(Await(work->Repository<KindRecord>().AddAndSaveAsync(nullptr)), platform::core::ArgumentNullException);
}

} // namespace
} // namespace repotest
