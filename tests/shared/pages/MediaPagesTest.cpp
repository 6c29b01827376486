// The media pages as the owner reaches them: the garage's maker pushes the
// photos page of the vehicle, the page opens the swipe viewer in its sheet
// (3, 3) with the tapped item's title, the viewer's close item closes it,
// the name form stores a typed name, and the card list's picture switches
// full screen on and off.

#include "platform/forms/CarouselView.h"
#include "platform/forms/Controls.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/data/access/RepositoryTestSupport.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/pages/GaragePages.h"
#include "shared/pages/MediaSwipePage.h"
#include "shared/pages/RecordT16EditPage.h"
#include "shared/pages/RecordT16ListPage.h"
#include "shared/pages/VehiclePhotosPage.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/RecordT16ItemListViewModel.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"
#include "shared/viewmodels/RecordT16SheetViewModel.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kelo {
namespace {

using namespace platform::forms;

// Drives the photo pages over a stored vehicle and real files on disk. OpenPhotosWithTwo writes
// two pictures, hands them to the fake picker and lets the list's view model add them, so the
// tests begin with items that went through storage. The viewer or the cards are then shown modally
// and worked through the driver, with Settle after steps that leave work queued. Results are read
// from the pages, the modal stack and the files, and in two tests from a second view model that
// loads everything again.
class MediaPageDates final : public IDateDisplayService {
public:
    // The int argument is ignored, so a date reads the same whatever the caller passes:
    // DateTime(2024, 5, 1) gives 2024-05-01.
    std::string GetDateText(platform::core::DateTime date, int) override { return date.ToString("yyyy-MM-dd"); }
};

class MediaPagesTest : public testsupport::VehiclePhotoTest {
protected:
    void SetUp() override {
        VehiclePhotoTest::SetUp();
        DependencyService::Register<IDateDisplayService>(std::make_shared<MediaPageDates>());
        // The storage gets the same root folder from which the tests build their own paths, so a
        // file the pages delete is the very file the tests look for.
        DependencyService::Register<IFileStorageService>(
            std::make_shared<repotest::TemporaryFileStorage>(AppPaths::MediaRootFolder()));
    }
    void TearDown() override {
        // Register and Unregister are static, so a service left registered would still be found
        // after this fixture is gone. They are removed in reverse order, before the base tears
        // down.
        DependencyService::Unregister<IFileStorageService>();
        DependencyService::Unregister<IDateDisplayService>();
        VehiclePhotoTest::TearDown();
    }
    using DependencyService = platform::core::DependencyService;

    // The photos page as the garage pushes it, with two photos added.
    std::shared_ptr<VehiclePhotosPage> OpenPhotosWithTwo() {
        auto page = GaragePageMakersForPages().VehiclePhotos(vehicle);
        (void)Navigation().PushAsync(page);
        Settle();
        std::vector<PickedPhoto> photos;
        // The picker is a fake, so the files it reports have to be put in the vehicle's media
        // folder by hand.
        for (const std::string name : {"one.png", "two.png"}) {
            const auto path =
                AppPaths::MediaRootFolder() / vehicle->Id().ToString() / AppConstants::MediaFolderName / name;
            // An output stream does not create missing folders; its open would fail quietly and
            // leave no picture. For the second name the folder already exists and the call changes
            // nothing.
            std::filesystem::create_directories(path.parent_path());
            // The stream is a temporary that closes at the end of this statement, so the picture
            // is completely written before the view model adds it.
            std::ofstream(path, std::ios::binary) << testsupport::TinyPicture();
            photos.push_back({name, path, "png", platform::core::DateTime(2024, 5, 1), false});
        }
        // Set before AddPhotosAsync, which takes its photos from this list.
        services.photoPicker->photos = photos;
        auto photosPage = std::dynamic_pointer_cast<VehiclePhotosPage>(page);
        // ASSERT_TRUE returns without a value and so does not compile in a function that returns a
        // pointer; EXPECT_TRUE does.
        EXPECT_TRUE(photosPage);
        Await(photosPage->ViewModel()->AddPhotosAsync());
        return photosPage;
    }
};

TEST_F(MediaPagesTest, TheViewerOpensInItsSheetOnTheTappedItemAndItsCloseItemClosesIt) {
    auto page = OpenPhotosWithTwo();
    EXPECT_EQ(page->Title(), AppResources::MediaPageTitleText());
    auto& list = *page->ViewModel();
    ASSERT_EQ(list.MediaItems().Count(), 2u);
    // Gives the second item a name of its own, so the title check further down tells it from the
    // first.
    list.MediaItems()[1]->SetName("Bumper");

    Await(list.OpenMediaSwipeAsync(list.MediaItems()[1]));
    const auto modals = Navigation().ModalStack();
    ASSERT_EQ(modals.size(), 1u);
    // The modal stack holds the sheet, not the viewer; the viewer is reached as the sheet's
    // current page.
    auto* sheet = KindCast<SheetContainerPage>(modals[0].get());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(PageSettings::GetModalPresentationStyle(*sheet), static_cast<ModalPresentationStyle>(3));
    auto* viewer = KindCast<MediaSwipePage>(sheet->CurrentPage().get());
    ASSERT_TRUE(viewer);
    // The tapped item is current from the start, while the title waits for the strip to report an
    // index.
    EXPECT_EQ(viewer->ViewModel()->CurrentItem(), list.MediaItems()[1]);
    EXPECT_EQ(viewer->Title(), "") << "no title until the strip comes to rest";
    // Does what the strip does when it comes to rest on the second item; the index counts from
    // zero.
    viewer->ViewModel()->SetCurrentIndex(1);
    EXPECT_EQ(viewer->Title(), "Bumper");

    driver.Tap(AppResources::CloseText());
    Settle();
    EXPECT_TRUE(Navigation().ModalStack().empty());
}

TEST_F(MediaPagesTest, TheNameFormStoresATypedNameAndTheCardsSwitchFullScreen) {
    auto page = OpenPhotosWithTwo();
    auto& list = *page->ViewModel();
    // The cards get a copy of the items, the item to start on, and the list's view model, through
    // which their changes are reported.
    auto cardsPage = std::make_shared<RecordT16ListPage>(list.MediaItems().ToVector(), list.MediaItems()[1],
                                                         page->ViewModel());
    Await(Navigation().PushModalAsync(std::make_shared<NavigationPage>(cardsPage), false));
    // Position counts from zero, so 1 is the second item of the list. The first item shown is the
    // one passed to the constructor, not the list's first.
    EXPECT_EQ(cardsPage->SlidesCarousel()->Position(), 1) << "the first item shows when the page appears";
    EXPECT_TRUE(NavigationPage::GetHasNavigationBar(*cardsPage));
    // Looks the labels up at every call, so the same lambda gives the colours before and after a
    // switch.
    const auto cardTexts = [&] {
        return std::vector{driver.Find<Label>("CardDateLabel").TextColor(), driver.Find<Label>("CardNoteLabel").TextColor()};
    };
    const auto themeText = ThemeStyleMap::TextColor();
    // The parentheses make a vector of two equal colours, one for each label.
    EXPECT_EQ(cardTexts(), std::vector(2, themeText));
    driver.Tap("CardImage");
    EXPECT_FALSE(NavigationPage::GetHasNavigationBar(*cardsPage));
    EXPECT_EQ(services.statusBar->calls, std::vector<std::string>{"hide"});
    // The texts are hidden by painting them in the page's background colour. The labels stay in
    // place, which is why colours are compared here.
    EXPECT_EQ(cardTexts(), std::vector(2, cardsPage->BackgroundColor())) << "full screen hides the card texts";
    driver.Tap("CardImage");
    EXPECT_TRUE(NavigationPage::GetHasNavigationBar(*cardsPage));
    EXPECT_EQ(cardTexts(), std::vector(2, themeText));

    driver.Tap(AppResources::MediaRenameText());
    Settle();
    auto& entry = driver.Find<Entry>("NameEntry");
    EXPECT_EQ(entry.Placeholder(), "name");
    driver.EnterText("NameEntry", "Roof rack");
    driver.Tap("SaveButton");
    Settle();
    // The rename reaches the card that was shown, at index 1, without loading the list again.
    EXPECT_EQ(cardsPage->ViewModel()->Items()[1]->Name(), "Roof rack");
    // A separate view model with its own facades reads the name from storage, which proves it was
    // saved and not just changed on the item in memory.
    auto again = std::make_shared<RecordT16ListViewModel>(std::make_shared<VehicleFacade>(),
                                                          std::make_shared<RecordT16Facade>(), vehicle, Navigation());
    Await(again->LoadMediaAsync(true));
    EXPECT_EQ(again->MediaItems()[1]->Name(), "Roof rack");
}

TEST_F(MediaPagesTest, TheCardsShareAndDeleteTheCardShownAndCloseAfterTheLast) {
    auto page = OpenPhotosWithTwo();
    // Each inner vector is one raise of the event, so the outer size counts how often the list was
    // told.
    std::vector<std::vector<MediaChange>> reports;
    page->ViewModel()->MediaChanged.Add(
        [&](RecordT16ListViewModel&, const std::vector<MediaChange>& changes) { reports.push_back(changes); });
    // A copy that keeps both items alive: their file names and ids are still needed after the
    // cards have dropped them.
    const auto items = page->ViewModel()->MediaItems().ToVector();
    // Detail6 holds the file name. With none set, the path would be the media folder itself.
    const auto fileOf = [this](const RecordT16Model& item) {
        return AppPaths::MediaRootFolder() / vehicle->Id().ToString() / AppConstants::MediaFolderName /
               item.Detail6().value_or("");
    };
    auto cardsPage = std::make_shared<RecordT16ListPage>(items, items[1], page->ViewModel());
    Await(Navigation().PushModalAsync(std::make_shared<NavigationPage>(cardsPage), false));
    // A reference to the live collection, so the later counts follow the deletions.
    const auto& cards = cardsPage->ViewModel()->Items();

    driver.Tap(AppResources::MediaShareText());
    Settle();
    ASSERT_EQ(services.share->requests.size(), 1u);
    EXPECT_EQ(services.share->requests[0].File, fileOf(*items[1]));

    driver.Tap(AppResources::DeleteText());
    // The question has to be up before it can be answered, hence a Settle between the tap and the
    // press, and another before the result is read.
    Settle();
    driver.Press(AppResources::CancelButtonText());
    Settle();
    EXPECT_EQ(cards.Count(), 2u) << "a declined question deletes nothing";

    driver.Tap(AppResources::DeleteText());
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    ASSERT_EQ(cards.Count(), 1u);
    EXPECT_EQ(cards[0], items[0]);
    // Deleting a card removes its file as well, and the other card's file has to stay.
    EXPECT_FALSE(std::filesystem::exists(fileOf(*items[1])));
    EXPECT_TRUE(std::filesystem::exists(fileOf(*items[0])));

    // The card left is the one shown now: deleting it closes the cards.
    driver.Tap(AppResources::DeleteText());
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    Settle();
    EXPECT_TRUE(Navigation().ModalStack().empty());
    EXPECT_FALSE(std::filesystem::exists(fileOf(*items[0])));
    // The changes stand in the order of the deletions: the second item was shown first, so it went
    // first.
    const std::vector<MediaChange> expected{{items[1]->Id(), MediaChange::Deleted}, {items[0]->Id(), MediaChange::Deleted}};
    // Two deletions make one report with two entries, not two reports with one each.
    EXPECT_EQ(reports, std::vector<std::vector<MediaChange>>{expected});
    auto again = std::make_shared<RecordT16ListViewModel>(std::make_shared<VehicleFacade>(),
                                                          std::make_shared<RecordT16Facade>(), vehicle, Navigation());
    Await(again->LoadMediaAsync(true));
    EXPECT_TRUE(again->IsEmpty());
}

} // namespace
} // namespace kelo
