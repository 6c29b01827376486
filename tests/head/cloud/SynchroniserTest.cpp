// The operations of the synchronisers on the cloud stand-in: fetching page
// by page, uploading in batches, single uploads and deletes, the kinds'
// own operations, and their registration.

#include "CloudSyncTestSupport.h"

#include "head/cloud/CloudActionService.h"

#include "platform/core/DependencyService.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"

#include <algorithm>

namespace cloudsync {
namespace {

std::shared_ptr<ExpenseModel> NewExpense(int kind = 1, int changeKind = 0) {
    auto model = std::make_shared<ExpenseModel>();
    model->SetId(Guid::NewGuid());
    model->SetKind(kind);
    model->SetDescription("expense " + std::to_string(kind));
    model->SetChangeKind(changeKind);
    return model;
}

std::vector<std::shared_ptr<ExpenseModel>> NewExpenses(int count) {
    std::vector<std::shared_ptr<ExpenseModel>> models;
    for (int i = 0; i < count; ++i) models.push_back(NewExpense(i));
    return models;
}

std::shared_ptr<RecordT16Model> NewMedia(Guid vehicleId) {
    auto model = std::make_shared<RecordT16Model>();
    model->SetId(Guid::NewGuid());
    model->SetVehicleId(vehicleId);
    model->SetExtra1(vehicleId.ToString());
    model->SetName("photo");
    return model;
}

// --- fetching

using CloudFetchTest = CloudSyncTest;

TEST_F(CloudFetchTest, AllPagesMakeOneList) {
    auto service = Make<ExpenseCloudService>();
    Await(service->UploadAllAsync(NewExpenses(10)));
    Db().SetPageSize(3);
    EXPECT_EQ(Await(service->GetAllAsync()).size(), 10u);
    // Four pages: a failure of the fifth query never comes, of the fourth does.
    Db().InjectError(OperationKind::Query, 3, 1, 4);
    EXPECT_EQ(Await(service->GetAllAsync()).size(), 10u);
    Db().InjectError(OperationKind::Query, 3, 1, 3);
    EXPECT_THROW(Await(service->GetAllAsync()), CloudSyncException);
}

TEST_F(CloudFetchTest, FailedPageFailsTheFetch) {
    auto expenses = Make<ExpenseCloudService>();
    Await(expenses->UploadAllAsync(NewExpenses(5)));
    Db().SetPageSize(2);
    Db().InjectError(OperationKind::Query, ErrorCode::AccountTemporarilyUnavailable, 1, 1);
    EXPECT_THROW(Await(expenses->GetAllAsync()), CloudAccountException);
    Db().InjectError(OperationKind::Query, ErrorCode::InternalError, 1, 1);
    EXPECT_THROW(Await(expenses->GetAllAsync()), CloudSyncException);
}

// The list handed out is the caller's: the next fetch does not empty it.
TEST_F(CloudFetchTest, ListHandedOutOutlivesTheNextFetch) {
    auto service = Make<ExpenseCloudService>();
    Await(service->UploadAllAsync(NewExpenses(3)));
    const auto first = Await(service->GetAllAsync());
    Await(service->UploadAllAsync(NewExpenses(2)));
    Db().InjectError(OperationKind::Query, 3);
    EXPECT_THROW(Await(service->GetAllAsync()), CloudSyncException);
    const auto second = Await(service->GetAllAsync());
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(second.size(), 5u);
}

// A record that cannot be read is left out of the list and reported by its
// key; a record named by the empty key names no key and is left out too.
TEST_F(CloudFetchTest, UnreadRecordsAreReportedByTheirKeys) {
    auto service = Make<ExpenseCloudService>();
    const auto expenses = NewExpenses(3);
    Await(service->UploadAllAsync(expenses));
    auto broken = Stored(expenses[1]->Id().ToString());
    broken->Set(SyncedKind<Expense>::Kind().Format().KeyOf("Amount"), std::string("not a number"));
    ASSERT_TRUE(SaveRaw(broken));
    auto emptyKey = std::make_shared<platform::cloudkit::Record>(ExpenseCloudService::RecordType(),
                                                                RecordID{Guid().ToString(), ZoneId()});
    ASSERT_TRUE(SaveRaw(emptyKey));

    const auto rows = Await(service->GetAllAsync());
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) EXPECT_NE(row->Id, Guid());
    EXPECT_EQ(service->UnreadKeys(), std::vector<Guid>{expenses[1]->Id()});
    // Both are reported with their reason, the one that names no key too.
    const auto unread = service->UnreadRecords();
    ASSERT_EQ(unread.size(), 2u);
    std::vector<std::string> names{unread[0].Name, unread[1].Name};
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{Guid().ToString(), expenses[1]->Id().ToString()}));
    for (const auto& record : unread) EXPECT_FALSE(record.Reason.empty());

    Await(service->DeleteRecordAsync(expenses[1]->Id()));
    (void)Await(service->GetAllAsync());
    EXPECT_TRUE(service->UnreadKeys().empty()) << "each fetch reports its own";
    EXPECT_EQ(service->UnreadRecords().size(), 1u) << "the record that names no key stays";
}

// One unreadable RecordT11 record fails the whole fetch; once it is gone the
// fetch delivers again. A record without its text key is readable.
TEST_F(CloudFetchTest, RecordT11ReadFailuresFailTheFetch) {
    auto service = Make<RecordT11CloudService>();
    auto good = std::make_shared<RecordT11Model>();
    good->SetId(Guid::NewGuid());
    auto bad = std::make_shared<RecordT11Model>();
    bad->SetId(Guid::NewGuid());
    Await(service->UploadAllAsync({good, bad}));
    auto withoutText = Stored(good->Id().ToString());
    withoutText->Set(std::string(CloudKeys::NoteTextKey), std::nullopt);
    ASSERT_TRUE(SaveRaw(withoutText));
    auto broken = Stored(bad->Id().ToString());
    broken->Set("RecordT11_Amount2", std::nullopt);
    ASSERT_TRUE(SaveRaw(broken));

    try {
        (void)Await(service->GetAllAsync());
        ADD_FAILURE() << "the fetch delivered";
    } catch (const CloudRecordReadException& error) {
        EXPECT_EQ(std::string(error.what()), AppResources::CloudRecordReadMessage());
    }
    EXPECT_EQ(service->ReadFailures(), std::set<std::string>{std::string(RecordT11CloudService::ReadFailureText)});

    Await(service->DeleteRecordAsync(bad->Id()));
    const auto rows = Await(service->GetAllAsync());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Description, std::nullopt);
    EXPECT_TRUE(service->ReadFailures().empty());

    // Every failed status raises, with the failure's description.
    Db().InjectError(OperationKind::Query, ErrorCode::InternalError);
    EXPECT_THROW(Await(service->GetAllAsync()), CloudSyncException);
}

// --- uploading in batches

using CloudBatchTest = CloudSyncTest;

// 450 models go in batches of 200, 200 and 50, one after the other: a
// failure of the n-th modify operation loses exactly that batch, the others
// are saved, and the failure is raised after the last batch.
TEST_F(CloudBatchTest, BatchesOfTwoHundred) {
    const struct {
        int failingBatch; // -1: none
        std::size_t saved;
    } cases[] = {{0, 250}, {1, 250}, {2, 400}, {3, 450}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failingBatch);
        auto service = Make<ExpenseCloudService>();
        Await(service->DeleteZoneAsync());
        Db().InjectError(OperationKind::Modify, 15, 1, c.failingBatch);
        if (c.saved < 450) {
            EXPECT_THROW(Await(service->UploadAllAsync(NewExpenses(450))), CloudSyncException);
        } else {
            Await(service->UploadAllAsync(NewExpenses(450)));
        }
        Db().ClearFaults();
        EXPECT_EQ(Await(service->GetAllAsync()).size(), c.saved);
    }
}

TEST_F(CloudBatchTest, ExactlyTwoHundredIsOneOperation) {
    auto service = Make<ExpenseCloudService>();
    Db().InjectError(OperationKind::Modify, 15, 1, 1);
    Await(service->UploadAllAsync(NewExpenses(200)));
    EXPECT_EQ(Await(service->GetAllAsync()).size(), 200u);
}

// One refused record fails its batch as a whole; the kinds that report
// messages carry the failure's description.
TEST_F(CloudBatchTest, RefusedRecordFailsItsBatch) {
    auto models = NewExpenses(250);
    Db().InjectRecordError(models[230]->Id().ToString(), 15);
    EXPECT_THROW(Await(Make<ExpenseCloudService>()->UploadAllAsync(models)), CloudSyncException);
    Db().ClearFaults();
    EXPECT_EQ(Await(Make<ExpenseCloudService>()->GetAllAsync()).size(), 200u);
}

TEST_F(CloudBatchTest, EmptyListSendsNothing) {
    auto service = Make<ExpenseCloudService>();
    Db().SetAccountAvailable(false);
    Await(service->UploadListAsync({}));
    Await(Make<RecordT16CloudService>()->UploadForVehicleAsync({}, Guid::NewGuid()));
    Await(Make<SupportingDocumentCloudService>()->UploadGroupsAsync({}));
    EXPECT_THROW(Await(service->UploadListAsync({NewExpense()})), CloudAccountException);
}

// --- single uploads and deletes

using CloudSingleRecordTest = CloudSyncTest;

TEST_F(CloudSingleRecordTest, UploadAddsUpdatesOrDoesNothingByChangeKind) {
    auto service = Make<ExpenseCloudService>();
    auto model = NewExpense(1, 0);
    Await(service->UploadAsync(model));
    EXPECT_EQ(TextAt(Stored(model->Id().ToString()), "Description"), "expense 1");

    model->SetDescription("changed");
    model->SetChangeKind(1);
    Await(service->UploadAsync(model));
    EXPECT_EQ(TextAt(Stored(model->Id().ToString()), "Description"), "changed");

    model->SetDescription("not sent");
    model->SetChangeKind(2);
    Await(service->UploadAsync(model));
    EXPECT_EQ(TextAt(Stored(model->Id().ToString()), "Description"), "changed");
}

// An update of a record the cloud does not hold creates it, so the edit is
// not lost.
TEST_F(CloudSingleRecordTest, UpdateOfMissingRecordCreatesIt) {
    auto model = NewExpense(3, 1);
    Await(Make<ExpenseCloudService>()->UploadAsync(model));
    auto rows = Await(Make<ExpenseCloudService>()->GetAllAsync());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]->Kind, 3);
}

// A failed save reaches the caller instead of vanishing.
TEST_F(CloudSingleRecordTest, FailedUploadsRaise) {
    auto service = Make<ExpenseCloudService>();
    (void)Await(service->GetZoneAsync());
    Db().InjectError(OperationKind::Save, 4);
    EXPECT_THROW(Await(service->UploadAsync(NewExpense(1, 0))), CloudSyncException);
    Db().InjectError(OperationKind::Fetch, 9);
    EXPECT_THROW(Await(service->UploadAsync(NewExpense(1, 1))), CloudAccountException);
    Db().SetAccountAvailable(false);
    EXPECT_THROW(Await(service->UploadAsync(NewExpense(1, 0))), CloudAccountException);
    Db().ClearFaults();
    EXPECT_TRUE(Await(service->GetAllAsync()).empty());
}

TEST_F(CloudSingleRecordTest, DeleteRemovesTheRecordAndToleratesAMissingOne) {
    auto service = Make<ExpenseCloudService>();
    auto model = NewExpense();
    Await(service->UploadAsync(model));
    Await(service->DeleteRecordAsync(model->Id()));
    EXPECT_EQ(Stored(model->Id().ToString()), nullptr);
    Await(service->DeleteRecordAsync(model->Id()));

    // A delete that fails is not dropped: the record would come back at the next merge.
    Await(service->UploadAsync(model));
    Db().InjectError(OperationKind::Delete, 3);
    EXPECT_THROW(Await(service->DeleteRecordAsync(model->Id())), CloudSyncException);
    EXPECT_NE(Stored(model->Id().ToString()), nullptr);
}

TEST_F(CloudSingleRecordTest, MaintenanceDeleteTakesItsExpenseAlong) {
    auto expenses = Make<ExpenseCloudService>();
    auto maintenances = Make<MaintenanceCloudService>();
    auto expense = NewExpense();
    auto maintenance = std::make_shared<MaintenanceModel>();
    maintenance->SetId(Guid::NewGuid());
    maintenance->SetExpenseId(expense->Id());
    Await(expenses->UploadAsync(expense));
    Await(maintenances->UploadAsync(maintenance));

    // The first delete fails: the expense stays, and the caller learns of it.
    Db().InjectError(OperationKind::Delete, 3);
    EXPECT_THROW(Await(maintenances->DeleteRecordAsync(maintenance->Id(), expense->Id())), CloudSyncException);
    EXPECT_NE(Stored(expense->Id().ToString()), nullptr);

    Await(maintenances->DeleteRecordAsync(maintenance->Id(), expense->Id()));
    EXPECT_EQ(Stored(maintenance->Id().ToString()), nullptr);
    EXPECT_EQ(Stored(expense->Id().ToString()), nullptr);
}

// --- zone management

using CloudZoneTest = CloudSyncTest;

TEST_F(CloudZoneTest, DeletedZoneIsMadeAnewAndOthersResetTheirs) {
    auto first = Make<ExpenseCloudService>();
    auto second = Make<ExpenseCloudService>();
    Await(first->DeleteZoneAsync()); // no zone yet: nothing happens
    Await(first->UploadAllAsync(NewExpenses(2)));
    (void)Await(second->GetZoneAsync());

    Await(first->DeleteZoneAsync());
    EXPECT_FALSE(first->Zone());
    EXPECT_TRUE(Await(first->GetAllAsync()).empty());
    // The second still holds the zone object of before; the database's zone
    // is a new one, so its calls work on.
    EXPECT_TRUE(second->Zone());
    Await(second->ResetZoneAsync());
    EXPECT_TRUE(Await(second->GetAllAsync()).empty());

    // Without any zone the cached one no longer exists.
    Await(first->DeleteZoneAsync());
    EXPECT_THROW(Await(second->GetAllAsync()), CloudSyncException);
    Await(second->ResetZoneAsync());
    EXPECT_TRUE(Await(second->GetAllAsync()).empty());
}

// --- the kinds' own operations

using CloudKindOperationTest = CloudSyncTest;

TEST_F(CloudKindOperationTest, VehicleExistsAndIsEnsured) {
    auto service = Make<VehicleCloudService>();
    auto vehicle = std::make_shared<VehicleModel>();
    vehicle->SetId(Guid::NewGuid());
    vehicle->SetName("Car");
    EXPECT_FALSE(Await(service->ExistsAsync(vehicle->Id())));
    // A vehicle the cloud lacks is created, so that its media can follow.
    EXPECT_TRUE(Await(service->EnsureRecordAsync(vehicle)));
    EXPECT_TRUE(Await(service->ExistsAsync(vehicle->Id())));
    EXPECT_EQ(TextAt(Stored(vehicle->Id().ToString()), "Name"), "Car");
    EXPECT_TRUE(Await(service->EnsureRecordAsync(vehicle)));

    Db().InjectError(OperationKind::Fetch, 9);
    EXPECT_THROW(Await(service->EnsureRecordAsync(vehicle)), CloudAccountException);
    Db().InjectError(OperationKind::Fetch, 4);
    EXPECT_THROW(Await(service->EnsureRecordAsync(vehicle)), CloudSyncException);
    Db().InjectError(OperationKind::Fetch, 4);
    EXPECT_FALSE(Await(service->ExistsAsync(vehicle->Id())));
}

TEST_F(CloudKindOperationTest, MediaFollowTheirVehicle) {
    auto media = Make<RecordT16CloudService>();
    auto vehicle = std::make_shared<VehicleModel>();
    vehicle->SetId(Guid::NewGuid());

    Await(media->UploadForVehicleAsync({NewMedia(vehicle->Id())}, vehicle->Id()));
    EXPECT_TRUE(Await(media->GetAllAsync()).empty());

    Await(Make<VehicleCloudService>()->UploadAsync(vehicle));
    Await(media->UploadForVehicleAsync({NewMedia(vehicle->Id())}, vehicle->Id()));
    Await(media->UploadForVehicleAsync({NewMedia(Guid::NewGuid())}, std::nullopt));
    EXPECT_EQ(Await(media->GetAllAsync()).size(), 2u);
    EXPECT_FALSE(Await(media->ExistsAsync(std::nullopt)));
}

TEST_F(CloudKindOperationTest, MediaAddUpdateAndPartialUpdate) {
    auto service = Make<RecordT16CloudService>();
    auto model = NewMedia(Guid::NewGuid());
    model->SetDescription("first");
    model->SetText1("kept");

    const RecordPtr saved = Await(service->AddRecordWithResultAsync(model));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Id().RecordName, model->Id().ToString());

    // The partial update writes the flags, name, description and stamp only.
    model->SetDescription("second");
    model->SetText1("not sent");
    model->SetFlag2(true);
    Await(service->UpdateRecordPartAsync(model));
    auto stored = Stored(model->Id().ToString());
    EXPECT_EQ(TextAt(stored, "Description"), "second");
    EXPECT_EQ(TextAt(stored, "RecordT16_Text1"), "kept");
    EXPECT_EQ(*stored->GetIf<std::int64_t>("RecordT16_Flag2"), 1);

    // The full update (UploadAsync with change kind 1) writes every key.
    model->SetChangeKind(1);
    Await(service->UploadAsync(model));
    EXPECT_EQ(TextAt(Stored(model->Id().ToString()), "RecordT16_Text1"), "not sent");

    // Both updates create a record the cloud does not hold.
    auto missing = NewMedia(Guid::NewGuid());
    Await(service->UpdateRecordPartAsync(missing));
    auto other = NewMedia(Guid::NewGuid());
    Await(service->UpdateRecordAsync(other));
    EXPECT_EQ(Await(service->GetAllAsync()).size(), 3u);
    EXPECT_NE(Stored(missing->Id().ToString())->Get(RecordT16CloudService::VehicleKey()), nullptr);
}

// Documents go up by maintenance, each group only when its maintenance
// record is in the cloud; documents of no maintenance stay on the device.
TEST_F(CloudKindOperationTest, DocumentsFollowTheirMaintenance) {
    auto inCloud = std::make_shared<MaintenanceModel>();
    inCloud->SetId(Guid::NewGuid());
    Await(Make<MaintenanceCloudService>()->UploadAsync(inCloud));
    const Guid notInCloud = Guid::NewGuid();

    auto document = [](std::optional<Guid> maintenanceId) {
        auto model = std::make_shared<SupportingDocumentModel>();
        model->SetId(Guid::NewGuid());
        model->SetMaintenanceId(maintenanceId);
        return model;
    };
    auto service = Make<SupportingDocumentCloudService>();
    Await(service->UploadGroupsAsync({document(inCloud->Id()), document(notInCloud), document(std::nullopt),
                                      document(inCloud->Id())}));
    const auto fetched = Await(service->GetAllAsync());
    ASSERT_EQ(fetched.size(), 2u);
    for (const auto& model : fetched) EXPECT_EQ(model->MaintenanceId(), inCloud->Id());

    EXPECT_TRUE(Await(service->ExistsAsync(inCloud->Id())));
    EXPECT_FALSE(Await(service->ExistsAsync(notInCloud)));
    Await(service->DeleteRecordAsync(fetched[0]->Id()));
    EXPECT_EQ(Await(service->GetAllAsync()).size(), 1u);
}

// --- registration

class CloudRegistrationTest : public CloudSyncTest {
protected:
    void TearDown() override {
        using platform::core::DependencyService;
        DependencyService::Unregister<IRecordT01CloudService>();
        DependencyService::Unregister<IRecordT03CloudService>();
        DependencyService::Unregister<IExpenseCloudService>();
        DependencyService::Unregister<IRecordT04CloudService>();
        DependencyService::Unregister<IMaintenanceCloudService>();
        DependencyService::Unregister<IRecordT16CloudService>();
        DependencyService::Unregister<IRecordT11CloudService>();
        DependencyService::Unregister<IShopCloudService>();
        DependencyService::Unregister<ISupportingDocumentCloudService>();
        DependencyService::Unregister<IRecordT13CloudService>();
        DependencyService::Unregister<IScheduledServiceCloudService>();
        DependencyService::Unregister<IVehicleCloudService>();
        CloudSyncTest::TearDown();
    }
};

// One shared instance per kind; two registrations on one cloud folder see
// each other's records, as two devices of the owner do.
TEST_F(CloudRegistrationTest, TwelveSharedSynchronisersOnTheGivenContainer) {
    RegisterCloudServices(std::make_shared<Container>(CloudFolder()));
    EXPECT_NE(GetCloudService<RecordT01>(), nullptr);
    EXPECT_NE(GetCloudService<RecordT03>(), nullptr);
    EXPECT_NE(GetCloudService<RecordT04>(), nullptr);
    EXPECT_NE(GetCloudService<Maintenance>(), nullptr);
    EXPECT_NE(GetCloudService<RecordT16>(), nullptr);
    EXPECT_NE(GetCloudService<RecordT11>(), nullptr);
    EXPECT_NE(GetCloudService<Shop>(), nullptr);
    EXPECT_NE(GetCloudService<SupportingDocument>(), nullptr);
    EXPECT_NE(GetCloudService<RecordT13>(), nullptr);
    EXPECT_NE(GetCloudService<ScheduledService>(), nullptr);
    EXPECT_NE(GetCloudService<Vehicle>(), nullptr);
    const auto expenses = GetCloudService<Expense>();
    ASSERT_NE(expenses, nullptr);
    EXPECT_EQ(GetCloudService<Expense>(), expenses);

    Await(expenses->UploadAllAsync(NewExpenses(3)));
    RegisterCloudServices(std::make_shared<Container>(CloudFolder()));
    EXPECT_NE(GetCloudService<Expense>(), expenses);
    EXPECT_EQ(Await(GetCloudService<Expense>()->GetAllAsync()).size(), 3u);
}

// Without a container the synchronisers use the "Cloud" folder of the
// personal folder.
TEST_F(CloudRegistrationTest, DefaultContainerLiesInThePersonalFolder) {
    RegisterCloudServices();
    auto shop = std::make_shared<ShopModel>();
    shop->SetId(platform::core::Guid::NewGuid());
    Await(GetCloudService<Shop>()->UploadAllAsync({shop}));
    auto device = std::make_shared<ShopCloudService>(
        std::make_shared<CloudDatabaseAccess>(std::make_shared<Container>(Root() / "personal" / "Cloud")));
    EXPECT_EQ(Await(device->GetAllAsync()).size(), 1u);
}

// The cloud action deletes the zone with every kind's records, and no
// synchroniser keeps the deleted zone: the next upload makes a new one.
TEST_F(CloudRegistrationTest, CloudActionDeletesTheZoneForEveryKind) {
    const auto container = std::make_shared<Container>(CloudFolder());
    RegisterCloudServices(container);
    const auto expenses = GetCloudService<Expense>();
    const auto shops = GetCloudService<Shop>();
    Await(expenses->UploadAllAsync(NewExpenses(2)));
    auto shop = std::make_shared<ShopModel>();
    shop->SetId(platform::core::Guid::NewGuid());
    Await(shops->UploadAllAsync({shop}));

    Await(CloudActionService().ExecuteAsync());
    EXPECT_TRUE(Await(Db().FetchAllRecordZonesAsync()).empty());
    EXPECT_TRUE(Await(expenses->GetAllAsync()).empty());
    Await(shops->UploadAllAsync({shop}));
    EXPECT_EQ(Await(shops->GetAllAsync()).size(), 1u);

    // The platform's error ends the action.
    container->PrivateCloudDatabase()->SetAccountAvailable(false);
    EXPECT_THROW(Await(CloudActionService().ExecuteAsync()), CloudAccountException);
}

} // namespace
} // namespace cloudsync
