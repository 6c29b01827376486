// The garage and the vehicle form, headless over a real database and real
// files: the rows and their covers, the move of the old photos into the
// media (never losing one when it fails half-way), the delete that other
// records refuse, and the form's copy, checks and failures.

#include "shared/data/access/RepositoryTestSupport.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/ui/DisplayText.h"
#include "shared/viewmodels/VehicleEditViewModel.h"
#include "shared/viewmodels/VehicleItemListViewModel.h"
#include "shared/viewmodels/VehicleListViewModel.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include "platform/core/Clock.h"
#include "platform/forms/Page.h"
#include "shared/data/facades/ExpenseFacade.h"
#include "shared/viewmodels/ExpenseListViewModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;

// The real facade, with one call made to fail on its nth use.
class FailingVehicleFacade final : public VehicleFacade {
public:
    int failMediaAddAt = 0;     // the nth AddMediaRangeAsync fails (0: none)
    int failPhotoDeleteAt = 0;  // the nth DeleteVehiclePhotoAsync fails
    bool failAdds = false;
    int mediaAdds = 0;
    int photoDeletes = 0;

    // Counts the call before comparing, so the first use is number 1 and a setting of 0 never
    // matches. The throw comes before the base call, so nothing of the failing range is stored.
    Task<int> AddMediaRangeAsync(MediaModelList models, std::shared_ptr<VehicleModel> vehicle) override {
        if (++mediaAdds == failMediaAddAt) throw platform::core::Exception("The disk is full");
        return VehicleFacade::AddMediaRangeAsync(std::move(models), std::move(vehicle));
    }
    Task<int> DeleteVehiclePhotoAsync(Guid id) override {
        // A failure here leaves the old row in the database, since the base delete is never
        // reached.
        if (++photoDeletes == failPhotoDeleteAt) throw platform::core::Exception("The database is locked");
        return VehicleFacade::DeleteVehiclePhotoAsync(id);
    }
    Task<int> AddAsync(std::shared_ptr<Vehicle> record) override {
        // Unlike the two counted failures, this one hits every add for as long as the switch is
        // on.
        if (failAdds) throw platform::core::Exception("The database is read-only");
        return VehicleFacade::AddAsync(std::move(record));
    }
};

// Adds a file storage and a facade that can fail to the photo fixture. The view models get
// garageFacade, while the helpers and checks go through facade, so a failure set for the garage
// does not disturb them.
class GarageViewModelsTest : public testsupport::VehiclePhotoTest {
protected:
    void SetUp() override {
        // The base goes first here and last in TearDown, so the storage is registered only while
        // the base fixture is set up.
        VehiclePhotoTest::SetUp();
        storage = std::make_shared<repotest::TemporaryFileStorage>(AppPaths::DataFolderPath());
        platform::core::DependencyService::Register<IFileStorageService>(storage);
    }
    void TearDown() override {
        platform::core::DependencyService::Unregister<IFileStorageService>();
        VehiclePhotoTest::TearDown();
    }

    std::shared_ptr<VehicleListViewModel> NewGarage(GaragePageMakers pages = {}) {
        // Without makers the garage has no pages to open, which is enough for the tests that only
        // load, delete or mark vehicles.
        return std::make_shared<VehicleListViewModel>(garageFacade, Navigation(), std::move(pages));
    }
    // Adds a photo through a plain facade, so the failure counters do not move. With flag set it
    // marks, stores and returns the first photo not yet flagged, which need not be the one just
    // added; otherwise it returns the last stored one.
    std::shared_ptr<VehiclePhoto> AddPhoto(bool flag = false) {
        PickPicture();
        Await(std::make_shared<VehicleItemListViewModel>(std::make_shared<VehicleFacade>(), vehicle)->AddPhotoAsync());
        auto stored = StoredPhotos();
        for (const auto& photo : stored)
            if (photo->Flag1 == false && flag) {
                photo->Flag1 = true;
                Await(facade.UpdatePhotoAsync(photo));
                return photo;
            }
        return stored.back();
    }
    // Gives an empty pointer once the vehicle is deleted, which the delete test relies on.
    std::shared_ptr<Vehicle> Stored() { return Await(facade.GetByIdAsync(vehicle->Id())); }
    // Looks for the vehicle among all records. A record without a media list and a vehicle that is
    // not found both give an empty list.
    std::vector<std::shared_ptr<RecordT16>> StoredMedia() {
        auto all = Await(facade.GetAllAsync(false));
        for (const auto& record : all)
            if (record->Id == vehicle->Id()) return record->RecordT16.value_or(std::vector<std::shared_ptr<RecordT16>>{});
        return {};
    }
    // An empty name gives the media folder itself, which the file count below uses.
    std::filesystem::path MediaFile(const std::string& name) const {
        return AppPaths::DataFolderPath() / vehicle->Id().ToString() / AppConstants::MediaFolderName / name;
    }
    // Every photo is still there: as an old row with its file, or as a media row with its file.
    void ExpectEveryPhotoReachable(std::size_t count) {
        // Counts rows, not different photos: a photo that has both an old row and a media row
        // counts twice.
        std::size_t reachable = 0;
        for (const auto& photo : StoredPhotos()) {
            EXPECT_TRUE(std::filesystem::exists(PhotoFile(*photo->Text1))) << *photo->Text1;
            // Compares the bytes as well, so a file that is there but cut short does not pass.
            EXPECT_EQ(Read(PhotoFile(*photo->Text1)), testsupport::TinyPicture());
            ++reachable;
        }
        std::size_t mediaFiles = 0;
        for (const auto& media : StoredMedia()) {
            EXPECT_EQ(Read(MediaFile(*media->Detail6)), testsupport::TinyPicture()) << *media->Detail6;
            ++reachable;
            ++mediaFiles;
        }
        EXPECT_EQ(reachable, count);
        // No copy without its row stays in the media folder.
        std::size_t files = 0;
        // The folder may not exist before the first photo is moved, and iterating over a missing
        // folder would throw.
        if (std::filesystem::exists(MediaFile("")))
            for (const auto& entry : std::filesystem::directory_iterator(MediaFile(""))) files += entry.is_regular_file();
        EXPECT_EQ(files, mediaFiles);
    }

    std::shared_ptr<repotest::TemporaryFileStorage> storage;
    // Held as the failing type, so a test can change the switches on the very object its view
    // models use.
    std::shared_ptr<FailingVehicleFacade> garageFacade = std::make_shared<FailingVehicleFacade>();
};

TEST_F(GarageViewModelsTest, TheRowsCarryTheirDisplayTextsAndASearchThatFindsNothingShowsNone) {
    auto record = Stored();
    // Text1, Detail9 and Number1 are joined with blanks into "VW Golf 2019", and the longer text
    // adds Text4 behind a dot. Text3 is left empty to bring out the placeholder.
    record->Text1 = "VW";
    record->Detail9 = "Golf";
    record->Number1 = 2019;
    record->Text3 = "";
    record->Text4 = "WVW123";
    Await(facade.UpdateAndSaveAsync(record));

    auto garage = NewGarage();
    // Set by hand to show that a garage already marked busy still loads, and that the load clears
    // the mark.
    garage->SetIsBusy(true);
    Await(garage->LoadGarageAsync());
    EXPECT_FALSE(garage->IsBusy());
    EXPECT_FALSE(garage->IsEmpty());
    ASSERT_EQ(garage->Vehicles().Count(), 1u);
    const auto& row = *garage->Vehicles()[0];
    EXPECT_EQ(row.Name(), "Camper");
    EXPECT_EQ(row.ExtraText1(), "CAMPER");
    EXPECT_EQ(row.ExtraText2(), "VW Golf 2019");
    EXPECT_EQ(row.ExtraText3(), "VW Golf 2019 · WVW123");
    EXPECT_EQ(row.ExtraText4(), AppResources::VehicleValuePlaceholderText()) << "an empty plate shows the placeholder";
    EXPECT_EQ(row.Text3(), "") << "while the plain value stays empty";
    EXPECT_EQ(row.ExtraText5(), "WVW123");
    EXPECT_TRUE(row.Extra1().IsNull()) << "no cover";

    garage->SetSearchText("nothing like it");
    Await(garage->LoadGarageAsync());
    EXPECT_TRUE(garage->IsEmpty());
    EXPECT_EQ(garage->Message(), AppResources::GarageEmptyText());
    EXPECT_TRUE(garage->Vehicles().Empty()) << "never the matches of the last search";

    // The blanks around the search text are ignored, and the rest may match inside a name: "amp"
    // is found in "Camper".
    garage->SetSearchText("  amp ");
    Await(garage->LoadGarageAsync());
    EXPECT_FALSE(garage->IsEmpty());
    EXPECT_EQ(garage->Message(), std::nullopt);
}

TEST_F(GarageViewModelsTest, AFullLoadMovesTheOldPhotosIntoTheMediaAndTheMainOneBecomesTheCover) {
    const auto first = AddPhoto();
    const auto main = AddPhoto(true);
    const std::string mainFile = *main->Text1;

    // A search moves nothing.
    auto garage = NewGarage();
    // With a search text the load only reads, so both old rows must still be there afterwards.
    garage->SetSearchText("Camper");
    Await(garage->LoadGarageAsync());
    EXPECT_EQ(StoredPhotos().size(), 2u);

    // Blanks alone count as no search, so this is a full load, and only a full load moves photos.
    garage->SetSearchText("   ");
    Await(garage->LoadGarageAsync());
    EXPECT_TRUE(StoredPhotos().empty());
    const auto media = StoredMedia();
    ASSERT_EQ(media.size(), 2u);
    for (const auto& row : media) {
        EXPECT_EQ(row->Number1, 2);
        EXPECT_EQ(row->VehicleId, vehicle->Id());
        EXPECT_TRUE(std::filesystem::exists(MediaFile(*row->Detail6)));
    }
    EXPECT_FALSE(std::filesystem::exists(PhotoFile(mainFile))) << "the old file goes once its row has";
    EXPECT_FALSE(std::filesystem::exists(PhotoFile(*first->Text1)));

    // The flagged photo is the cover, on the card at once.
    const auto stored = Stored();
    // The vehicle names its cover by the id of a media row, so the row is looked up by id and not
    // by its place in the list.
    ASSERT_TRUE(stored->Guid1);
    std::shared_ptr<RecordT16> cover;
    for (const auto& row : media)
        if (row->Id == *stored->Guid1) cover = row;
    ASSERT_TRUE(cover);
    EXPECT_TRUE(cover->Flag1);
    ASSERT_EQ(garage->Vehicles().Count(), 1u);
    // The card holds the full path of the moved file, already after the load that moved it.
    EXPECT_EQ(garage->Vehicles()[0]->Extra1().As<std::string>(), MediaFile(*cover->Detail6).string());
    EXPECT_EQ(garage->Vehicles()[0]->Guid1(), stored->Guid1);

    // A search finds the vehicle with its cover.
    garage->SetSearchText("Camp");
    Await(garage->LoadGarageAsync());
    ASSERT_EQ(garage->Vehicles().Count(), 1u);
    EXPECT_EQ(garage->Vehicles()[0]->Extra1().As<std::string>(), MediaFile(*cover->Detail6).string());
}

TEST_F(GarageViewModelsTest, AMoveThatFailsHalfWayLosesNoPhotoAndTheNextLoadFinishesIt) {
    struct Case {
        const char* what;
        int failMediaAddAt;
        int failPhotoDeleteAt;
    };
    // Each case breaks one step of the move: writing the new row, or removing the old one after
    // the new row is stored. Failing at the second use lets the first photo through, so the move
    // stops with some photos on each side.
    for (const Case& failure : {Case{"the second media row", 2, 0}, Case{"the second old row's delete", 0, 2}}) {
        SCOPED_TRACE(failure.what);
        // Clears old rows left by the round before. Media rows stay, so they are part of the count
        // taken below.
        for (const auto& photo : StoredPhotos()) Await(facade.DeleteVehiclePhotoAsync(photo->Id));
        for (int i = 0; i < 3; ++i) AddPhoto();
        // The first round starts with 3 old photos, so before is 3. By the second round those are
        // media rows and 3 new photos join them, so before is 6.
        const std::size_t before = StoredPhotos().size() + StoredMedia().size();
        // The counters run on across loads, so they start again at zero to make "second" mean the
        // second call of this load.
        garageFacade->mediaAdds = garageFacade->photoDeletes = 0;
        garageFacade->failMediaAddAt = failure.failMediaAddAt;
        garageFacade->failPhotoDeleteAt = failure.failPhotoDeleteAt;

        auto garage = NewGarage();
        // The failure does not leave the load as an exception: the garage catches it and shows it
        // as an empty page with a message.
        Await(garage->LoadGarageAsync());
        EXPECT_TRUE(garage->IsEmpty());
        EXPECT_EQ(garage->Message(), AppResources::GarageLoadFailedText());
        // A failed add leaves each photo in one place, so the count stays at 3. A failed delete
        // leaves one photo with both its rows, so the second round expects 6 + 1 = 7.
        ExpectEveryPhotoReachable(before + (failure.failPhotoDeleteAt ? 1 : 0));

        // The same garage loads again, so a failed load must not keep it from starting a new one.
        garageFacade->failMediaAddAt = garageFacade->failPhotoDeleteAt = 0;
        Await(garage->LoadGarageAsync());
        EXPECT_FALSE(garage->IsEmpty());
        EXPECT_TRUE(StoredPhotos().empty());
        // One media row per photo: the one whose old row outlived its move is not moved twice.
        ExpectEveryPhotoReachable(before);
    }
}

TEST_F(GarageViewModelsTest, APhotoWhoseFileCannotBeCopiedStaysAndIsTriedAgain) {
    const auto photo = AddPhoto();
    // Moving the file away makes the copy fail while every database call still works.
    std::filesystem::rename(PhotoFile(*photo->Text1), PhotoFile(*photo->Text1 + ".away"));
    auto garage = NewGarage();
    Await(garage->LoadGarageAsync());
    // A photo that cannot be copied does not fail the load, unlike a failing database call: the
    // vehicles are still shown.
    EXPECT_FALSE(garage->IsEmpty());
    EXPECT_EQ(StoredPhotos().size(), 1u);
    // No media row may appear without its file, and the old row has to stay, because it is what
    // the next full load finds and tries again.
    EXPECT_TRUE(StoredMedia().empty());

    std::filesystem::rename(PhotoFile(*photo->Text1 + ".away"), PhotoFile(*photo->Text1));
    Await(garage->LoadGarageAsync());
    EXPECT_TRUE(StoredPhotos().empty());
    EXPECT_EQ(StoredMedia().size(), 1u);
}

TEST_F(GarageViewModelsTest, AVehicleOtherRecordsUseIsNotDeletedAndTheNoticeNamesTheirKinds) {
    // A stored expense that points to the vehicle is enough to block its delete.
    auto expense = std::make_shared<Expense>();
    expense->VehicleId = vehicle->Id();
    expense->Amount = platform::core::Decimal::Parse("12.50");
    Await(ExpenseFacade().AddAsync(expense));

    auto garage = NewGarage();
    Await(garage->LoadGarageAsync());
    // The delete stops at a notice and waits for its button, so the task is kept and not awaited.
    // Settle lets it run up to the notice; awaiting it here would wait for a press that never
    // comes.
    auto deleting = garage->DeleteVehicleAsync(garage->Vehicles()[0]);
    Settle();
    ASSERT_TRUE(driver.Alerts().HasPending());
    const std::string notice = driver.Alerts().DescribePending();
    // The notice is one sentence followed by the kinds of records in the way, with the first kind
    // on the next line.
    EXPECT_NE(notice.find(AppResources::VehicleInUseText() + "\n" + AppResources::ExpenseRecordsText()),
              std::string::npos)
        << notice;
    EXPECT_EQ(notice.find(AppResources::MaintenanceRecordsText()), std::string::npos) << "kinds without records are not named";
    driver.Press(AppResources::OkButtonText());
    Await(std::move(deleting));
    EXPECT_TRUE(Stored()) << "nothing is lost";
    EXPECT_EQ(garage->Vehicles().Count(), 1u);

    std::vector<VehicleChange> changes;
    // Replaces what was heard before, so the check sees the last report and not a sum of several.
    garage->VehiclesChanged.Add([&](VehicleListViewModel&, const std::vector<VehicleChange>& heard) { changes = heard; });
    Await(ExpenseFacade().DeleteByIdAsync(expense->Id));
    // With the expense gone nothing is asked, so this delete can be awaited directly.
    Await(garage->DeleteVehicleAsync(garage->Vehicles()[0]));
    EXPECT_EQ(changes, (std::vector<VehicleChange>{{vehicle->Id(), VehicleChange::Deleted}}));
    EXPECT_FALSE(Stored());
    EXPECT_TRUE(garage->Vehicles().Empty());
    // Deleting the last vehicle brings up the empty state without another load.
    EXPECT_TRUE(garage->IsEmpty());
    EXPECT_EQ(garage->Message(), AppResources::GarageEmptyText());
}

// Works on a record built by hand: the path is found from the record alone, without the database
// and without looking for the file.
TEST_F(GarageViewModelsTest, ACoverMustBeOneOfTheVehiclesOwnMediaRows) {
    Vehicle record;
    record.Id = platform::core::Guid::NewGuid();
    EXPECT_EQ(VehicleListViewModel::GetCoverImagePath(record), std::nullopt);
    auto media = std::make_shared<RecordT16>();
    media->Id = platform::core::Guid::NewGuid();
    media->Detail6 = "Photo_a.jpg";
    // The record is filled step by step, and each step but the matching id still gives no path: no
    // media, media without a chosen cover, then a chosen id that belongs to no row.
    record.RecordT16.emplace({media});
    EXPECT_EQ(VehicleListViewModel::GetCoverImagePath(record), std::nullopt) << "no cover chosen";
    record.Guid1 = platform::core::Guid::NewGuid();
    EXPECT_EQ(VehicleListViewModel::GetCoverImagePath(record), std::nullopt) << "a row the vehicle no longer has";
    record.Guid1 = media->Id;
    EXPECT_EQ(VehicleListViewModel::GetCoverImagePath(record),
              (AppPaths::MediaRootFolder() / record.Id.ToString() / "Media" / "Photo_a.jpg").string());
    // The id still matches, but a file name that leads out of the vehicle's media folder gives no
    // path.
    media->Detail6 = "../../escape.jpg";
    EXPECT_EQ(VehicleListViewModel::GetCoverImagePath(record), std::nullopt);
}

TEST_F(GarageViewModelsTest, TheOpenersPushThePagesTheMakersGive) {
    std::vector<std::string> made;
    GaragePageMakers pages;
    // Each maker notes its call in made, so one list shows which makers ran, in what order and
    // with which row.
    pages.VehicleEditor = [&](bool edit, std::shared_ptr<VehicleModel> row) {
        made.push_back(std::string(edit ? "edit " : "add ") + (row ? row->Name().value_or("") : "none"));
        return std::make_shared<platform::forms::ContentPage>();
    };
    pages.VehicleItems = [&](std::shared_ptr<VehicleModel> row) {
        made.push_back("photos of " + row->Name().value_or(""));
        return std::make_shared<platform::forms::ContentPage>();
    };
    pages.ListSheet = [&] {
        made.push_back("sheet");
        return std::make_shared<platform::forms::ContentPage>();
    };
    auto garage = NewGarage(pages);
    Await(garage->LoadGarageAsync());
    const auto row = garage->Vehicles()[0];
    // A new vehicle has no row yet, so the maker gets an empty pointer and notes "add none".
    Await(garage->ShowNewVehicleEditorAsync());
    Await(garage->ShowVehicleEditorAsync(row));
    Await(garage->ShowVehicleItemsAsync(row));
    // Calls no maker and pushes nothing, so the five calls here leave four entries in made.
    Await(garage->ShowVehiclePhotosAsync(row));
    Await(garage->ShowListSheetAsync());
    EXPECT_EQ(made, (std::vector<std::string>{"add none", "edit Camper", "photos of Camper", "sheet"}));
    EXPECT_EQ(Navigation().NavigationStack().size(), 5u) << "root and four pushed pages; no photos page yet";
}

// Adds the form to the garage fixture, so a test can hold a form and an open garage over the same
// database.
class VehicleEditViewModelTest : public GarageViewModelsTest {
protected:
    // Mode 0 is an add and mode 1 an edit. The form shares garageFacade with the garages, so
    // failAdds reaches its writes.
    std::shared_ptr<VehicleEditViewModel> NewEditor(std::uint8_t mode, std::shared_ptr<VehicleModel> model) {
        return std::make_shared<VehicleEditViewModel>(Navigation(), garageFacade, mode, std::move(model));
    }
    // The name has blanks around it so a test can tell the typed text, "  Van ", from the stored
    // one, "Van". Number1 is required too but is left to each test.
    void FillRequired(VehicleModel& model) {
        model.SetName("  Van ");
        model.SetText1("Ford");
        model.SetDetail9("Transit");
    }
};

TEST_F(VehicleEditViewModelTest, AnAddStoresTrimmedTextsZeroForEmptyNumbersAndNeverACover) {
    auto passed = std::make_shared<VehicleModel>();
    passed->SetName("ignored");
    auto editor = NewEditor(0, passed);
    EXPECT_NE(editor->Model(), passed) << "an add starts empty";
    // In service from today unless the owner says otherwise, never the year 1.
    EXPECT_EQ(editor->Model()->Date1().Date(), platform::core::Clock::Now().Date());
    EXPECT_EQ(editor->Title(), AppResources::VehicleAddTitleText());
    FillRequired(*editor->Model());
    editor->SetNumber1Text(" 2018 ");
    // An add must drop both of these, even though the model carries them: the cover has to be a
    // media row of the vehicle, and a new vehicle has none.
    editor->Model()->SetGuid1(platform::core::Guid::NewGuid());
    editor->Model()->SetRecordFlag(true);
    const auto record = editor->ToRecord(false);
    EXPECT_EQ(record->Name, "Van");
    EXPECT_EQ(record->Number1, 2018);
    // A number that was never typed is stored as 0, while a text that was never typed stays
    // without a value.
    EXPECT_EQ(record->Number2, 0);
    EXPECT_EQ(record->Text2, std::nullopt);
    EXPECT_FALSE(record->RecordFlag);
    EXPECT_EQ(record->Guid1, std::nullopt);
    EXPECT_EQ(record->Date1, editor->Model()->Date1());

    Await(editor->AddRecordAsync());
    auto all = Await(facade.GetAllAsync(false));
    // The fixture's own vehicle and the new one.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(editor->Model()->Name(), std::nullopt) << "the form empties after an add";
    EXPECT_EQ(editor->Number1Text(), "");
}

TEST_F(VehicleEditViewModelTest, AnUpdateKeepsTheCoverAndTheRecordFlag) {
    auto garage = NewGarage();
    Await(garage->LoadGarageAsync());
    auto row = garage->Vehicles()[0];
    const auto cover = platform::core::Guid::NewGuid();
    // Set on the row only and not stored, so the record can have taken them from nowhere but the
    // model.
    row->SetGuid1(cover);
    row->SetRecordFlag(true);
    auto editor = NewEditor(1, row);
    // An edit works on the row itself and not on a copy, so what the form sets is set on the
    // garage's row too.
    EXPECT_EQ(editor->Model(), row);
    EXPECT_EQ(editor->Title(), AppResources::VehicleEditTitleText());
    const auto record = editor->ToRecord(true);
    EXPECT_EQ(record->Id, vehicle->Id());
    EXPECT_EQ(record->Guid1, cover);
    EXPECT_TRUE(record->RecordFlag);
}

// A vehicle written outside the garage, through a form with a model of its
// own, reaches the open garage: the changed card shows its new values
// without a load, and an added vehicle is told as added.
TEST_F(VehicleEditViewModelTest, AVehicleWrittenElsewhereReachesTheOpenGarage) {
    auto garage = NewGarage();
    Await(garage->LoadGarageAsync());
    const auto card = garage->Vehicles()[0];
    std::vector<VehicleChange> heard;
    garage->VehiclesChanged.Add([&](VehicleListViewModel&, const std::vector<VehicleChange>& changes) {
        // Appends, so a change told twice or in a second report would show up in the exact
        // comparison below.
        heard.insert(heard.end(), changes.begin(), changes.end());
    });

    // A second garage gives a second model of the same vehicle. The first card can then learn of
    // the edit only by being told, not through a shared object, and the check below makes sure of
    // that.
    auto elsewhere = NewGarage();
    Await(elsewhere->LoadGarageAsync());
    auto edited = elsewhere->Vehicles()[0];
    ASSERT_NE(edited, card);
    FillRequired(*edited);
    edited->SetNumber1(2018);
    // Puts the old name back over the one FillRequired set.
    edited->SetName("Camper");
    Await(NewEditor(1, edited)->UpdateRecordAsync());
    EXPECT_EQ(heard, (std::vector<VehicleChange>{{vehicle->Id(), VehicleChange::Changed}}));
    ASSERT_EQ(garage->Vehicles().Count(), 1u);
    EXPECT_EQ(garage->Vehicles()[0]->Name(), "Camper");
    EXPECT_EQ(garage->Vehicles()[0]->ExtraText1(), ToDisplayText("Camper"));

    heard.clear();
    auto editor = NewEditor(0, nullptr);
    FillRequired(*editor->Model());
    editor->SetNumber1Text("2018");
    Await(editor->AddRecordAsync());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].State, VehicleChange::Added);
    // The report must carry the id the new vehicle was stored under, neither the old vehicle's nor
    // the empty one.
    EXPECT_NE(heard[0].Id, vehicle->Id());
    EXPECT_NE(heard[0].Id, platform::core::Guid());
}

TEST_F(VehicleEditViewModelTest, EmptyRequiredFieldsAndABadNumberAreRefusedNextToTheirFields) {
    auto editor = NewEditor(0, nullptr);
    // The refusal waits for its button, so the save is kept as a task, brought to the alert and
    // finished after the press.
    auto saving = editor->SaveAsync();
    Settle();
    ASSERT_TRUE(driver.Alerts().HasPending());
    const std::string alert = driver.Alerts().DescribePending();
    // All four broken rules are told in one alert, so the owner need not save again to learn the
    // next one.
    for (const auto& message : {AppResources::RuleMessage03(), AppResources::RuleMessage19(),
                                AppResources::RuleMessage20(), AppResources::RuleMessage21()})
        EXPECT_NE(alert.find(message), std::string::npos) << message;
    driver.Press(AppResources::OkButtonText());
    Await(std::move(saving));
    EXPECT_EQ(editor->NameMessage(), AppResources::RuleMessage03());
    EXPECT_EQ(editor->Number1Message(), AppResources::RuleMessage21());

    FillRequired(*editor->Model());
    editor->SetNumber1Text("2019");
    // A text that is no number leaves the model alone and is remembered as a message, and that
    // message alone must stop the save below.
    editor->SetNumber2Text("12x");
    EXPECT_EQ(editor->Number2Text(), "12x") << "the typed text stays in the field";
    EXPECT_EQ(editor->Model()->Number2(), std::nullopt) << "and the number stays as it was";
    EXPECT_EQ(editor->Number2Message(), AppResources::VehicleNumberInvalidText());
    saving = editor->SaveAsync();
    Settle();
    ASSERT_TRUE(driver.Alerts().HasPending());
    const std::string refused = driver.Alerts().DescribePending();
    EXPECT_NE(refused.find(AppResources::VehicleNumberInvalidText()), std::string::npos);
    // The rules that now hold must be gone from the second alert, so it is built anew on each
    // save.
    EXPECT_EQ(refused.find(AppResources::RuleMessage03()), std::string::npos) << refused;
    driver.Press(AppResources::OkButtonText());
    Await(std::move(saving));
    EXPECT_EQ(Await(facade.GetAllAsync(false)).size(), 1u) << "nothing stored";

    // A fraction, a number above 2147483647, the largest 32-bit int, a sign without digits and
    // plain letters are all refused, and each time the last good number, 2019, stays.
    for (const char* bad : {"1.5", "99999999999", "-", "abc"}) {
        editor->SetNumber1Text(bad);
        EXPECT_EQ(editor->Model()->Number1(), 2019) << bad;
        EXPECT_EQ(editor->Number1Message(), AppResources::VehicleNumberInvalidText()) << bad;
    }
    editor->SetNumber1Text("2020");
    // A blank text is a valid empty number here, so it clears the message left by "12x" and lets
    // the save go on.
    editor->SetNumber2Text(" ");
    EXPECT_EQ(editor->Number2Message(), "");
    // Gives the save a page to close: the stack goes from 2 pages back to 1.
    Await(Navigation().PushAsync(std::make_shared<platform::forms::ContentPage>()));
    Await(editor->SaveAsync());
    EXPECT_FALSE(driver.Alerts().HasPending());
    EXPECT_EQ(Await(facade.GetAllAsync(false)).size(), 2u);
    EXPECT_EQ(Navigation().NavigationStack().size(), 1u) << "a stored vehicle closes the form";
}

TEST_F(VehicleEditViewModelTest, AFailedWriteKeepsTheFormOpen) {
    // Pushed so that a form closing by mistake would show as a stack of 1.
    Await(Navigation().PushAsync(std::make_shared<platform::forms::ContentPage>()));
    garageFacade->failAdds = true;
    auto editor = NewEditor(0, nullptr);
    FillRequired(*editor->Model());
    editor->SetNumber1Text("2019");
    auto saving = editor->SaveAsync();
    Settle();
    // The write error is left in the task for the caller, so the test looks at the task and does
    // not await it.
    EXPECT_TRUE(saving.IsFaulted());
    EXPECT_EQ(Navigation().NavigationStack().size(), 2u);
    EXPECT_EQ(editor->Model()->Name(), "  Van ") << "the form keeps what was typed";
    // The busy mark has to be cleared on the failing path as well, or the form would stay blocked
    // for a second try.
    EXPECT_FALSE(editor->IsBusy());
}

TEST_F(VehicleEditViewModelTest, TheVehicleMadeCurrentInTheGarageIsTheOneTheExpenseListShows) {
    auto editor = NewEditor(0, nullptr);
    FillRequired(*editor->Model());
    editor->SetNumber1Text("2019");
    // Marks the new vehicle as the current one before it is stored, so the add alone has to take
    // the mark over from the others.
    editor->Model()->SetFlag1(true);
    Await(editor->AddRecordAsync());

    // Uses facades of its own, so it can know the current vehicle only from what was stored or
    // announced, not from the form.
    ExpenseListViewModel expenses(std::make_shared<ExpenseFacade>(), std::make_shared<VehicleFacade>(), Navigation());
    Await(expenses.InitializeAsync());
    ASSERT_TRUE(expenses.SelectedVehicle());
    EXPECT_EQ(expenses.SelectedVehicle()->Name(), "Van");

    // The card's second action makes the other vehicle current; the list follows it when shown again.
    auto garage = NewGarage();
    Await(garage->LoadGarageAsync());
    std::shared_ptr<VehicleModel> camper;
    // Looks the row up by name, so the test does not depend on the order of the cards.
    for (const auto& row : garage->Vehicles())
        if (row->Name() == "Camper") camper = row;
    ASSERT_TRUE(camper);
    std::vector<VehicleChange> changes;
    garage->VehiclesChanged.Add([&](VehicleListViewModel&, const std::vector<VehicleChange>& heard) { changes = heard; });
    Await(garage->SetCurrentVehicleAsync(camper));
    // Compares the pointers, so exactly the chosen row may carry the mark.
    for (const auto& row : garage->Vehicles())
        EXPECT_EQ(row->Flag1(), row == camper) << "one primary row: " << row->Name().value_or("");
    // One row loses the mark and one gains it, so two changes are told in one report.
    EXPECT_EQ(changes.size(), 2u) << "the rows whose mark changed are drawn again";
    EXPECT_EQ(services.currentVehicle->names.back(), "Camper");
    // The list reads the current vehicle anew each time it is initialized, so the same object now
    // moves from "Van" to "Camper".
    Await(expenses.InitializeAsync());
    EXPECT_EQ(expenses.SelectedVehicle()->Name(), "Camper");
}

} // namespace
} // namespace kelo
