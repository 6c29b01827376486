// The media rows: their queries and commands, and the files that the merge of
// incoming rows stores through the file storage (a temporary root here).
#include "shared/data/access/RepositoryTestSupport.h"

#include "shared/app/AppConstants.h"
#include "shared/data/models/RowModels.h"

namespace repotest {
namespace {

using platform::core::DateTimeKind;
using platform::core::TimeSpan;

// Exercises the media rows in three ways: merging incoming models into the table, reading rows by
// kind, flag, vehicle or text, and changing or deleting rows directly. A merge needs the vehicles
// stored first and a save afterwards. Files go through the fixture's storage, which records its
// calls, so the tests can compare the order of file operations as well as the rows. T16Stamp is
// the common change stamp: rows made here are equally new until a test moves a stamp, and that
// decides whether the incoming or the stored version wins.
const DateTime T16Stamp(2024, 5, 1, 12, 0, 0);

class RecordT16RepositoryTest : public RepositoryTest {
protected:
    void SetUp() override {
        RepositoryTest::SetUp();
        vehicle_ = NewVehicle("first");
        other_ = NewVehicle("second");
    }

    // The year goes into Date1 as 1 June and leaves ChangeStamp alone, so rows of different years
    // still count as equally new.
    static std::shared_ptr<RecordT16> Row(const Guid& vehicleId, int kind, int year = 2024,
                                          std::optional<std::string> first = std::nullopt,
                                          std::optional<std::string> second = std::nullopt) {
        auto row = std::make_shared<RecordT16>();
        row->Id = Guid::NewGuid();
        row->Name = "media";
        row->Number1 = kind;
        row->Detail6 = std::move(first);
        row->Text2 = std::move(second);
        row->VehicleId = vehicleId;
        row->ChangeStamp = T16Stamp;
        row->Date1 = DateTime(year, 6, 1);
        return row;
    }

    // A model as the cloud hands it over: the row's values and the paths of
    // the downloaded files.
    static std::shared_ptr<RecordT16Model> FromCloud(const RecordT16& row, std::optional<std::string> firstPath,
                                                     std::optional<std::string> secondPath = std::nullopt) {
        auto model = ToModel(row, 0);
        model->SetFirstFilePath(std::move(firstPath));
        model->SetSecondFilePath(std::move(secondPath));
        return model;
    }

    // Returns the merge result after the save, so the rows can be read back at once. The result
    // has no value when the table was empty; otherwise it lists the rows to offer to the cloud.
    MergeResult<RecordT16Model> MergeAndSave(std::vector<std::shared_ptr<RecordT16Model>> incoming) const {
        auto work = NewUnitOfWork();
        auto result = Await(work->Repository<RecordT16>().MergeIncomingAsync(std::move(incoming)));
        Await(work->SaveAsync());
        return result;
    }

    std::string Folder(const Vehicle& vehicle) const { return vehicle.Id.ToString(); }
    // The expected path is relative to the storage root: vehicle Id, subfolder, name. The tests
    // compare it as text, so the separators must be forward slashes.
    std::string First(const Vehicle& vehicle, const std::string& name) const {
        return Folder(vehicle) + "/" + std::string(AppConstants::FirstFileSubfolder) + "/" + name;
    }
    std::string Second(const Vehicle& vehicle, const std::string& name) const {
        return Folder(vehicle) + "/" + std::string(AppConstants::SecondFileSubfolder) + "/" + name;
    }

    std::shared_ptr<Vehicle> vehicle_;
    std::shared_ptr<Vehicle> other_;
};

TEST_F(RecordT16RepositoryTest, MergeIntoEmptyTableStoresTheFilesOfTheRowsItTakes) {
    auto both = FromCloud(*Row(vehicle_->Id, 3, 2024, "a.jpg", "b.jpg"), SourceFile("dl-a").string(),
                          SourceFile("dl-b").string());
    // The folder comes from the vehicle's key, not from the text beside it.
    both->SetExtra1("../elsewhere");
    auto single = FromCloud(*Row(vehicle_->Id, 2, 2024, "c.jpg"), SourceFile("dl-c").string());
    // This Id belongs to no stored vehicle, so neither the row nor its file d.jpg is taken: of the
    // three models, two rows and three files are stored.
    auto orphan = FromCloud(*Row(Guid::NewGuid(), 2, 2024, "d.jpg"), SourceFile("dl-d").string());

    EXPECT_FALSE(MergeAndSave({both, single, orphan}).has_value());
    EXPECT_EQ(CountRows<RecordT16>(), 2);
    // Rows are handled in the order given here, and the first file of a row comes before its
    // second.
    EXPECT_EQ(Storage().calls, (std::vector<std::string>{"store " + First(*vehicle_, "a.jpg") + " from dl-a",
                                                         "store " + Second(*vehicle_, "b.jpg") + " from dl-b",
                                                         "store " + First(*vehicle_, "c.jpg") + " from dl-c"}));
    EXPECT_TRUE(std::filesystem::exists(Storage().Root() / First(*vehicle_, "a.jpg")));
    EXPECT_TRUE(std::filesystem::exists(Storage().Root() / Second(*vehicle_, "b.jpg")));
}

TEST_F(RecordT16RepositoryTest, MergeBesideRowsStoresNewAndNewerFilesInTheIncomingVehiclesFolder) {
    // The year 2020 and Flag3 differ from the incoming version, which lets the checks below show
    // that the merge keeps the stored Date1 and Flag3 while it replaces the vehicle and the file
    // names.
    auto local = Row(vehicle_->Id, 3, 2020, "old-a.jpg", "old-b.jpg");
    local->Flag3 = true;
    Store<RecordT16>({local});

    auto newerRow = Row(other_->Id, 3, 2024, "new-a.jpg", "new-b.jpg");
    newerRow->Id = local->Id;
    // One second more than the stored stamp lets the incoming version win; with an equal stamp the
    // stored row would stay as it is.
    newerRow->ChangeStamp = T16Stamp + TimeSpan::FromSeconds(1);
    auto newer = FromCloud(*newerRow, SourceFile("dl-1").string(), SourceFile("dl-2").string());
    auto fresh = FromCloud(*Row(vehicle_->Id, 3, 2024, "x.jpg", "y.jpg"), SourceFile("dl-x").string(),
                           SourceFile("dl-y").string());
    // A row without a downloaded file is taken all the same.
    auto withoutFile = FromCloud(*Row(vehicle_->Id, 2, 2024, "z.jpg"), std::nullopt);

    const auto result = MergeAndSave({newer, fresh, withoutFile});
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->empty());
    // The order is part of the check. The new row comes before the overwritten one, although it
    // stands second in the list, and its second file is stored before its first. For the
    // overwritten row the first file leads, and both files go to the folder of other_, the
    // incoming vehicle.
    EXPECT_EQ(Storage().calls, (std::vector<std::string>{"store " + Second(*vehicle_, "y.jpg") + " from dl-y",
                                                         "store " + First(*vehicle_, "x.jpg") + " from dl-x",
                                                         "store " + First(*other_, "new-a.jpg") + " from dl-1",
                                                         "store " + Second(*other_, "new-b.jpg") + " from dl-2"}));
    const auto stored = Read<RecordT16>(local->Id);
    EXPECT_EQ(stored->VehicleId, other_->Id);
    EXPECT_EQ(stored->Detail6, std::optional<std::string>("new-a.jpg"));
    EXPECT_EQ(stored->ChangeStamp, newerRow->ChangeStamp) << "the incoming stamp";
    EXPECT_EQ(stored->Date1, local->Date1) << "kept";
    EXPECT_TRUE(stored->Flag3) << "kept";
    EXPECT_TRUE(Read<RecordT16>(withoutFile->Id()));
}

TEST_F(RecordT16RepositoryTest, StampsCompareByTicksWhateverTheirKind) {
    struct Case {
        long long ticks;
        DateTimeKind kind;
        bool overwritten;
        bool offered;
    };
    // Equal ticks change nothing, whichever kind they carry. One tick more lets the incoming row
    // overwrite the stored one; one tick less leaves the stored row in place and offers it to the
    // cloud.
    for (const Case& c : {Case{0, DateTimeKind::Utc, false, false}, Case{0, DateTimeKind::Local, false, false},
                          Case{1, DateTimeKind::Utc, true, false}, Case{-1, DateTimeKind::Local, false, true}}) {
        SCOPED_TRACE(c.ticks);
        auto local = Row(vehicle_->Id, 2, 2024, "a.jpg");
        Store<RecordT16>({local});
        auto incomingRow = Row(vehicle_->Id, 2, 2024, "other.jpg");
        incomingRow->Id = local->Id;
        // Built from raw ticks, so the kind changes but no time zone shift is applied.
        incomingRow->ChangeStamp = DateTime(T16Stamp.Ticks() + c.ticks, c.kind);

        auto work = NewUnitOfWork();
        const auto result = Await(work->Repository<RecordT16>().MergeIncomingAsync({FromCloud(*incomingRow, "")}));
        Await(work->SaveAsync());
        ASSERT_TRUE(result.has_value());
        bool offered = false;
        // Rows of earlier cases are still in the table and missing from this incoming list, so the
        // result can hold them too. The loop therefore looks for this case's Id with change kind 1
        // instead of testing for an empty result.
        for (const auto& model : *result) offered = offered || (model->Id() == local->Id && model->ChangeKind() == 1);
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(Read<RecordT16>(local->Id)->Detail6,
                  std::optional<std::string>(c.overwritten ? "other.jpg" : "a.jpg"));
    }
}

// A stored name that is not one plain name leaves its record out, whether a
// file comes with it or not; the other records are taken.
TEST_F(RecordT16RepositoryTest, ARecordWithARefusedStoredNameIsLeftOutAndTheRestTaken) {
    auto first = Row(vehicle_->Id, 2, 2020, "one.jpg");
    auto second = Row(vehicle_->Id, 3, 2020, "two.jpg", "two-b.jpg");
    Store<RecordT16>({first, second});
    auto newerFirst = Row(vehicle_->Id, 2, 2024, "one-new.jpg");
    newerFirst->Id = first->Id;
    newerFirst->ChangeStamp = T16Stamp + TimeSpan::FromSeconds(5);
    // The second file's name, without a file coming along.
    auto newerSecond = Row(vehicle_->Id, 3, 2024, "two.jpg", "../b.jpg");
    newerSecond->Id = second->Id;
    newerSecond->ChangeStamp = T16Stamp + TimeSpan::FromSeconds(5);
    auto withFile = Row(vehicle_->Id, 2, 2024, "../../x.jpg");
    auto fresh = Row(vehicle_->Id, 2, 2024, "fresh.jpg");

    const auto result = MergeAndSave({FromCloud(*withFile, SourceFile("x").string()),
                                      FromCloud(*fresh, SourceFile("f").string()),
                                      FromCloud(*newerFirst, SourceFile("n1").string()), FromCloud(*newerSecond, {})});
    // These are withFile and newerSecond. The other two are taken, although a refused record
    // stands before them in the list.
    EXPECT_EQ(result.LeftOut, 2u);
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->empty()) << "a row whose cloud copy was left out is not offered either";
    EXPECT_FALSE(Read<RecordT16>(withFile->Id));
    // The stored version stays as it was, despite the newer stamp of the one left out.
    EXPECT_EQ(Read<RecordT16>(second->Id)->Text2, std::optional<std::string>("two-b.jpg"));
    EXPECT_EQ(Read<RecordT16>(first->Id)->Detail6, std::optional<std::string>("one-new.jpg"));
    EXPECT_TRUE(Read<RecordT16>(fresh->Id));
    EXPECT_EQ(Storage().calls.size(), 2u) << "only the files of the records taken";
}

TEST_F(RecordT16RepositoryTest, YearsOfOneKindNewestFirst) {
    // Three rows of kind 2 cover two years: 2021 occurs for both vehicles and is listed once. 2022
    // belongs to kind 3 and stays out.
    Store<RecordT16>(
        {Row(vehicle_->Id, 2, 2021), Row(vehicle_->Id, 2, 2023), Row(other_->Id, 2, 2021), Row(vehicle_->Id, 3, 2022)});
    auto work = NewUnitOfWork();
    EXPECT_EQ(Await(work->Repository<RecordT16>().GetYearsByKindAsync(2)), (std::vector<int>{2023, 2021}));
    EXPECT_TRUE(Await(work->Repository<RecordT16>().GetYearsByKindAsync(5)).empty());
}

TEST_F(RecordT16RepositoryTest, FlaggedAndFirstRows) {
    {
        // Nothing is stored yet: the single-row queries give an empty pointer and the list query
        // an empty list, while a null vehicle is an error. The block ends this unit of work before
        // the rows are stored.
        auto work = NewUnitOfWork();
        EXPECT_FALSE(Await(work->Repository<RecordT16>().GetFirstFlaggedAsync()));
        EXPECT_TRUE(Await(work->Repository<RecordT16>().GetFlaggedByVehicleAsync(vehicle_->Id)).empty());
        EXPECT_FALSE(Await(work->Repository<RecordT16>().GetFirstByVehicleAsync(vehicle_)));
        EXPECT_THROW(Await(work->Repository<RecordT16>().GetFirstByVehicleAsync(nullptr)),
                     platform::core::ArgumentNullException);
    }
    auto later = Row(vehicle_->Id, 2);
    later->Flag1 = true;
    // This row is stored first but has the higher Number2, so the other one, with 1, has to come
    // out ahead of it, even across vehicles.
    later->Number2 = 5;
    auto sooner = Row(other_->Id, 2);
    sooner->Flag1 = true;
    sooner->Number2 = 1;
    auto plain = Row(vehicle_->Id, 2);
    plain->Name = "Hood";
    Store<RecordT16>({later, sooner, plain});

    auto work = NewUnitOfWork();
    auto first = Await(work->Repository<RecordT16>().GetFirstFlaggedAsync());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id, sooner->Id);
    ASSERT_TRUE(first->Vehicle);
    EXPECT_EQ(first->Vehicle->Name, std::optional<std::string>("second"));
    auto named = Await(work->Repository<RecordT16>().GetFirstByTextAsync("Hood"));
    ASSERT_TRUE(named);
    EXPECT_EQ(named->Id, plain->Id);
    ASSERT_TRUE(named->Vehicle);
    EXPECT_FALSE(Await(work->Repository<RecordT16>().GetFirstByTextAsync("hood"))) << "names match exactly";
    auto flagged = Await(work->Repository<RecordT16>().GetFlaggedByVehicleAsync(vehicle_->Id));
    ASSERT_EQ(flagged.size(), 1u);
    EXPECT_EQ(flagged[0]->Id, later->Id);
    EXPECT_TRUE(Await(work->Repository<RecordT16>().GetFirstByVehicleAsync(other_)));
}

TEST_F(RecordT16RepositoryTest, DeleteByVehiclesRemovesRowsThenTheirFiles) {
    auto two = Row(vehicle_->Id, 2, 2024, "a.jpg");
    auto three = Row(vehicle_->Id, 3, 2024, "b.jpg", "c.jpg");
    auto elsewhere = Row(other_->Id, 2, 2024, "d.jpg");
    Store<RecordT16>({two, three, elsewhere});

    auto work = NewUnitOfWork();
    // An unknown vehicle gives 0 and causes no file operation.
    EXPECT_EQ(Await(work->Repository<RecordT16>().DeleteByVehiclesAsync({Guid::NewGuid()})), 0);
    EXPECT_TRUE(Storage().calls.empty());

    // The result is 1 although two rows go. No save is called: the delete takes effect by itself,
    // as the row count below shows.
    EXPECT_EQ(Await(work->Repository<RecordT16>().DeleteByVehiclesAsync({vehicle_->Id})), 1);
    // Two rows give three deletions, since the row of kind 3 has a second file. The file of other_
    // is not touched.
    EXPECT_EQ(Storage().calls,
              (std::vector<std::string>{"delete " + First(*vehicle_, "a.jpg"), "delete " + First(*vehicle_, "b.jpg"),
                                        "delete " + Second(*vehicle_, "c.jpg")}));
    EXPECT_EQ(CountRows<RecordT16>(), 1) << "the rows are gone before their files";
}

TEST_F(RecordT16RepositoryTest, OrderKeyAndNotInCloud) {
    auto a = Row(vehicle_->Id, 2);
    auto b = Row(vehicle_->Id, 2);
    Store<RecordT16>({a, b});
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<RecordT16>();

    Await(repository.UpdateOrderAsync({}));
    auto first = ToModel(*a, 0);
    first->SetNumber2(7);
    auto second = ToModel(*b, 0);
    second->SetNumber2(3);
    // Writes Number2 of each model to the row with the same Id; the new values can be read back
    // without a save.
    Await(repository.UpdateOrderAsync({first, second}));
    EXPECT_EQ(Read<RecordT16>(a->Id)->Number2, 7);
    EXPECT_EQ(Read<RecordT16>(b->Id)->Number2, 3);
    EXPECT_THROW(Await(repository.UpdateOrderAsync({first, nullptr})), platform::core::ArgumentNullException);

    // Gives 0 and leaves the row in place, as the count of two below shows.
    EXPECT_EQ(Await(repository.ExecuteKeyCommandAsync(a->Id)), 0);
    EXPECT_EQ(Await(repository.GetNotInCloudAsync({})).size(), 2u);
    // The argument holds the Ids the cloud already has, and the remaining rows come back as models
    // with change kind 0. An empty list therefore returns both rows, and a list of both Ids
    // returns none.
    const auto missing = Await(repository.GetNotInCloudAsync({a->Id}));
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0]->Id(), b->Id);
    EXPECT_EQ(missing[0]->ChangeKind(), 0);
    EXPECT_TRUE(Await(repository.GetNotInCloudAsync({a->Id, b->Id})).empty());
}

} // namespace
} // namespace repotest
