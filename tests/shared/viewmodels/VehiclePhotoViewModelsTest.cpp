// The photo list and photo page of a vehicle, headless over a real database
// and real files: a picked photo is stored file first and listed, a delete
// removes file, row and list entry only when the owner confirms and never
// half-way, and the main-photo switch is stored only by Done.

#include "platform/forms/Page.h"
#include "shared/viewmodels/VehicleItemEditViewModel.h"
#include "shared/viewmodels/VehicleItemListViewModel.h"
#include "shared/viewmodels/VehiclePhotoFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kelo {
namespace {

using testsupport::TinyPicture;

// Drives the list and edit view models against stored rows and files. Each list gets a facade of
// its own while checks read through the fixture's facade, so they see what was stored and not what
// a list remembers. A delete waits for the owner's answer, so a test starts it, settles until the
// question is up, presses a button and only then takes the result.
class VehiclePhotoViewModelsTest : public testsupport::VehiclePhotoTest {
protected:
    std::shared_ptr<VehicleItemListViewModel> NewList() {
        return std::make_shared<VehicleItemListViewModel>(std::make_shared<VehicleFacade>(), vehicle);
    }
    // Picks a picture and adds it through a list of its own; yields the stored photo.
    std::shared_ptr<VehiclePhoto> AddPhoto() {
        PickPicture();
        Await(NewList()->AddPhotoAsync());
        // The tests that use the result have no other photo stored at this point, so the last one
        // is the new one.
        return StoredPhotos().back();
    }
    std::string Confirm() const { return AppResources::ConfirmButtonText(); }
    std::string Cancel() const { return AppResources::CancelButtonText(); }
};

TEST_F(VehiclePhotoViewModelsTest, AVehicleWithoutPhotosSaysSoAndACancelledPickAddsNothing) {
    auto list = NewList();
    // Raised by hand so that the check below proves the load lowers the flag itself.
    list->SetIsBusy(true);
    Await(list->LoadRecordsAsync());
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), AppResources::VehiclePhotoEmptyText());
    EXPECT_FALSE(list->IsBusy());

    // No picture was queued, so the picker answers null, as for a cancel.
    Await(list->AddPhotoAsync());
    EXPECT_EQ(picker->picks, 1);
    EXPECT_TRUE(StoredPhotos().empty());
    EXPECT_TRUE(files->calls.empty());
    EXPECT_EQ(list->Message(), AppResources::VehiclePhotoEmptyText()) << "no reload after a cancel";
}

TEST_F(VehiclePhotoViewModelsTest, APickedPhotoIsStoredFileFirstAndListedWithItsPath) {
    auto list = NewList();
    Await(list->LoadRecordsAsync());
    const auto picked = PickPicture();
    Await(list->AddPhotoAsync());

    const auto stored = StoredPhotos();
    ASSERT_EQ(stored.size(), 1u);
    const std::string name = stored[0]->Text1.value_or("");
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(name.rfind(AppConstants::PhotoFilePrefix, 0), 0u) << name;
    EXPECT_EQ(name.size(), AppConstants::PhotoFilePrefix.size() + 36 + AppConstants::PhotoFileExtension.size());
    EXPECT_FALSE(stored[0]->Flag1);
    EXPECT_EQ(Read(PhotoFile(name)), TinyPicture());
    EXPECT_FALSE(std::filesystem::exists(picked)) << "the picker's copy goes";
    // The whole log is compared: one save and nothing else, so the picker's copy was not removed
    // through the file service.
    EXPECT_EQ(files->calls, std::vector<std::string>{"save Photos/" + name});

    ASSERT_EQ(list->Records().Count(), 1u);
    const auto& row = *list->Records()[0];
    EXPECT_EQ(row.Id(), stored[0]->Id);
    EXPECT_EQ(row.VehicleId(), vehicle->Id());
    EXPECT_EQ(row.Text1(), name);
    EXPECT_EQ(row.ExtraText1(), PhotoFile(name).string());
    EXPECT_EQ(row.VehicleText(), "Camper");
    EXPECT_FALSE(list->IsEmpty());
    // The message has to be absent, not just an empty text.
    EXPECT_EQ(list->Message(), std::nullopt);
}

TEST_F(VehiclePhotoViewModelsTest, APhotoWhoseRowCannotBeStoredLeavesNoFileBehind) {
    // A vehicle that is not stored: the row's reference to it is refused.
    auto stranger = std::make_shared<VehicleModel>();
    stranger->SetId(platform::core::Guid::NewGuid());
    VehicleItemListViewModel list(std::make_shared<VehicleFacade>(), stranger);
    const auto picked = PickPicture();
    // Kept as a task instead of awaited on the spot, so the failure comes out of Result inside the
    // expectation below.
    auto adding = list.AddPhotoAsync();
    Settle();
    EXPECT_ANY_THROW(adding.Result());
    // With the row refused, a file already written has to be taken back, and the picker's copy
    // goes as well.
    EXPECT_TRUE(PhotoFiles().empty());
    EXPECT_FALSE(std::filesystem::exists(picked));
}

TEST_F(VehiclePhotoViewModelsTest, ADeleteRemovesFileRowAndEntryOnlyWhenConfirmed) {
    AddPhoto();
    AddPhoto();
    auto list = NewList();
    Await(list->LoadRecordsAsync());
    ASSERT_EQ(list->Records().Count(), 2u);
    // Holding the row keeps its key and file name readable after the list has let it go.
    const auto row = list->Records()[1];

    auto declined = list->DeleteRecordAsync(row);
    Settle();
    driver.Press(Cancel());
    declined.Result();
    EXPECT_EQ(list->Records().Count(), 2u);
    EXPECT_EQ(StoredPhotos().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(PhotoFile(*row->Text1())));

    auto confirmed = list->DeleteRecordAsync(row);
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::VehiclePhotoDeleteQuestion()), std::string::npos);
    driver.Press(Confirm());
    confirmed.Result();
    ASSERT_EQ(list->Records().Count(), 1u);
    // Compares pointers: the entry left is the other row, not the deleted one.
    EXPECT_NE(list->Records()[0], row);
    ASSERT_EQ(StoredPhotos().size(), 1u);
    EXPECT_NE(StoredPhotos()[0]->Id, row->Id());
    EXPECT_FALSE(std::filesystem::exists(PhotoFile(*row->Text1())));
    // The other photo's file has to survive the delete.
    EXPECT_EQ(PhotoFiles().size(), 1u);

    // The last one: the list says it has none, as after a load.
    auto last = list->DeleteRecordAsync(list->Records()[0]);
    Settle();
    driver.Press(Confirm());
    last.Result();
    EXPECT_TRUE(StoredPhotos().empty());
    EXPECT_TRUE(PhotoFiles().empty());
    EXPECT_TRUE(list->IsEmpty());
    EXPECT_EQ(list->Message(), AppResources::VehiclePhotoEmptyText());
}

TEST_F(VehiclePhotoViewModelsTest, ARowWhoseNameLeavesThePhotoFolderShowsNoPictureAndGoesAlone) {
    // Going up twice from a file in the photo folder gives the folder above it, which is where
    // "../escape.jpg" leads from the photo folder.
    const auto outside = PhotoFile("x").parent_path().parent_path() / "escape.jpg";
    std::ofstream(outside) << "not a photo of the list";
    auto odd = std::make_shared<VehiclePhoto>();
    odd->VehicleId = vehicle->Id();
    odd->Text1 = "../escape.jpg";
    (void)Await(facade.AddPhotoAsync(odd));
    auto list = NewList();
    Await(list->LoadRecordsAsync());
    ASSERT_EQ(list->Records().Count(), 1u);
    // The name leads out of the photo folder, so the row is still listed but gets no path to show.
    EXPECT_EQ(list->Records()[0]->ExtraText1(), std::nullopt);

    auto deleting = list->DeleteRecordAsync(list->Records()[0]);
    Settle();
    driver.Press(Confirm());
    deleting.Result();
    EXPECT_TRUE(StoredPhotos().empty());
    // The row goes without the file service being asked at all, so the file outside stays because
    // no delete was tried.
    EXPECT_TRUE(files->calls.empty());
    EXPECT_TRUE(std::filesystem::exists(outside));
}

TEST_F(VehiclePhotoViewModelsTest, AFileThatCannotBeDeletedKeepsThePhotoWholeAndTheOwnerIsTold) {
    const auto photo = AddPhoto();
    auto list = NewList();
    Await(list->LoadRecordsAsync());
    files->failDeletes = true;

    // Run through the command, which hands back no task here, so the refusal has to reach the
    // owner as an alert.
    list->DeleteCommand()->Execute(platform::forms::Value(list->Records()[0]));
    Settle();
    driver.Press(Confirm());
    const std::string shown = driver.Alerts().DescribePending();
    EXPECT_NE(shown.find("The disk refuses the delete"), std::string::npos) << shown;
    driver.Press(AppResources::OkButtonText());

    // A refused file delete has to stop the rest: the entry, the row and the picture all stay, and
    // the owner can try again.
    EXPECT_EQ(list->Records().Count(), 1u);
    ASSERT_EQ(StoredPhotos().size(), 1u);
    EXPECT_EQ(StoredPhotos()[0]->Id, photo->Id);
    EXPECT_EQ(Read(PhotoFile(*photo->Text1)), TinyPicture());

    // Once the disk lets go, the same delete goes through.
    files->failDeletes = false;
    list->DeleteCommand()->Execute(platform::forms::Value(list->Records()[0]));
    Settle();
    driver.Press(Confirm());
    EXPECT_TRUE(StoredPhotos().empty());
    EXPECT_TRUE(PhotoFiles().empty());
}

TEST_F(VehiclePhotoViewModelsTest, TheMainPhotoSwitchIsStoredByDoneAndUndoneByCancel) {
    const auto first = AddPhoto();
    // A row of older versions carries its picture's bytes: an edit keeps them.
    auto older = std::make_shared<VehiclePhoto>();
    older->VehicleId = vehicle->Id();
    older->Text1 = "older.jpg";
    // Added second but flagged as the main photo, so the list puts it at index 0 and the photo
    // from AddPhoto at index 1.
    older->Flag1 = true;
    older->Data1 = std::vector<std::uint8_t>{1, 2, 3};
    (void)Await(facade.AddPhotoAsync(older));
    auto list = NewList();
    Await(list->LoadRecordsAsync());
    ASSERT_EQ(list->Records().Count(), 2u);
    EXPECT_EQ(list->Records()[0]->Id(), older->Id) << "the main photo first";
    const auto row = list->Records()[1];
    ASSERT_EQ(row->Id(), first->Id);

    auto sheet = std::make_shared<platform::forms::ContentPage>();
    (void)app->PushModalAsync(sheet);
    Settle();
    auto editor = std::make_shared<VehicleItemEditViewModel>(sheet->Navigation(), std::make_shared<VehicleFacade>(), row);
    EXPECT_EQ(editor->Model(), row) << "the page edits the list's own row";
    EXPECT_EQ(editor->Title(), "");

    // The editor shares this object with the list, so the change shows there before anything is
    // stored. Cancel therefore has to put the flag back on the row itself.
    row->SetFlag1(true);
    Await(editor->CancelAsync());
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_FALSE(row->Flag1()) << "the row shows the stored flag again";
    // Index 1 is still the photo from AddPhoto, behind the flagged one.
    EXPECT_FALSE(StoredPhotos()[1]->Flag1);

    (void)app->PushModalAsync(sheet);
    Settle();
    row->SetFlag1(true);
    Await(editor->SaveAsync());
    EXPECT_TRUE(app->ModalStack().empty());
    EXPECT_EQ(services.feedback->notified, 0);
    // Saving swaps the order: the edited photo moves from index 1 to 0, and the older one loses
    // its flag and drops to 1.
    const auto stored = StoredPhotos();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0]->Id, first->Id) << "now the main photo";
    EXPECT_TRUE(stored[0]->Flag1);
    EXPECT_EQ(stored[0]->Text1, first->Text1);
    EXPECT_FALSE(stored[1]->Flag1) << "one main photo per vehicle";
    // The older row was changed too, by losing its flag, and its bytes have to come through that.
    EXPECT_EQ(stored[1]->Data1, older->Data1);

    // A cancel after the save keeps what was saved.
    (void)app->PushModalAsync(sheet);
    Settle();
    // Cancel goes back to the stored flag, which has been true since the save, not to the value
    // the editor was opened with.
    Await(editor->CancelAsync());
    EXPECT_TRUE(row->Flag1());
    Await(list->LoadRecordsAsync());
    EXPECT_TRUE(row->Flag1());
    // After the reload index 1 is the older photo, now without the flag.
    EXPECT_FALSE(list->Records()[1]->Flag1());
}

} // namespace
} // namespace kelo
