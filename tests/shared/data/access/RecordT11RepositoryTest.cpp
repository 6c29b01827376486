// The RecordT11 lists: the flag, vehicle, date and year filters, the order,
// the vehicle loaded with the rows, and the year entries of the year choice.
#include "shared/data/access/RepositoryTestSupport.h"

namespace repotest {
namespace {

using platform::orm::Col;
using platform::orm::Predicate;
using List = RecordT11Repository::RecordList;

// Queries six stored rows of two vehicles through the RecordT11 repository and compares the Ids it
// returns with the expected ones. The fixture stores the rows and then opens the one unit of work
// that the queries of a test share. Comparing whole Id lists catches a missing row, an extra row
// and a wrong order alike. Whether the vehicle is loaded is checked separately, because the year
// list leaves it empty while the other lists fill it.
std::vector<Guid> Keys(const List& rows) {
    std::vector<Guid> keys;
    for (const auto& row : rows) keys.push_back(row->Id);
    return keys;
}

// Picks rows by amount alone and counts how often the repository asks for the predicate.
class AmountFilter final : public QueryFilter<RecordT11> {
public:
    Predicate<RecordT11> GetPredicate() const override {
        ++asked;
        return Col<&RecordT11::Amount1>() == Decimal::Parse("2");
    }
    // Mutable because GetPredicate is const and still has to count its calls.
    mutable int asked = 0;
};

class RecordT11RepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        vehicle_ = NewVehicle("mine");
        other_ = NewVehicle("other");
        // Stored in this order, which is the order the table gives them back.
        march2023_ = Make(vehicle_, DateTime(2023, 3, 1), "1");
        may2025_ = Make(vehicle_, DateTime(2025, 5, 1), "2");
        january2023_ = Make(vehicle_, DateTime(2023, 1, 15), "2");
        june2024_ = Make(vehicle_, DateTime(2024, 6, 1), "3");
        // The one row with the flag set; its amount of 2 still matches AmountFilter.
        flagged2022_ = Make(vehicle_, DateTime(2022, 7, 1), "2", true);
        elsewhere_ = Make(other_, DateTime(2024, 2, 1), "2");
        Store<RecordT11>({march2023_, may2025_, january2023_, june2024_, flagged2022_, elsewhere_});
        work_ = NewUnitOfWork();
    }

    static std::shared_ptr<RecordT11> Make(const std::shared_ptr<Vehicle>& vehicle, DateTime date,
                                           const std::string& amount, bool flag = false) {
        auto row = std::make_shared<RecordT11>();
        row->Id = Guid::NewGuid();
        row->VehicleId = vehicle->Id;
        row->Date = date;
        row->Amount1 = Decimal::Parse(amount);
        row->RecordFlag = flag;
        return row;
    }

    RecordT11Repository& Repository() { return work_->Repository<RecordT11>(); }

    std::shared_ptr<Vehicle> vehicle_, other_;
    std::shared_ptr<RecordT11> march2023_, may2025_, january2023_, june2024_, flagged2022_, elsewhere_;
    std::unique_ptr<UnitOfWork> work_;
};

TEST_F(RecordT11RepositoryTest, ListsFilterByFlagAndVehicleNewestFirstWithTheVehicle) {
    AmountFilter filter;
    struct Case {
        std::string name;
        List rows;
        std::vector<Guid> expected;
    };
    // The queries run while this list is built, before the first comparison. The filtered list
    // takes Amount1 equal to 2 whatever the flag or vehicle, so it holds flagged2022_ and
    // elsewhere_ too. The lower date bound is inclusive: from 1 March 2023 on, march2023_ stays
    // and january2023_, dated 15 January, drops out.
    const std::vector<Case> cases = {
        {"by flag", Await(Repository().GetByFlagAsync(false)),
         {may2025_->Id, june2024_->Id, elsewhere_->Id, march2023_->Id, january2023_->Id}},
        {"flagged", Await(Repository().GetByFlagAsync(true)), {flagged2022_->Id}},
        {"filtered", Await(Repository().GetFilteredAsync(filter)),
         {may2025_->Id, elsewhere_->Id, january2023_->Id, flagged2022_->Id}},
        {"by vehicle", Await(Repository().GetByVehicleAsync(vehicle_->Id, false)),
         {may2025_->Id, june2024_->Id, march2023_->Id, january2023_->Id}},
        {"from a date on", Await(Repository().GetByVehicleAndDateAsync(vehicle_->Id, DateTime(2023, 3, 1), false)),
         {may2025_->Id, june2024_->Id, march2023_->Id}},
        {"flagged from a date on",
         Await(Repository().GetByVehicleAndDateAsync(vehicle_->Id, DateTime(2020, 1, 1), true)),
         {flagged2022_->Id}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Keys(c.rows), c.expected);
        for (const auto& row : c.rows) {
            ASSERT_TRUE(row->Vehicle);
            EXPECT_EQ(row->Vehicle->Id, row->VehicleId);
        }
    }
    // The predicate is fetched once for the whole query, not once per row.
    EXPECT_EQ(filter.asked, 1);
    EXPECT_TRUE(Await(Repository().GetByVehicleAsync(Guid::NewGuid(), false)).empty());
}

TEST_F(RecordT11RepositoryTest, YearListTakesOneYearOrEveryYearWithoutTheVehicle) {
    // A year of -1 stands for every year. The flag and the vehicle still apply, so flagged2022_
    // and elsewhere_ are missing.
    const auto all = Await(Repository().GetByVehicleAndYearAsync(-1, vehicle_->Id, false));
    EXPECT_EQ(Keys(all), (std::vector<Guid>{may2025_->Id, june2024_->Id, march2023_->Id, january2023_->Id}));
    EXPECT_EQ(Keys(Await(Repository().GetByVehicleAndYearAsync(2023, vehicle_->Id, false))),
              (std::vector<Guid>{march2023_->Id, january2023_->Id}));
    EXPECT_EQ(Keys(Await(Repository().GetByVehicleAndYearAsync(2024, vehicle_->Id, false))),
              (std::vector<Guid>{june2024_->Id}));
    EXPECT_TRUE(Await(Repository().GetByVehicleAndYearAsync(2022, vehicle_->Id, false)).empty())
        << "the flagged row is not listed under false";
    EXPECT_EQ(Keys(Await(Repository().GetByVehicleAndYearAsync(2022, vehicle_->Id, true))),
              (std::vector<Guid>{flagged2022_->Id}));
    // This list does not load the vehicle, so its rows carry a VehicleId but no Vehicle object.
    for (const auto& row : all) EXPECT_FALSE(row->Vehicle);
}

TEST_F(RecordT11RepositoryTest, YearEntriesKeepTheFirstRowReadOfEachYearUnderTheFlag) {
    // The four unflagged rows of this vehicle fall in three years. 2023 has two of them and is
    // represented by march2023_, which was stored before january2023_ and also has the later date.
    EXPECT_EQ(Keys(Await(Repository().GetYearEntriesByVehicleAsync(vehicle_->Id, false))),
              (std::vector<Guid>{may2025_->Id, june2024_->Id, march2023_->Id}));
    EXPECT_EQ(Keys(Await(Repository().GetYearEntriesByVehicleAsync(vehicle_->Id, true))),
              (std::vector<Guid>{flagged2022_->Id}));
    EXPECT_TRUE(Await(Repository().GetYearEntriesByVehicleAsync(NewVehicle()->Id, false)).empty());
}

} // namespace
} // namespace repotest
