// RecordT04: the add that refuses a second entry with the same identifying
// pair, and the count of the RecordT13 rows that refer to an entry.
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/app/AppResources.h"

namespace repotest {
namespace {

// Stores a few RecordT04 rows, runs the repository through a unit of work and checks what comes
// back. A refused add raises no error: it shows as zero rows written when the unit of work is
// saved, so the save has to follow the add before anything can be judged. The dependent count and
// the flag lists are plain reads that need their rows stored beforehand.
class RecordT04RepositoryTest : public RepositoryTest {
protected:
    // One text fills both Detail1 and Detail2, so a test can change them together while Name and
    // Detail8 stay the same.
    static std::shared_ptr<RecordT04> Make(Text name, Text detail8, Text other = "x") {
        auto record = std::make_shared<RecordT04>();
        record->Name = std::move(name);
        record->Detail8 = std::move(detail8);
        record->Detail1 = other;
        record->Detail2 = other;
        return record;
    }
};

TEST_F(RecordT04RepositoryTest, AddRefusesAStoredNameAndDetail8Pair) {
    Store<RecordT04>({Make("Name", "Number"), Make(std::nullopt, std::nullopt)});
    struct Case {
        Text name, detail8;
        int written;
    };
    // Two missing values count as an equal pair, so the second case writes 0, although SQL does
    // not treat NULL as equal to NULL. One equal half is not enough: the last three cases are
    // written.
    for (const Case& c : {Case{"Name", "Number", 0}, Case{std::nullopt, std::nullopt, 0}, Case{"Name", "Other", 1},
                          Case{"Other", "Number", 1}, Case{"Name", std::nullopt, 1}}) {
        SCOPED_TRACE(c.name.value_or("(none)") + " / " + c.detail8.value_or("(none)"));
        // A fresh unit of work per case limits the saved count to that case's own add.
        auto work = NewUnitOfWork();
        // The other columns do not matter.
        Await(work->Repository<RecordT04>().AddAsync(Make(c.name, c.detail8, "different")));
        EXPECT_EQ(Await(work->SaveAsync()), c.written);
    }
    auto work = NewUnitOfWork();
    EXPECT_THROW(Await(work->Repository<RecordT04>().AddAsync(nullptr)), platform::core::ArgumentNullException);
}

TEST_F(RecordT04RepositoryTest, DependentCountsHoldOneLabelledItem) {
    auto linked = Make("linked", "1");
    auto alone = Make("alone", "2");
    Store<RecordT04>({linked, alone});
    const auto vehicle = NewVehicle();
    std::vector<std::shared_ptr<RecordT13>> rows;
    for (int i = 0; i < 3; ++i) {
        rows.push_back(std::make_shared<RecordT13>());
        rows.back()->RecordT04Id = linked->Id;
        rows.back()->VehicleId = vehicle->Id;
    }
    Store<RecordT13>(rows);

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<RecordT04>();
    // An entry without rows and an Id that was never stored both give one item with count 0, not
    // an empty list.
    for (const auto& [id, count] : {std::pair{linked->Id, 3}, std::pair{alone->Id, 0}, std::pair{Guid::NewGuid(), 0}}) {
        const auto items = Await(repository.GetDependentCountsAsync(id));
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].PairNumber, count);
        EXPECT_EQ(items[0].PairText, std::optional<std::string>(AppResources::RecordT04LinkedRecordsText()));
    }
}

TEST_F(RecordT04RepositoryTest, ListFlagSplitsTheRows) {
    auto listed = Make("a", "1");
    auto hidden = Make("b", "2");
    hidden->RecordFlag = true;
    Store<RecordT04>({listed, hidden});
    auto work = NewUnitOfWork();
    const auto falseRows = Await(work->Repository<RecordT04>().GetByFlagAsync(false));
    const auto trueRows = Await(work->Repository<RecordT04>().GetByFlagAsync(true));
    ASSERT_EQ(falseRows.size(), 1u);
    ASSERT_EQ(trueRows.size(), 1u);
    EXPECT_EQ(falseRows[0]->Id, listed->Id);
    EXPECT_EQ(trueRows[0]->Id, hidden->Id);
}

} // namespace
} // namespace repotest
