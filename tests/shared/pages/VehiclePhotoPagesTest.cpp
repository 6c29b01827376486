// A vehicle's photo list and photo page as the owner uses them: the list
// pushed with the vehicle, a photo added from the picker, opened, switched
// to the main photo and back, and deleted through its row's action.

#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "shared/pages/XamlPageJ.h"
#include "shared/pages/XamlPageL.h"
#include "shared/ui/NavigationPages.h"
#include "shared/ui/rows/ItemView11.h"
#include "shared/viewmodels/VehicleItemListViewModel.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using namespace platform::forms;

// The vehicle, the stored photos and the file double come from the base fixture. The helpers here
// drive the list page through its controls, and the tests then compare three places: the rows
// shown, the stored records and the files on disk.
class VehiclePhotoPagesTest : public testsupport::VehiclePhotoTest {
protected:
    // As the garage opens it: pushed with the chosen vehicle.
    std::shared_ptr<XamlPageL> OpenList() {
        auto page = std::make_shared<XamlPageL>(vehicle);
        // This has to be read before Settle, which lets the first load finish. The page is thus
        // busy from its construction, even before it is pushed.
        EXPECT_TRUE(page->ViewModel()->IsBusy()) << "busy until the first load ends";
        (void)Navigation().PushAsync(page);
        Settle();
        return page;
    }
    void AddFromToolbar() {
        // The picture is arranged before the tap, because the tap is what starts the add.
        PickPicture();
        driver.Tap("AddToolbarItem");
    }
    std::string Text(std::string_view id) const { return driver.Find<Label>(id).Text(); }
    bool MarkShown() const { return driver.IsShown("MainPhotoMark"); }
};

TEST_F(VehiclePhotoPagesTest, TheOwnerAddsAPhotoMakesItTheMainPhotoAndDeletesIt) {
    auto page = OpenList();
    EXPECT_EQ(page->Title(), AppResources::VehiclePhotoListTitleText());
    EXPECT_EQ(Text("TopLabel"), "Camper");
    EXPECT_EQ(Text("EmptyLabel"), AppResources::VehiclePhotoEmptyText());
    EXPECT_FALSE(driver.IsShown("BusyPanel"));

    AddFromToolbar();
    const auto stored = StoredPhotos();
    ASSERT_EQ(stored.size(), 1u);
    // The record's Text1 holds the file's name, and PhotoFile turns it into the full path. The
    // path is copied now because the record is gone by the time the deleted file is checked.
    const auto path = PhotoFile(*stored[0]->Text1);
    auto& thumbnail = driver.Find<PhotoThumbnail>("PhotoThumbnail");
    auto* source = KindCast<FileImageSource>(thumbnail.Source().get());
    // A fatal check, since the next line dereferences the cast's result.
    ASSERT_TRUE(source);
    EXPECT_EQ(source->File(), path.string());
    EXPECT_EQ(thumbnail.WidthRequest(), 250.0);
    EXPECT_EQ(thumbnail.HeightRequest(), 250.0);
    EXPECT_FALSE(MarkShown());
    // The label stays findable while photos exist and merely loses its text, so it is compared
    // with "" instead of being looked up as missing.
    EXPECT_EQ(Text("EmptyLabel"), "");

    // Switched, then cancelled: nothing stored, the row as before.
    driver.Tap("PhotoThumbnail");
    ASSERT_EQ(app->ModalStack().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<SheetContainerPage>(app->ModalStack()[0]));
    EXPECT_EQ(page->PhotoList()->SelectedItem(), Value()) << "a tapped row does not stay selected";
    EXPECT_EQ(Text("TopLabel"), "Camper");
    EXPECT_EQ(Text("OptionLabel"), AppResources::VehiclePhotoMainSwitchText());
    EXPECT_EQ(driver.Find<ToolbarItem>("FormToolbarItem").Text(), AppResources::DoneText());
    EXPECT_FALSE(driver.Find<Switch>("OptionSwitch").IsToggled());
    driver.SetToggled("OptionSwitch", true);
    // The sheet edits the same row object the list shows, so the flag changes before anything is
    // saved. Cancelling therefore has to put the old value back, which the mark and the stored
    // record confirm below.
    EXPECT_TRUE(page->ViewModel()->Records()[0]->Flag1()) << "the switch writes into the list's row";
    driver.Tap("CancelToolbarItem");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_FALSE(MarkShown());
    EXPECT_FALSE(StoredPhotos()[0]->Flag1);

    // Switched and saved.
    driver.Tap("PhotoThumbnail");
    driver.SetToggled("OptionSwitch", true);
    driver.Tap("FormToolbarItem");
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_TRUE(MarkShown());
    EXPECT_TRUE(StoredPhotos()[0]->Flag1);

    // The delete takes two steps: the row's action asks first, and the confirm button then removes
    // row, record and file.
    driver.ChooseContextAction("PhotoThumbnail", AppResources::DeleteText());
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_FALSE(driver.IsShown("PhotoThumbnail"));
    EXPECT_TRUE(StoredPhotos().empty());
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(Text("EmptyLabel"), AppResources::VehiclePhotoEmptyText());
}

TEST_F(VehiclePhotoPagesTest, ARowsDeleteActsOnThatRowsPhotoAndAFailedFileDeleteIsShown) {
    auto page = OpenList();
    AddFromToolbar();
    AddFromToolbar();
    auto& list = *page->PhotoList();
    const auto& rows = page->ViewModel()->Records();
    ASSERT_EQ(rows.Count(), 2u);
    // The shared pointers keep both rows alive after the delete, so their ids and file names can
    // still be read for the last checks.
    const auto first = rows[0];
    const auto second = rows[1];
    // The first row is selected while the action is run on the second. A delete that went by the
    // selection would remove the wrong photo and fail the id check at the end.
    list.SetSelectedItem(Value(first));

    files->failDeletes = true;
    // Row 1, action 0: the second photo's delete. The action is called on the list directly,
    // because both rows carry the same thumbnail id.
    ASSERT_TRUE(list.ActivateContextAction(1, 0));
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    EXPECT_NE(driver.Alerts().DescribePending().find("The disk refuses the delete"), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    // A refused file delete must leave everything in place: two rows, two records and the file, so
    // that the delete can be tried again.
    EXPECT_EQ(page->ViewModel()->Records().Count(), 2u);
    EXPECT_EQ(StoredPhotos().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(PhotoFile(*second->Text1())));

    files->failDeletes = false;
    // The same action on the same row now succeeds, which shows that the failure left the row
    // usable.
    ASSERT_TRUE(list.ActivateContextAction(1, 0));
    Settle();
    driver.Press(AppResources::ConfirmButtonText());
    ASSERT_EQ(StoredPhotos().size(), 1u);
    EXPECT_EQ(StoredPhotos()[0]->Id, first->Id()) << "the row's photo went, not the selected one";
    EXPECT_FALSE(std::filesystem::exists(PhotoFile(*second->Text1())));
    // The file double logs its calls as an operation and a relative path, so the last entry shows
    // that the final file operation was this photo's delete.
    EXPECT_EQ(files->calls.back(), "delete Photos/" + *second->Text1());
}

} // namespace
} // namespace kelo
