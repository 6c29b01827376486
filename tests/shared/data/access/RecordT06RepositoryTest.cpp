// The RecordT06 rows: one per number.
#include "shared/data/access/RepositoryTestSupport.h"

namespace repotest {
namespace {

// Adds rows through one unit of work and checks that a number already stored is skipped without an
// error, while nothing reaches the table before the save.
class RecordT06RepositoryTest : public RepositoryTest {
protected:
    static std::shared_ptr<RecordT06> Row(int number, std::string name) {
        auto row = std::make_shared<RecordT06>();
        row->Number1 = number;
        row->Name = std::move(name);
        return row;
    }
};

TEST_F(RecordT06RepositoryTest, AddsARowOnlyForANumberNoStoredRowHas) {
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<RecordT06>();
    Await(repository.AddIfMissingAsync(Row(1, "first")));
    Await(repository.AddIfMissingAsync(Row(2, "second")));
    EXPECT_EQ(CountRows<RecordT06>(), 0) << "written at the caller's save";
    EXPECT_EQ(Await(work->SaveAsync()), 2);

    // Number 1 is stored by now, so this add leaves nothing to save and the name stays "first"
    // instead of becoming "again".
    Await(repository.AddIfMissingAsync(Row(1, "again")));
    EXPECT_EQ(Await(work->SaveAsync()), 0);
    EXPECT_EQ(Await(repository.GetByNumberAsync(1))->Name, std::optional<std::string>("first"));
    // An unknown number gives an empty pointer, not an exception.
    EXPECT_FALSE(Await(repository.GetByNumberAsync(3)));
    EXPECT_EQ(Await(repository.GetAllAsync()).size(), 2u);
    EXPECT_THROW(Await(repository.AddIfMissingAsync(nullptr)), platform::core::ArgumentNullException);
}

} // namespace
} // namespace repotest
