// The writes of the facades whose kinds have writes of their own (settings,
// RecordT06, event rows, maintenance, documents, media and vehicles): each
// reaches the store operation of its name, seen in the rows and in what goes
// to the cloud. The maintenance add attaches its documents through the
// supporting-document facade.
#include "shared/data/facades/FacadeTestSupport.h"

#include "shared/data/facades/KindRecordFacade.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/RecordT06Facade.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/data/facades/VehicleFacade.h"

namespace facadetest {
namespace {

using platform::core::Decimal;
using storetest::Journal;

// Builds maintenance entries and documents for the tests without storing them, and finds stored
// documents again by name.
class WritingFacadesTest : public FacadeTest {
protected:
    // The entry carries its expense both as a key and as an object, and the two must agree. Adding
    // it therefore writes two rows. The vehicle and the shop are passed as keys, and the tests
    // store both beforehand.
    std::shared_ptr<Maintenance> NewEntry(const Guid& vehicle, const Guid& shop) const {
        auto expense = std::make_shared<Expense>();
        expense->Id = Guid::NewGuid();
        expense->VehicleId = vehicle;
        expense->Amount = Decimal::Parse("80.00");
        auto entry = std::make_shared<Maintenance>();
        entry->Id = Guid::NewGuid();
        entry->Name = "Service";
        entry->VehicleId = vehicle;
        entry->ShopId = shop;
        entry->ExpenseId = expense->Id;
        entry->Expense = expense;
        return entry;
    }
    // No key is set, so a test has to look the stored row up by name. Without a maintenance key
    // the document belongs to no entry.
    static std::shared_ptr<SupportingDocumentModel> NewDocument(std::string name,
                                                                std::optional<Guid> maintenance = std::nullopt) {
        auto model = std::make_shared<SupportingDocumentModel>();
        model->SetName(std::move(name));
        model->SetText1("folder");
        model->SetDetail6("invoice.pdf");
        model->SetMaintenanceId(maintenance);
        return model;
    }
    // The keys of the stored documents named so.
    std::vector<Guid> DocumentsNamed(const std::string& name) const {
        // A context of its own reads what has been committed. The rows are loaded whole and
        // filtered in memory, and an unknown name gives an empty list, on which the callers' at(0)
        // throws.
        auto context = NewContext();
        std::vector<Guid> keys;
        for (const auto& row : context->Set<SupportingDocument>().Query().ToList())
            if (row->Name == name) keys.push_back(row->Id);
        return keys;
    }
};

TEST_F(WritingFacadesTest, SettingsRowsAreAddedReadAndWrittenBackWhole) {
    KindRecordFacade settings;
    auto cloudSwitch = std::make_shared<KindRecord>();
    cloudSwitch->KindCode = 0;
    EXPECT_EQ(Await(settings.AddAsync(cloudSwitch)), 1);

    auto read = Await(settings.GetByKindAsync(0));
    ASSERT_TRUE(read);
    read->Value = 1;
    EXPECT_EQ(Await(settings.UpdateAsync(read)), 1);
    // Read once more from the facade, so the check does not rest on the object that was changed in
    // memory.
    EXPECT_EQ(Await(settings.GetByKindAsync(0))->Value, 1);
    EXPECT_FALSE(Await(settings.GetByKindAsync(5))) << "an unseeded kind is no error";
}

TEST_F(WritingFacadesTest, ARecordT06RowIsAddedOncePerNumber) {
    RecordT06Facade facade;
    auto first = std::make_shared<RecordT06>();
    first->Number1 = 7;
    first->Name = "first";
    auto second = std::make_shared<RecordT06>();
    second->Number1 = 7;
    second->Name = "second";

    EXPECT_EQ(Await(facade.AddAsync(first)), 1);
    // The number is already taken, so the add yields 0 instead of failing, and the first row keeps
    // its name instead of being overwritten.
    EXPECT_EQ(Await(facade.AddAsync(second)), 0);
    const auto rows = Await(facade.GetAllAsync());
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()->Name, "first");
}

TEST_F(WritingFacadesTest, AnEventRowOfAScheduledServiceIsStoredAndNeverUploaded) {
    // The switch is on, so the empty journal at the end shows that these rows are not sent, rather
    // than that sending was off.
    CloudOn();
    ScheduledServiceFacade facade;
    // No scheduled service with this key is stored; the event row is accepted and found by the key
    // alone.
    const auto serviceKey = Guid::NewGuid();
    auto row = std::make_shared<RecordT08>();
    row->Guid1 = serviceKey;
    row->Text1 = "calendar event";

    EXPECT_EQ(Await(facade.AddRecordT08Async(row)), 1);
    const auto stored = Await(facade.GetRecordT08Async(serviceKey));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Text1, "calendar event");
    EXPECT_FALSE(Await(facade.GetRecordT08Async(Guid::NewGuid())));
    EXPECT_TRUE(CloudCalls().empty());
}

// Documents are stored first and belong to nothing; the add saves the entry with its expense and
// then links the two chosen ones. The third document is there to show that others are left alone.
TEST_F(WritingFacadesTest, AMaintenanceAddAttachesTheChosenDocumentsOnceTheEntryIsSaved) {
    CloudOn();
    const auto vehicle = NewVehicle()->Id;
    const auto shop = NewShop()->Id;
    SupportingDocumentFacade documents;
    ASSERT_EQ(Await(documents.AddWithoutUploadAsync(NewDocument("receipt"))), 1);
    ASSERT_EQ(Await(documents.AddWithoutUploadAsync(NewDocument("photo"))), 1);
    ASSERT_EQ(Await(documents.AddWithoutUploadAsync(NewDocument("unrelated"))), 1);
    const auto receipt = DocumentsNamed("receipt").at(0);
    const auto photo = DocumentsNamed("photo").at(0);
    EXPECT_TRUE(CloudCalls().empty()) << "documents added without upload";

    // Only this facade is watched. The contexts that the supporting-document facade opens while
    // attaching do not show among the events.
    auto facade = Watch<MaintenanceFacade>();
    auto entry = NewEntry(vehicle, shop);
    // The result counts the rows of the entry itself; the two documents attached are not part of
    // it.
    EXPECT_EQ(Await(facade.AddAsync(entry, {receipt, photo})), 2) << "the entry and its expense";

    // Attaching needs the saved entry: another context sees it only once committed.
    const auto attached = Await(documents.GetByMaintenanceAsync(entry->Id));
    ASSERT_EQ(attached.size(), 2u);
    for (const auto& model : attached) EXPECT_EQ(model->MaintenanceId(), entry->Id);
    EXPECT_FALSE(Read<SupportingDocument>(DocumentsNamed("unrelated").at(0))->MaintenanceId);
    // The order is fixed: the entry, its expense, then the documents in the order they were
    // chosen. The documents go up in the background, the other two by a plain upload.
    EXPECT_EQ(CloudCalls(), (Journal{Call("Maintenance", "upload", entry->Id),
                                     Call("Expense", "upload", entry->Expense->Id),
                                     Call("SupportingDocument", "background", receipt),
                                     Call("SupportingDocument", "background", photo)}));
    EXPECT_EQ(Events(), (std::vector<std::string>{"open 1", "dispose 1"}));

    // An empty choice is valid: the entry and its expense are saved, and no document is linked.
    auto plain = NewEntry(vehicle, shop);
    EXPECT_EQ(Await(facade.AddAsync(plain, {})), 2);
    EXPECT_TRUE(Await(documents.GetByMaintenanceAsync(plain->Id)).empty());
}

TEST_F(WritingFacadesTest, MaintenanceUpdatesAndTheDeleteReachTheirStoreOperations) {
    CloudOn();
    MaintenanceFacade facade;
    auto entry = NewEntry(NewVehicle()->Id, NewShop()->Id);
    ASSERT_EQ(Await(facade.AddAsync(entry, {})), 2);
    // Drops what the add sent, so that it does not mix with the calls made below.
    cloud.journal->clear();

    // Both the entry and its expense are edited before either update runs, so the stamp-only
    // update has two edits that it could wrongly store.
    entry->Name = "Brakes";
    entry->Expense->Amount = Decimal::Parse("120.40");
    Advance();
    // One row: the stamp-only update touches the entry and not its expense.
    EXPECT_EQ(Await(facade.UpdateAsync(entry)), 1);
    EXPECT_EQ(Read<Maintenance>(entry->Id)->Name, "Service") << "the stamp-only update stores no edit";
    EXPECT_EQ(Read<Maintenance>(entry->Id)->ChangeStamp, Stamp());

    // Two rows, as the full update also writes the expense that hangs on the entry.
    EXPECT_EQ(Await(facade.UpdateAndSaveAsync(entry)), 2);
    EXPECT_EQ(Read<Maintenance>(entry->Id)->Name, "Brakes");
    // The trailing zero survives storing, so the amount comes back as 120.40 and not as 120.4.
    EXPECT_EQ(Read<Expense>(entry->Expense->Id)->Amount.ToString(), "120.40");

    EXPECT_GT(Await(facade.DeleteByIdAsync(entry->Id, entry->Expense->Id)), 0);
    EXPECT_FALSE(Read<Maintenance>(entry->Id));
    EXPECT_FALSE(Read<Expense>(entry->Expense->Id));
    // A single call to the synchroniser carries both keys, instead of one delete for the entry and
    // another for the expense.
    EXPECT_EQ(cloud.maintenance->deletes, (std::vector<std::tuple<Guid, Guid>>{{entry->Id, entry->Expense->Id}}));
}

TEST_F(WritingFacadesTest, SupportingDocumentWritesUploadOnlyWhatBelongsToAMaintenanceEntry) {
    CloudOn();
    MaintenanceFacade maintenance;
    auto entry = NewEntry(NewVehicle()->Id, NewShop()->Id);
    ASSERT_EQ(Await(maintenance.AddAsync(entry, {})), 2);
    cloud.journal->clear();
    SupportingDocumentFacade facade;

    // Three adds for three cases: attached to an entry, attached to none, and attached but added
    // by the call that does not upload.
    EXPECT_EQ(Await(facade.AddAsync(NewDocument("attached", entry->Id))), 1);
    EXPECT_EQ(Await(facade.AddAsync(NewDocument("loose"))), 1);
    EXPECT_EQ(Await(facade.AddWithoutUploadAsync(NewDocument("kept back", entry->Id))), 1);
    const auto attached = DocumentsNamed("attached").at(0);
    // Just the first document is sent. The second belongs to no entry, and the third was held back
    // by the call chosen for it.
    EXPECT_EQ(CloudCalls(), Journal{Call("SupportingDocument", "background", attached)});

    auto edited = NewDocument("renamed", entry->Id);
    // The model is a new object; the key alone makes it stand for the stored row.
    edited->SetId(attached);
    EXPECT_EQ(Await(facade.UpdateAndSaveAsync(edited)), 1);
    EXPECT_EQ(Await(facade.GetByIdAsync(attached))->Name, "renamed");

    EXPECT_EQ(Await(facade.DeleteAsync(edited)), 1);
    EXPECT_FALSE(Await(facade.GetByIdAsync(attached)));
    // The last entry is compared because the journal still holds the calls of the earlier writes.
    EXPECT_EQ(CloudCalls().back(), Call("SupportingDocument", "delete", attached));
}

TEST_F(WritingFacadesTest, MediaWritesReachTheirStoreOperations) {
    CloudOn();
    const auto vehicle = NewVehicle()->Id;
    // The add takes a vehicle model beside the media; here the key is the one thing it carries.
    auto vehicleModel = std::make_shared<VehicleModel>();
    vehicleModel->SetId(vehicle);
    auto newMedia = [&](std::string name) {
        auto model = std::make_shared<RecordT16Model>();
        model->SetName(std::move(name));
        model->SetVehicleId(vehicle);
        model->SetNumber1(2);
        return model;
    };
    RecordT16Facade facade;

    EXPECT_EQ(Await(facade.AddAsync(newMedia("one"), vehicleModel)), 1);
    EXPECT_EQ(Await(facade.AddRangeAsync({newMedia("two"), newMedia("three")}, vehicleModel)), 2);
    auto rows = Await(facade.GetByVehiclesAsync({vehicle}));
    ASSERT_EQ(rows.size(), 3u);
    // Both ways of adding send in the background, one entry for each of the three rows.
    EXPECT_EQ(cloud.recordT16->ModelsOf("background").size(), 3u);

    // An empty list yields 1 as well, so this result must not be read as the number of rows
    // written.
    EXPECT_EQ(Await(facade.UpdatePositionsAsync({})), 1);
    rows[0]->SetNumber2(5);
    // Each write below works on a row of its own, so one check cannot be met by the effect of
    // another.
    EXPECT_EQ(Await(facade.UpdatePositionsAsync({rows[0]})), 1);
    EXPECT_EQ(Read<RecordT16>(rows[0]->Id())->Number2, 5);

    rows[1]->SetDescription("described");
    EXPECT_EQ(Await(facade.UpdateAsync(rows[1], false)), 1);
    EXPECT_EQ(Read<RecordT16>(rows[1]->Id())->Description, "described");
    // The position update and the description update together led to one upload. The adds do not
    // count here, as they were noted as background calls.
    EXPECT_EQ(cloud.recordT16->ModelsOf("upload").size(), 1u);

    EXPECT_EQ(Await(facade.DeleteByIdAsync(rows[2]->Id())), 1);
    EXPECT_EQ(Await(facade.DeleteByIdAsync(rows[2]->Id())), 0);
    // Three rows were added and one deleted; the repeated delete removed nothing more.
    EXPECT_EQ(CountRows<RecordT16>(), 2);
}


// Covers the writes that vehicles have beyond the shared ones: the default flag, the linked key,
// photos and media. At the end the delete has to clear the rows collected on the way.
TEST_F(WritingFacadesTest, VehicleWritesReachTheirStoreOperations) {
    CloudOn();
    auto first = NewVehicle("First");
    auto second = NewVehicle("Second");
    // Adding the two vehicles may have left entries, and the checks below need an empty journal.
    cloud.journal->clear();
    VehicleFacade facade;

    // The default flag moves at once, without a stamp or an upload.
    Await(facade.SetPrimaryAsync(first->Id));
    // Making the second vehicle the default takes the flag from the first, so the two are not both
    // marked.
    Await(facade.SetPrimaryAsync(second->Id));
    EXPECT_FALSE(Read<Vehicle>(first->Id)->Flag1);
    EXPECT_TRUE(Read<Vehicle>(second->Id)->Flag1);
    EXPECT_TRUE(CloudCalls().empty());

    // A fresh key that no stored row has: the link is written without a check that its target
    // exists.
    const auto cover = Guid::NewGuid();
    // Without moving the clock, the stamp from the vehicle's add could satisfy the check below.
    Advance();
    EXPECT_EQ(Await(facade.SetLinkedKeyAsync(first->Id, cover)), 1);
    EXPECT_EQ(Read<Vehicle>(first->Id)->Guid1, cover);
    EXPECT_EQ(Read<Vehicle>(first->Id)->ChangeStamp, Stamp());
    // An unknown vehicle yields 0 and sends nothing, so the journal holds the one upload for the
    // first vehicle.
    EXPECT_EQ(Await(facade.SetLinkedKeyAsync(Guid::NewGuid(), cover)), 0);
    EXPECT_EQ(CloudCalls(), Journal{Call("Vehicle", "upload", first->Id)});

    auto photo = std::make_shared<VehiclePhoto>();
    photo->Id = Guid::NewGuid();
    photo->VehicleId = first->Id;
    photo->Text1 = "front";
    EXPECT_EQ(Await(facade.AddPhotoAsync(photo)), 1);
    photo->Text1 = "rear";
    photo->Flag1 = true;
    Await(facade.UpdatePhotoAsync(photo));
    const auto photos = Await(facade.GetPhotosAsync(first->Id, false));
    // Stops the test unless exactly this photo is listed, because the next lines read the first
    // element.
    ASSERT_EQ(Keys(photos), std::vector<Guid>{photo->Id});
    EXPECT_EQ(photos[0]->Text1, "rear");
    EXPECT_TRUE(photos[0]->Flag1);
    // The test sets no key on this photo; the delete below uses the one the object holds after the
    // add.
    auto spare = std::make_shared<VehiclePhoto>();
    spare->VehicleId = first->Id;
    EXPECT_EQ(Await(facade.AddPhotoAsync(spare)), 1);
    EXPECT_EQ(Await(facade.DeleteVehiclePhotoAsync(spare->Id)), 1);
    EXPECT_EQ(Keys(Await(facade.GetPhotosAsync(first->Id, false))), std::vector<Guid>{photo->Id});

    auto vehicleModel = std::make_shared<VehicleModel>();
    vehicleModel->SetId(first->Id);
    IVehicleFacade::MediaModelList media;
    for (const auto* name : {"one", "two"}) {
        auto model = std::make_shared<RecordT16Model>();
        model->SetName(name);
        model->SetVehicleId(first->Id);
        model->SetNumber1(2);
        media.push_back(model);
    }
    // The vehicle facade adds media too, and these rows also go up in the background.
    EXPECT_EQ(Await(facade.AddMediaRangeAsync(media, vehicleModel)), 2);
    EXPECT_EQ(cloud.recordT16->ModelsOf("background").size(), 2u);

    // The vehicle goes with every row that hangs off it, in the cloud too.
    const std::size_t before = CloudCalls().size();
    // The result is 1 although the photo and the two media rows go as well: it counts the vehicle
    // and not its dependants.
    EXPECT_EQ(Await(facade.DeleteByIdAsync(first->Id)), 1);
    EXPECT_EQ(CountRows<VehiclePhoto>(), 0);
    EXPECT_EQ(CountRows<RecordT16>(), 0);
    // The other vehicle is still there, so the delete did not reach beyond the key it was given.
    EXPECT_TRUE(Read<Vehicle>(second->Id));
    const std::vector<std::string> deletes(CloudCalls().begin() + static_cast<std::ptrdiff_t>(before),
                                           CloudCalls().end());
    // One delete for the vehicle and one for each of the two media rows. The photo was removed
    // locally without a cloud call.
    ASSERT_EQ(deletes.size(), 3u);
    EXPECT_EQ(deletes[0], Call("Vehicle", "delete", first->Id));
    // Searching backwards from position 0 can match only at the start, so this tests the prefix.
    // The keys are left out because the order of the two media deletes is not fixed.
    for (std::size_t i = 1; i < deletes.size(); ++i) EXPECT_EQ(deletes[i].rfind("RecordT16 delete ", 0), 0u) << deletes[i];
}

} // namespace
} // namespace facadetest
