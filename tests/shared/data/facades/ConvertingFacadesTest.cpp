// The facade calls that hand out models rather than the store's records: the
// expense year list, the document lists with their date texts, and the media
// lists (of the media facade and of the vehicle facade) with their file
// paths, file tests and orderings.
#include "shared/data/facades/FacadeTestSupport.h"

#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/data/facades/SupportingDocumentFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/stores/RecordT16Store.h"
#include "shared/data/stores/SupportingDocumentStore.h"

#include <fstream>

namespace facadetest {
namespace {

using platform::core::Decimal;
using platform::orm::Col;

// Checks the models that the expense, document, media and vehicle facades build from stored
// records. The usual path is to store records, read them once through the facade and, where order
// matters, once more straight from the store with Run, then compare the two by position or by key.
// The media tests need matching files on disk as well, since a model's file path depends on what
// is found there. The call counter of the fake date service shows how many date texts a listing
// asked for.
class ConvertingFacadesTest : public FacadeTest {};

TEST_F(ConvertingFacadesTest, TheExpenseYearListCarriesEachRecordAsAModel) {
    const auto vehicle = NewVehicle()->Id;
    ExpenseFacade facade;
    EXPECT_TRUE(Await(facade.GetOnePerYearByVehicleAsync(vehicle)).empty());

    // Two expenses fall in 2022 and one in 2023, so a list of one per year must hold two entries.
    for (const auto& [date, amount] : {std::pair{DateTime(2022, 3, 1), "10.10"}, std::pair{DateTime(2022, 9, 1), "2"},
                                       std::pair{DateTime(2023, 1, 15), "99.999"}}) {
        auto expense = std::make_shared<Expense>();
        expense->VehicleId = vehicle;
        expense->Date = date;
        expense->Amount = Decimal::Parse(amount);
        expense->Kind = 3;
        expense->Flag1 = true;
        expense->Description = "fuel";
        ASSERT_EQ(Await(facade.AddAsync(expense)), 1);
    }
    // Read back after saving, to get the change stamp as stored. Each model is compared with this
    // one stamp below, which works only while all three saves carry the same stamp.
    auto stamped = Read<Expense>(Await(facade.GetAllAsync(false)).front()->Id);

    // The same query straight from the store. Comparing by index then checks the order and which
    // expense stands for 2022, without this test having to state that choice.
    const auto records = Run<ExpenseStore>([&](auto& store) { return store.GetOnePerYearByVehicleAsync(vehicle); });
    const auto models = Await(facade.GetOnePerYearByVehicleAsync(vehicle));
    // The sizes are asserted before the loop, because it indexes both lists with the same counter.
    ASSERT_EQ(models.size(), records.size());
    ASSERT_EQ(models.size(), 2u);
    for (std::size_t i = 0; i < models.size(); ++i) {
        const auto& model = *models[i];
        const auto& record = *records[i];
        EXPECT_EQ(model.Id(), record.Id);
        EXPECT_EQ(model.Amount().ToString(), record.Amount.ToString());
        EXPECT_EQ(model.Date(), record.Date);
        EXPECT_EQ(model.Kind(), 3);
        EXPECT_EQ(model.VehicleId(), vehicle);
        EXPECT_TRUE(model.Flag1());
        EXPECT_EQ(model.Description(), "fuel");
        EXPECT_EQ(model.ChangeStamp(), record.ChangeStamp);
        EXPECT_EQ(model.ChangeStamp(), stamped->ChangeStamp);
        EXPECT_FALSE(model.RecordFlag());
        EXPECT_EQ(model.ChangeKind(), 0);
    }
}

TEST_F(ConvertingFacadesTest, DocumentListsAreModelsWithTheDocumentDateText) {
    const auto vehicle = NewVehicle()->Id;
    const auto shop = NewShop()->Id;
    // The maintenance entry refers to a vehicle, a shop and an expense, so these are created
    // before it.
    auto expense = NewExpense(vehicle);
    auto entry = std::make_shared<Maintenance>();
    entry->Id = Guid::NewGuid();
    entry->VehicleId = vehicle;
    entry->ShopId = shop;
    entry->ExpenseId = expense->Id;
    Store<Maintenance>({entry});

    auto attached = std::make_shared<SupportingDocument>();
    attached->Id = Guid::NewGuid();
    attached->Name = "Invoice";
    attached->Text1 = "folder";
    attached->Detail6 = "invoice.pdf";
    attached->Detail7 = "fourth";
    attached->MaintenanceId = entry->Id;
    // The document date and the change stamp differ on purpose, so that a model filled from the
    // wrong one would be noticed.
    attached->Date = DateTime(2023, 4, 5, 10, 0, 0);
    attached->ChangeStamp = DateTime(2023, 4, 6, 11, 0, 0);
    // This document has neither a maintenance entry nor a file path, so it appears in the folder
    // list but not in the list by entry.
    auto loose = std::make_shared<SupportingDocument>();
    loose->Id = Guid::NewGuid();
    loose->Name = "Manual";
    loose->Text1 = "folder";
    loose->Date = DateTime(2021, 1, 2);
    Store<SupportingDocument>({attached, loose});

    SupportingDocumentFacade facade;
    const auto byFolder = Await(facade.GetByTextAsync("folder"));
    const auto records = Run<SupportingDocumentStore>([](auto& store) { return store.GetByTextAsync("folder"); });
    ASSERT_EQ(byFolder.size(), 2u);
    // The facade has to keep the order in which the store returns the records.
    EXPECT_EQ(byFolder[0]->Id(), records[0]->Id);
    EXPECT_EQ(byFolder[1]->Id(), records[1]->Id);

    // The model is picked by its key, since the test does not assume which of the two documents
    // comes first.
    const auto& model = *(byFolder[0]->Id() == attached->Id ? byFolder[0] : byFolder[1]);
    EXPECT_EQ(model.Name(), "Invoice");
    EXPECT_EQ(model.Text1(), "folder");
    EXPECT_EQ(model.Detail6(), "invoice.pdf");
    EXPECT_EQ(model.Extra7(), "invoice.pdf") << "the stored path is the file path as well";
    EXPECT_EQ(model.Detail7(), "fourth");
    EXPECT_EQ(model.MaintenanceId(), entry->Id);
    EXPECT_EQ(model.SummaryText(), FakeDateDisplay::Text(attached->Date, IDateDisplayService::DocumentDate));
    EXPECT_EQ(model.ChangeStamp(), attached->ChangeStamp);
    EXPECT_EQ(model.Date(), DateTime()) << "the model's own date is not filled";
    const auto& other = *(byFolder[0]->Id() == loose->Id ? byFolder[0] : byFolder[1]);
    EXPECT_FALSE(other.MaintenanceId());

    const auto byEntry = Await(facade.GetByMaintenanceAsync(entry->Id));
    EXPECT_EQ(Keys(Run<SupportingDocumentStore>([&](auto& store) { return store.GetByMaintenanceAsync(entry->Id); })),
              std::vector<Guid>{attached->Id});
    ASSERT_EQ(byEntry.size(), 1u);
    EXPECT_EQ(byEntry[0]->Id(), attached->Id);
    // Two texts for the folder list and one for the entry list. The reads that go straight to the
    // store ask for none.
    EXPECT_EQ(dates->calls, 3);

    EXPECT_TRUE(Await(facade.GetByTextAsync("no such folder")).empty());
}

TEST_F(ConvertingFacadesTest, ADocumentListNeedsTheDateServiceEvenWhenItIsEmpty) {
    platform::core::DependencyService::Unregister<IDateDisplayService>();
    SupportingDocumentFacade facade;
    // The result is kept without Await, so that the failure can be examined as a faulted task. No
    // document matches, so the fault cannot come from converting a row.
    auto listing = facade.GetByTextAsync("no such folder");
    ASSERT_TRUE(listing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(listing.Exception()), platform::core::ServiceNotRegisteredException);
}

// A vehicle's media rows and the files that are on the device: rows whose
// first file is there, one whose file is missing, one without a name, one
// with an empty name and one whose name would lead out of the media folder.
class MediaFacadeTest : public FacadeTest {
protected:
    // The order matters: Row copies the vehicle key into each row, so the vehicle must exist
    // first, and the folder must be there before the files, because an ofstream does not create
    // directories.
    void SetUp() override {
        FacadeTest::SetUp();
        vehicle = NewVehicle()->Id;
        folder = AppPaths::MediaRootFolder() / vehicle.ToString() / AppConstants::MediaFolderName;
        std::filesystem::create_directories(folder);

        later = Row("later.jpg", 2, DateTime(2023, 5, 1));
        // This is the only row with the first flag set, so every query for flagged rows can find
        // just this one. The values that follow differ from each other, so that mixed-up fields
        // would show.
        later->Flag1 = true;
        later->Flag3 = true;
        later->Number2 = 4;
        later->Detail7 = "fourth";
        later->Text1 = "fifth";
        // Kind 3 marks a row of two files. Only its first file is written below, so its being
        // listed shows that the second is not required.
        earlier = Row("earlier.jpg", 3, DateTime(2022, 1, 1));
        earlier->Text2 = "earlier-second.jpg";
        missing = Row("missing.jpg", 2, DateTime(2021, 1, 1));
        unnamed = Row(std::nullopt, 2, DateTime(2020, 1, 1));
        empty = Row("", 2, DateTime(2020, 2, 1));
        escaping = Row("../escape.jpg", 2, DateTime(2020, 3, 1));
        Store<RecordT16>({later, earlier, missing, unnamed, empty, escaping});
        for (const auto* name : {"later.jpg", "earlier.jpg"}) std::ofstream(folder / name) << "image";
        // The file that the escaping row points to does exist, one level above the media folder.
        // The row therefore gets no path because of where the file lies, not because it is
        // missing.
        std::ofstream(folder.parent_path() / "escape.jpg") << "outside the media folder";
    }

    // Builds a row without storing it, so that a test can change more fields before it calls
    // Store. A null file name is allowed and stays null in the row.
    std::shared_ptr<RecordT16> Row(Text fileName, int kind, DateTime mediaDate) const {
        auto row = std::make_shared<RecordT16>();
        row->Id = Guid::NewGuid();
        row->Name = "media";
        row->Detail6 = std::move(fileName);
        row->Number1 = kind;
        row->VehicleId = vehicle;
        row->Date1 = mediaDate;
        return row;
    }
    // Dereferences the file name, so it must not be called for the unnamed row.
    std::string FileOf(const RecordT16& row) const { return (folder / *row.Detail6).string(); }
    static std::vector<Guid> KeysOf(const IRecordT16Facade::ModelList& models) {
        std::vector<Guid> keys;
        for (const auto& model : models) keys.push_back(model->Id());
        return keys;
    }

    // Every row of the vehicle, whatever its kind.
    class VehicleRows final : public QueryFilter<RecordT16> {
    public:
        explicit VehicleRows(Guid vehicle) : vehicle_(vehicle) {}
        platform::orm::Predicate<RecordT16> GetPredicate() const override {
            return Col<&RecordT16::VehicleId>() == vehicle_;
        }

    private:
        Guid vehicle_;
    };

    Guid vehicle;
    std::filesystem::path folder;
    // Kept after storing, so that the tests can compare keys and values with what was written.
    std::shared_ptr<RecordT16> later, earlier, missing, unnamed, empty, escaping;
    RecordT16Facade facade;
};

// Of the six rows only two have a usable file. The row of 2022 comes before the one of 2023
// although they were stored the other way round, so the order comes from the media date and not
// from insertion.
TEST_F(MediaFacadeTest, TheFilteredListHoldsTheRowsWithAFileOrderedByMediaDate) {
    const auto models = Await(facade.GetMediaFilteredAsync(VehicleRows(vehicle)));
    ASSERT_EQ(KeysOf(models), (std::vector<Guid>{earlier->Id, later->Id}));

    const auto& first = *models[0];
    EXPECT_TRUE(first.ExtraFlag1()) << "a row of two files";
    EXPECT_EQ(first.Text2(), "earlier-second.jpg");
    EXPECT_EQ(first.ExtraText1(), FileOf(*earlier));
    EXPECT_EQ(first.SummaryText(), FakeDateDisplay::Text(earlier->Date1, IDateDisplayService::MediaDate));
    EXPECT_EQ(first.Extra1(), vehicle.ToString());

    const auto& second = *models[1];
    EXPECT_FALSE(second.ExtraFlag1());
    EXPECT_EQ(second.ExtraText1(), FileOf(*later));
    EXPECT_TRUE(second.Flag1());
    EXPECT_TRUE(second.Flag3()) << "the stored third flag, so that a write-back keeps it";
    EXPECT_EQ(second.Number2(), 4);
    EXPECT_EQ(second.Detail7(), "fourth");
    EXPECT_EQ(second.Text1(), "fifth");
    EXPECT_EQ(second.Date1(), later->Date1);
    // The four rows that are left out cost no date text.
    EXPECT_EQ(dates->calls, 2) << "one date text per row shown";
}

TEST_F(MediaFacadeTest, TheKindListKeepsTheStoreOrderAndLeavesOutRowsWithoutAFile) {
    // Five of the six rows are of kind 2: all but the earlier one, which is of kind 3. Only one of
    // the five has a file in the media folder.
    const auto records = Run<RecordT16Store>([](auto& store) { return store.GetMediaByKindAsync(2); });
    const auto models = Await(facade.GetMediaByKindAsync(2));
    EXPECT_EQ(KeysOf(models), std::vector<Guid>{later->Id});
    EXPECT_EQ(records.size(), 5u) << "the rows left out stay stored";
    EXPECT_FALSE(models[0]->ExtraFlag1());
    EXPECT_EQ(models[0]->ExtraText1(), FileOf(*later));
    EXPECT_EQ(models[0]->SummaryText(), FakeDateDisplay::Text(later->Date1, IDateDisplayService::MediaDate));
}

// These lists skip the look at the disk: rows with missing files stay in, and neither the file
// path nor the date text is filled.
TEST_F(MediaFacadeTest, TheListsWithoutAFileTestCarryEveryRowWithItsKey) {
    const auto byVehicles = Await(facade.GetByVehiclesAsync({vehicle}));
    EXPECT_EQ(KeysOf(byVehicles),
              Keys(Run<RecordT16Store>([&](auto& store) { return store.GetByVehiclesAsync({vehicle}); })));
    for (const auto& model : byVehicles) {
        // The mark for two files is still set, because it follows from the row itself and needs no
        // file.
        EXPECT_EQ(model->ExtraFlag1(), model->Id() == earlier->Id);
        EXPECT_FALSE(model->ExtraText1());
        EXPECT_FALSE(model->SummaryText());
    }
    // An empty set of vehicles selects nothing; it does not mean every vehicle.
    EXPECT_TRUE(Await(facade.GetByVehiclesAsync({})).empty());

    const auto flagged = Await(facade.GetFlaggedByVehicleAsync(vehicle));
    ASSERT_EQ(KeysOf(flagged), std::vector<Guid>{later->Id}) << "a flagged row keeps its key for a write-back";
    EXPECT_EQ(flagged[0]->Number2(), 4);
    EXPECT_TRUE(Await(facade.GetFlaggedByVehicleAsync(Guid::NewGuid())).empty());
    EXPECT_EQ(dates->calls, 0);
}

TEST_F(MediaFacadeTest, TheFirstFlaggedRowComesWithItsFileOrNotAtAll) {
    const auto first = Await(facade.GetFirstFlaggedAsync());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Id(), later->Id);
    EXPECT_EQ(first->ExtraText1(), FileOf(*later));
    EXPECT_EQ(first->SummaryText(), FakeDateDisplay::Text(later->Date1, IDateDisplayService::MediaDate));

    // The row is still stored and flagged at this point; only its file is removed, and the result
    // is empty instead of a model without a path.
    std::filesystem::remove(folder / "later.jpg");
    EXPECT_FALSE(Await(facade.GetFirstFlaggedAsync())) << "its file is gone";
    auto context = NewContext();
    // Clears the flags directly in the database. The caller gets the same empty result as for a
    // missing file and cannot tell the two cases apart.
    context->Database().ExecuteSqlRaw("UPDATE \"RecordT16\" SET \"Flag1\" = 0");
    EXPECT_FALSE(Await(facade.GetFirstFlaggedAsync())) << "no row is flagged";
}

TEST_F(MediaFacadeTest, TheFirstRowByNameComesWithItsFileOrNotAtAll) {
    auto context = NewContext();
    // All rows start out with the same name, so two of them are renamed to give each search a
    // single match: one with its file and one without.
    for (const auto& [row, name] : {std::pair{later, "Hood"}, std::pair{missing, "Dent"}}) {
        // The values are bound by position: the name to @p0 and the key to @p1.
        std::vector<platform::orm::Value> values{std::string(name), row->Id};
        context->Database().ExecuteSqlRaw("UPDATE \"RecordT16\" SET \"Name\" = @p0 WHERE \"Id\" = @p1", values);
    }
    const auto hood = Await(facade.GetFirstByTextAsync("Hood"));
    ASSERT_TRUE(hood);
    EXPECT_EQ(hood->Id(), later->Id);
    EXPECT_EQ(hood->ExtraText1(), FileOf(*later));
    EXPECT_FALSE(Await(facade.GetFirstByTextAsync("Dent"))) << "its file is not on the device";
    // No row has this name, which gives the same empty result as a row whose file is missing.
    EXPECT_FALSE(Await(facade.GetFirstByTextAsync("Roof")));
}

TEST_F(MediaFacadeTest, AListedModelWrittenBackChangesOnlyWhatWasEdited) {
    // The list holds just the later row. Using at makes an unexpectedly empty list throw here
    // instead of reading past its end.
    auto model = Await(facade.GetMediaByKindAsync(2)).at(0);
    model->SetDescription("new description");
    ASSERT_EQ(Await(facade.UpdateAsync(model, false)), 1);

    // Reads the stored row again, since an update writes back more than the edited field: a value
    // that the model had failed to carry over would come back changed here.
    const auto stored = Read<RecordT16>(later->Id);
    EXPECT_EQ(stored->Description, "new description");
    EXPECT_TRUE(stored->Flag3);
    EXPECT_EQ(stored->Number2, 4);
    EXPECT_EQ(stored->Detail7, "fourth");
    EXPECT_EQ(stored->Text1, "fifth");
    EXPECT_EQ(stored->Detail6, "later.jpg");
}


// The three added rows separate the two sort keys. The newest row has place 1 and still comes
// before both rows of place 4, and the oldest has place 9 and comes last, so the date decides only
// between rows of the same place.
TEST_F(MediaFacadeTest, TheVehiclesMediaModelsAreOrderedByPlaceThenMediaDate) {
    auto placeOne = Row("place-one.jpg", 1, DateTime(2024, 1, 1));
    placeOne->Number2 = 1;
    // Shares place 4 with the later row but is dated 2022 instead of 2023, so it has to come first
    // of the two.
    auto samePlace = Row("same-place.jpg", 4, DateTime(2022, 6, 1));
    samePlace->Number2 = 4;
    // Kind 0 must not be taken for a missing kind: the row is listed like the others.
    auto zeroKind = Row("zero-kind.jpg", 0, DateTime(2019, 1, 1));
    zeroKind->Number2 = 9;
    Store<RecordT16>({placeOne, samePlace, zeroKind});
    for (const auto* name : {"place-one.jpg", "same-place.jpg", "zero-kind.jpg"}) std::ofstream(folder / name) << "image";

    VehicleFacade vehicles;
    const auto models = Await(vehicles.GetMediaModelsAsync(VehicleRows(vehicle)));
    // Places 0 (five rows by media date), 1, 4, 4, 9. The rows without their
    // file (unnamed, empty, escaping, missing) are listed too, so that their
    // owner can delete them, but name no file path.
    ASSERT_EQ(KeysOf(models), (std::vector<Guid>{unnamed->Id, empty->Id, escaping->Id, missing->Id, earlier->Id,
                                                 placeOne->Id, samePlace->Id, later->Id, zeroKind->Id}));
    for (const auto& model : models) {
        // Names the row in a failure message; the unnamed row has no text to print, so a
        // substitute is used.
        SCOPED_TRACE(model->Detail6().value_or("null"));
        EXPECT_EQ(model->ExtraFlag1(), model->Number1() == 3) << "only a row of two files";
        EXPECT_EQ(model->Extra1(), vehicle.ToString());
        EXPECT_EQ(model->SummaryText(), FakeDateDisplay::Text(model->Date1(), IDateDisplayService::MediaDate));
    }
    // The four rows without a usable file are also the four oldest of place 0, so they fill
    // indexes 0 to 3, and all rows from index 4 on must have a path.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(models[i]->ExtraText1()) << i;
    for (std::size_t i = 4; i < models.size(); ++i)
        EXPECT_EQ(models[i]->ExtraText1(), (folder / *models[i]->Detail6()).string());
    // Six rows from the set-up and three from this test. Unlike the filtered list of the media
    // facade, rows without a file get a date text too.
    EXPECT_EQ(dates->calls, 9) << "one date text per row";
    // Index 7 is the later row, the second of the two at place 4.
    EXPECT_TRUE(models[7]->Flag3()) << "the stored third flag, so that a write-back keeps it";
    EXPECT_EQ(models[7]->Number2(), 4);
    EXPECT_EQ(models[7]->Detail7(), "fourth");
}

TEST_F(MediaFacadeTest, AFileReachedThroughALinkIsShownOnlyWhileTheLinkEndsOnAFileBelowTheMediaRoot) {
    namespace fs = std::filesystem;
    const fs::path outside = AppPaths::MediaRootFolder().parent_path() / "outside.jpg";
    std::ofstream(outside) << "not a media file";
    // A directory with the name of an image: the path exists but is not a file.
    fs::create_directory(folder / "folder.jpg");
    // A relative target is resolved from the folder that holds the link, so this one ends on the
    // later row's file.
    fs::create_symlink("later.jpg", folder / "alias.jpg");
    fs::create_symlink(outside, folder / "out.jpg");
    // Leads to the vehicle's own folder, which is still below the media root but is a directory,
    // so it is not shown either.
    fs::create_symlink("..", folder / "up.jpg");
    // No file of this name is ever created, so the link has no target.
    fs::create_symlink("missing.jpg", folder / "dangling.jpg");
    const std::pair<const char*, bool> cases[] = {{"alias.jpg", true},   {"out.jpg", false}, {"up.jpg", false},
                                                  {"folder.jpg", false}, {"dangling.jpg", false}};
    std::vector<std::shared_ptr<RecordT16>> rows;
    for (const auto& [name, shown] : cases) rows.push_back(Row(name, 2, DateTime(2024, 1, 1)));
    Store<RecordT16>(rows);

    // The temporary facade and filter live until the end of this statement, so they outlast the
    // wait inside it.
    const auto models = Await(VehicleFacade().GetMediaModelsAsync(VehicleRows(vehicle)));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].first);
        // The new rows all have the same media date and no place of their own, so their order is
        // not fixed and each one is looked up by its key.
        const auto model = std::find_if(models.begin(), models.end(), [&](const auto& m) { return m->Id() == rows[i]->Id; });
        ASSERT_NE(model, models.end()) << "listed in any case";
        if (cases[i].second) EXPECT_EQ((*model)->ExtraText1(), FileOf(*rows[i]));
        else EXPECT_FALSE((*model)->ExtraText1());
    }
}

TEST_F(MediaFacadeTest, TheVehiclesMediaModelsNeedTheDateServiceEvenWhenNoRowIsSelected) {
    VehicleFacade vehicles;
    // With the service registered, an unknown vehicle simply gives an empty list. The fault in the
    // second call can then only be due to the missing service.
    EXPECT_TRUE(Await(vehicles.GetMediaModelsAsync(VehicleRows(Guid::NewGuid()))).empty());

    platform::core::DependencyService::Unregister<IDateDisplayService>();
    // Checked right after the call without waiting, so the failure must already be in the returned
    // task and must not be thrown by the call itself.
    auto listing = vehicles.GetMediaModelsAsync(VehicleRows(Guid::NewGuid()));
    ASSERT_TRUE(listing.IsFaulted());
    EXPECT_THROW(std::rethrow_exception(listing.Exception()), platform::core::ServiceNotRegisteredException);
}

} // namespace
} // namespace facadetest
