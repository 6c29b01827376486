#pragma once

#include "shared/data/models/VehicleModel.h"
#include "shared/data/models/VehiclePhotoModel.h"
#include "shared/viewmodels/ListViewModel.h"

#include <filesystem>
#include <memory>
#include <string>

namespace kelo {

#define KELO_VEHICLE_ITEM_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    NOTIFYING(std::shared_ptr<VehicleModel>, SelectedVehicle)

class IVehicleFacade;
struct VehiclePhoto;

// The photos of one vehicle from the older photo table (VehiclePhoto), the
// main photo first. Their files lie in one folder for every vehicle
// (AppPaths::PersonalPhotoFolder); a row shows its file through ExtraText1.
// AddPhotoAsync stores a photo the owner picks, file first, then its row.
//
// A delete, once confirmed, removes the file before the row: a file that
// cannot be deleted ends the delete with its failure while the row and the
// photo are still there, so the owner is never told "gone" about a photo
// whose file stays behind, and no row is left that the list still shows.
class VehicleItemListViewModel final : public ListViewModel<VehiclePhotoModel, VehiclePhoto> {
public:
    VehicleItemListViewModel(std::shared_ptr<IVehicleFacade> facade, std::shared_ptr<VehicleModel> vehicle);

    KELO_VIEW_MODEL(VehicleItemListViewModel, ListViewModel, KELO_VEHICLE_ITEM_LIST_MEMBERS)

    // Lets the owner pick one photo, stores it and loads the list again.
    // Nothing happens when the owner cancels. A failure ends the task.
    platform::async::Task<> AddPhotoAsync();

protected:
    std::string EmptyListText() const override;
    std::string LoadErrorText() const override;
    platform::async::Task<RecordList> FetchRecordsAsync() override;
    void CopyToModel(const VehiclePhoto& record, VehiclePhotoModel& model) const override;
    platform::async::Task<bool> CanDeleteAsync(const VehiclePhotoModel& row) override;
    platform::async::Task<> DeleteFromStoreAsync(const VehiclePhotoModel& row) override;

private:
    std::shared_ptr<IVehicleFacade> facade_;
    // Taken at each load, before the rows' models are made.
    std::filesystem::path photoFolder_;
};

} // namespace kelo
