// The vehicle store: the model it uploads, the default flag that one vehicle
// at most carries, the delete of everything that hangs off a vehicle, the
// primary and linked-key writes, the photos and media rows it writes beside
// the vehicles, and its reads.
#include "shared/data/stores/StoreTestSupport.h"

#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/data/DataTestSupport.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/data/stores/VehicleStore.h"

#include <filesystem>
#include <fstream>

namespace storetest {
namespace {

using platform::orm::Col;

class VehicleStoreTest : public StoreTest {
protected:
    static std::shared_ptr<Vehicle> NewVehicleRecord(std::string name, bool isDefault = false,
                                                     std::string stamp = "2001-01-01T00:00:00.0000000Z") {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = std::move(name);
        vehicle->Flag1 = isDefault;
        vehicle->ChangeStamp = std::move(stamp);
        return vehicle;
    }
    static std::shared_ptr<VehiclePhoto> NewPhoto(const Guid& vehicleId, bool main) {
        auto photo = std::make_shared<VehiclePhoto>();
        photo->Id = Guid::NewGuid();
        photo->VehicleId = vehicleId;
        photo->Flag1 = main;
        return photo;
    }
    static std::shared_ptr<RecordT16Model> NewMedia(const Guid& vehicleId, std::string name) {
        auto model = std::make_shared<RecordT16Model>();
        model->SetName(std::move(name));
        model->SetDetail6("photo.jpg");
        model->SetNumber1(2);
        model->SetVehicleId(vehicleId);
        model->SetDate1(DateTime(2023, 8, 9));
        return model;
    }
    static std::shared_ptr<VehicleModel> ModelOf(const Vehicle& vehicle) {
        auto model = std::make_shared<VehicleModel>();
        model->SetId(vehicle.Id);
        return model;
    }

    // The keys of the vehicles that carry the default flag.
    std::vector<Guid> Defaults() const {
        auto context = NewContext();
        std::vector<Guid> keys;
        for (const auto& vehicle : context->Vehicle().Where(Col<&Vehicle::Flag1>() == true).ToList())
            keys.push_back(vehicle->Id);
        return keys;
    }
};

TEST_F(VehicleStoreTest, TheUploadedModelCarriesEveryColumnAndTheChangeKind) {
    CloudOn();
    auto vehicle = NewVehicleRecord("name", true);
    vehicle->Text1 = "t1";
    vehicle->Detail9 = "d9";
    vehicle->Number1 = 150000;
    vehicle->Number2 = 0;
    vehicle->Text2 = "t2";
    vehicle->Text3 = "t3";
    vehicle->Text4 = "t4";
    vehicle->Text5 = "t5";
    vehicle->Text6 = "t6";
    vehicle->Text7 = "t7";
    vehicle->Text8 = "t8";
    vehicle->Date1 = DateTime(2020, 4, 5);
    vehicle->RecordFlag = true;
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.AddAsync(vehicle); }), 1);
    const Guid linked = Guid::NewGuid();
    vehicle->Guid1 = linked;
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.UpdateAndSaveAsync(vehicle); }), 1);
    EXPECT_EQ(Read<Vehicle>(vehicle->Id)->Guid1, std::optional<Guid>(linked));

    const auto& received = cloud.vehicle->received;
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].operation, "upload");
    EXPECT_EQ(received[0].changeKind, 0);
    EXPECT_EQ(received[1].changeKind, 1);
    EXPECT_FALSE(received[0].model->Guid1()) << "no linked key yet";
    EXPECT_EQ(received[1].model->Guid1(), std::optional<Guid>(linked));
    const auto& model = *received[0].model;
    EXPECT_EQ(model.Id(), vehicle->Id);
    EXPECT_EQ(model.Name(), "name");
    EXPECT_EQ(model.Text1(), "t1");
    EXPECT_EQ(model.Detail9(), "d9");
    EXPECT_EQ(model.Number1(), std::optional<int>(150000));
    EXPECT_EQ(model.Number2(), std::optional<int>(0)) << "a zero is a value, not an empty field";
    EXPECT_EQ(model.Text2(), "t2");
    EXPECT_EQ(model.Text3(), "t3");
    EXPECT_EQ(model.Text4(), "t4");
    EXPECT_EQ(model.Text5(), "t5");
    EXPECT_EQ(model.Text6(), "t6");
    EXPECT_EQ(model.Text7(), "t7");
    EXPECT_EQ(model.Text8(), "t8");
    EXPECT_EQ(model.Date1(), DateTime(2020, 4, 5));
    EXPECT_TRUE(model.Flag1());
    EXPECT_EQ(model.ChangeStamp(), Stamp());
    EXPECT_TRUE(model.RecordFlag());
}

struct VehicleDefaultCase {
    const char* name;
    bool add;     // an add, else a full update of a stored vehicle
    bool flagged; // the written vehicle carries the default flag
};

class VehicleDefaultFlagTest : public VehicleStoreTest, public ::testing::WithParamInterface<VehicleDefaultCase> {};

TEST_P(VehicleDefaultFlagTest, OnlyAWrittenDefaultVehicleTakesTheFlagAndOnlyItIsUploaded) {
    CloudOn();
    auto previous = NewVehicleRecord("previous", true);
    auto other = NewVehicleRecord("other");
    auto written = NewVehicleRecord("written");
    Store<Vehicle>({previous, other});
    if (!GetParam().add) Store<Vehicle>({written});

    Advance();
    written->Flag1 = GetParam().flagged;
    written->Name = "edited";
    const int count = GetParam().add
                          ? Run<VehicleStore>([&](auto& store) { return store.AddAsync(written); })
                          : Run<VehicleStore>([&](auto& store) { return store.UpdateAndSaveAsync(written); });
    EXPECT_EQ(count, 1) << "the rows that lose the flag are not counted";

    EXPECT_EQ(Read<Vehicle>(written->Id)->Name, "edited");
    EXPECT_EQ(written->ChangeStamp, Stamp());
    EXPECT_EQ(Defaults(), std::vector<Guid>{GetParam().flagged ? written->Id : previous->Id});
    const Text expectedStamp = GetParam().flagged ? written->ChangeStamp : previous->ChangeStamp;
    EXPECT_EQ(Read<Vehicle>(previous->Id)->ChangeStamp, expectedStamp)
        << "the vehicle that lost the flag goes up as changed at the next synchronisation";
    EXPECT_EQ(Read<Vehicle>(other->Id)->ChangeStamp, other->ChangeStamp);
    EXPECT_EQ(CloudCalls(), (Journal{Call("Vehicle", "upload", written->Id)}));
}

INSTANTIATE_TEST_SUITE_P(VehicleStore, VehicleDefaultFlagTest,
                         ::testing::Values(VehicleDefaultCase{"AddWithTheFlag", true, true},
                                           VehicleDefaultCase{"AddWithoutIt", true, false},
                                           VehicleDefaultCase{"UpdateAndSaveWithTheFlag", false, true},
                                           VehicleDefaultCase{"UpdateAndSaveWithoutIt", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VehicleStoreTest, AFullUpdateThatWritesNoRowTakesTheFlagFromNoVehicle) {
    CloudOn();
    auto previous = NewVehicleRecord("previous", true);
    Store<Vehicle>({previous});
    auto absent = NewVehicleRecord("never stored", true);

    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.UpdateAndSaveAsync(absent); }), 0);
    EXPECT_EQ(Defaults(), std::vector<Guid>{previous->Id});
    EXPECT_EQ(Read<Vehicle>(previous->Id)->ChangeStamp, previous->ChangeStamp);
    EXPECT_TRUE(CloudCalls().empty());
}

class VehicleStoreDeleteTest : public VehicleStoreTest {
protected:
    void SetUp() override {
        VehicleStoreTest::SetUp();
        auto context = NewContext();
        mine_ = datatest::AddGraph(*context, "mine");
        other_ = datatest::AddGraph(*context, "other");
        // A document of the vehicle's maintenance entry, which would refuse the cascade.
        document_ = datatest::AddDocument(*context, mine_.maintenance->Id);
        context->SaveChanges();
        const auto photo = AppPaths::MediaRootFolder() / mine_.vehicle->Id.ToString() /
                           std::string(AppConstants::FirstFileSubfolder) / "photo.jpg";
        std::filesystem::create_directories(photo.parent_path());
        std::ofstream(photo) << "content";
    }

    bool MediaFolderExists() const {
        return std::filesystem::exists(AppPaths::MediaRootFolder() / mine_.vehicle->Id.ToString());
    }

    datatest::Graph mine_;
    datatest::Graph other_;
    std::shared_ptr<SupportingDocument> document_;
};

// The cloud's copies of the synchronised rows that went with the vehicle go
// too, after the commit; the other vehicle's stay.
TEST_F(VehicleStoreDeleteTest, TheVehicleGoesWithItsRowsAndFilesAndTheirCloudCopies) {
    CloudOn();
    EXPECT_EQ(Run<VehicleStore>([](auto& store) { return store.DeleteByIdAsync(Guid::NewGuid()); }), 0);
    EXPECT_TRUE(CloudCalls().empty());

    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.DeleteByIdAsync(mine_.vehicle->Id); }), 1);
    EXPECT_FALSE(Read<Vehicle>(mine_.vehicle->Id));
    EXPECT_FALSE(Read<Expense>(mine_.expense->Id));
    EXPECT_FALSE(Read<RecordT16>(mine_.recordT16->Id));
    EXPECT_EQ(CountRows<SupportingDocument>(), 0);
    EXPECT_TRUE(Read<Vehicle>(other_.vehicle->Id));
    EXPECT_FALSE(MediaFolderExists());
    EXPECT_EQ(CloudCalls(), (Journal{Call("Vehicle", "delete", mine_.vehicle->Id),
                                     Call("SupportingDocument", "delete", document_->Id),
                                     Call("Maintenance", "delete", mine_.maintenance->Id),
                                     Call("RecordT11", "delete", mine_.recordT11->Id),
                                     Call("RecordT13", "delete", mine_.recordT13->Id),
                                     Call("ScheduledService", "delete", mine_.scheduledService->Id),
                                     Call("RecordT16", "delete", mine_.recordT16->Id)}));
    using Pair = std::tuple<Guid, Guid>;
    EXPECT_EQ(cloud.maintenance->deletes, (std::vector<Pair>{{mine_.maintenance->Id, mine_.expense->Id}}))
        << "the entry's expense goes with the entry's delete";
}

TEST_F(VehicleStoreDeleteTest, WithTheSwitchOffNoCloudCopyIsTouched) {
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.DeleteByIdAsync(mine_.vehicle->Id); }), 1);
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(VehicleStoreDeleteTest, AFailedDeleteKeepsRowsAndFilesAndLeavesTheCloudAlone) {
    CloudOn();
    NewContext()->GetConnection().ExecuteScript(
        "CREATE TRIGGER refuse_vehicle_delete BEFORE DELETE ON \"Vehicle\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_ANY_THROW(Run<VehicleStore>([&](auto& store) { return store.DeleteByIdAsync(mine_.vehicle->Id); }));
    EXPECT_TRUE(Read<Vehicle>(mine_.vehicle->Id));
    EXPECT_EQ(CountRows<SupportingDocument>(), 1);
    EXPECT_TRUE(MediaFolderExists());
    EXPECT_TRUE(CloudCalls().empty());
}

// A commit that fails after the rows went (here a deferred reference to the
// vehicle) keeps the rows, and so must keep the files.
TEST_F(VehicleStoreDeleteTest, ACommitThatFailsKeepsTheFiles) {
    auto connection = NewContext();
    connection->GetConnection().ExecuteScript(
        "CREATE TABLE commit_probe(v TEXT REFERENCES \"Vehicle\"(\"Id\") DEFERRABLE INITIALLY DEFERRED)");
    connection->GetConnection().Execute("INSERT INTO commit_probe VALUES (?1)", {platform::orm::Value(mine_.vehicle->Id)});
    EXPECT_ANY_THROW(Run<VehicleStore>([&](auto& store) { return store.DeleteByIdAsync(mine_.vehicle->Id); }));
    EXPECT_TRUE(Read<Vehicle>(mine_.vehicle->Id));
    EXPECT_TRUE(MediaFolderExists());
}

TEST_F(VehicleStoreTest, SetPrimaryMovesTheFlagWithoutStampOrUpload) {
    CloudOn();
    auto previous = NewVehicleRecord("previous", true);
    auto chosen = NewVehicleRecord("chosen");
    Store<Vehicle>({previous, chosen});
    Advance();

    Run<VehicleStore>([&](auto& store) { return store.SetPrimaryAsync(chosen->Id); });
    EXPECT_EQ(Defaults(), std::vector<Guid>{chosen->Id});
    EXPECT_EQ(Read<Vehicle>(chosen->Id)->ChangeStamp, chosen->ChangeStamp);
    EXPECT_EQ(Read<Vehicle>(previous->Id)->ChangeStamp, previous->ChangeStamp);

    // A key that no vehicle has leaves no vehicle flagged.
    Run<VehicleStore>([](auto& store) { return store.SetPrimaryAsync(Guid::NewGuid()); });
    EXPECT_TRUE(Defaults().empty());
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(VehicleStoreTest, SetLinkedKeyStoresTheKeyWithAFreshStampAndUploadsTheVehicleAsStored) {
    auto vehicle = NewVehicleRecord("mine");
    vehicle->Text1 = "stored text";
    Store<Vehicle>({vehicle});
    const Guid linked = Guid::NewGuid();
    CloudOn();
    Advance();

    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.SetLinkedKeyAsync(Guid::NewGuid(), linked); }), 0);
    EXPECT_TRUE(CloudCalls().empty());

    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.SetLinkedKeyAsync(vehicle->Id, linked); }), 1);
    const auto stored = Read<Vehicle>(vehicle->Id);
    EXPECT_EQ(stored->Guid1, std::optional<Guid>(linked));
    EXPECT_EQ(stored->ChangeStamp, Stamp());
    EXPECT_EQ(CloudCalls(), (Journal{Call("Vehicle", "upload", vehicle->Id)}));
    const auto& received = cloud.vehicle->received.at(0);
    EXPECT_EQ(received.changeKind, 1);
    EXPECT_EQ(received.model->Guid1(), std::optional<Guid>(linked));
    EXPECT_EQ(received.model->ChangeStamp(), Stamp());
    EXPECT_EQ(received.model->Text1(), "stored text");

    SetCloudSwitch(0);
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.SetLinkedKeyAsync(vehicle->Id, linked); }), 1);
    EXPECT_EQ(cloud.vehicle->received.size(), 1u);
}

TEST_F(VehicleStoreTest, PhotosAreSavedWithoutStampOrCloudAndOneMainPhotoPerVehicle) {
    CloudOn();
    auto vehicle = NewVehicle("mine");
    auto other = NewVehicle("other");
    auto othersMain = NewPhoto(other->Id, true);
    Store<VehiclePhoto>({othersMain});

    auto main = NewPhoto(vehicle->Id, true);
    main->Data1 = std::vector<std::uint8_t>{1, 2, 3};
    auto second = NewPhoto(vehicle->Id, false);
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.AddPhotoAsync(main); }), 1);
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.AddPhotoAsync(second); }), 1);

    second->Flag1 = true;
    second->Text1 = "edited";
    Run<VehicleStore>([&](auto& store) { return store.UpdatePhotoAsync(second); });

    const auto photos = Run<VehicleStore>([&](auto& store) { return store.GetPhotosAsync(vehicle->Id, false); });
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0]->Id, second->Id) << "the main photo first";
    EXPECT_EQ(photos[0]->Text1, "edited");
    EXPECT_FALSE(photos[1]->Flag1);
    EXPECT_EQ(photos[1]->Data1, main->Data1) << "with the image data";
    EXPECT_FALSE(photos[0]->ChangeStamp);
    EXPECT_TRUE(Read<VehiclePhoto>(othersMain->Id)->Flag1) << "another vehicle's main photo stays";

    // A delete removes the one row at once; an unknown key deletes nothing.
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.DeleteVehiclePhotoAsync(second->Id); }), 1);
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.DeleteVehiclePhotoAsync(second->Id); }), 0);
    EXPECT_FALSE(Read<VehiclePhoto>(second->Id));
    EXPECT_TRUE(Read<VehiclePhoto>(main->Id));
    EXPECT_TRUE(Read<Vehicle>(vehicle->Id)) << "the vehicle stays";
    EXPECT_TRUE(CloudCalls().empty());
}

TEST_F(VehicleStoreTest, MediaRowsGetOneChangeDateAndGoUpOnlyBehindTheirVehicle) {
    auto vehicle = NewVehicle("mine");
    const auto vehicleModel = ModelOf(*vehicle);
    CloudOn();
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.AddMediaRangeAsync({}, vehicleModel); }), 0);
    EXPECT_TRUE(CloudCalls().empty());

    auto first = NewMedia(vehicle->Id, "first");
    auto second = NewMedia(vehicle->Id, "second");
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.AddMediaRangeAsync({first, second}, vehicleModel); }),
              2);
    auto context = NewContext();
    const auto rows = context->Set<RecordT16>().Query().ToList();
    ASSERT_EQ(rows.size(), 2u);
    for (const auto& row : rows) {
        EXPECT_FALSE(row->Id.IsEmpty());
        EXPECT_EQ(row->ChangeStamp, clock_->UtcNow());
        EXPECT_EQ(row->VehicleId, vehicle->Id);
    }
    EXPECT_TRUE(first->Id().IsEmpty()) << "the models passed in are left as they are";
    ASSERT_EQ(CloudCalls().size(), 3u);
    EXPECT_EQ(CloudCalls()[0], Call("Vehicle", "ensure", vehicle->Id)) << "the vehicle first";
    EXPECT_EQ(cloud.vehicle->received.at(0).model->Name(), vehicle->Name) << "the stored vehicle, not the page's";
    const auto uploaded = cloud.recordT16->ModelsOf("background");
    ASSERT_EQ(uploaded.size(), 2u);
    for (const auto& entry : cloud.recordT16->received) EXPECT_EQ(entry.changeKind, 0);

    // The vehicle's record cannot be made sure of: the rows stay local.
    cloud.journal->clear();
    cloud.vehicle->recordInCloud = false;
    auto third = NewMedia(vehicle->Id, "third");
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.AddMediaRangeAsync({third}, vehicleModel); }), 1);
    EXPECT_EQ(CloudCalls(), (Journal{Call("Vehicle", "ensure", vehicle->Id)}));
    EXPECT_EQ(CountRows<RecordT16>(), 3);
}

TEST_F(VehicleStoreTest, ReadsAndCommandsPassTheRepositoryResultsOnWithoutACloudStep) {
    CloudOn();
    const Guid unknown = Guid::NewGuid();
    EXPECT_TRUE(Run<VehicleStore>([](auto& store) { return store.GetAllAsync(false); }).empty());
    EXPECT_EQ(Run<VehicleStore>([&](auto& store) { return store.GetByIdAsync(unknown); }), nullptr);
    EXPECT_TRUE(Run<VehicleStore>([&](auto& store) { return store.GetPhotosAsync(unknown, false); }).empty());
    EXPECT_TRUE(Run<VehicleStore>([&](auto& store) { return store.GetMediaYearsAsync(unknown, 2); }).empty());
    const RecordT16Filter noMedia(RecordT16Filter::EveryYear, 2, unknown);
    EXPECT_TRUE(Run<VehicleStore>([&](auto& store) { return store.GetMediaFilteredAsync(noMedia); }).empty());
    const auto counts = Run<VehicleStore>([&](auto& store) { return store.GetDependentCountsAsync(unknown); });
    const std::vector<std::string> labels = {
        AppResources::ExpenseRecordsText(),   AppResources::MaintenanceRecordsText(),
        AppResources::RecordT11RecordsText(), AppResources::ScheduledServicesText(),
        AppResources::RecordT13RecordsText(), AppResources::VehiclePhotosText()};
    ASSERT_EQ(counts.size(), labels.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i].PairText, labels[i]);
        EXPECT_EQ(counts[i].PairNumber, 0);
    }

    auto mine = NewVehicleRecord("Mine");
    auto other = NewVehicleRecord("other", true);
    Store<Vehicle>({mine, other});
    auto work = NewUnitOfWork();
    VehicleStore store(*work);
    const auto found = Await(store.GetFilteredAsync(VehicleRecordFilter("MIN", false)));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Id, mine->Id);
    EXPECT_EQ(Await(store.GetByIdAsync(mine->Id))->Name, "Mine");
    const auto all = Await(store.GetAllAsync(false));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Id, other->Id) << "the default vehicle first";

    auto media = [&](int year, int kind) {
        auto model = NewMedia(mine->Id, "media");
        model->SetDate1(DateTime(year, 3, 1));
        model->SetNumber1(kind);
        return model;
    };
    SetCloudSwitch(0);
    EXPECT_EQ(Await(store.AddMediaRangeAsync({media(2025, 2), media(2023, 2), media(2021, 3)}, ModelOf(*mine))), 3);
    EXPECT_EQ(Await(store.GetMediaYearsAsync(mine->Id, 2)), (std::vector<int>{2023, 2025}));
    const auto rows = Await(store.GetMediaFilteredAsync(RecordT16Filter(2023, 2, mine->Id)));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0]->Vehicle) << "with its vehicle";

    EXPECT_EQ(Await(store.RunKeyedCommandAsync(mine->Id)), 0);
    EXPECT_EQ(Await(store.RunTableCommandAsync()), 0);
    EXPECT_EQ(Read<Vehicle>(mine->Id)->ChangeStamp, mine->ChangeStamp) << "the commands change no row";
    EXPECT_TRUE(CloudCalls().empty());
}

} // namespace
} // namespace storetest
