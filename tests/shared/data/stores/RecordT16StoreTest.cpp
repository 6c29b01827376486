// The media store: rows built from models, the change date, the upload gated
// by the vehicle's record and left running in the background, and the
// single-row uploads of an update.
#include "shared/data/stores/StoreTestSupport.h"

#include "platform/core/Log.h"
#include "shared/data/models/RowModels.h"
#include "shared/data/stores/RecordT16Store.h"

namespace storetest {
namespace {

class RecordT16StoreTest : public StoreTest {
protected:
    void SetUp() override {
        StoreTest::SetUp();
        vehicle_ = std::make_shared<Vehicle>();
        vehicle_->Id = Guid::NewGuid();
        vehicle_->Name = "mine";
        vehicle_->ChangeStamp = "2024-01-02T03:04:05.0000000Z";
        Store<Vehicle>({vehicle_});
        vehicleModel_ = std::make_shared<VehicleModel>();
        vehicleModel_->SetId(vehicle_->Id);
    }

    std::shared_ptr<RecordT16Model> Model(std::string name) const {
        auto model = std::make_shared<RecordT16Model>();
        model->SetName(std::move(name));
        model->SetDescription("description");
        model->SetDetail6("photo.jpg");
        model->SetDetail7("fourth");
        model->SetNumber1(2);
        model->SetText1("fifth");
        model->SetText2("second.jpg");
        model->SetVehicleId(vehicle_->Id);
        model->SetFlag1(true);
        model->SetFlag2(true);
        model->SetFlag3(true);
        model->SetNumber2(7);
        model->SetDate1(DateTime(2023, 8, 9));
        return model;
    }

    std::shared_ptr<RecordT16> StoredRow() const {
        auto context = NewContext();
        auto rows = context->Set<RecordT16>().Query().ToList();
        EXPECT_EQ(rows.size(), 1u);
        return rows.empty() ? nullptr : rows.front();
    }

    std::shared_ptr<Vehicle> vehicle_;
    std::shared_ptr<VehicleModel> vehicleModel_;
};

TEST_F(RecordT16StoreTest, AddStoresANewRowFromTheModelAndUploadsItOnceTheVehicleIsInTheCloud) {
    CloudOn();
    auto model = Model("first");
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(model, vehicleModel_); }), 1);

    const auto row = StoredRow();
    ASSERT_TRUE(row);
    EXPECT_FALSE(row->Id.IsEmpty());
    EXPECT_EQ(row->Name, "first");
    EXPECT_EQ(row->Detail6, "photo.jpg");
    EXPECT_EQ(row->Number1, 2);
    EXPECT_EQ(row->VehicleId, vehicle_->Id);
    EXPECT_EQ(row->ChangeStamp, clock_->UtcNow());
    EXPECT_EQ(row->Date1, DateTime(2023, 8, 9));
    EXPECT_FALSE(row->Flag3) << "a new row is not marked";
    EXPECT_EQ(row->Number2, 7) << "a new row takes the place it was given, after the others";
    EXPECT_TRUE(model->Id().IsEmpty()) << "the model passed in is left as it is";
    EXPECT_EQ(model->ChangeStamp(), DateTime());

    EXPECT_EQ(CloudCalls(),
              (Journal{Call("Vehicle", "ensure", vehicle_->Id), Call("RecordT16", "background", row->Id)}));
    // The page's vehicle model holds only the key; the cloud gets the stored vehicle.
    const auto& ensured = *cloud.vehicle->received.at(0).model;
    EXPECT_EQ(ensured.Id(), vehicle_->Id);
    EXPECT_EQ(ensured.Name(), "mine");
    EXPECT_EQ(ensured.ChangeStamp(), vehicle_->ChangeStamp);
    const auto& uploaded = *cloud.recordT16->received.at(0).model;
    EXPECT_EQ(cloud.recordT16->received[0].changeKind, 0);
    EXPECT_EQ(uploaded.Extra1(), vehicle_->Id.ToString());
    EXPECT_EQ(uploaded.ChangeStamp(), row->ChangeStamp);
    EXPECT_EQ(uploaded.Name(), "first");
}

TEST_F(RecordT16StoreTest, AddRangeGivesEveryRowOneChangeDate) {
    CloudOn();
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddRangeAsync({}, vehicleModel_); }), 0);
    EXPECT_TRUE(CloudCalls().empty());

    EXPECT_EQ(Run<RecordT16Store>(
                  [&](auto& store) { return store.AddRangeAsync({Model("a"), Model("b")}, vehicleModel_); }),
              2);
    auto context = NewContext();
    const auto rows = context->Set<RecordT16>().Query().ToList();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->ChangeStamp, rows[1]->ChangeStamp);
    EXPECT_EQ(cloud.recordT16->ModelsOf("background").size(), 2u);
    EXPECT_EQ(cloud.vehicle->ModelsOf("ensure").size(), 1u);
}

TEST_F(RecordT16StoreTest, RowsStayLocalWhileTheVehicleIsNotInTheCloudOrTheSwitchIsOff) {
    CloudOn();
    cloud.vehicle->recordInCloud = false;
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(Model("first"), vehicleModel_); }), 1);
    EXPECT_TRUE(cloud.recordT16->received.empty());

    SetCloudSwitch(0);
    cloud.journal->clear();
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(Model("second"), vehicleModel_); }), 1);
    EXPECT_TRUE(CloudCalls().empty());
    EXPECT_EQ(CountRows<RecordT16>(), 2);
}

TEST_F(RecordT16StoreTest, RowsOfAVehicleWithNoStoredRowAreNotUploaded) {
    CloudOn();
    auto unknown = std::make_shared<VehicleModel>();
    unknown->SetId(Guid::NewGuid());
    unknown->SetName("only on the page");
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(Model("first"), unknown); }), 1);
    EXPECT_TRUE(CloudCalls().empty()) << "no vehicle record is made from the page's model";
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find(unknown->Id().ToString()), std::string::npos) << Warnings()[0];
}

// The add completes while the background upload still runs; that upload's
// later failure is logged and reaches nobody.
TEST_F(RecordT16StoreTest, TheBackgroundUploadIsNotAwaited) {
    std::vector<std::string> errors;
    auto previous = platform::core::Log::SetSink([&](platform::core::LogLevel level, std::string_view message) {
        if (level == platform::core::LogLevel::Error) errors.emplace_back(message);
    });
    CloudOn();
    cloud.recordT16->holdBackground = true;

    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(Model("first"), vehicleModel_); }), 1);
    ASSERT_TRUE(cloud.recordT16->pendingBackground.has_value());
    EXPECT_TRUE(errors.empty());
    cloud.recordT16->pendingBackground->SetException(std::make_exception_ptr(CloudSyncException("late failure")));
    platform::core::Log::SetSink(std::move(previous));

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("late failure"), std::string::npos) << errors[0];
}

TEST_F(RecordT16StoreTest, UpdateWritesTheModelOverItsRowAndPicksTheUploadByTheFlag) {
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(Model("first"), vehicleModel_); }), 1);
    const auto added = StoredRow();
    CloudOn();

    auto edited = Model("edited");
    edited->SetId(added->Id);
    edited->SetExtra1("vehicle text");
    Advance();
    for (bool alternate : {false, true})
        EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.UpdateAsync(edited, alternate); }), 1);

    const auto row = StoredRow();
    EXPECT_EQ(row->Name, "edited");
    EXPECT_TRUE(row->Flag3);
    EXPECT_EQ(row->Number2, 7);
    EXPECT_EQ(row->ChangeStamp, clock_->UtcNow());
    EXPECT_EQ(CloudCalls(),
              (Journal{Call("RecordT16", "upload", added->Id), Call("RecordT16", "update part", added->Id)}));
    for (const auto& entry : cloud.recordT16->received) {
        EXPECT_EQ(entry.changeKind, 1);
        EXPECT_EQ(entry.model->Extra1(), "vehicle text");
        EXPECT_EQ(entry.model->Name(), "edited");
    }

    auto absent = Model("absent");
    absent->SetId(Guid::NewGuid());
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.UpdateAsync(absent, false); }), 0);
    EXPECT_EQ(cloud.recordT16->received.size(), 2u);
    SetCloudSwitch(std::nullopt);
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.UpdateAsync(edited, false); }), 1);
    EXPECT_EQ(cloud.recordT16->received.size(), 2u);
}

TEST_F(RecordT16StoreTest, CommandsWithoutCloudStepAndTheDelete) {
    CloudOn();
    EXPECT_EQ(Run<RecordT16Store>([](auto& store) { return store.UpdatePositionsAsync({}); }), 1);
    EXPECT_EQ(Run<RecordT16Store>([](auto& store) { return store.DeleteByIdAsync(Guid::NewGuid()); }), 0);
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.AddAsync(Model("first"), vehicleModel_); }), 1);
    const auto row = StoredRow();
    cloud.journal->clear();

    auto placed = ToModel(*row, 0);
    placed->SetNumber2(4);
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.UpdatePositionsAsync({placed}); }), 1);
    EXPECT_EQ(StoredRow()->Number2, 4);
    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.RunKeyedCommandAsync(row->Id); }), 0);
    EXPECT_TRUE(CloudCalls().empty());

    EXPECT_EQ(Run<RecordT16Store>([&](auto& store) { return store.DeleteByIdAsync(row->Id); }), 1);
    EXPECT_EQ(CloudCalls(), (Journal{Call("RecordT16", "delete", row->Id)}));
}

TEST_F(RecordT16StoreTest, ReadsOfAnEmptyTableAreEmpty) {
    EXPECT_TRUE(Run<RecordT16Store>([&](auto& store) { return store.GetByVehiclesAsync({vehicle_->Id}); }).empty());
    EXPECT_TRUE(Run<RecordT16Store>([](auto& store) { return store.GetMediaByKindAsync(2); }).empty());
    EXPECT_TRUE(Run<RecordT16Store>([&](auto& store) { return store.GetFlaggedByVehicleAsync(vehicle_->Id); }).empty());
    EXPECT_EQ(Run<RecordT16Store>([](auto& store) { return store.GetFirstFlaggedAsync(); }), nullptr);
    EXPECT_TRUE(Run<RecordT16Store>([](auto& store) { return store.GetMediaYearsAsync(2); }).empty());
}

} // namespace
} // namespace storetest
