// The shop store: the model, the default flag that one shop at most carries,
// and the reads.
#include "shared/data/stores/StoreTestSupport.h"

#include "shared/app/AppResources.h"
#include "shared/data/stores/ShopStore.h"

namespace storetest {
namespace {

class ShopStoreTest : public StoreTest {
protected:
    static std::shared_ptr<Shop> NewShopRecord(std::string name, bool isDefault = false) {
        auto shop = std::make_shared<Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = std::move(name);
        shop->Flag1 = isDefault;
        return shop;
    }
};

TEST_F(ShopStoreTest, ModelCarriesEveryColumnAndTheChangeKind) {
    CloudOn();
    auto shop = NewShopRecord("name", true);
    shop->Detail4 = "d4";
    shop->Detail3 = "d3";
    shop->Text1 = "t1";
    shop->Text2 = "t2";
    shop->Text3 = "t3";
    shop->Text4 = "t4";
    shop->Detail1 = "d1";
    shop->Text5 = "t5";
    shop->RecordFlag = true;
    EXPECT_EQ(Run<ShopStore>([&](auto& store) { return store.AddAsync(shop); }), 1);
    EXPECT_EQ(Run<ShopStore>([&](auto& store) { return store.UpdateAsync(shop); }), 1);

    const auto& received = cloud.shop->received;
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].changeKind, 0);
    EXPECT_EQ(received[1].changeKind, 1);
    const auto& model = *received[0].model;
    EXPECT_EQ(model.Id(), shop->Id);
    EXPECT_EQ(model.Name(), "name");
    EXPECT_EQ(model.Detail4(), "d4");
    EXPECT_EQ(model.Detail3(), "d3");
    EXPECT_EQ(model.Text1(), "t1");
    EXPECT_EQ(model.Text2(), "t2");
    EXPECT_EQ(model.Text3(), "t3");
    EXPECT_EQ(model.Text4(), "t4");
    EXPECT_EQ(model.Detail1(), "d1");
    EXPECT_EQ(model.Text5(), "t5");
    EXPECT_TRUE(model.Flag1());
    EXPECT_EQ(model.ChangeStamp(), Stamp());
    EXPECT_TRUE(model.RecordFlag());
}

struct ShopDefaultCase {
    const char* name;
    bool add; // an add, else a full update of a stored shop
};

class ShopDefaultFlagTest : public ShopStoreTest, public ::testing::WithParamInterface<ShopDefaultCase> {};

TEST_P(ShopDefaultFlagTest, TheWrittenDefaultShopTakesTheFlagAndOnlyItIsUploaded) {
    CloudOn();
    auto previous = NewShopRecord("previous", true);
    previous->ChangeStamp = "2001-01-01T00:00:00.0000000Z";
    auto other = NewShopRecord("other");
    other->ChangeStamp = previous->ChangeStamp;
    auto written = NewShopRecord("written");
    Store<Shop>({previous, other});
    if (!GetParam().add) Store<Shop>({written});

    Advance();
    written->Flag1 = true;
    written->Name = "edited";
    const int count = GetParam().add ? Run<ShopStore>([&](auto& store) { return store.AddAsync(written); })
                                     : Run<ShopStore>([&](auto& store) { return store.UpdateAndSaveAsync(written); });
    EXPECT_GE(count, 1);

    EXPECT_TRUE(Read<Shop>(written->Id)->Flag1);
    EXPECT_EQ(Read<Shop>(written->Id)->Name, "edited");
    EXPECT_FALSE(Read<Shop>(previous->Id)->Flag1);
    EXPECT_EQ(Read<Shop>(previous->Id)->ChangeStamp, written->ChangeStamp);
    EXPECT_EQ(written->ChangeStamp, Stamp());
    EXPECT_EQ(Read<Shop>(other->Id)->ChangeStamp, other->ChangeStamp);
    EXPECT_EQ(CloudCalls(), (Journal{Call("Shop", "upload", written->Id)}));
}

INSTANTIATE_TEST_SUITE_P(ShopStore, ShopDefaultFlagTest,
                         ::testing::Values(ShopDefaultCase{"Add", true}, ShopDefaultCase{"UpdateAndSave", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopStoreTest, AFullUpdateThatWritesNoRowMovesNoFlagAndUploadsNothing) {
    CloudOn();
    auto previous = NewShopRecord("previous", true);
    Store<Shop>({previous});
    auto absent = NewShopRecord("never stored", true);

    EXPECT_EQ(Run<ShopStore>([&](auto& store) { return store.UpdateAndSaveAsync(absent); }), 0);
    EXPECT_TRUE(Read<Shop>(previous->Id)->Flag1);
    EXPECT_EQ(Run<ShopStore>([&](auto& store) { return store.DeleteByIdAsync(absent->Id); }), 0);
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(ShopStoreTest, DeleteTakesTheExpensesOfTheShopsMaintenanceEntriesWithIt) {
    CloudOn();
    const auto vehicle = NewVehicle();
    auto shop = NewShopRecord("closing");
    auto otherShop = NewShopRecord("staying");
    Store<Shop>({shop, otherShop});
    auto entryAt = [&](const Guid& shopId) { return NewMaintenance(vehicle->Id, shopId); };
    const auto first = entryAt(shop->Id);
    const auto second = entryAt(shop->Id);
    const auto elsewhere = entryAt(otherShop->Id);
    auto service = std::make_shared<ScheduledService>();
    service->Id = Guid::NewGuid();
    service->VehicleId = vehicle->Id;
    service->ShopId = shop->Id;
    Store<ScheduledService>({service});

    EXPECT_EQ(Run<ShopStore>([&](auto& store) { return store.DeleteByIdAsync(shop->Id); }), 1);
    EXPECT_FALSE(Read<ScheduledService>(service->Id));
    for (const auto& gone : {first, second}) {
        EXPECT_FALSE(Read<Maintenance>(gone->Id));
        EXPECT_FALSE(Read<Expense>(gone->ExpenseId));
    }
    EXPECT_TRUE(Read<Maintenance>(elsewhere->Id));
    EXPECT_TRUE(Read<Expense>(elsewhere->ExpenseId));
    EXPECT_EQ(CloudCalls(), (Journal{Call("Shop", "delete", shop->Id), Call("Maintenance", "delete", first->Id),
                                     Call("Maintenance", "delete", second->Id),
                                     Call("ScheduledService", "delete", service->Id)}));
    using Pair = std::tuple<Guid, Guid>;
    EXPECT_EQ(cloud.maintenance->deletes,
              (std::vector<Pair>{{first->Id, first->ExpenseId}, {second->Id, second->ExpenseId}}));
}

TEST_F(ShopStoreTest, AFailedShopDeleteKeepsTheExpenses) {
    CloudOn();
    const auto vehicle = NewVehicle();
    auto shop = NewShopRecord("closing");
    Store<Shop>({shop});
    const auto entry = NewMaintenance(vehicle->Id, shop->Id);
    NewContext()->GetConnection().ExecuteScript(
        "CREATE TRIGGER refuse_expense_delete BEFORE DELETE ON \"Expense\" BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END");

    EXPECT_ANY_THROW(Run<ShopStore>([&](auto& store) { return store.DeleteByIdAsync(shop->Id); }));
    EXPECT_TRUE(Read<Shop>(shop->Id));
    EXPECT_TRUE(Read<Maintenance>(entry->Id));
    EXPECT_TRUE(Read<Expense>(entry->ExpenseId));
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(ShopStoreTest, ReadsPassTheRepositoryResultsOn) {
    EXPECT_TRUE(Run<ShopStore>([](auto& store) { return store.GetAllAsync(false); }).empty());
    EXPECT_EQ(Run<ShopStore>([](auto& store) { return store.GetByIdAsync(Guid::NewGuid()); }), nullptr);

    auto plain = NewShopRecord("plain");
    auto byDefault = NewShopRecord("default", true);
    Store<Shop>({plain, byDefault});
    const auto counts = Run<ShopStore>([&](auto& store) { return store.GetDependentCountsAsync(plain->Id); });
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_EQ(counts[0].PairText, AppResources::MaintenanceRecordsText());
    EXPECT_EQ(counts[0].PairNumber, 0);
    EXPECT_EQ(counts[1].PairText, AppResources::ScheduledServicesText());
    EXPECT_EQ(counts[1].PairNumber, 0);

    const auto all = Run<ShopStore>([](auto& store) { return store.GetAllAsync(false); });
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Id, byDefault->Id);
    EXPECT_EQ(Run<ShopStore>([&](auto& store) { return store.GetByIdAsync(plain->Id); })->Name, "plain");
    EXPECT_GE(Run<ShopStore>([](auto& store) { return store.RunTableCommandAsync(); }), 0);
    EXPECT_TRUE(CloudCalls().empty());
}

} // namespace
} // namespace storetest
