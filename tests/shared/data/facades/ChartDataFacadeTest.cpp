// What the statistics screens compute from the chart data facade: the
// totals per expense kind, exact to the last decimal place, over the
// vehicle's expenses in use, in date order; the vehicles to choose from and
// the choice of the primary one.
#include "shared/data/facades/FacadeTestSupport.h"

#include "shared/data/facades/ChartDataFacade.h"

#include <map>
#include <set>
#include <utility>

namespace facadetest {
namespace {

using platform::core::Decimal;

// Covers the totals per kind, the filtered expense list, the vehicle choice and the settings rows
// that the chart facade hands out. Each test stores records directly, calls the facade and waits
// for the result with Await. TotalsByKind then reduces an expense list to one text per kind, so
// that two reads can be compared whatever order their rows come in.
class ChartDataFacadeTest : public FacadeTest {
protected:
    // The amount comes in as text and is parsed to a Decimal, so no binary rounding gets in before
    // the facade is asked. The flag defaults to false, which is the state of an expense in use.
    void AddExpense(const Guid& vehicle, DateTime date, int kind, const char* amount, bool flag = false) const {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->VehicleId = vehicle;
        expense->Date = date;
        expense->Kind = kind;
        expense->Amount = Decimal::Parse(amount);
        expense->RecordFlag = flag;
        Store<Expense>({expense});
    }

    ChartDataFacade facade;
};

// The totals per kind code as the statistics tab makes them, in canonical text.
std::map<int, std::string> TotalsByKind(const std::vector<std::shared_ptr<Expense>>& expenses) {
    // A kind seen for the first time starts from a default Decimal, and a kind without expenses
    // gets no entry at all.
    std::map<int, Decimal> totals;
    for (const auto& expense : expenses) totals[expense->Kind] += expense->Amount;
    std::map<int, std::string> texts;
    for (const auto& [kind, total] : totals) texts[kind] = total.ToString();
    return texts;
}

TEST_F(ChartDataFacadeTest, TheVehiclesExpensesInUseGiveExactTotalsPerKind) {
    const auto vehicle = NewVehicle("Car")->Id;
    const auto other = NewVehicle("Van")->Id;
    AddExpense(vehicle, DateTime(2023, 3, 1), 1, "0.10");
    AddExpense(vehicle, DateTime(2023, 1, 5), 2, "19.99");
    AddExpense(vehicle, DateTime(2023, 2, 1), 1, "0.20");
    AddExpense(vehicle, DateTime(2023, 4, 1), 2, "100.005");
    // With this amount the kind 1 total needs 18 digits: 0.10 + 0.20 + 1000000000000000.01 =
    // 1000000000000000.31. A double has steps of 0.125 at this size and could not hold the cents.
    AddExpense(vehicle, DateTime(2023, 2, 10), 1, "1000000000000000.01");
    AddExpense(vehicle, DateTime(2023, 5, 1), 1, "5.00", true);
    // If another vehicle's expense slipped in, the kind 1 total would be 7 higher and end in 7.31.
    AddExpense(other, DateTime(2023, 1, 1), 1, "7");

    const auto expenses = Await(facade.GetExpensesByVehicleAsync(vehicle));
    ASSERT_EQ(expenses.size(), 5u) << "the expense whose RecordFlag is set is left out";
    // In the expense repository's date order: newest first.
    for (std::size_t i = 1; i < expenses.size(); ++i) EXPECT_GT(expenses[i - 1]->Date, expenses[i]->Date);
    for (const auto& expense : expenses) {
        EXPECT_EQ(expense->VehicleId, vehicle);
        // Asserted rather than expected, because the next line dereferences the vehicle.
        ASSERT_TRUE(expense->Vehicle);
        EXPECT_EQ(expense->Vehicle->Name, "Car");
    }
    EXPECT_EQ(TotalsByKind(expenses), (std::map<int, std::string>{{1, "1000000000000000.31"}, {2, "119.995"}}));

    // The tab's own read: the same rows with the columns it sums, nothing else.
    const auto amounts = Await(facade.GetExpenseAmountsByVehicleAsync(vehicle));
    EXPECT_EQ(TotalsByKind(amounts), TotalsByKind(expenses));
    // A multiset ignores the order of the rows but keeps duplicates, so a row returned twice would
    // still show.
    const auto dated = [](const auto& list) {
        std::multiset<std::pair<DateTime, int>> dates;
        for (const auto& expense : list) dates.emplace(expense->Date, expense->Kind);
        return dates;
    };
    EXPECT_EQ(dated(amounts), dated(expenses));
    // The vehicle is loaded with the full list only; here the pointer stays empty.
    for (const auto& expense : amounts) EXPECT_FALSE(expense->Vehicle);

    const auto bike = NewVehicle("Bike")->Id;
    EXPECT_TRUE(Await(facade.GetExpensesByVehicleAsync(bike)).empty());
    EXPECT_TRUE(Await(facade.GetExpenseAmountsByVehicleAsync(bike)).empty());
}

TEST_F(ChartDataFacadeTest, TheKindAndDateListTakesTheCallersFlag) {
    const auto vehicle = NewVehicle()->Id;
    AddExpense(vehicle, DateTime(2022, 12, 31), 1, "1.5");
    AddExpense(vehicle, DateTime(2023, 1, 1), 1, "2.25");
    AddExpense(vehicle, DateTime(2023, 6, 1), 2, "3");
    AddExpense(vehicle, DateTime(2023, 7, 1), 1, "4.125", true);

    // The start date is inclusive: the expense of 1 January 2023 counts, the one of the day before
    // does not.
    const DateTime from(2023, 1, 1);
    EXPECT_EQ(TotalsByKind(Await(facade.GetExpensesByVehicleKindAndDateAsync(vehicle, 1, from, false))),
              (std::map<int, std::string>{{1, "2.25"}}));
    // The flag selects one state or the other and does not widen the list: true gives 4.125 alone,
    // not 2.25 + 4.125 = 6.375.
    EXPECT_EQ(TotalsByKind(Await(facade.GetExpensesByVehicleKindAndDateAsync(vehicle, 1, from, true))),
              (std::map<int, std::string>{{1, "4.125"}}));
}

TEST_F(ChartDataFacadeTest, TheVehicleChoiceListsTheVehiclesInUseAndMovesThePrimaryFlag) {
    auto first = NewVehicle("First");
    auto second = NewVehicle("Second");
    auto retired = std::make_shared<Vehicle>();
    retired->Id = Guid::NewGuid();
    retired->Name = "Retired";
    retired->RecordFlag = true;
    Store<Vehicle>({retired});

    const auto vehicles = Await(facade.GetVehiclesAsync());
    std::vector<Guid> keys = Keys(vehicles);
    // Both key lists are sorted, so the test fixes which vehicles are listed but not their order.
    std::sort(keys.begin(), keys.end());
    std::vector<Guid> expected{first->Id, second->Id};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(keys, expected);

    Await(facade.SetPrimaryVehicleAsync(first->Id));
    // The second call has to clear the flag set by the first, so that a single vehicle stays
    // primary.
    Await(facade.SetPrimaryVehicleAsync(second->Id));
    EXPECT_FALSE(Read<Vehicle>(first->Id)->Flag1);
    EXPECT_TRUE(Read<Vehicle>(second->Id)->Flag1);
    EXPECT_TRUE(CloudCalls().empty()) << "the primary flag goes up with the vehicle's next upload";
}

TEST_F(ChartDataFacadeTest, TheChartOptionsAreEverySettingsRow) {
    // Code 0 with value 0 is among the rows, so a read that took zero for unset would lose an
    // entry.
    for (const auto& [code, value] : {std::pair{0, 0}, std::pair{3, 1}, std::pair{7, 2}}) {
        auto row = std::make_shared<KindRecord>();
        row->KindCode = code;
        row->Value = value;
        Store<KindRecord>({row});
    }
    std::map<int, int> options;
    for (const auto& row : Await(facade.GetKindRecordsAsync())) options[row->KindCode] = row->Value;
    EXPECT_EQ(options, (std::map<int, int>{{0, 0}, {3, 1}, {7, 2}}));
}

} // namespace
} // namespace facadetest
