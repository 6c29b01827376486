// The list queries of RecordT01 and RecordT03: each row is listed under
// exactly one value of its list flag.
#include "shared/data/access/RepositoryTestSupport.h"

namespace repotest {
namespace {

class FlagListTest : public RepositoryTest {};

TEST_F(FlagListTest, RecordT01ListsNewestFirstUnderItsFlag) {
    auto work = NewUnitOfWork();
    EXPECT_TRUE(Await(work->Repository<RecordT01>().GetByFlagAsync(false)).empty());
    EXPECT_TRUE(Await(work->Repository<RecordT01>().GetByFlagAsync(true)).empty());

    std::vector<std::shared_ptr<RecordT01>> rows;
    for (const auto& [year, flag] : {std::pair{2020, false}, std::pair{2023, false}, std::pair{2021, true}}) {
        rows.push_back(std::make_shared<RecordT01>());
        rows.back()->Id = Guid::NewGuid();
        rows.back()->Date1 = DateTime(year, 1, 1);
        rows.back()->RecordFlag = flag;
    }
    Store<RecordT01>(rows);
    const auto unflagged = Await(work->Repository<RecordT01>().GetByFlagAsync(false));
    ASSERT_EQ(unflagged.size(), 2u);
    EXPECT_EQ(unflagged[0]->Id, rows[1]->Id);
    EXPECT_EQ(unflagged[1]->Id, rows[0]->Id);
    const auto flagged = Await(work->Repository<RecordT01>().GetByFlagAsync(true));
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0]->Id, rows[2]->Id);
}

TEST_F(FlagListTest, RecordT03ListsUnderItsFlag) {
    auto hidden = std::make_shared<RecordT03>();
    hidden->RecordFlag = true;
    Store<RecordT03>({hidden});
    auto work = NewUnitOfWork();
    EXPECT_TRUE(Await(work->Repository<RecordT03>().GetByFlagAsync(false)).empty());
    const auto flagged = Await(work->Repository<RecordT03>().GetByFlagAsync(true));
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0]->Id, hidden->Id);
}

} // namespace
} // namespace repotest
