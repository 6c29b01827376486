// The operations the repositories share, run through every repository that
// offers them, and the rules of the family on one of them.
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/ui/DateFormatHelper.h"

namespace repotest {
namespace {

// The tests below run once per type in Families. Repositories differ in what they offer, so each
// test probes with requires and compiles a step only where the method exists.
template <class Record>
class SharedOperationsTest : public RepositoryTest {
protected:
    using R = Record;

    // A record whose references name stored rows.
    std::shared_ptr<R> NewRecord() {
        auto record = std::make_shared<R>();
        record->Id = Guid::NewGuid();
        if constexpr (requires { record->VehicleId; }) {
            // The vehicle is created once and reused, so a record and its expense name the same
            // vehicle.
            if (!vehicle_) vehicle_ = NewVehicle();
            record->VehicleId = vehicle_->Id;
        }
        if constexpr (requires { record->ShopId; }) record->ShopId = NewShop()->Id;
        // Relies on vehicle_ being set by the VehicleId branch above: a record type with an
        // ExpenseId must have a VehicleId as well.
        if constexpr (requires { record->ExpenseId; }) record->ExpenseId = NewExpense(vehicle_->Id)->Id;
        if constexpr (requires { record->RecordT04Id; }) {
            auto linked = std::make_shared<RecordT04>();
            linked->Id = Guid::NewGuid();
            Store<RecordT04>({linked});
            record->RecordT04Id = linked->Id;
        }
        // Set only where the member is a Text. A type added to Families still needs a member of
        // this name, or the decltype does not compile.
        if constexpr (std::is_same_v<decltype(record->ChangeStamp), Text>) record->ChangeStamp = "stamp 1";
        return record;
    }

    std::shared_ptr<Vehicle> vehicle_;
};

using Families = ::testing::Types<RecordT01, RecordT03, Expense, RecordT04, Maintenance, RecordT16, RecordT11,
                                  RecordT13, ScheduledService, SupportingDocument>;
TYPED_TEST_SUITE(SharedOperationsTest, Families);

TYPED_TEST(SharedOperationsTest, AddIsWrittenAtTheSaveAndFoundBeforeIt) {
    using R = TypeParam;
    auto record = this->NewRecord();
    auto work = this->NewUnitOfWork();
    auto& repository = work->template Repository<TypeParam>();
    Await(repository.AddAsync(record));
    if constexpr (requires { repository.GetByIdAsync(Guid()); }) {
        // Compares the pointers, so the repository must return the very object that was added and
        // not an equal copy.
        EXPECT_EQ(Await(repository.GetByIdAsync(record->Id)), record) << "an added record is found before the save";
        EXPECT_FALSE(Await(repository.GetByIdAsync(Guid::NewGuid())));
    }
    // CountRows uses another context, so zero shows that AddAsync has written nothing yet.
    EXPECT_EQ(this->template CountRows<R>(), 0);
    EXPECT_EQ(Await(work->SaveAsync()), 1);
    EXPECT_TRUE(this->template Read<R>(record->Id));

    // A plain EXPECT_THROW could not look at the parameter name, so the exception is caught by
    // hand; ADD_FAILURE covers the case where nothing is thrown.
    try {
        Await(repository.AddAsync(nullptr));
        ADD_FAILURE() << "a missing record is refused";
    } catch (const platform::core::ArgumentNullException& error) {
        EXPECT_EQ(error.ParamName(), "record");
    }
}

TYPED_TEST(SharedOperationsTest, RawCommandsWriteAtOnce) {
    using R = TypeParam;
    auto record = this->NewRecord();
    this->template Store<R>({record});
    auto work = this->NewUnitOfWork();
    auto& repository = work->template Repository<TypeParam>();

    if constexpr (requires { repository.ExecuteTableCommandAsync(); }) {
        EXPECT_EQ(Await(repository.ExecuteTableCommandAsync()), 0) << "the fixed command changes nothing";
    }
    if constexpr (requires { repository.UpdateStampAsync(record); }) {
        // A copy is changed, so the stored value can differ from record only through the command.
        auto stamped = std::make_shared<R>(*record);
        stamped->ChangeStamp = "stamp 2";
        EXPECT_EQ(Await(repository.UpdateStampAsync(stamped)), 1);
        EXPECT_EQ(this->template Read<R>(record->Id)->ChangeStamp, std::optional<std::string>("stamp 2"));
        // With an unknown Id the command matches no row and reports 0, not an error.
        stamped->Id = Guid::NewGuid();
        EXPECT_EQ(Await(repository.UpdateStampAsync(stamped)), 0);
        EXPECT_THROW(Await(repository.UpdateStampAsync(nullptr)), platform::core::ArgumentNullException);
    }
    if constexpr (requires { repository.DeleteByIdAsync(Guid()); }) {
        // The miss is tried first, while the row still exists; the real delete then reports 1 and
        // must leave the table empty without SaveAsync having been called.
        EXPECT_EQ(Await(repository.DeleteByIdAsync(Guid::NewGuid())), 0);
        EXPECT_EQ(Await(repository.DeleteByIdAsync(record->Id)), 1);
        EXPECT_EQ(this->template CountRows<R>(), 0) << "without a save";
    }
}

TYPED_TEST(SharedOperationsTest, UpdateWritesEveryColumnAtTheSave) {
    using R = TypeParam;
    auto record = this->NewRecord();
    this->template Store<R>({record});
    // A copy never read by the unit of work, with its first text changed.
    auto changed = std::make_shared<R>(*record);
    // Looks up the first text column in the table definition, so the test works for any record
    // type without naming a member. A type in Families must have such a column, because text is
    // dereferenced below.
    const platform::orm::ColumnDef<R>* text = nullptr;
    for (const auto& column : platform::orm::Table<R>::Def().Columns)
        if (!text && column.Type == platform::orm::ValueType::Text) text = &column;
    text->Set(*changed, platform::orm::Value("changed"));

    auto work = this->NewUnitOfWork();
    auto& repository = work->template Repository<TypeParam>();
    // Some repositories offer a plain Update and others an UpdateAsync that must be awaited;
    // either way the write waits for SaveAsync.
    if constexpr (requires { repository.Update(changed); }) {
        repository.Update(changed);
        // The refused null must leave the pending update intact: the save below still writes one
        // row.
        EXPECT_THROW(repository.Update(nullptr), platform::core::ArgumentNullException);
    } else {
        Await(repository.UpdateAsync(changed));
    }
    EXPECT_EQ(Await(work->SaveAsync()), 1);
    EXPECT_EQ(text->Get(*this->template Read<R>(record->Id)), platform::orm::Value("changed"));
}

class RecordT01SharedTest : public RepositoryTest {};

TEST_F(RecordT01SharedTest, FailingSaveDropsTheAddsButNotTheRawCommands) {
    auto stored = std::make_shared<RecordT01>();
    stored->Id = Guid::NewGuid();
    stored->ChangeStamp = "old";
    Store<RecordT01>({stored});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<RecordT01>();
    auto added = std::make_shared<RecordT01>();
    // The add is pending while the stamp command below goes straight to the database, which puts
    // both kinds of write into one unit of work.
    Await(repository.AddAsync(added));
    auto stamped = std::make_shared<RecordT01>(*stored);
    stamped->ChangeStamp = "new";
    EXPECT_EQ(Await(repository.UpdateStampAsync(stamped)), 1);
    // An expense of a vehicle that does not exist makes the save fail.
    auto broken = std::make_shared<Expense>();
    broken->VehicleId = Guid::NewGuid();
    // Added through the context itself, so it joins the same save as the pending record and brings
    // that one down with it.
    work->Context().Expense().Add(broken);
    EXPECT_ANY_THROW(Await(work->SaveAsync()));

    // One row is the one stored at the start: the add was lost with the save, while the stamp
    // written before it stays "new".
    EXPECT_EQ(CountRows<RecordT01>(), 1);
    EXPECT_EQ(Read<RecordT01>(stored->Id)->ChangeStamp, std::optional<std::string>("new"));
}

} // namespace
} // namespace repotest
