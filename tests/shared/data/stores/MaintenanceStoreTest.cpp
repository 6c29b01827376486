// The maintenance store: an entry is written, uploaded and deleted together
// with the expense it owns, and the documents chosen for a new entry are
// attached in the same transaction.
#include "shared/data/stores/StoreTestSupport.h"

#include "shared/data/stores/MaintenanceStore.h"

namespace storetest {
namespace {

class MaintenanceStoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        vehicle_ = NewVehicle("mine");
        shop_ = NewShop();
    }

    // An entry with the expense the editor builds for it.
    std::shared_ptr<Maintenance> Entry() const {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->Amount = Decimal::Parse("80.50");
        expense->Description = "oil change";
        expense->Date = DateTime(2024, 2, 3);
        expense->Kind = 8;
        expense->VehicleId = vehicle_->Id;
        auto entry = std::make_shared<Maintenance>();
        entry->Id = Guid::NewGuid();
        entry->Name = "oil";
        entry->Description = "engine oil";
        entry->Text1 = "5W-30";
        entry->Date1 = DateTime(2024, 2, 3);
        entry->Date2 = DateTime(2025, 2, 3);
        entry->Flag1 = true;
        entry->VehicleId = vehicle_->Id;
        entry->ShopId = shop_->Id;
        entry->ExpenseId = expense->Id;
        entry->Expense = expense;
        return entry;
    }

    // A stored document of no maintenance entry.
    Guid Document() const {
        auto document = std::make_shared<SupportingDocument>();
        document->Id = Guid::NewGuid();
        document->Name = "receipt";
        Store<SupportingDocument>({document});
        return document->Id;
    }

    std::shared_ptr<Vehicle> vehicle_;
    std::shared_ptr<Shop> shop_;
};

TEST_F(MaintenanceStoreTest, AddWritesTheEntryAndItsExpenseWithOneStampAndUploadsBoth) {
    CloudOn();
    auto entry = Entry();
    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.AddAsync(entry, {}); }), 2);

    EXPECT_EQ(Read<Maintenance>(entry->Id)->ChangeStamp, Stamp());
    const auto storedExpense = Read<Expense>(entry->ExpenseId);
    EXPECT_EQ(storedExpense->ChangeStamp, Stamp());
    EXPECT_FALSE(storedExpense->Flag1);
    EXPECT_EQ(CloudCalls(),
              (Journal{Call("Maintenance", "upload", entry->Id), Call("Expense", "upload", entry->ExpenseId)}));

    const auto& maintenance = *cloud.maintenance->received.at(0).model;
    EXPECT_EQ(cloud.maintenance->received[0].changeKind, 0);
    EXPECT_EQ(maintenance.Id(), entry->Id);
    EXPECT_EQ(maintenance.Name(), "oil");
    EXPECT_EQ(maintenance.Description(), "engine oil");
    EXPECT_EQ(maintenance.Text1(), "5W-30");
    EXPECT_TRUE(maintenance.Flag1());
    EXPECT_EQ(maintenance.Date1(), entry->Date1);
    EXPECT_EQ(maintenance.Date2(), entry->Date2);
    EXPECT_EQ(maintenance.ShopId(), shop_->Id);
    EXPECT_EQ(maintenance.VehicleId(), vehicle_->Id);
    EXPECT_EQ(maintenance.ExpenseId(), entry->ExpenseId);
    EXPECT_EQ(maintenance.ChangeStamp(), Stamp());

    const auto& expense = *cloud.expense->received.at(0).model;
    EXPECT_EQ(cloud.expense->received[0].changeKind, 0);
    EXPECT_EQ(expense.Id(), entry->ExpenseId);
    EXPECT_EQ(expense.Amount(), Decimal::Parse("80.50"));
    EXPECT_EQ(expense.Kind(), 8);
    EXPECT_TRUE(expense.Flag1()) << "an entry's expense always goes up as the entry's own";
    EXPECT_EQ(expense.ChangeStamp(), Stamp());
}

TEST_F(MaintenanceStoreTest, ChosenDocumentsAreAttachedWithTheEntryAndUploadedAfterIt) {
    for (const bool cloudOn : {true, false}) {
        SCOPED_TRACE(cloudOn ? "cloud on" : "cloud off");
        SetCloudSwitch(cloudOn ? 1 : 0);
        cloud.journal->clear();
        const auto first = Document();
        const auto second = Document();
        auto entry = Entry();
        EXPECT_EQ(Run<MaintenanceStore>(
                      [&](auto& store) { return store.AddAsync(entry, {first, Guid::NewGuid(), second}); }),
                  2);
        EXPECT_EQ(Read<SupportingDocument>(first)->MaintenanceId, entry->Id);
        EXPECT_EQ(Read<SupportingDocument>(second)->MaintenanceId, entry->Id);
        Journal expected;
        if (cloudOn)
            expected = {Call("Maintenance", "upload", entry->Id), Call("Expense", "upload", entry->ExpenseId),
                        Call("SupportingDocument", "background", first),
                        Call("SupportingDocument", "background", second)};
        EXPECT_EQ(CloudCalls(), expected);
    }
}

TEST_F(MaintenanceStoreTest, AnEntryWhoseDocumentsCannotBeAttachedIsNotSaved) {
    CloudOn();
    const auto document = Document();
    NewContext()->GetConnection().ExecuteScript(
        "CREATE TRIGGER refuse_attach BEFORE UPDATE ON \"SupportingDocument\" BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END");
    auto entry = Entry();
    EXPECT_ANY_THROW(Run<MaintenanceStore>([&](auto& store) { return store.AddAsync(entry, {document}); }));
    EXPECT_FALSE(Read<Maintenance>(entry->Id));
    EXPECT_FALSE(Read<Expense>(entry->ExpenseId));
    EXPECT_FALSE(Read<SupportingDocument>(document)->MaintenanceId);
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(MaintenanceStoreTest, StampUpdateLeavesTheExpenseWhileFullUpdateWritesIt) {
    auto entry = Entry();
    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.AddAsync(entry, {}); }), 2);
    const std::string added = Stamp();
    CloudOn();

    Advance();
    entry->Expense->Amount = Decimal::Parse("99");
    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.UpdateAsync(entry); }), 1);
    EXPECT_EQ(Read<Maintenance>(entry->Id)->ChangeStamp, Stamp());
    EXPECT_EQ(Read<Expense>(entry->ExpenseId)->ChangeStamp, added);
    EXPECT_EQ(Read<Expense>(entry->ExpenseId)->Amount, Decimal::Parse("80.50"));

    Advance();
    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.UpdateAndSaveAsync(entry); }), 2);
    EXPECT_EQ(Read<Maintenance>(entry->Id)->ChangeStamp, Stamp());
    EXPECT_EQ(Read<Expense>(entry->ExpenseId)->ChangeStamp, Stamp());
    EXPECT_EQ(Read<Expense>(entry->ExpenseId)->Amount, Decimal::Parse("99"));

    ASSERT_EQ(cloud.maintenance->received.size(), 2u);
    ASSERT_EQ(cloud.expense->received.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(cloud.maintenance->received[i].changeKind, 1);
        EXPECT_EQ(cloud.expense->received[i].changeKind, 1);
    }
    EXPECT_EQ(cloud.expense->received[1].model->ChangeStamp(), Stamp());
}

TEST_F(MaintenanceStoreTest, DeleteReachesTheCloudWithBothKeysOnlyWhenRowsWent) {
    CloudOn();
    auto entry = Entry();
    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.AddAsync(entry, {}); }), 2);
    cloud.journal->clear();

    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.DeleteByIdAsync(Guid::NewGuid(), Guid::NewGuid()); }), 0);
    EXPECT_TRUE(CloudCalls().empty());

    EXPECT_EQ(Run<MaintenanceStore>([&](auto& store) { return store.DeleteByIdAsync(entry->Id, entry->ExpenseId); }), 2);
    EXPECT_EQ(CountRows<Maintenance>(), 0);
    EXPECT_EQ(CountRows<Expense>(), 0);
    ASSERT_EQ(cloud.maintenance->deletes.size(), 1u);
    EXPECT_EQ(cloud.maintenance->deletes[0], std::make_tuple(entry->Id, entry->ExpenseId));
}

TEST_F(MaintenanceStoreTest, AnEntryWithoutItsExpenseIsRefusedBeforeAnythingIsWritten) {
    CloudOn();
    auto entry = Entry();
    entry->Expense = nullptr;
    EXPECT_THROW(Run<MaintenanceStore>([&](auto& store) { return store.AddAsync(entry, {Guid::NewGuid()}); }),
                 platform::core::ArgumentException);
    EXPECT_THROW(Run<MaintenanceStore>([&](auto& store) { return store.UpdateAsync(entry); }),
                 platform::core::ArgumentException);
    EXPECT_THROW(Run<MaintenanceStore>([&](auto& store) { return store.UpdateAndSaveAsync(entry); }),
                 platform::core::ArgumentException);
    EXPECT_EQ(CountRows<Maintenance>(), 0);
    EXPECT_TRUE(CloudCalls().empty());
}

} // namespace
} // namespace storetest
