// The vehicles: the exclusive default and main-photo flags, the dependent
// counts with their labels, the delete with everything that hangs off a
// vehicle, the queries, and what the merge does with the default flag.
#include "shared/data/access/RepositoryTestSupport.h"

#include "platform/core/CultureInfo.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/data/DataTestSupport.h"
#include "shared/data/ChangeStamps.h"

namespace repotest {
namespace {

using platform::core::CultureInfo;
using platform::orm::Col;
using platform::orm::Predicate;

// A filter with an empty predicate, which lets every row through. What a filtered query then does
// to order and to loaded relations comes from the query itself.
template <class R>
class Everything final : public QueryFilter<R> {
public:
    Predicate<R> GetPredicate() const override { return {}; }
};

// The helpers build rows without storing them and read results through fresh contexts, so a check
// sees what was saved and not what a unit of work still holds pending.
class VehicleRepositoryTest : public RepositoryTest {
protected:
    // The default stamp is plain text and no real change stamp. That is enough where stamps are
    // only compared as text; the merge test passes stamps that can be ordered.
    std::shared_ptr<Vehicle> MakeVehicle(std::string name, bool isDefault = false, std::string stamp = "stamp") const {
        auto vehicle = std::make_shared<Vehicle>();
        vehicle->Id = Guid::NewGuid();
        vehicle->Name = std::move(name);
        vehicle->Flag1 = isDefault;
        vehicle->ChangeStamp = std::move(stamp);
        return vehicle;
    }
    std::shared_ptr<VehiclePhoto> MakePhoto(const Guid& vehicleId, bool main) const {
        auto photo = std::make_shared<VehiclePhoto>();
        photo->Id = Guid::NewGuid();
        photo->VehicleId = vehicleId;
        photo->Flag1 = main;
        return photo;
    }

    // The keys of the vehicles that carry the default flag.
    std::vector<Guid> Defaults() const {
        auto context = NewContext();
        std::vector<Guid> keys;
        for (const auto& vehicle : context->Vehicle().Where(Col<&Vehicle::Flag1>() == true).ToList())
            keys.push_back(vehicle->Id);
        return keys;
    }
    // Covers one vehicle only, because each vehicle has its own main photo.
    std::vector<Guid> MainPhotos(const Guid& vehicleId) const {
        auto context = NewContext();
        std::vector<Guid> keys;
        auto query = context->VehiclePhoto().Where(Col<&VehiclePhoto::VehicleId>() == vehicleId &&
                                                   Col<&VehiclePhoto::Flag1>() == true);
        for (const auto& photo : query.ToList()) keys.push_back(photo->Id);
        return keys;
    }
    // Dereferences the row unchecked, so the vehicle must be stored.
    Text StampOf(const Guid& id) const { return Read<Vehicle>(id)->ChangeStamp; }

    // A pending expense of a vehicle that does not exist makes the next save fail.
    static void BreakNextSave(UnitOfWork& work) {
        // The expense only waits in the context and is refused when the save writes it. Whatever
        // else the same save holds must then be undone with it, and that is what the tests using
        // this look at.
        auto broken = std::make_shared<Expense>();
        broken->VehicleId = Guid::NewGuid();
        work.Context().Expense().Add(broken);
    }
};

TEST_F(VehicleRepositoryTest, AWriteThatSetsTheDefaultFlagTakesItFromTheOtherVehicles) {
    // Adding and updating are each tried with and without the flag. In each case one vehicle is
    // the default beforehand and exactly one must be afterwards.
    struct Case {
        const char* name;
        bool update;
        bool flagged;
    };
    const Case cases[] = {{"add with the flag", false, true},
                          {"add without it", false, false},
                          {"update with the flag", true, true},
                          {"update without it", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto former = MakeVehicle("former", true, "former stamp");
        auto other = MakeVehicle("other", false, "other stamp");
        Store<Vehicle>({former, other});

        // An update works on a copy of the stored row, which keeps its key; an add gets a vehicle
        // with a new key.
        auto written = c.update ? std::make_shared<Vehicle>(*other) : MakeVehicle("new");
        written->Flag1 = c.flagged;
        written->ChangeStamp = "written stamp";
        auto work = NewUnitOfWork();
        auto& repository = work->Repository<Vehicle>();
        if (c.update)
            Await(repository.UpdateVehicleAsync(written));
        else
            Await(repository.AddAsync(written));
        // The call only prepares the write. Taking the flag from the former vehicle at this point
        // would leave no default vehicle if the save never came.
        EXPECT_EQ(Defaults(), std::vector<Guid>{former->Id}) << "nothing changes before the save";
        // With the flag set, two rows change in the table, yet the save reports 1: clearing the
        // flag on the former vehicle is not part of its count.
        EXPECT_EQ(Await(work->SaveAsync()), 1) << "the written vehicle alone";

        EXPECT_EQ(Defaults(), std::vector<Guid>{c.flagged ? written->Id : former->Id});
        // The vehicle that loses the flag takes over the stamp of the written one. Its row has
        // changed too, and with the old stamp a merge could not tell.
        EXPECT_EQ(StampOf(former->Id), std::optional<std::string>(c.flagged ? "written stamp" : "former stamp"))
            << "the vehicle that lost the flag carries the new stamp";
        // In the update cases this vehicle is the written one and has the new stamp, so it can be
        // checked only after an add.
        if (!c.update) {
            EXPECT_EQ(StampOf(other->Id), std::optional<std::string>("other stamp")) << "no flag, no new stamp";
        }
        // Empties the table for the next case, which stores a default vehicle of its own. After an
        // update the last delete finds no row, because the written vehicle has the key of the
        // other one.
        Await(repository.DeleteByIdAsync(former->Id));
        Await(repository.DeleteByIdAsync(other->Id));
        Await(repository.DeleteByIdAsync(written->Id));
    }
}

TEST_F(VehicleRepositoryTest, TheDefaultFlagStaysWhereItWasWhenTheWriteFails) {
    auto former = MakeVehicle("former", true, "former stamp");
    auto other = MakeVehicle("other");
    Store<Vehicle>({former, other});

    // Both passes share the two stored vehicles, which works only because a failed save leaves
    // them exactly as they were.
    for (const bool update : {false, true}) {
        SCOPED_TRACE(update ? "update" : "add");
        auto written = update ? std::make_shared<Vehicle>(*other) : MakeVehicle("new");
        written->Flag1 = true;
        written->ChangeStamp = "written stamp";
        auto work = NewUnitOfWork();
        if (update)
            Await(work->Repository<Vehicle>().UpdateVehicleAsync(written));
        else
            Await(work->Repository<Vehicle>().AddAsync(written));
        // The flagged vehicle is valid by itself; the expense beside it makes the whole save fail.
        BreakNextSave(*work);
        EXPECT_ANY_THROW(Await(work->SaveAsync()));
        work.reset();

        EXPECT_EQ(Defaults(), std::vector<Guid>{former->Id});
        EXPECT_EQ(StampOf(former->Id), std::optional<std::string>("former stamp"));
        // Still two rows: the added vehicle is undone together with the change of the flag.
        EXPECT_EQ(CountRows<Vehicle>(), 2);
    }
    // A write never saved changes nothing either.
    auto work = NewUnitOfWork();
    Await(work->Repository<Vehicle>().AddAsync(MakeVehicle("unsaved", true)));
    work.reset();
    EXPECT_EQ(Defaults(), std::vector<Guid>{former->Id});
}

// A write that stores no row must not leave the data without its default
// vehicle or main photo.
TEST_F(VehicleRepositoryTest, AnUpdateOfAKeyNoRowHasTakesNoFlag) {
    auto former = MakeVehicle("former", true, "former stamp");
    Store<Vehicle>({former});
    auto main = MakePhoto(former->Id, true);
    Store<VehiclePhoto>({main});

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Vehicle>();
    // MakeVehicle and MakePhoto draw new keys, so neither update finds its row. If the flag were
    // taken from the others all the same, no vehicle and no photo would carry it.
    Await(repository.UpdateVehicleAsync(MakeVehicle("never stored", true, "written stamp")));
    Await(repository.UpdatePhotoAsync(MakePhoto(former->Id, true)));
    // Nothing is stored, and this is no error: the save returns 0.
    EXPECT_EQ(Await(work->SaveAsync()), 0);
    EXPECT_EQ(Defaults(), std::vector<Guid>{former->Id});
    EXPECT_EQ(StampOf(former->Id), std::optional<std::string>("former stamp"));
    EXPECT_EQ(MainPhotos(former->Id), std::vector<Guid>{main->Id});
}

TEST_F(VehicleRepositoryTest, AMainPhotoTakesTheFlagFromTheVehiclesOtherPhotosOnly) {
    auto vehicle = NewVehicle("mine");
    auto other = NewVehicle("other");
    auto main = MakePhoto(vehicle->Id, true);
    auto second = MakePhoto(vehicle->Id, false);
    auto othersMain = MakePhoto(other->Id, true);
    Store<VehiclePhoto>({main, second, othersMain});

    // The save fails: the flag stays where it was.
    auto work = NewUnitOfWork();
    // The copy keeps the key of the second photo. It is used again after the failed save, in a new
    // unit of work, to show that the same write then goes through.
    auto flagged = std::make_shared<VehiclePhoto>(*second);
    flagged->Flag1 = true;
    Await(work->Repository<Vehicle>().UpdatePhotoAsync(flagged));
    BreakNextSave(*work);
    EXPECT_ANY_THROW(Await(work->SaveAsync()));
    work.reset();
    EXPECT_EQ(MainPhotos(vehicle->Id), std::vector<Guid>{main->Id});

    work = NewUnitOfWork();
    Await(work->Repository<Vehicle>().UpdatePhotoAsync(flagged));
    EXPECT_EQ(Await(work->SaveAsync()), 1);
    EXPECT_EQ(MainPhotos(vehicle->Id), std::vector<Guid>{second->Id});
    // The main photo of the other vehicle stays, so the flag is cleared per vehicle and not over
    // the whole table.
    EXPECT_EQ(MainPhotos(other->Id), std::vector<Guid>{othersMain->Id});

    // A new photo with the flag and no key yet.
    auto added = MakePhoto(vehicle->Id, true);
    // The empty key stands for a photo that was never stored. The comparison after the save reads
    // the key from this same object, so it must by then hold the key of the stored row.
    added->Id = Guid();
    Await(work->Repository<Vehicle>().AddPhotoAsync(added));
    EXPECT_EQ(Await(work->SaveAsync()), 1);
    EXPECT_EQ(MainPhotos(vehicle->Id), std::vector<Guid>{added->Id});
    EXPECT_EQ(MainPhotos(other->Id), std::vector<Guid>{othersMain->Id});

    // Deleting a photo takes effect at once, without SaveAsync. The second call finds no row and
    // returns 0.
    EXPECT_EQ(Await(work->Repository<Vehicle>().DeletePhotoByIdAsync(added->Id)), 1);
    EXPECT_EQ(Await(work->Repository<Vehicle>().DeletePhotoByIdAsync(added->Id)), 0);
    EXPECT_THROW(Await(work->Repository<Vehicle>().UpdatePhotoAsync(nullptr)), platform::core::ArgumentNullException);
    EXPECT_THROW(Await(work->Repository<Vehicle>().AddPhotoAsync(nullptr)), platform::core::ArgumentNullException);
}

TEST_F(VehicleRepositoryTest, SetDefaultSavesTheOneDefaultVehicleWithItsStampAsItWas) {
    auto former = MakeVehicle("former", true, "former stamp");
    auto chosen = MakeVehicle("chosen", false, "chosen stamp");
    Store<Vehicle>({former, chosen});

    // A failing save undoes the clearing of the others as well.
    auto work = NewUnitOfWork();
    // SetDefaultAsync saves on its own, so the broken expense already makes that call throw.
    BreakNextSave(*work);
    EXPECT_ANY_THROW(Await(work->Repository<Vehicle>().SetDefaultAsync(chosen->Id)));
    work.reset();
    EXPECT_EQ(Defaults(), std::vector<Guid>{former->Id});

    work = NewUnitOfWork();
    Await(work->Repository<Vehicle>().SetDefaultAsync(chosen->Id));
    EXPECT_EQ(Defaults(), std::vector<Guid>{chosen->Id}) << "saved by the operation itself";
    // Both vehicles keep their stamps here, unlike in a write through AddAsync or
    // UpdateVehicleAsync, where the vehicle that loses the flag is stamped anew.
    EXPECT_EQ(StampOf(chosen->Id), std::optional<std::string>("chosen stamp"));
    EXPECT_EQ(StampOf(former->Id), std::optional<std::string>("former stamp"));

    // An unknown key clears the flag and saves nothing else.
    Await(work->Repository<Vehicle>().AddAsync(MakeVehicle("pending")));
    // The key matches no vehicle, so the flag is taken from the former default and given to
    // nobody.
    Await(work->Repository<Vehicle>().SetDefaultAsync(Guid::NewGuid()));
    EXPECT_TRUE(Defaults().empty());
    // The pending vehicle is not among the two rows, so the call cleared the flag without saving
    // the context.
    EXPECT_EQ(CountRows<Vehicle>(), 2);
}

TEST_F(VehicleRepositoryTest, SetReferenceKeyRestampsAndWritesGuid1AtTheSave) {
    auto vehicle = MakeVehicle("mine", false, "old stamp");
    Store<Vehicle>({vehicle});
    const Guid reference = Guid::NewGuid();

    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Vehicle>();
    // A key without a row leaves nothing to save, hence the 0 on the next line.
    Await(repository.SetReferenceKeyAsync(Guid::NewGuid(), reference));
    EXPECT_EQ(Await(work->SaveAsync()), 0);
    Await(repository.SetReferenceKeyAsync(vehicle->Id, reference));
    EXPECT_FALSE(Read<Vehicle>(vehicle->Id)->Guid1) << "not before the save";
    EXPECT_EQ(Await(work->SaveAsync()), 1);
    const auto stored = Read<Vehicle>(vehicle->Id);
    EXPECT_EQ(stored->Guid1, std::optional<Guid>(reference));
    ASSERT_TRUE(stored->ChangeStamp);
    // "old stamp" cannot be read as a change stamp, so a successful read shows that the text was
    // replaced.
    EXPECT_NO_THROW(kelo::ReadChangeStamp(*stored->ChangeStamp)) << "a fresh stamp, not the old text";
}

TEST_F(VehicleRepositoryTest, DependentCountsCountStoredRowsInAFixedOrderWithTheirLabels) {
    auto vehicle = NewVehicle("mine");
    NewExpense(vehicle->Id);
    NewExpense(vehicle->Id);
    Store<VehiclePhoto>({MakePhoto(vehicle->Id, false)});
    // Declared outside the block because its vehicle key is needed below, after the context that
    // stored the rows is gone.
    datatest::Graph other;
    {
        // Another vehicle with a row of every kind.
        auto context = NewContext();
        other = datatest::AddGraph(*context, "other");
        context->SaveChanges();
    }

    // The labels are read at the call, in the culture of that moment.
    struct CultureGuard {
        // Puts the former culture back when the test is left, also when an ASSERT leaves it early.
        // Otherwise the German texts would reach the tests that run later.
        std::optional<CultureInfo> previous = AppResources::Culture();
        ~CultureGuard() { AppResources::SetCulture(previous); }
    } guard;
    AppResources::SetCulture(CultureInfo::GetCultureInfo("de"));
    // The labels are fetched after the culture was set, and in the order in which the repository
    // lists its counts. The check pairs the two lists by index.
    const std::vector<std::string> labels = {
        AppResources::ExpenseRecordsText(),   AppResources::MaintenanceRecordsText(),
        AppResources::RecordT11RecordsText(), AppResources::ScheduledServicesText(),
        AppResources::RecordT13RecordsText(), AppResources::VehiclePhotosText()};
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Vehicle>();
    // A pending row is not counted.
    auto pending = std::make_shared<Expense>();
    pending->VehicleId = vehicle->Id;
    // This would be the third expense of the vehicle. The expected count stays 2, because the
    // repository counts rows in the table and not objects in the context.
    work->Context().Expense().Add(pending);
    const auto mine = Await(repository.GetDependentCountsAsync(vehicle->Id));
    const auto full = Await(repository.GetDependentCountsAsync(other.vehicle->Id));
    const auto unknown = Await(repository.GetDependentCountsAsync(Guid::NewGuid()));
    // Proves that the German texts are in use. Without it, labels in the wrong culture would still
    // match each other.
    EXPECT_EQ(labels.front(), "Ausgaben");

    // An ASSERT inside a lambda leaves only the lambda, but it keeps the loop from reading past
    // the end when the list has the wrong length.
    auto check = [&labels](const std::vector<RecordCountItem>& items, const std::vector<int>& expected) {
        ASSERT_EQ(items.size(), 6u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(items[i].PairText, std::optional<std::string>(labels[i]));
            EXPECT_EQ(items[i].PairNumber, expected[i]);
        }
    };
    // Two expenses first and one photo last. Kinds without rows are listed with 0 and not dropped,
    // and even an unknown vehicle gets all six entries.
    check(mine, {2, 0, 0, 0, 0, 1});
    check(full, {1, 1, 1, 1, 1, 1});
    check(unknown, {0, 0, 0, 0, 0, 0});
}

TEST_F(VehicleRepositoryTest, QueriesOrderFlaggedRowsFirstAndLoadWhatTheySay) {
    auto plain = MakeVehicle("plain");
    auto chosen = MakeVehicle("default", true);
    auto hidden = MakeVehicle("hidden");
    // RecordFlag is the list flag and keeps this vehicle out of GetByFlagAsync(false). Flag1, the
    // default flag, only affects the order there.
    hidden->RecordFlag = true;
    Store<Vehicle>({plain, chosen, hidden});
    auto photo = MakePhoto(chosen->Id, false);
    auto mainPhoto = MakePhoto(chosen->Id, true);
    auto listedNot = MakePhoto(chosen->Id, false);
    listedNot->RecordFlag = true;
    Store<VehiclePhoto>({photo, mainPhoto, listedNot});
    // Number1 is the kind and the year of Date1 the year that GetRecordT16YearsAsync looks at;
    // month and day are the same in all rows.
    auto media = [](const Guid& vehicleId, int kind, int year, bool flag) {
        auto row = datatest::New<RecordT16>("media");
        row->VehicleId = vehicleId;
        row->Number1 = kind;
        row->Date1 = DateTime(year, 3, 1);
        row->Flag1 = flag;
        return row;
    };
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Vehicle>();
    Await(repository.AddRecordT16RangeAsync({media(chosen->Id, 2, 2025, false), media(chosen->Id, 2, 2023, true),
                                             media(chosen->Id, 2, 2023, false), media(chosen->Id, 3, 2021, false),
                                             media(plain->Id, 2, 2022, false)}));
    EXPECT_EQ(Await(work->SaveAsync()), 5);

    // The chosen vehicle has kind 2 rows from 2025, 2023 and 2023, which gives each year once in
    // rising order. The row from 2021 is of kind 3, and the one from 2022 belongs to the other
    // vehicle.
    EXPECT_EQ(Await(repository.GetRecordT16YearsAsync(chosen->Id, 2)), (std::vector<int>{2023, 2025}));
    EXPECT_TRUE(Await(repository.GetRecordT16YearsAsync(hidden->Id, 2)).empty());

    const auto vehicles = Await(repository.GetByFlagAsync(false));
    ASSERT_EQ(vehicles.size(), 2u) << "the list flag filters, not the default flag";
    EXPECT_EQ(vehicles[0]->Id, chosen->Id) << "the default vehicle first";
    ASSERT_TRUE(vehicles[0]->VehiclePhoto && vehicles[0]->RecordT16);
    // The loaded list holds all three photos, with the one whose list flag is set. Only
    // GetPhotosAsync filters by that flag, and it returns two further down.
    EXPECT_EQ(vehicles[0]->VehiclePhoto->size(), 3u);
    EXPECT_EQ(vehicles[0]->RecordT16->size(), 4u);
    // A loaded but empty list differs from one that was never loaded: the optional has a value and
    // the vector in it is empty.
    ASSERT_TRUE(vehicles[1]->VehiclePhoto);
    EXPECT_TRUE(vehicles[1]->VehiclePhoto->empty());

    // A context of its own: the one above holds the vehicles with their media loaded.
    auto fresh = NewUnitOfWork();
    const auto filtered = Await(fresh->Repository<Vehicle>().GetFilteredAsync(Everything<Vehicle>()));
    // All three vehicles come, the hidden one too, as the filter sets no condition and the query
    // adds none for the list flag.
    ASSERT_EQ(filtered.size(), 3u);
    EXPECT_EQ(filtered[0]->Id, chosen->Id);
    EXPECT_TRUE(filtered[0]->VehiclePhoto.has_value());
    EXPECT_TRUE(filtered[0]->RecordT16.has_value()) << "and the media rows, for the covers";

    const auto photos = Await(repository.GetPhotosAsync(chosen->Id, false));
    ASSERT_EQ(photos.size(), 2u);
    EXPECT_EQ(photos[0]->Id, mainPhoto->Id) << "the main photo first";
    EXPECT_TRUE(photos[0]->Vehicle);

    const auto rows = Await(repository.GetRecordT16FilteredAsync(Everything<RecordT16>()));
    // The five rows belong to two vehicles. The only flagged one, from 2023, has to come first
    // although it was added second.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0]->Flag1) << "flagged rows first";
    EXPECT_TRUE(rows[0]->Vehicle);

    // A query by key does not see a vehicle added and not yet saved.
    auto unsaved = MakeVehicle("unsaved");
    Await(repository.AddAsync(unsaved));
    // The query goes to the table, where the added vehicle has no row yet, and ignores the pending
    // object in the context.
    EXPECT_FALSE(Await(repository.GetVehicleByIdAsync(unsaved->Id)));
    EXPECT_EQ(Await(repository.GetVehicleByIdAsync(plain->Id))->Id, plain->Id);
    EXPECT_THROW(Await(repository.AddAsync(nullptr)), platform::core::ArgumentNullException);
    EXPECT_THROW(Await(repository.UpdateVehicleAsync(nullptr)), platform::core::ArgumentNullException);
}

// Stores two vehicles with a row of every dependent kind, a document and files on disk. The tests
// delete the first; the second shows that nothing of another vehicle goes with it.
class VehicleDeleteTest : public VehicleRepositoryTest {
protected:
    void SetUp() override {
        VehicleRepositoryTest::SetUp();
        auto context = NewContext();
        mine_ = datatest::AddGraph(*context, "mine");
        other_ = datatest::AddGraph(*context, "other");
        for (const auto* graph : {&mine_, &other_}) {
            auto document = datatest::AddDocument(*context, graph->maintenance->Id);
            // The folder name in the row is the same as that of the folder written below, so the
            // row and the file on disk belong together.
            document->Text1 = graph->maintenance->Id.ToString();
            document->Detail6 = "scan.pdf";
            WriteFile(AppPaths::DocumentRootFolder() / graph->maintenance->Id.ToString() / "scan.pdf");
            WriteFile(AppPaths::MediaRootFolder() / graph->vehicle->Id.ToString() /
                      std::string(AppConstants::FirstFileSubfolder) / "photo.jpg");
        }
        context->SaveChanges();
    }

    static void WriteFile(const std::filesystem::path& path) {
        // An output stream does not create folders and would fail without a word, and the later
        // checks for files would then prove nothing.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "content";
    }
    // Works for each row type that has a VehicleId. Documents lack it and are counted through
    // their maintenance entry instead.
    template <class R>
    long long RowsOf(const Guid& vehicleId) const {
        auto context = NewContext();
        return context->Set<R>().Where(Col<&R::VehicleId>() == vehicleId).Count();
    }
    long long DocumentsOf(const datatest::Graph& graph) const {
        auto context = NewContext();
        // The entry's key comes from the graph in memory, so the count still works after the entry
        // itself was deleted.
        return context->SupportingDocument()
            .Where(Col<&SupportingDocument::MaintenanceId>() == graph.maintenance->Id)
            .Count();
    }
    // True as soon as one of the two folders exists. A false result therefore means that both are
    // gone.
    bool FilesOf(const datatest::Graph& graph) const {
        return std::filesystem::exists(AppPaths::DocumentRootFolder() / graph.maintenance->Id.ToString()) ||
               std::filesystem::exists(AppPaths::MediaRootFolder() / graph.vehicle->Id.ToString());
    }
    // With present set, there must be exactly one row of each kind and the vehicle itself; without
    // it, none at all. A vehicle that is only partly deleted fails both ways.
    bool AllRowsOf(const datatest::Graph& graph, bool present) const {
        const Guid& id = graph.vehicle->Id;
        const long long n = present ? 1 : 0;
        return RowsOf<Expense>(id) == n && RowsOf<Maintenance>(id) == n && RowsOf<RecordT11>(id) == n &&
               RowsOf<RecordT13>(id) == n && RowsOf<RecordT16>(id) == n && RowsOf<ScheduledService>(id) == n &&
               RowsOf<VehiclePhoto>(id) == n && DocumentsOf(graph) == n && (Read<Vehicle>(id) != nullptr) == present;
    }

    datatest::Graph mine_;
    datatest::Graph other_;
};

TEST_F(VehicleDeleteTest, DeletesTheVehicleWithItsDocumentsAndThenItsFolders) {
    auto work = NewUnitOfWork();
    auto& repository = work->Repository<Vehicle>();
    // When no row was deleted, no folder may be touched either.
    EXPECT_EQ(Await(repository.DeleteByIdAsync(Guid::NewGuid())), 0);
    EXPECT_TRUE(Storage().calls.empty());

    EXPECT_EQ(Await(repository.DeleteByIdAsync(mine_.vehicle->Id)), 1);
    EXPECT_TRUE(AllRowsOf(mine_, false));
    EXPECT_FALSE(FilesOf(mine_));
    // The document folder of each maintenance entry goes first, then the media folder named after
    // the vehicle. The keys of the entries have to be known before their rows are deleted.
    EXPECT_EQ(Storage().calls, (std::vector<std::string>{
                                   "delete folder Documents/" + mine_.maintenance->Id.ToString(),
                                   "delete folder " + mine_.vehicle->Id.ToString(),
                               }));
    EXPECT_TRUE(AllRowsOf(other_, true));
    EXPECT_TRUE(FilesOf(other_));
}

TEST_F(VehicleDeleteTest, ACommittedDeleteIsReportedEvenWhenTheFileRootsCannotBeFound) {
    // The records root turns into a plain file: every root look-up now throws.
    const auto root = AppPaths::DataFolderPath();
    // The rows are still read after this, so the test database must lie outside this folder.
    std::filesystem::remove_all(root);
    std::ofstream(root) << "not a folder";
    auto work = NewUnitOfWork();
    // The rows are already gone when the folders are looked up. An exception from that step would
    // report a failure for a delete that can no longer be undone.
    EXPECT_EQ(Await(work->Repository<Vehicle>().DeleteByIdAsync(mine_.vehicle->Id)), 1);
    EXPECT_TRUE(AllRowsOf(mine_, false));
}

TEST_F(VehicleDeleteTest, AFailedDeleteKeepsTheDocumentsAndEveryFile) {
    // The trigger lets the dependent rows go and refuses only the vehicle itself, so the failure
    // comes as late as it can within the delete.
    NewContext()->GetConnection().ExecuteScript(
        "CREATE TRIGGER refuse_vehicle_delete BEFORE DELETE ON \"Vehicle\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto work = NewUnitOfWork();
    EXPECT_ANY_THROW(Await(work->Repository<Vehicle>().DeleteByIdAsync(mine_.vehicle->Id)));
    // The documents and all other rows are back, so their delete and that of the vehicle stand or
    // fall together.
    EXPECT_TRUE(AllRowsOf(mine_, true));
    EXPECT_TRUE(FilesOf(mine_));
    // No folder delete was even asked for: files cannot be rolled back, so they have to wait until
    // the rows are gone for good.
    EXPECT_TRUE(Storage().calls.empty());
}

TEST_F(VehicleRepositoryTest, MergeKeepsOneDefaultVehicleAndTakesEveryIncomingColumn) {
    // Builds real stamp texts from one base time, so that the merge can order them: stamp(10) is
    // 08:00:10 and older than stamp(20).
    auto stamp = [](int second) {
        return kelo::ChangeStampText(DateTime(2024, 3, 1, 8, 0, 0) + platform::core::TimeSpan::FromSeconds(second));
    };
    auto former = MakeVehicle("former", true, stamp(10));
    auto linked = MakeVehicle("linked", false, stamp(10));
    linked->Guid1 = Guid::NewGuid();
    Store<Vehicle>({former, linked});

    // A newer default vehicle from the cloud, and a newer copy without Guid1.
    auto incoming = MakeVehicle("from the cloud", true, stamp(20));
    // The copy keeps the key of the stored vehicle, and its stamp of 30 seconds beats the stored
    // 10, so the merge overwrites that row.
    auto unlinked = std::make_shared<Vehicle>(*linked);
    unlinked->Guid1.reset();
    unlinked->Name = "renamed";
    unlinked->ChangeStamp = stamp(30);
    auto work = NewUnitOfWork();
    const auto result = Await(work->Repository<Vehicle>().MergeIncomingAsync({incoming, unlinked}));
    Await(work->SaveAsync());

    EXPECT_EQ(Defaults(), std::vector<Guid>{incoming->Id});
    const auto stored = Read<Vehicle>(linked->Id);
    // The empty Guid1 of the newer copy replaces the stored key; the merge does not keep an old
    // value where the incoming one is missing.
    EXPECT_FALSE(stored->Guid1);
    EXPECT_EQ(stored->Name, std::optional<std::string>("renamed"));
    EXPECT_EQ(stored->ChangeStamp, std::optional<std::string>(stamp(30)));
    // The vehicle that lost the flag goes up to the cloud without it.
    ASSERT_TRUE(result.has_value());
    // Only the former default vehicle was changed on this side. The other two rows now equal what
    // the cloud sent and need not go back.
    ASSERT_EQ(result->size(), 1u);
    EXPECT_EQ((*result)[0]->Id(), former->Id);
    EXPECT_FALSE((*result)[0]->Flag1());
}

} // namespace
} // namespace repotest
