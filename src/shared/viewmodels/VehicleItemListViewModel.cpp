/*
 * Lists, adds and deletes the photos of the vehicle given at construction. Each fetch notes the
 * photo folder, and CopyToModel joins it with the row's file name into ExtraText1, which stays
 * empty when the name is missing or leads outside the folder. DeleteFromStoreAsync later takes
 * that empty path to mean that there is no file to remove. Adding a photo saves the file, stores
 * the row, cleans up and loads the list again, in that order.
 */
#include "shared/viewmodels/VehicleItemListViewModel.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/Entities.h"
#include "shared/data/IPersonalFolderFileService.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PhotoCaptureHelper.h"
#include "shared/ui/DialogHelper.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;

namespace {

const std::string PhotoFolderName(AppConstants::PersonalFolderSecondPart);

// The picked copy is a file of the program's own that nothing else uses.
void RemovePickedCopy(const std::string& path) {
    // With an error code the removal reports a failure instead of throwing; a throw here would
    // hide the failure AddPhotoAsync is holding and skip its cleanup.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

} // namespace

VehicleItemListViewModel::VehicleItemListViewModel(std::shared_ptr<IVehicleFacade> facade,
                                                   std::shared_ptr<VehicleModel> vehicle)
    : facade_(std::move(facade)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    // Fetching and adding both read the vehicle's key, so a missing vehicle is refused here and
    // not at its first use.
    if (!vehicle) throw platform::core::ArgumentNullException("vehicle");
    SetSelectedVehicle(std::move(vehicle));
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(VehicleItemListViewModel, ListViewModel, KELO_VEHICLE_ITEM_LIST_MEMBERS)

std::string VehicleItemListViewModel::EmptyListText() const { return AppResources::VehiclePhotoEmptyText(); }
std::string VehicleItemListViewModel::LoadErrorText() const { return AppResources::LoadFailedText(); }

Task<VehicleItemListViewModel::RecordList> VehicleItemListViewModel::FetchRecordsAsync() {
    photoFolder_ = AppPaths::PersonalPhotoFolder();
    return facade_->GetPhotosAsync(SelectedVehicle_->Id(), false);
}

void VehicleItemListViewModel::CopyToModel(const VehiclePhoto& record, VehiclePhotoModel& model) const {
    model.SetId(record.Id);
    model.SetVehicleId(record.VehicleId);
    model.SetText1(record.Text1);
    std::optional<std::string> path;
    if (record.Text1 && !record.Text1->empty()) {
        try {
            path = ConfinedPath::Join(photoFolder_, {{*record.Text1, "Text1"}}).string();
        } catch (const platform::core::ArgumentException&) {
            // A name that leads out of the photo folder names no photo of ours.
        }
    }
    model.SetExtraText1(std::move(path));
    model.SetFlag1(record.Flag1);
    model.SetChangeStamp(record.ChangeStamp);
    model.SetRecordFlag(record.RecordFlag);
    model.SetVehicleText(record.Vehicle ? record.Vehicle->Name : std::nullopt);
}

Task<bool> VehicleItemListViewModel::CanDeleteAsync(const VehiclePhotoModel&) {
    auto asking = DialogHelper::ConfirmDestructiveAsync(AppResources::VehiclePhotoDeleteQuestion());
    co_return co_await asking;
}

// CopyToModel fills ExtraText1 from a Text1 that is present and not empty, which is why Text1 is
// read here without a check of its own. A throw from the file service ends the delete before the
// row is touched.
Task<> VehicleItemListViewModel::DeleteFromStoreAsync(const VehiclePhotoModel& row) {
    // A row whose name leads out of the photo folder has no file of ours.
    if (row.ExtraText1())
        DependencyService::Get<IPersonalFolderFileService>()->DeleteFromPersonalFolder(*row.Text1(), PhotoFolderName);
    auto deleting = facade_->DeleteVehiclePhotoAsync(row.Id());
    (void)co_await deleting;
}

Task<> VehicleItemListViewModel::AddPhotoAsync() {
    auto picking = PhotoCaptureHelper::GetPhotoFromPickerAsync();
    const auto photo = co_await picking;
    // No photo means the owner cancelled: nothing has been stored yet, and the list is not loaded
    // again.
    if (!photo) co_return;
    const std::string picked = photo->PickedFile->FullPath;
    const std::string fileName = *photo->FileName;
    auto files = DependencyService::Get<IPersonalFolderFileService>();
    std::exception_ptr failure;
    bool saved = false;
    try {
        auto content = std::make_unique<std::ifstream>(picked, std::ios::binary);
        if (!*content) throw platform::core::Exception("The picked photo cannot be read");
        auto saving = files->SaveToPersonalFolderAsync(fileName, std::move(content), PhotoFolderName);
        co_await saving;
        // From here on the file exists without a row, so a later failure has to take it away
        // again.
        saved = true;
        auto record = std::make_shared<VehiclePhoto>();
        record->Text1 = fileName;
        record->VehicleId = SelectedVehicle_->Id();
        auto adding = facade_->AddPhotoAsync(std::move(record));
        (void)co_await adding;
    } catch (...) {
        // Held and not passed on at once, so that the picked copy is removed whether the add
        // worked or not, and the stored file can be taken back first.
        failure = std::current_exception();
    }
    RemovePickedCopy(picked);
    if (failure) {
        // No file stays behind without its row.
        if (saved) {
            // A cleanup that fails is logged and goes no further, so the caller gets the failure
            // that stopped the add and not the one from the cleanup.
            try {
                files->DeleteFromPersonalFolder(fileName, PhotoFolderName);
            } catch (const std::exception& error) {
                platform::core::Log::Warning("A photo whose row was not stored stays behind: " +
                                             std::string(error.what()));
            }
        }
        std::rethrow_exception(failure);
    }
    // The new row is not added by hand; the load makes its model from the stored record, with its
    // path and key, like the other rows.
    auto loading = LoadRecordsAsync();
    co_await loading;
}

} // namespace kelo
