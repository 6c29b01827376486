// The calls that the facades of the stamped kinds share, one typed test for
// all nine: each reaches the store operation of its name, so that a full
// update stores the edit and the stamp-only update does not, the lists keep
// their flag, and every write goes to the kind's synchroniser.
#include "shared/data/facades/FacadeTestSupport.h"

#include <gmock/gmock.h>

#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/RecordT01Facade.h"
#include "shared/data/facades/RecordT03Facade.h"
#include "shared/data/facades/RecordT04Facade.h"
#include "shared/data/facades/RecordT11Facade.h"
#include "shared/data/facades/RecordT13Facade.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/ShopFacade.h"
#include "shared/data/facades/VehicleFacade.h"

namespace facadetest {
namespace {

// The rows the records of every kind may refer to.
struct Parents {
    Guid vehicleId;
    Guid shopId;
    // Two rows, one for each record number the test uses (0 and 1). A test that needs a third
    // record has to add a third row in SetUp.
    std::vector<Guid> recordT04Ids;
};

// For each kind: its facade, a new record (the n-th of a test, distinct in
// what the kind keeps unique), and one column that an edit changes.
template <class F, class R>
struct KindOf {
    using Facade = F;
    using Record = R;
};
// Shows an absent text as "null", which keeps it apart from an empty one in a failure message.
std::string TextOf(const Text& text) { return text.value_or("null"); }

// This kind needs no parent row and no number, so Fill sets just the column that Edit changes and
// Value reads back. Those three must agree on the column, or the test compares the wrong thing.
struct RecordT01Kind : KindOf<RecordT01Facade, RecordT01> {
    static constexpr const char* Name = "RecordT01";
    static void Fill(Record& r, const Parents&, int) { r.Detail5 = "original"; }
    static void Edit(Record& r) { r.Detail5 = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Detail5); }
};
struct RecordT03Kind : KindOf<RecordT03Facade, RecordT03> {
    static constexpr const char* Name = "RecordT03";
    static void Fill(Record& r, const Parents&, int) { r.Name = "original"; }
    static void Edit(Record& r) { r.Name = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Name); }
};
// Detail8 takes the record's number, so records 0 and 1 get "serial 0" and "serial 1" and do not
// clash. The edited column is Name, which may repeat.
struct RecordT04Kind : KindOf<RecordT04Facade, RecordT04> {
    static constexpr const char* Name = "RecordT04";
    static void Fill(Record& r, const Parents&, int n) {
        r.Name = "original";
        r.Detail8 = "serial " + std::to_string(n);
    }
    static void Edit(Record& r) { r.Name = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Name); }
};
// Refers to the stored vehicle. The edit moves the amount from 12.50 to 13.75, and the test
// compares the amounts as text.
struct ExpenseKind : KindOf<ExpenseFacade, Expense> {
    static constexpr const char* Name = "Expense";
    static void Fill(Record& r, const Parents& p, int) {
        r.VehicleId = p.vehicleId;
        r.Amount = platform::core::Decimal::Parse("12.50");
    }
    static void Edit(Record& r) { r.Amount = platform::core::Decimal::Parse("13.75"); }
    static std::string Value(const Record& r) { return r.Amount.ToString(); }
};
struct RecordT11Kind : KindOf<RecordT11Facade, RecordT11> {
    static constexpr const char* Name = "RecordT11";
    static void Fill(Record& r, const Parents& p, int) {
        r.VehicleId = p.vehicleId;
        r.Description = "original";
    }
    static void Edit(Record& r) { r.Description = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Description); }
};
struct RecordT13Kind : KindOf<RecordT13Facade, RecordT13> {
    static constexpr const char* Name = "RecordT13";
    // One row per vehicle and RecordT04 row: each record links another one.
    static void Fill(Record& r, const Parents& p, int n) {
        r.VehicleId = p.vehicleId;
        // The checked access throws for a number without a parent row, here 2 and above, instead
        // of reading past the end.
        r.RecordT04Id = p.recordT04Ids.at(static_cast<std::size_t>(n));
        r.Date2 = DateTime(2020, 1, 1);
    }
    static void Edit(Record& r) { r.Date2 = DateTime(2021, 6, 1); }
    // Day precision is enough to tell the two dates apart: 2020-01-01 before the edit, 2021-06-01
    // after it.
    static std::string Value(const Record& r) { return r.Date2.ToString("yyyy-MM-dd"); }
};
// The kind that refers to two parents, a vehicle and a shop, both stored by the fixture's SetUp.
struct ScheduledServiceKind : KindOf<ScheduledServiceFacade, ScheduledService> {
    static constexpr const char* Name = "ScheduledService";
    static void Fill(Record& r, const Parents& p, int) {
        r.VehicleId = p.vehicleId;
        r.ShopId = p.shopId;
        r.Description = "original";
    }
    static void Edit(Record& r) { r.Description = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Description); }
};
struct ShopKind : KindOf<ShopFacade, Shop> {
    static constexpr const char* Name = "Shop";
    static void Fill(Record& r, const Parents&, int) { r.Name = "original"; }
    static void Edit(Record& r) { r.Name = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Name); }
};
struct VehicleKind : KindOf<VehicleFacade, Vehicle> {
    static constexpr const char* Name = "Vehicle";
    static void Fill(Record& r, const Parents&, int) { r.Name = "original"; }
    static void Edit(Record& r) { r.Name = "edited"; }
    static std::string Value(const Record& r) { return TextOf(r.Name); }
};

// Stores the parent rows and builds records for the kind under test. The base class depends on the
// template parameter, so the test has to reach inherited members through this->.
template <class Kind>
class StampedFacadesTest : public FacadeTest {
protected:
    using Record = typename Kind::Record;

    // The same parents are stored for every kind, including those that refer to none. For the
    // vehicle, shop and RecordT04 kinds they are rows of the tested table itself, which the list
    // checks have to allow for.
    void SetUp() override {
        FacadeTest::SetUp();
        parents.vehicleId = NewVehicle()->Id;
        parents.shopId = NewShop()->Id;
        for (int i = 0; i < 2; ++i) {
            auto row = std::make_shared<RecordT04>();
            row->Id = Guid::NewGuid();
            Store<RecordT04>({row});
            parents.recordT04Ids.push_back(row->Id);
        }
        // Whatever storing the parents put in the journal is dropped, so the test can compare the
        // whole journal with its own writes.
        cloud.journal->clear();
    }

    // Builds a record without storing it. The number must differ between the records of one test,
    // and be 0 or 1 for RecordT13, which picks its parent row by it. The flag is the one the lists
    // filter on.
    std::shared_ptr<Record> New(int n, bool flag = false) const {
        auto record = std::make_shared<Record>();
        record->Id = Guid::NewGuid();
        Kind::Fill(*record, parents, n);
        record->RecordFlag = flag;
        return record;
    }
    // What the row holds in the edited column.
    std::string Stored(const Guid& id) const {
        auto row = Read<Record>(id);
        return row ? Kind::Value(*row) : "no row";
    }
    // The journal entry expected for an upload. The kind's Name has to match the name under which
    // its synchroniser writes to the journal.
    std::string Upload(const Guid& id) const { return Call(Kind::Name, "upload", id); }

    Parents parents;
};

using Kinds = ::testing::Types<RecordT01Kind, RecordT03Kind, RecordT04Kind, ExpenseKind, RecordT11Kind, RecordT13Kind,
                               ScheduledServiceKind, ShopKind, VehicleKind>;
// Runs the test below once for each kind in the list; a new kind needs its own struct and a place
// in that list.
TYPED_TEST_SUITE(StampedFacadesTest, Kinds);

// Takes one record through add, stamp-only update, full update and delete, with a second, flagged
// one for the lists, and checks the journal at the end. A facade call wired to the wrong store
// operation shows up as a wrong row, count or journal entry.
TYPED_TEST(StampedFacadesTest, EachCallReachesTheStoreOperationOfItsName) {
    using Kind = TypeParam;
    // Switched on before the first write, because the final journal expects the upload of that add
    // as well.
    this->CloudOn();
    typename Kind::Facade facade;

    auto record = this->New(0);
    EXPECT_EQ(Await(facade.AddAsync(record)), 1);
    // Read back from the row, since the starting value differs between kinds: "original", "12.50"
    // or "2020-01-01".
    const std::string original = this->Stored(record->Id);
    EXPECT_EQ(this->template Read<typename Kind::Record>(record->Id)->ChangeStamp, this->Stamp());

    // The stamp-only update keeps the stored column; the full update stores it.
    Kind::Edit(*record);
    const std::string edited = Kind::Value(*record);
    // If Edit left the value as it was, the checks below could not tell the two updates apart, so
    // the test stops here.
    ASSERT_NE(edited, original);
    // The clock moves on so that the new stamp differs from the one the add wrote; otherwise the
    // stamp check would pass without any update.
    this->Advance();
    EXPECT_EQ(Await(facade.UpdateAsync(record)), 1);
    EXPECT_EQ(this->template Read<typename Kind::Record>(record->Id)->ChangeStamp, this->Stamp());
    EXPECT_EQ(this->Stored(record->Id), original);

    this->Advance();
    // The same edited object goes to both updates, so the difference in the stored row comes from
    // the call alone.
    EXPECT_EQ(Await(facade.UpdateAndSaveAsync(record)), 1);
    EXPECT_EQ(this->Stored(record->Id), edited);

    auto flagged = this->New(1, true);
    EXPECT_EQ(Await(facade.AddAsync(flagged)), 1);
    // The parents of the records may be of the kind too.
    const auto inUse = Keys(Await(facade.GetAllAsync(false)));
    EXPECT_THAT(inUse, ::testing::Contains(record->Id));
    EXPECT_THAT(inUse, ::testing::Not(::testing::Contains(flagged->Id)));
    // An exact comparison works here, unlike in the list above, because the parent rows do not
    // carry the flag.
    EXPECT_EQ(Keys(Await(facade.GetAllAsync(true))), std::vector<Guid>{flagged->Id});

    EXPECT_EQ(Await(facade.DeleteByIdAsync(record->Id)), 1);
    EXPECT_EQ(Await(facade.DeleteByIdAsync(record->Id)), 0);
    EXPECT_EQ(this->Stored(record->Id), "no row");

    // Writes that reach no row yield 0 and send nothing.
    EXPECT_EQ(Await(facade.UpdateAsync(record)), 0);
    EXPECT_EQ(Await(facade.UpdateAndSaveAsync(record)), 0);

    const auto upload = this->Upload(record->Id);
    // Three uploads for the add and the two updates of the first record, one for the flagged add,
    // then one delete. The repeated delete and the two updates after it reached no row and add no
    // entry. The order counts.
    EXPECT_EQ(this->CloudCalls(), (storetest::Journal{upload, upload, upload, this->Upload(flagged->Id),
                                                      this->Call(Kind::Name, "delete", record->Id)}));
}

} // namespace
} // namespace facadetest
