// Cloud deletes that fail are remembered on the device, tried again before
// each import, and keep the records they name out of the imports until the
// cloud has let them go: a record deleted while the cloud is away does not
// come back.
#include "shared/data/stores/StoreTestSupport.h"

#include "shared/data/stores/MaintenanceStore.h"
#include "shared/data/stores/PendingCloudDeletes.h"
#include "shared/data/stores/RecordT04Store.h"
#include "shared/data/stores/SyncedRecordImportStore.h"

#include <fstream>

namespace storetest {
namespace {

using Entry = PendingCloudDeletes::Entry;

class PendingCloudDeletesTest : public StoreTest {
protected:
    std::shared_ptr<RecordT04> NewT04(std::string name) const {
        auto record = std::make_shared<RecordT04>();
        record->Id = Guid::NewGuid();
        record->Name = std::move(name);
        record->ChangeStamp = "2024-01-02T03:04:05.0000000Z";
        return record;
    }
    // The cloud's copy of the record, as a fetch hands it over.
    static std::shared_ptr<RecordT04> CloudCopy(const std::shared_ptr<RecordT04>& record) {
        return std::make_shared<RecordT04>(*record);
    }
    void ImportT04(std::vector<std::shared_ptr<RecordT04>> incoming) const {
        (void)Run<SyncedRecordImportStore>(
            [&](auto& store) { return store.template ImportAsync<RecordT04>(std::move(incoming)); });
    }
};

TEST_F(PendingCloudDeletesTest, ARecordDeletedWhileTheCloudIsAwayStaysDeleted) {
    CloudOn();
    const auto deleted = NewT04("deleted here");
    const auto kept = NewT04("kept");
    Store<RecordT04>({deleted, kept});
    cloud.recordT04->failure = CloudFailure::FaultedTask;
    EXPECT_EQ(Run<RecordT04Store>([&](auto& store) { return store.DeleteByIdAsync(deleted->Id); }), 1);
    EXPECT_EQ(PendingCloudDeletes::Load(), (std::vector<Entry>{{"RecordT04", {deleted->Id}}}));

    // Still away: tried again, still remembered, and the record stays out.
    const auto fresh = NewT04("new in the cloud");
    ImportT04({CloudCopy(deleted), CloudCopy(kept), fresh});
    EXPECT_FALSE(Read<RecordT04>(deleted->Id));
    EXPECT_TRUE(Read<RecordT04>(fresh->Id)) << "the rest of the import goes on";
    EXPECT_EQ(cloud.recordT04->deletes.size(), 2u);
    EXPECT_EQ(PendingCloudDeletes::Load().size(), 1u);

    // Back: the delete is made and forgotten; the list fetched before it still holds the record.
    cloud.recordT04->failure = CloudFailure::None;
    ImportT04({CloudCopy(deleted)});
    EXPECT_FALSE(Read<RecordT04>(deleted->Id));
    EXPECT_EQ(cloud.recordT04->deletes.size(), 3u);
    EXPECT_TRUE(PendingCloudDeletes::Load().empty());

    // Nothing remembered: the import neither calls the cloud nor leaves anything out.
    cloud.journal->clear();
    ImportT04({CloudCopy(deleted)});
    EXPECT_TRUE(Read<RecordT04>(deleted->Id)) << "a record the cloud still has is a record of another device";
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(PendingCloudDeletesTest, AMaintenanceDeleteHoldsItsExpenseBackToo) {
    CloudOn();
    const auto vehicle = NewVehicle();
    const auto shop = NewShop();
    const auto entry = NewMaintenance(vehicle->Id, shop->Id);
    const auto expense = Read<Expense>(entry->ExpenseId);
    ASSERT_TRUE(expense);
    cloud.maintenance->failure = CloudFailure::Throw;
    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.DeleteByIdAsync(entry->Id, expense->Id); }), 2);
    EXPECT_EQ(PendingCloudDeletes::HeldKeys("Maintenance"), std::set<Guid>{entry->Id});
    EXPECT_EQ(PendingCloudDeletes::HeldKeys("Expense"), std::set<Guid>{expense->Id});

    // The expense's import tries the pair's delete again, with both keys.
    (void)Run<SyncedRecordImportStore>([&](auto& store) {
        return store.template ImportAsync<Expense>({std::make_shared<Expense>(*expense)});
    });
    EXPECT_FALSE(Read<Expense>(expense->Id));
    ASSERT_EQ(cloud.maintenance->deletes.size(), 2u);
    EXPECT_EQ(cloud.maintenance->deletes[1], std::make_tuple(entry->Id, expense->Id));
}

TEST_F(PendingCloudDeletesTest, TheListIsKeptBesideTheDatabaseAndSkipsWhatItCannotRead) {
    const Guid first = Guid::NewGuid();
    const Guid second = Guid::NewGuid();
    PendingCloudDeletes::Add({"Shop", {first}});
    PendingCloudDeletes::Add({"Shop", {first}});
    PendingCloudDeletes::Add({"Maintenance", {first, second}});
    EXPECT_THROW(PendingCloudDeletes::Add({"Maintenance", {first}}), platform::core::ArgumentException);
    EXPECT_THROW(PendingCloudDeletes::Add({"NoSuchKind", {first}}), platform::core::ArgumentException);

    auto path = DatabasePath();
    path += "-cloud-deletes";
    std::ofstream(path, std::ios::app) << "Shop not-a-key\nVehicle\n\n";
    EXPECT_EQ(PendingCloudDeletes::Load(),
              (std::vector<Entry>{{"Shop", {first}}, {"Maintenance", {first, second}}}));
    EXPECT_EQ(Warnings().size(), 2u);
}

TEST_F(PendingCloudDeletesTest, NothingIsRememberedWhileTheSwitchIsOffOrTheDeleteSucceeds) {
    const auto record = NewT04("local only");
    const auto other = NewT04("synchronised");
    Store<RecordT04>({record, other});
    cloud.recordT04->failure = CloudFailure::FaultedTask;
    EXPECT_EQ(Run<RecordT04Store>([&](auto& store) { return store.DeleteByIdAsync(record->Id); }), 1);
    CloudOn();
    cloud.recordT04->failure = CloudFailure::None;
    EXPECT_EQ(Run<RecordT04Store>([&](auto& store) { return store.DeleteByIdAsync(other->Id); }), 1);
    EXPECT_TRUE(PendingCloudDeletes::Load().empty());
}

} // namespace
} // namespace storetest
