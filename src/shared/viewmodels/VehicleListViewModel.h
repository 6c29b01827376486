#pragma once

#include "platform/core/Event.h"
#include "platform/core/Guid.h"
#include "platform/core/RangeObservableCollection.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Subscription.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/GaragePageMakers.h"
#include "shared/viewmodels/VehicleChange.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
}

namespace kelo {

class IVehicleFacade;
struct Vehicle;

#define KELO_VEHICLE_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(VehicleCollection, Vehicles)                                                    \
    NOTIFYING(std::optional<std::string>, Message)                                             \
    NOTIFYING(std::optional<std::string>, SearchText)                                          \
    NOTIFYING(bool, IsEmpty)

// The garage: every vehicle as a row (VehicleModel) with its cover picture
// and display texts, a search by name, the delete of a vehicle that nothing
// refers to, and the pages of a vehicle. The page's renderer draws the rows
// and calls the operations.
//
// A full load (no search) first moves the photos of the older photo table
// into the vehicle's media rows, one photo at a time: its file is copied
// into the vehicle's media folder, its media row stored, and only then its
// old row and file removed, so a failure part-way never leaves a photo
// with neither row. A photo whose file cannot be copied stays where it is
// and is tried again at the next full load. The media file is named after
// the old row's key, so a photo whose old row outlived its move is known by
// its media row and never moved twice. A vehicle without a cover
// takes its main photo (the flagged one, else the first moved) as its
// cover, so a picture added on the photo list shows on the card.
//
// The cover is the vehicle's own reference (Guid1) to one of its media
// rows; a reference to a row the vehicle no longer has shows no cover.
class VehicleListViewModel final : public ViewModelBase,
                                   public std::enable_shared_from_this<VehicleListViewModel> {
public:
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;
    using VehicleCollection = platform::core::RangeObservableCollection<VehicleModelPtr>;

    VehicleListViewModel(std::shared_ptr<IVehicleFacade> facade, platform::forms::INavigation& navigation,
                         GaragePageMakers pages = {});

    // Vehicles: the same collection for the whole life of the view model; only refilled.
    KELO_VIEW_MODEL(VehicleListViewModel, ViewModelBase, KELO_VEHICLE_LIST_MEMBERS)

    // Raised with the vehicles this view model deleted or changed, and with
    // those written elsewhere (VehiclesChangedMessage), for the page that
    // draws them. The shown rows of vehicles changed elsewhere hold their
    // new values by then.
    platform::core::Event<VehicleListViewModel&, const std::vector<VehicleChange>&> VehiclesChanged;

    // Fills Vehicles; a load (or a search) that finds none empties it and
    // says so in Message. A failure shows the load-failed text. Ends the
    // busy state.
    platform::async::Task<> LoadGarageAsync();
    // Empties Vehicles and loads again under the busy flag.
    platform::async::Task<> RefreshGarageAsync();
    // Deletes the vehicle, or, while other records use it, shows which kinds
    // do and deletes nothing. Asks nothing itself: a caller that wants a
    // confirmation asks first.
    platform::async::Task<> DeleteVehicleAsync(VehicleModelPtr vehicle);

    // Makes the vehicle the current one, the one the expense lists show
    // next, and marks its row alone.
    platform::async::Task<> SetCurrentVehicleAsync(VehicleModelPtr vehicle);

    platform::async::Task<> ShowNewVehicleEditorAsync();
    platform::async::Task<> ShowVehicleEditorAsync(VehicleModelPtr vehicle);
    platform::async::Task<> ShowVehicleItemsAsync(VehicleModelPtr vehicle);
    platform::async::Task<> ShowVehiclePhotosAsync(VehicleModelPtr vehicle);
    platform::async::Task<> ShowListSheetAsync();

    // The file of the vehicle's cover media row, or none.
    static std::optional<std::string> GetCoverImagePath(const Vehicle& record);


private:
    // Refreshes the shown rows of the vehicles changed elsewhere, then hands
    // the list on.
    static platform::async::Task<> TakeOutsideChangesAsync(std::shared_ptr<VehicleListViewModel> self,
                                                           std::vector<VehicleChange> changes);
    // Moves the vehicle's old photos into its media; yields the file name
    // of its main photo when at least one moved.
    platform::async::Task<std::optional<std::string>> MoveLegacyPhotosAsync(const Vehicle& record);
    // Makes the moved photo of the file name the cover of a vehicle that has none.
    platform::async::Task<> TakeCoverAsync(Vehicle& record, const std::string& fileName);
    platform::async::Task<> PushAsync(GaragePageMakers::PagePtr page, bool animated);
    static VehicleModelPtr GarageRow(const Vehicle& record);

    std::shared_ptr<IVehicleFacade> facade_;
    platform::forms::INavigation& navigation_;
    GaragePageMakers pages_;
    platform::forms::Subscription outsideChanges_;
};

} // namespace kelo
