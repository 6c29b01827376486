// The photos and files of a vehicle, headless over a real database and real
// files: the page's load by year and by search, adding photos and files, the
// cover of the row's own vehicle, a new order that writes only what moved;
// the swipe viewer's delete by media kind, rename, share and close; the
// caption and name editors; the card list's guard for a vanished item.

#include "platform/forms/Device.h"
#include "platform/forms/Page.h"
#include "shared/data/access/RepositoryTestSupport.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/IMediaPlugin.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/viewmodels/MediaItemActions.h"
#include "shared/viewmodels/RecordT16EditorViewModels.h"
#include "shared/viewmodels/RecordT16ItemListViewModel.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"
#include "shared/viewmodels/RecordT16SheetViewModel.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using platform::async::Task;
using platform::core::DateTime;
using testsupport::TinyPicture;

// The real facade whose writes can be made to fail.
class FailingMediaFacade final : public RecordT16Facade {
public:
    // Tests switch this on around a single call and off again. It touches updates only, so adding,
    // reading and deleting still reach the database while it is on.
    bool failUpdates = false;
    int updates = 0;
    Task<int> UpdateAsync(ModelPtr model, bool useAlternateUpload) override {
        // Counted before the failure check, so an attempt that fails counts as well. The function
        // is no coroutine: the exception leaves at the call itself and not through a returned
        // task.
        ++updates;
        if (failUpdates) throw platform::core::Exception("The database is locked");
        return RecordT16Facade::UpdateAsync(std::move(model), useAlternateUpload);
    }
};

// Hears the viewer's changes when it closes.
class RecordingMediaOwner final : public IMediaListOwner {
public:
    // Each call adds one batch, so the size of reports tells how often an opener was told and each
    // element what it was told that time.
    void OnMediaChanged(const std::vector<MediaChange>& changes) override { reports.push_back(changes); }
    std::vector<std::vector<MediaChange>> reports;
};

// A camera that "takes" a small picture into a folder of its own, or a
// photo at a path that holds nothing, or nothing at all (a cancel).
class FolderCamera final : public IMediaPlugin {
public:
    enum class Shot { Picture, Missing, Cancel };
    Shot next = Shot::Picture;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "kelo-media-camera";

    Task<bool> InitializeAsync() override { return Task<bool>::FromResult(true); }
    bool IsCameraAvailable() const override { return true; }
    bool IsTakePhotoSupported() const override { return true; }
    // Each shot gives an already completed task. Cancel yields a null file, Missing a file object
    // whose path was not written, and Picture writes the bytes first. The file name is the one the
    // caller put into the options, which lets a test look for the camera's copy under the name the
    // new row carries.
    Task<std::shared_ptr<IMediaFile>> TakePhotoAsync(StoreCameraMediaOptions options) override {
        std::shared_ptr<IMediaFile> file;
        if (next != Shot::Cancel) {
            const auto path = folder / options.Name;
            if (next == Shot::Picture) {
                std::filesystem::create_directories(folder);
                // The stream is a temporary, so it is flushed and closed at the end of this
                // statement, before the path is handed out.
                std::ofstream(path, std::ios::binary) << TinyPicture();
            }
            file = std::make_shared<Taken>(path.string());
        }
        return Task<std::shared_ptr<IMediaFile>>::FromResult(std::move(file));
    }

private:
    class Taken final : public IMediaFile {
    public:
        explicit Taken(std::string path) : path_(std::move(path)) {}
        std::string GetPath() const override { return path_; }

    private:
        std::string path_;
    };
};

// Noon on the given day: Day(2023, 3) is 1 March 2023 and Day(2024) is 1 June 2024. Tests that
// depend on an order inside one year must pass the month, because the default gives equal dates.
DateTime Day(int year, int month = 6, int day = 1) { return DateTime(year, month, day, 12, 0, 0); }

class MediaViewModelsTest : public testsupport::VehiclePhotoTest {
protected:
    // The base fixture sets up first and the two services are registered after it. TearDown goes
    // the other way round, so the base is the last to go.
    void SetUp() override {
        VehiclePhotoTest::SetUp();
        // The storage gets the same root that FileIn builds its paths from, so a test can check on
        // disk what the view models stored through the service.
        storage = std::make_shared<repotest::TemporaryFileStorage>(AppPaths::MediaRootFolder());
        platform::core::DependencyService::Register<IFileStorageService>(storage);
        platform::core::DependencyService::Register<IDateDisplayService>(std::make_shared<testsupport::PlainDateDisplay>());
    }
    void TearDown() override {
        // The share test switches to the tablet idiom. Resetting it here rather than in that test
        // also covers an ASSERT that leaves the test body early, since TearDown still runs then.
        platform::forms::Device::SetIdiom(platform::forms::TargetIdiom::Phone);
        platform::core::DependencyService::Unregister<IDateDisplayService>();
        platform::core::DependencyService::Unregister<IFileStorageService>();
        VehiclePhotoTest::TearDown();
    }

    // Every call builds a fresh view model over the same database. A test that wants to know what
    // was really stored loads a second page, because the first may only show what it holds in
    // memory. Without an argument the page belongs to the fixture's vehicle.
    std::shared_ptr<RecordT16ListViewModel> NewPage(std::shared_ptr<VehicleModel> of = nullptr) {
        return std::make_shared<RecordT16ListViewModel>(std::make_shared<VehicleFacade>(), mediaFacade,
                                                        of ? of : vehicle, Navigation());
    }
    // The layout on disk is media root, vehicle id, folder, file name. The id comes from the owner
    // passed in, so files of two vehicles with the same name do not meet.
    static std::filesystem::path FileIn(const VehicleModel& owner, std::string_view folder, const std::string& name) {
        return AppPaths::MediaRootFolder() / owner.Id().ToString() / folder / name;
    }
    // A picture the picker has saved into the vehicle's media folder.
    PickedPhoto Picked(const std::string& name, DateTime date, const VehicleModel* owner = nullptr) {
        // A null owner means the fixture's vehicle. Photos meant for another vehicle's page need
        // that vehicle here, or the file would lie under the wrong id.
        const auto path = FileIn(owner ? *owner : *vehicle, AppConstants::MediaFolderName, name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << TinyPicture();
        // The closing false says that the picker could save this photo. The by-year test adds an
        // entry with true and an empty path for one that was lost.
        return {name, path, "png", date, false};
    }
    // Adds the photos through a page of the vehicle; yields that page, loaded.
    std::shared_ptr<RecordT16ListViewModel> AddPhotos(std::vector<PickedPhoto> photos,
                                                      std::shared_ptr<VehicleModel> of = nullptr) {
        // The fake picker answers with whatever is set here, so the list has to be in place before
        // the page asks for it.
        services.photoPicker->photos = std::move(photos);
        auto page = NewPage(of);
        Await(page->AddPhotosAsync());
        return page;
    }
    // An item without a file name gives an empty string instead of being skipped, so the result
    // has one entry per item and a missing name shows up in the comparison.
    std::vector<std::string> Names(const MediaCollection& items) {
        std::vector<std::string> names;
        for (const auto& item : items) names.push_back(item->Detail6().value_or(""));
        return names;
    }
    // The model takes its id from the record after the add, so pages opened for it and lookups
    // through the facade mean the same vehicle.
    std::shared_ptr<VehicleModel> SecondVehicle() {
        auto record = std::make_shared<Vehicle>();
        record->Name = "Trailer";
        (void)Await(facade.AddAsync(record));
        auto model = std::make_shared<VehicleModel>();
        model->SetId(record->Id);
        model->SetName(record->Name);
        return model;
    }
    // A viewer shown modally, as the page shows it, over the page's items.
    std::shared_ptr<RecordT16SheetViewModel> OpenViewer(const MediaCollection& items, std::size_t at) {
        // The sheet has to be on the modal stack before the viewer works with its navigation: the
        // viewer closes by taking it off, and the tests read that from Modals().
        Await(Navigation().PushModalAsync(sheet, false));
        // ToVector copies the list but not the items. The viewer can drop an item without changing
        // the page's collection, while a new name set on an item is seen by both.
        return std::make_shared<RecordT16SheetViewModel>(owner, items.ToVector(), items[at], sheet->Navigation(),
                                                         mediaFacade);
    }
    std::size_t Modals() { return Navigation().ModalStack().size(); }

    std::shared_ptr<repotest::TemporaryFileStorage> storage;
    // Pages, viewers and editors of a test share this one facade, so failUpdates and updates apply
    // to all of them together.
    std::shared_ptr<FailingMediaFacade> mediaFacade = std::make_shared<FailingMediaFacade>();
    std::shared_ptr<RecordingMediaOwner> owner = std::make_shared<RecordingMediaOwner>();
    // One page object serves the whole test. OpenViewer pushes it anew each time, which needs the
    // viewer before it to have closed.
    std::shared_ptr<platform::forms::ContentPage> sheet = std::make_shared<platform::forms::ContentPage>();
};

TEST_F(MediaViewModelsTest, AVehicleWithoutMediaHasNoYearsAndSaysSo) {
    auto page = NewPage();
    Await(page->BuildYearOptionsAsync());
    EXPECT_EQ(page->YearOptions().Count(), 0u) << "not even all years";
    // Set by hand to show that the load clears the busy state even when it finds no rows.
    page->SetIsBusy(true);
    Await(page->LoadMediaAsync(true));
    EXPECT_TRUE(page->IsEmpty());
    EXPECT_EQ(page->Message(), AppResources::MediaEmptyText());
    EXPECT_FALSE(page->IsBusy());
}

TEST_F(MediaViewModelsTest, PickedPhotosAreStoredOneRowEachAndListedByYear) {
    std::vector<PickedPhoto> photos{Picked("a.png", Day(2023, 3)), Picked("b.png", Day(2024)),
                                    Picked("c.png", Day(2023, 9))};
    // This photo has no path and carries the failure flag. The page must leave it out, still store
    // the three others and tell the user about the loss.
    photos.push_back({"lost.png", {}, "png", Day(2024), true});
    services.photoPicker->photos = photos;
    auto page = NewPage();
    auto adding = page->AddPhotosAsync();
    // The add waits for the alert, so its task is kept instead of awaited. Settle lets it run as
    // far as the alert, the press answers it, and Result then collects the end. The other tests
    // with an alert follow the same steps.
    Settle();
    EXPECT_TRUE(page->IsAddingMedia()) << "until the alert is answered";
    ASSERT_NE(driver.Alerts().DescribePending().find(AppResources::OperationFailedText()), std::string::npos)
        << "one photo could not be saved";
    driver.Press(AppResources::OkButtonText());
    adding.Result();
    EXPECT_FALSE(page->IsAddingMedia());

    ASSERT_EQ(services.photoPicker->photoCalls.size(), 1u);
    EXPECT_EQ(services.photoPicker->photoCalls[0].folder, vehicle->Id().ToString());
    EXPECT_EQ(services.photoPicker->photoCalls[0].subfolder, AppConstants::MediaFolderName);
    EXPECT_EQ(services.photoPicker->photoCalls[0].maxCount, RecordT16ListViewModel::MaxPhotos);

    std::vector<std::string> labels;
    for (const auto& option : page->YearOptions()) labels.push_back(option->Text);
    // Two photos from 2023 give one entry. The years rise, and the entry for all years comes last,
    // so its index equals the number of years.
    EXPECT_EQ(labels, (std::vector<std::string>{"2023", "2024", AppResources::AllYearsText()}));
    // b.png is stored too but belongs to 2024, so it is hidden while the first option is chosen.
    EXPECT_EQ(Names(page->MediaItems()), (std::vector<std::string>{"a.png", "c.png"})) << "the chosen (first) year";
    const auto& first = *page->MediaItems()[0];
    EXPECT_EQ(first.Extra1(), vehicle->Id().ToString());
    EXPECT_EQ(first.Number1(), RecordT16ListViewModel::MediaKind);
    EXPECT_EQ(first.Detail7(), "png");
    EXPECT_EQ(first.ExtraText1(), FileIn(*vehicle, AppConstants::MediaFolderName, "a.png").string());

    // Index per option: 2023, 2024, all years.
    const std::vector<std::vector<std::string>> byYear{{"a.png", "c.png"}, {"b.png"}, {"a.png", "c.png", "b.png"}};  // by date
    // The photos were picked as a, b, c. All years lists a (March 2023), c (September 2023), b
    // (June 2024), which shows that the date decides and not the order of adding.
    for (int index = 0; index < 3; ++index) {
        page->SetSelectedYearIndex(index);
        Await(page->LoadMediaAsync(true));
        EXPECT_EQ(Names(page->MediaItems()), byYear[static_cast<std::size_t>(index)]) << index;
    }
}

TEST_F(MediaViewModelsTest, ASearchListsEveryVehiclesMediaAndTheCoverGoesToTheRowsOwnVehicle) {
    auto trailer = SecondVehicle();
    AddPhotos({Picked("camper.png", Day(2024))});
    AddPhotos({Picked("trailer.png", Day(2024), trailer.get())}, trailer);
    auto page = NewPage();
    Await(page->LoadMediaAsync(true));
    ASSERT_EQ(page->MediaItems().Count(), 1u);
    // The captions go through the facade into the database, because the later search reads stored
    // rows and not the items of this page.
    for (const auto& item : page->MediaItems()) {
        item->SetDescription("Rust on the " + item->Detail6().value_or(""));
        Await(mediaFacade->UpdateAsync(item, false));
    }
    auto trailerPage = NewPage(trailer);
    Await(trailerPage->LoadMediaAsync(true));
    trailerPage->MediaItems()[0]->SetDescription("rust again");
    Await(mediaFacade->UpdateAsync(trailerPage->MediaItems()[0], false));

    // With only blanks the page falls back to its own vehicle's rows. If blanks counted as a
    // search, the trailer's photo could turn up here as well.
    page->SetSearchText("   ");
    Await(page->LoadMediaAsync(true));
    EXPECT_EQ(Names(page->MediaItems()), std::vector<std::string>{"camper.png"}) << "blanks are no search";

    // The text matches "Rust on the camper.png" and "rust again", so the blanks around it and the
    // case of letters do not matter, and rows of both vehicles are found.
    page->SetSearchText(" RUST ");
    Await(page->LoadMediaAsync(true));
    ASSERT_EQ(page->MediaItems().Count(), 2u);
    // The row is picked by its vehicle id, so the test does not depend on the order in which a
    // search lists the vehicles.
    const auto trailerRow = page->MediaItems()[0]->VehicleId() == trailer->Id() ? page->MediaItems()[0]
                                                                                : page->MediaItems()[1];
    Await(page->MakeCoverAsync(trailerRow));
    EXPECT_TRUE(trailerRow->Flag1());
    // The cover is checked on the stored vehicle record: Guid1 of the trailer now holds the id of
    // its photo, although the page was opened for the other vehicle.
    EXPECT_EQ(Await(facade.GetByIdAsync(trailer->Id()))->Guid1, trailerRow->Id());
    EXPECT_EQ(Await(facade.GetByIdAsync(vehicle->Id()))->Guid1, std::nullopt) << "the page's vehicle keeps its cover";
}

// Whatever takes the rows away, the grid shows none of them afterwards.
TEST_F(MediaViewModelsTest, ALoadThatFindsNothingShowsNothing) {
    auto page = AddPhotos({Picked("1.png", Day(2020)), Picked("2.png", Day(2021))});
    // Two photos were stored, but the page starts on the first year, 2020, and so shows one.
    ASSERT_EQ(page->MediaItems().Count(), 1u);

    page->SetSearchText("no such caption");
    Await(page->LoadMediaAsync(true));
    EXPECT_EQ(page->MediaItems().Count(), 0u) << "a search without a match";
    EXPECT_TRUE(page->IsEmpty());
    EXPECT_EQ(page->Message(), AppResources::MediaEmptyText());

    page->SetSearchText(std::nullopt);
    // The options are 2020, 2021 and all years, so index 2 brings both rows back once the search
    // text is gone.
    page->SetSelectedYearIndex(2);
    Await(page->LoadMediaAsync(true));
    ASSERT_EQ(page->MediaItems().Count(), 2u);
    // The rows are deleted behind the page's back, through the facade. The page still holds both
    // items until the next load, which must clear them. ToVector gives the loop a list of its own.
    for (const auto& item : page->MediaItems().ToVector()) Await(mediaFacade->DeleteByIdAsync(item->Id()));
    Await(page->LoadMediaAsync(true));
    EXPECT_EQ(page->MediaItems().Count(), 0u) << "every row deleted";
    EXPECT_TRUE(page->IsEmpty());
}

TEST_F(MediaViewModelsTest, ASuppliedFileIsStoredUnderANameOfItsOwnAndACancelStoresNothing) {
    // The vehicle's id in the name keeps this file apart from that of another vehicle in the
    // shared temporary folder.
    const auto arrived = std::filesystem::temp_directory_path() / ("kelo-media-upload-" + vehicle->Id().ToString());
    std::ofstream(arrived, std::ios::binary) << "movie";
    // The offered name climbs out of its folder and contains a blank. The last path names the
    // upload's own copy, which the page has to remove once the file is stored.
    services.photoPicker->file = SuppliedFile{arrived, "../Holiday clip.MOV", arrived};
    auto page = NewPage();
    Await(page->AddFileAsync());
    EXPECT_FALSE(std::filesystem::exists(arrived)) << "the upload's copy goes";
    ASSERT_EQ(page->MediaItems().Count(), 1u);
    const std::string stored = page->MediaItems()[0]->Detail6().value_or("");
    // The stored name has 36 new characters and then the four of ".MOV". Nothing of "../Holiday
    // clip" is left, and the extension keeps its capitals.
    EXPECT_EQ(stored.size(), 36u + 4u) << stored;
    EXPECT_EQ(stored.substr(36), ".MOV");
    EXPECT_EQ(Read(FileIn(*vehicle, AppConstants::MediaFolderName, stored)), "movie");

    // Nothing lies at this path, so reading fails. There is no upload copy to remove either, and
    // the page must report the failure and leave its list as it was.
    services.photoPicker->file = SuppliedFile{"/nowhere/at/all.jpg", "all.jpg", std::nullopt};
    auto failing = page->AddFileAsync();
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::MediaFileReadFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    failing.Result();

    // An empty answer from the picker is a cancel. It clears an old message and ends the add
    // without an alert.
    services.photoPicker->file.reset();
    page->SetMessage("old");
    Await(page->AddFileAsync());
    EXPECT_EQ(page->Message(), std::nullopt);
    EXPECT_FALSE(page->IsAddingMedia());
    // Still the one movie: neither the unreadable file nor the cancel has added a row.
    EXPECT_EQ(page->MediaItems().Count(), 1u);
}

TEST_F(MediaViewModelsTest, ATakenPhotoBecomesARowOfTheVehicleAndACancelChangesNothing) {
    auto camera = std::make_shared<FolderCamera>();
    // Registered for this test alone and taken out again at its end, as the fixture does not know
    // about the camera.
    platform::core::DependencyService::Register<IMediaPlugin>(camera);
    auto page = NewPage();
    Await(page->TakePhotoAsync());
    ASSERT_EQ(page->MediaItems().Count(), 1u);
    const auto taken = page->MediaItems()[0];
    const std::string name = taken->Detail6().value_or("");
    EXPECT_EQ(taken->Detail7(), "jpg");
    EXPECT_EQ(taken->Number1(), RecordT16ListViewModel::MediaKind);
    // The name comes from the row, the bytes from the vehicle's media folder: the stored file must
    // be the very picture the camera wrote.
    EXPECT_EQ(Read(FileIn(*vehicle, AppConstants::MediaFolderName, name)), TinyPicture());
    EXPECT_FALSE(std::filesystem::exists(camera->folder / name)) << "the camera's own copy goes";
    // One option is the year of the photo and the other stands for all years.
    EXPECT_EQ(page->YearOptions().Count(), 2u) << "the new photo's year is offered";
    EXPECT_FALSE(page->IsAddingMedia());

    camera->next = FolderCamera::Shot::Cancel;
    Await(page->TakePhotoAsync());
    EXPECT_EQ(page->MediaItems().Count(), 1u);
    // A cancel is no failure, so no alert may wait for an answer.
    EXPECT_EQ(driver.Alerts().DescribePending(), "");

    // A photo that cannot be stored gives no row and says so.
    camera->next = FolderCamera::Shot::Missing;
    auto failing = page->TakePhotoAsync();
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::OperationFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    failing.Result();
    EXPECT_FALSE(page->IsAddingMedia());
    // A new page reads the database afresh. It would show a row that was written for the missing
    // picture even if the first page had hidden it.
    auto again = NewPage();
    Await(again->LoadMediaAsync(true));
    EXPECT_EQ(again->MediaItems().Count(), 1u);
    platform::core::DependencyService::Unregister<IMediaPlugin>();
}

// The progress layer covers the page: while the owner still chooses, the picker's buttons must stay free.
TEST_F(MediaViewModelsTest, AddingShowsItsProgressOnlyOnceThePickIsBack) {
    for (const bool photos : {true, false}) {
        SCOPED_TRACE(photos ? "photos" : "a file");
        // The fake picker stays open until this source gets its result, which gives the test a
        // moment in which the choice is still being made.
        services.photoPicker->choosing = std::make_shared<platform::async::TaskCompletionSource<void>>();
        services.photoPicker->photos = std::vector<PickedPhoto>{Picked("1.png", Day(2020))};
        // In the second pass the picker returns no file, so that add ends as a cancel, while the
        // first pass stores a photo. Both must leave the progress off.
        services.photoPicker->file.reset();
        auto page = NewPage();
        auto adding = photos ? page->AddPhotosAsync() : page->AddFileAsync();
        Settle();
        EXPECT_FALSE(page->IsAddingMedia()) << "the pick is still open";
        services.photoPicker->choosing->SetResult();
        Settle();
        adding.Result();
        EXPECT_FALSE(page->IsAddingMedia());
    }
    services.photoPicker->choosing.reset();
}

TEST_F(MediaViewModelsTest, ANewOrderWritesOnlyTheRowsThatMovedAndLastsAcrossALoad) {
    auto page = AddPhotos({Picked("1.png", Day(2020, 1)), Picked("2.png", Day(2020, 2)), Picked("3.png", Day(2020, 3)),
                           Picked("4.png", Day(2020, 4))});
    ASSERT_EQ(Names(page->MediaItems()), (std::vector<std::string>{"1.png", "2.png", "3.png", "4.png"}));
    auto items = page->MediaItems().ToVector();
    // Writes each item's place in the given order into Number2. The items are shared with the
    // page, so SaveOrderAsync has to compare with the places saved before and cannot go by the
    // numbers the items now carry.
    const auto number = [](const std::vector<MediaModelPtr>& order) {
        for (std::size_t i = 0; i < order.size(); ++i) order[i]->SetNumber2(static_cast<int>(i));
        return order;
    };
    // New rows share the first place: numbering them writes all but the first.
    EXPECT_EQ(Await(page->SaveOrderAsync(number(items))), 3);
    // The second and third swap places; the others keep theirs.
    mediaFacade->updates = 0;
    // The places become 0 for 1.png, 1 for 3.png, 2 for 2.png and 3 for 4.png. Only 3.png (from 2)
    // and 2.png (from 1) differ from what was saved, hence two writes.
    const auto ordered = number({items[0], items[2], items[1], items[3]});
    EXPECT_EQ(Await(page->SaveOrderAsync(ordered)), 2);
    EXPECT_EQ(mediaFacade->updates, 2);
    // The same order again writes nothing, so a save also renews the places that the next one is
    // compared with.
    EXPECT_EQ(Await(page->SaveOrderAsync(ordered)), 0) << "nothing moved since";

    auto again = NewPage();
    Await(again->LoadMediaAsync(true));
    // By date 2.png (February) would come before 3.png (March). The saved place therefore outranks
    // the date after a load.
    EXPECT_EQ(Names(again->MediaItems()), (std::vector<std::string>{"1.png", "3.png", "2.png", "4.png"}));
}

// Deleting in the viewer removes the row and exactly the files of its kind.
TEST_F(MediaViewModelsTest, TheViewerDeletesEachKindWithItsOwnFiles) {
    // The paths are relative to the vehicle's folder. Together gone and kept name all three files
    // of a round, so a file deleted by mistake is noticed as well as one left behind.
    struct Case {
        int kind;
        std::vector<std::string> gone;  // folder/name
        std::vector<std::string> kept;
    };
    const std::string first(AppConstants::FirstFileSubfolder), second(AppConstants::SecondFileSubfolder);
    // Kind 2 owns Detail6 in the first folder only. Kind 3 owns both Detail6 and Text2 in the
    // second folder. Kind 5 owns none of them, so its row goes and all files stay. The shared name
    // main.png shows that the folder counts and not just the name.
    const std::vector<Case> cases{
        {2, {first + "/main.png"}, {second + "/main.png", second + "/extra.mov"}},
        {3, {second + "/main.png", second + "/extra.mov"}, {first + "/main.png"}},
        {5, {}, {first + "/main.png", second + "/main.png", second + "/extra.mov"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each round writes the three files again, because the round before has removed some of
        // them.
        for (const auto& file : {first + "/main.png", second + "/main.png", second + "/extra.mov"}) {
            const auto path = AppPaths::MediaRootFolder() / vehicle->Id().ToString() / file;
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary) << TinyPicture();
        }
        auto media = std::make_shared<RecordT16Model>();
        media->SetDetail6("main.png");
        media->SetText2("extra.mov");
        media->SetNumber1(c.kind);
        media->SetExtra1(vehicle->Id().ToString());
        media->SetVehicleId(vehicle->Id());
        Await(mediaFacade->AddAsync(media, vehicle));
        // The row is read back, so that the viewer works on the stored item and its id. Exactly
        // one is expected, which also shows that the round before left no row.
        auto stored = Await(mediaFacade->GetByVehiclesAsync({vehicle->Id()}));
        ASSERT_EQ(stored.size(), 1u);
        MediaCollection items(stored);
        auto viewer = OpenViewer(items, 0);
        // The owner lives through all rounds. Without this the count of reports further down would
        // include those of earlier kinds.
        owner->reports.clear();

        // The first attempt is answered with cancel and must leave the item in the viewer. The
        // second, confirmed one then starts from an unchanged list.
        auto declined = viewer->DeleteCurrentAsync();
        Settle();
        driver.Press(AppResources::CancelButtonText());
        declined.Result();
        EXPECT_EQ(viewer->Items().Count(), 1u);

        auto deleting = viewer->DeleteCurrentAsync();
        Settle();
        ASSERT_NE(driver.Alerts().DescribePending().find(AppResources::MediaDeleteQuestion()), std::string::npos);
        driver.Press(AppResources::ConfirmButtonText());
        deleting.Result();
        EXPECT_TRUE(Await(mediaFacade->GetByVehiclesAsync({vehicle->Id()})).empty());
        for (const auto& file : c.gone)
            EXPECT_FALSE(std::filesystem::exists(AppPaths::MediaRootFolder() / vehicle->Id().ToString() / file)) << file;
        for (const auto& file : c.kept)
            EXPECT_TRUE(std::filesystem::exists(AppPaths::MediaRootFolder() / vehicle->Id().ToString() / file)) << file;
        // The last item gone: the viewer has closed and told its opener.
        EXPECT_EQ(Modals(), 0u);
        ASSERT_EQ(owner->reports.size(), 1u);
        EXPECT_EQ(owner->reports[0], (std::vector<MediaChange>{{stored[0]->Id(), MediaChange::Deleted}}));
    }
}

TEST_F(MediaViewModelsTest, ARenameShowsAtOnceAndReachesTheOpenerOnlyWhenTheViewerCloses) {
    auto page = AddPhotos({Picked("1.png", Day(2020, 1)), Picked("2.png", Day(2020, 2))});
    auto viewer = OpenViewer(page->MediaItems(), 0);
    // The handler replaces the list on each event, so raised holds what the latest event reported.
    std::vector<MediaChange> raised;
    viewer->ItemsChanged.Add([&](RecordT16SheetViewModel&, const std::vector<MediaChange>& changes) { raised = changes; });
    viewer->SetCurrentIndex(1);
    // There are two items, so 7 lies outside and the viewer stays at index 1.
    viewer->SetCurrentIndex(7);
    EXPECT_EQ(viewer->CurrentItem(), page->MediaItems()[1]) << "an index outside the items changes nothing";

    Await(viewer->RenameCurrentAsync("Rear axle"));
    EXPECT_EQ(viewer->CurrentTitle(), "Rear axle");
    EXPECT_EQ(page->MediaItems()[1]->Name(), "Rear axle") << "the items are shared";
    const std::vector<MediaChange> expected{{page->MediaItems()[1]->Id(), MediaChange::Renamed}};
    EXPECT_EQ(raised, expected);
    // The event has fired already, but the owner hears nothing until the viewer closes.
    EXPECT_TRUE(owner->reports.empty());

    // A rename that is not stored leaves the old name everywhere.
    mediaFacade->failUpdates = true;
    auto failing = viewer->RenameCurrentAsync("Front axle");
    Settle();
    ASSERT_NE(driver.Alerts().DescribePending().find(AppResources::OperationFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    failing.Result();
    mediaFacade->failUpdates = false;
    EXPECT_EQ(page->MediaItems()[1]->Name(), "Rear axle");
    EXPECT_EQ(viewer->CurrentTitle(), "Rear axle");
    EXPECT_EQ(raised, expected) << "no change to report";
    // Closing hands over the one rename that was stored. The failed rename adds nothing to the
    // batch.
    Await(viewer->CloseAsync());
    EXPECT_EQ(owner->reports, std::vector<std::vector<MediaChange>>{expected});

    auto quiet = OpenViewer(page->MediaItems(), 0);
    Await(quiet->CloseAsync());
    // The count stays at the one report of the first viewer, so closing without changes does not
    // send an empty batch.
    EXPECT_EQ(owner->reports.size(), 1u) << "no changes, no report";

    auto again = NewPage();
    Await(again->LoadMediaAsync(true));
    EXPECT_EQ(again->MediaItems()[1]->Name(), "Rear axle");
}

TEST_F(MediaViewModelsTest, AShareHandsOutTheFileOfTheKindAndNothingWhenSharingIsOff) {
    // The item is not stored and no file is written for it. The share request is built from the
    // model's fields alone.
    auto item = std::make_shared<RecordT16Model>();
    item->SetName("Dent");
    item->SetDetail6("main.png");
    item->SetText2("extra.mov");
    item->SetExtra1(vehicle->Id().ToString());
    // An empty file means that no request may be made at all.
    struct Case {
        int kind;
        bool off;
        bool tablet;
        std::optional<std::filesystem::path> file;
    };
    // Kind 2 shares Detail6 from the first folder and kind 3 shares Text2 from the second. The
    // third case is the first with Flag2 set, which turns sharing off, and kind 4 has nothing to
    // share.
    const std::vector<Case> cases{
        {2, false, false, FileIn(*vehicle, AppConstants::FirstFileSubfolder, "main.png")},
        {3, false, true, FileIn(*vehicle, AppConstants::SecondFileSubfolder, "extra.mov")},
        {2, true, false, std::nullopt},
        {4, false, false, std::nullopt},
    };
    for (const auto& c : cases) {
        services.share->requests.clear();
        item->SetNumber1(c.kind);
        item->SetFlag2(c.off);
        platform::forms::Device::SetIdiom(c.tablet ? platform::forms::TargetIdiom::Tablet
                                                   : platform::forms::TargetIdiom::Phone);
        Await(MediaItemActions::ShareAsync(item));
        ASSERT_EQ(services.share->requests.size(), c.file ? 1u : 0u) << c.kind;
        if (!c.file) continue;
        EXPECT_EQ(services.share->requests[0].File, *c.file);
        EXPECT_EQ(services.share->requests[0].Title, "Dent");
        // The request carries a vertical position of 20 on a tablet and 0 on a phone.
        EXPECT_EQ(services.share->requests[0].Y, c.tablet ? 20 : 0);
    }
    item->SetNumber1(2);
    item->SetFlag2(false);
    // Kind and flag would allow sharing here, so the climbing file name is the only reason for the
    // empty result.
    item->SetDetail6("../../elsewhere.png");
    EXPECT_EQ(MediaItemActions::SharedFilePath(*item), std::nullopt) << "a name from elsewhere names no file of ours";
}

TEST_F(MediaViewModelsTest, TheCaptionEditorStoresCopiesAndClosesOrStaysOpenOnAFailure) {
    auto page = AddPhotos({Picked("1.png", Day(2020))});
    auto viewer = OpenViewer(page->MediaItems(), 0);
    const auto media = viewer->Items()[0];
    // Set on the shared item only and not written to the database, which gives the editor a text
    // to start from.
    media->SetDescription("old");
    auto editorPage = std::make_shared<platform::forms::ContentPage>();
    // The editor lies on top of the viewer's sheet, so two modal pages are open from here.
    Await(sheet->Navigation().PushModalAsync(editorPage, false));
    auto editor = std::make_shared<RecordT16NativeViewModel>(editorPage->Navigation(), mediaFacade, viewer, media);
    EXPECT_EQ(editor->Description(), "old");

    // Cancel closes the editor, clears the editor's own text and leaves the item alone. That is
    // why the page is pushed again below before the same editor is used for saving.
    Await(editor->CancelAsync());
    EXPECT_EQ(editor->Description(), std::nullopt);
    EXPECT_EQ(media->Description(), "old");
    Await(sheet->Navigation().PushModalAsync(editorPage, false));

    mediaFacade->failUpdates = true;
    auto failing = editor->SaveAsync("Scratch");
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::OperationFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    failing.Result();
    EXPECT_EQ(Modals(), 2u) << "the editor stays open";
    EXPECT_FALSE(editor->IsBusy());
    // The item may take the new caption only after the write has succeeded, otherwise the grid
    // would show "Scratch" without it being stored.
    EXPECT_EQ(media->Description(), "old") << "the viewer and the grid show only what is stored";

    mediaFacade->failUpdates = false;
    Await(editor->SaveAsync(""));
    // Only the editor has closed; the viewer's sheet remains.
    EXPECT_EQ(Modals(), 1u);
    EXPECT_EQ(viewer->Items()[0]->Description(), "");
    auto again = NewPage();
    Await(again->LoadMediaAsync(true));
    // Empty and missing are different values: a caption that was cleared comes back as "" and not
    // as nullopt.
    EXPECT_EQ(again->MediaItems()[0]->Description(), "") << "an empty caption is stored as empty";
}

TEST_F(MediaViewModelsTest, TheViewersCaptionSheetStoresTheCaptionOrKeepsTheOldOneOnAFailure) {
    auto page = AddPhotos({Picked("1.png", Day(2020)), Picked("2.png", Day(2020))});
    auto viewer = OpenViewer(page->MediaItems(), 1);
    const auto media = viewer->CurrentItem();
    media->SetDescription("old");

    mediaFacade->failUpdates = true;
    auto failing = viewer->SaveCaptionAsync("Scratch");
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::OperationFailedText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    // False tells the caller that the caption was not stored. The alert has been answered by then,
    // so the task can finish.
    EXPECT_FALSE(failing.Result());
    EXPECT_EQ(media->Description(), "old");
    EXPECT_FALSE(viewer->IsBusy());

    mediaFacade->failUpdates = false;
    EXPECT_TRUE(Await(viewer->SaveCaptionAsync("Scratch")));
    EXPECT_EQ(page->MediaItems()[1]->Description(), "Scratch");
    EXPECT_EQ(Modals(), 1u) << "the viewer stays open";
    // This differs from a rename, which is listed as a change and reported when the viewer closes.
    EXPECT_TRUE(viewer->Changes().empty()) << "a caption is no change the opener hears of";
    auto again = NewPage();
    Await(again->LoadMediaAsync(true));
    EXPECT_EQ(again->MediaItems()[1]->Description(), "Scratch");
    // The neighbour has no caption at all, so the save has reached the current item only.
    EXPECT_EQ(again->MediaItems()[0]->Description(), std::nullopt);
}

TEST_F(MediaViewModelsTest, TheNameFormCopiesTheNameIntoTheCardsAndTheCardsGuardAVanishedItem) {
    auto page = AddPhotos({Picked("1.png", Day(2020, 1)), Picked("2.png", Day(2020, 2))});
    Await(Navigation().PushModalAsync(sheet, false));
    // This item is not among the page's items, like one deleted before the list opened.
    auto gone = std::make_shared<RecordT16Model>();
    auto cards = std::make_shared<RecordT16ItemListViewModel>(owner, page->MediaItems().ToVector(), gone,
                                                              sheet->Navigation(), mediaFacade);
    cards->ShowInitialItem();
    // No card matches, so the position is -1, and the delete and share below must do nothing with
    // it.
    EXPECT_EQ(cards->Position(), -1);
    Await(cards->DeleteCurrentAsync());
    EXPECT_FALSE(driver.Alerts().HasPending()) << "nothing to delete, nothing asked";
    Await(cards->ShareCurrentAsync());
    EXPECT_TRUE(services.share->requests.empty());

    cards->SetPosition(1);
    auto formPage = std::make_shared<platform::forms::ContentPage>();
    Await(sheet->Navigation().PushModalAsync(formPage, false));
    // The form works on a separate model with the id of the second card. After saving, the new
    // name has to appear on the card itself, which is a different object.
    auto copy = std::make_shared<RecordT16Model>();
    copy->SetId(cards->Items()[1]->Id());
    copy->SetName("Wheel");
    copy->SetDetail6(cards->Items()[1]->Detail6());
    copy->SetNumber1(2);
    copy->SetVehicleId(vehicle->Id());
    copy->SetExtra1(vehicle->Id().ToString());
    auto form = std::make_shared<RecordT16FormViewModel>(formPage->Navigation(), mediaFacade, cards, copy);
    Await(form->SaveAsync());
    EXPECT_EQ(cards->Items()[1]->Name(), "Wheel");
    // The form has closed and the card list is still open.
    EXPECT_EQ(Modals(), 1u);

    // Position 0 serves both rounds: once the first card is gone, the second has moved up to it.
    for (int left = 2; left > 0; --left) {
        cards->SetPosition(0);
        auto deleting = cards->DeleteCurrentAsync();
        Settle();
        driver.Press(AppResources::ConfirmButtonText());
        deleting.Result();
    }
    EXPECT_EQ(Modals(), 0u) << "the last card gone closes the list";
    ASSERT_EQ(owner->reports.size(), 1u);
    // One entry for each of the two cards, although the second was also renamed before it was
    // deleted.
    EXPECT_EQ(owner->reports[0].size(), 2u);
}

} // namespace
} // namespace kelo
