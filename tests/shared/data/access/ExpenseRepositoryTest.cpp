// The expense lists: filters, ordering, the vehicle loaded with them, and the
// year entries that the year choices are built from.
#include "shared/data/access/RepositoryTestSupport.h"

namespace repotest {
namespace {

using platform::orm::Col;
using platform::orm::Predicate;

class KindFilter final : public QueryFilter<Expense> {
public:
    explicit KindFilter(int kind) : kind_(kind) {}
    Predicate<Expense> GetPredicate() const override {
        ++asked;
        return Col<&Expense::Kind>() == kind_;
    }
    mutable int asked = 0;

private:
    int kind_;
};

std::vector<int> Years(const std::vector<std::shared_ptr<Expense>>& rows) {
    std::vector<int> years;
    for (const auto& row : rows) years.push_back(row->Date.Year());
    return years;
}

std::vector<Guid> Keys(const std::vector<std::shared_ptr<Expense>>& rows) {
    std::vector<Guid> keys;
    for (const auto& row : rows) keys.push_back(row->Id);
    return keys;
}

class ExpenseRepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        vehicle_ = NewVehicle("mine");
        other_ = NewVehicle("other");
        march2021_ = Make(vehicle_, 7, DateTime(2021, 3, 1));
        may2023_ = Make(vehicle_, 7, DateTime(2023, 5, 1));
        january2021_ = Make(vehicle_, 7, DateTime(2021, 1, 15));
        flagged2022_ = Make(vehicle_, 7, DateTime(2022, 7, 1), true);
        kind8_ = Make(vehicle_, 8, DateTime(2020, 2, 1));
        elsewhere_ = Make(other_, 7, DateTime(2019, 2, 1));
        // Stored in this order, which is the order the table gives them back.
        Store<Expense>({march2021_, may2023_, january2021_, flagged2022_, kind8_, elsewhere_});
        work_ = NewUnitOfWork();
    }

    static std::shared_ptr<Expense> Make(const std::shared_ptr<Vehicle>& vehicle, int kind, DateTime date,
                                         bool flag = false) {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->VehicleId = vehicle->Id;
        expense->Kind = kind;
        expense->Date = date;
        expense->RecordFlag = flag;
        return expense;
    }

    ExpenseRepository& Repository() { return work_->Repository<Expense>(); }

    std::shared_ptr<Vehicle> vehicle_, other_;
    std::shared_ptr<Expense> march2021_, may2023_, january2021_, flagged2022_, kind8_, elsewhere_;
    std::unique_ptr<UnitOfWork> work_;
};

TEST_F(ExpenseRepositoryTest, YearEntriesKeepTheFirstRowReadOfEachYear) {
    const auto byKind = Await(Repository().GetYearEntriesByVehicleAndKindAsync(vehicle_->Id, 7, true));
    EXPECT_EQ(Keys(byKind), (std::vector<Guid>{may2023_->Id, march2021_->Id}))
        << "the flagged expense gives no year, whatever the flag argument";
    EXPECT_EQ(Years(Await(Repository().GetYearEntriesByVehicleAsync(vehicle_->Id))),
              (std::vector<int>{2023, 2022, 2021, 2020}))
        << "flagged expenses count here";
    EXPECT_EQ(Years(Await(Repository().GetYearEntriesAsync())), (std::vector<int>{2023, 2022, 2021, 2020, 2019}));
}

TEST_F(ExpenseRepositoryTest, KindAndYearQueryTakesEveryYearForMinusOne) {
    const auto all = Await(Repository().GetByVehicleKindAndYearAsync(7, -1, vehicle_->Id, false));
    EXPECT_EQ(Keys(all), (std::vector<Guid>{may2023_->Id, march2021_->Id, january2021_->Id})) << "newest first";
    EXPECT_FALSE(all[0]->Vehicle) << "no vehicle loaded";
    EXPECT_EQ(Keys(Await(Repository().GetByVehicleKindAndYearAsync(7, 2021, vehicle_->Id, false))),
              (std::vector<Guid>{march2021_->Id, january2021_->Id}));
    EXPECT_EQ(Keys(Await(Repository().GetByVehicleKindAndYearAsync(7, 2022, vehicle_->Id, true))),
              (std::vector<Guid>{flagged2022_->Id}));
}

TEST_F(ExpenseRepositoryTest, VehicleQueriesLoadTheVehicle) {
    const auto fromMarch =
        Await(Repository().GetByVehicleKindAndDateAsync(vehicle_->Id, 7, DateTime(2021, 3, 1), false));
    EXPECT_EQ(Keys(fromMarch), (std::vector<Guid>{may2023_->Id, march2021_->Id})) << "the bound itself is in";
    ASSERT_TRUE(fromMarch[0]->Vehicle);
    EXPECT_EQ(fromMarch[0]->Vehicle->Name, std::optional<std::string>("mine"));

    EXPECT_EQ(Keys(Await(Repository().GetByVehicleAsync(vehicle_->Id, true))), (std::vector<Guid>{flagged2022_->Id}));
    const auto listed = Await(Repository().GetByFlagAsync(false));
    EXPECT_EQ(Years(listed), (std::vector<int>{2023, 2021, 2021, 2020, 2019}));
    EXPECT_EQ(listed.back()->Vehicle->Name, std::optional<std::string>("other"));

    KindFilter filter(8);
    const auto filtered = Await(Repository().GetFilteredAsync(filter));
    EXPECT_EQ(filter.asked, 1);
    ASSERT_EQ(Keys(filtered), (std::vector<Guid>{kind8_->Id}));
    EXPECT_TRUE(filtered[0]->Vehicle);
}

class EmptyExpenseTableTest : public RepositoryTest {};

TEST_F(EmptyExpenseTableTest, EveryListIsEmpty) {
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Expense>();
    const Guid vehicle = Guid::NewGuid();
    KindFilter filter(7);
    EXPECT_TRUE(Await(repository.GetByFlagAsync(false)).empty());
    EXPECT_TRUE(Await(repository.GetFilteredAsync(filter)).empty());
    EXPECT_TRUE(Await(repository.GetByVehicleAsync(vehicle, false)).empty());
    EXPECT_TRUE(Await(repository.GetByVehicleKindAndDateAsync(vehicle, 7, DateTime(2000, 1, 1), false)).empty());
    EXPECT_TRUE(Await(repository.GetByVehicleKindAndYearAsync(7, -1, vehicle, false)).empty());
    EXPECT_TRUE(Await(repository.GetYearEntriesByVehicleAndKindAsync(vehicle, 7, false)).empty());
    EXPECT_TRUE(Await(repository.GetYearEntriesAsync()).empty());
    EXPECT_TRUE(Await(repository.GetYearEntriesByVehicleAsync(vehicle)).empty());
}

} // namespace
} // namespace repotest
