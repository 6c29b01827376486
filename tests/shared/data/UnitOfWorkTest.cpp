// The unit of work: one context, lazily built repositories, the save and
// the end of the operation.
#include "support/DatabaseFixture.h"

#include "shared/data/DataTestSupport.h"
#include "shared/data/UnitOfWork.h"

#include <filesystem>

using namespace kelo;
using namespace datatest;
using platform::core::ArgumentNullException;

namespace {

class UnitOfWorkTest : public testsupport::DatabaseTest {};

TEST_F(UnitOfWorkTest, EachRepositoryIsBuiltOncePerUnitOfWorkOnItsContext) {
    UnitOfWork first(NewContext());
    UnitOfWork second(NewContext());
    ASSERT_NE(&first.Context(), &second.Context());
    auto check = [&](auto getter) {
        auto& repository = getter(first);
        EXPECT_EQ(&getter(first), &repository);
        EXPECT_EQ(&repository.Context(), &first.Context());
        auto& other = getter(second);
        EXPECT_NE(&other, &repository);
        EXPECT_EQ(&other.Context(), &second.Context());
    };
    auto checkKinds = [&]<class... R>() {
        (check([](UnitOfWork& unit) -> auto& { return unit.Repository<R>(); }), ...);
    };
    checkKinds.operator()<RecordT01, RecordT03, Expense, RecordT04, Maintenance, RecordT16, RecordT11, KindRecord,
                          RecordT06, ScheduledService, Shop, SupportingDocument, Theme, RecordT13, Vehicle>();
    check([](UnitOfWork& unit) -> auto& { return unit.KindSeedRepository(); });
}

TEST_F(UnitOfWorkTest, NullContextIsRefusedBeforeAnyDatabaseWork) {
    try {
        UnitOfWork unit(nullptr);
        FAIL() << "no error";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "context");
    }
    EXPECT_FALSE(std::filesystem::exists(DatabasePath()));
}

TEST_F(UnitOfWorkTest, SaveAsyncWritesWhatEveryRepositoryChanged) {
    UnitOfWork unit(NewContext());
    EXPECT_EQ(unit.SaveAsync().Result(), 0);

    auto vehicle = New<Vehicle>();
    unit.Repository<Vehicle>().Context().Vehicle().Add(vehicle);
    EXPECT_EQ(unit.SaveAsync().Result(), 1);

    auto shop = New<Shop>();
    unit.Repository<Shop>().Context().Shop().Add(shop);
    auto maintenance = New<Maintenance>();
    maintenance->VehicleId = vehicle->Id;
    maintenance->ShopId = shop->Id;
    maintenance->Expense = New<Expense>();
    maintenance->Expense->VehicleId = vehicle->Id;
    unit.Repository<Maintenance>().Context().Maintenance().Add(maintenance);
    EXPECT_EQ(unit.SaveAsync().Result(), 3);

    // A failing save completes the task with its error.
    auto orphan = New<Expense>();
    orphan->VehicleId = Guid::NewGuid();
    unit.Repository<Expense>().Context().Expense().Add(orphan);
    auto failing = unit.SaveAsync();
    EXPECT_TRUE(failing.IsCompleted());
    EXPECT_ANY_THROW(failing.Result());
}

TEST_F(UnitOfWorkTest, DisposeTwiceDisposesTheContextOnce) {
    UnitOfWork unit(NewContext());
    unit.Repository<Shop>();
    EXPECT_FALSE(unit.IsDisposed());
    unit.Dispose();
    EXPECT_TRUE(unit.IsDisposed());
    EXPECT_TRUE(unit.Context().IsDisposed());
    EXPECT_NO_THROW(unit.Dispose());
    EXPECT_TRUE(unit.IsDisposed());
    EXPECT_THROW(unit.SaveAsync().Result(), platform::core::ObjectDisposedException);
}

} // namespace
