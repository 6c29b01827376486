#pragma once

#include "platform/core/Event.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/ExpenseKindItem.h"
#include "shared/viewmodels/MediaChange.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {
class INavigation;
}

namespace kelo {

#define KELO_RECORDT16_LIST_MEMBERS(NOTIFYING, READONLY, COMPUTED, DERIVED, COLLECTION, COMMAND) \
    COLLECTION(MediaCollection, MediaItems)                                                      \
    COLLECTION(OptionCollection, YearOptions)                                                    \
    NOTIFYING(std::optional<std::string>, ExtraText)                                             \
    NOTIFYING(std::shared_ptr<VehicleModel>, SelectedVehicle)                                    \
    NOTIFYING(std::optional<std::string>, Message)                                               \
    NOTIFYING(std::optional<std::string>, SearchText)                                            \
    NOTIFYING(int, SelectedYearIndex)                                                            \
    NOTIFYING(bool, IsAddingMedia)                                                               \
    NOTIFYING(bool, IsEmpty)

class IPhotoPickerService;
class IRecordT16Facade;
class IVehicleFacade;

// The photos and files (media rows of kind 2) of one vehicle, by year or by a
// search of names and captions, as the vehicle photos page shows them. Adds
// photos from the picker (up to MaxPhotos at once) and single files, makes
// one the vehicle's cover, saves a new order and opens the swipe viewer.
//
// A search lists the matching media of every vehicle, so every operation on
// a row acts on that row and its own vehicle, never on the page's vehicle.
// A load that finds nothing shows no rows and says so in Message.
//
// Made with make_shared: the viewer it opens reports back through it.
class RecordT16ListViewModel final : public ViewModelBase,
                                     public IMediaListOwner,
                                     public std::enable_shared_from_this<RecordT16ListViewModel> {
public:
    using VehicleModelPtr = std::shared_ptr<VehicleModel>;

    static constexpr int MediaKind = 2;
    static constexpr int MaxPhotos = 10;
    // The tag every year option carries.
    static constexpr std::string_view YearOptionTag = "media-year";

    RecordT16ListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade, std::shared_ptr<IRecordT16Facade> mediaFacade,
                           VehicleModelPtr vehicle, platform::forms::INavigation& navigation,
                           MediaPageMakers pages = {});

    // Raised by OnMediaChanged with the viewer's changes.
    platform::core::Event<RecordT16ListViewModel&, const std::vector<MediaChange>&> MediaChanged;

    KELO_VIEW_MODEL(RecordT16ListViewModel, ViewModelBase, KELO_RECORDT16_LIST_MEMBERS)

    void OnMediaChanged(const std::vector<MediaChange>& changes) override;

    // Fills MediaItems (the flag is not used); a failure shows the
    // load-failed text. Ends the busy state.
    platform::async::Task<> LoadMediaAsync(bool flag);
    platform::async::Task<> LoadWithBusyAsync(bool flag);
    platform::async::Task<> RefreshMediaAsync();
    // The years with media, then all years; nothing for a vehicle without media.
    platform::async::Task<> BuildYearOptionsAsync();

    // Lets the owner pick photos (or a file) and stores one row each; a
    // failure, or a photo that could not be saved, ends in an alert.
    platform::async::Task<> AddPhotosAsync();
    platform::async::Task<> AddFileAsync();
    // Lets the owner take one photo with the camera and stores it as a row;
    // a failure ends in an alert, a cancel changes nothing.
    platform::async::Task<> TakePhotoAsync();
    // Makes the media the cover of its own vehicle; a failure changes nothing.
    platform::async::Task<> MakeCoverAsync(MediaModelPtr media);
    platform::async::Task<> MarkMediaAsync(MediaModelPtr media);
    platform::async::Task<> SaveMediaAsync(MediaModelPtr media);
    // Stores the places (Number2) of the rows whose place differs from the
    // one last loaded or saved; the others are not written. Yields the rows written.
    platform::async::Task<int> SaveOrderAsync(std::vector<MediaModelPtr> ordered);
    platform::async::Task<> OpenMediaSwipeAsync(MediaModelPtr media);

private:
    int ChosenYear() const;
    void RememberPlaces();

    std::shared_ptr<IVehicleFacade> vehicleFacade_;
    std::shared_ptr<IRecordT16Facade> mediaFacade_;
    platform::forms::INavigation& navigation_;
    std::shared_ptr<IPhotoPickerService> photoPicker_;
    MediaPageMakers pages_;
    // The place of each shown row as stored, so a new order writes only what moved.
    std::map<platform::core::Guid, int> storedPlaces_;
};

} // namespace kelo
