/*
 * Fills the garage with rows made from the stored vehicles and keeps rows, store and listeners in
 * step. LoadGarageAsync reads all vehicles or those that match the search; without a search it
 * first moves photos from the older photo table into media rows and, if any moved, reads again
 * before GarageRow builds the rows. Deleting a vehicle and choosing the current one write to the
 * store before they touch Vehicles_, then report through VehiclesChanged. Changes sent by other
 * view models arrive through the message hub and end in the same event. The Show methods push the
 * pages that the makers in pages_ build.
 */
#include "shared/viewmodels/VehicleListViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MessageHub.h"
#include "platform/forms/Page.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/Entities.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/IPersonalFolderFileService.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PhotoCaptureHelper.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/services/ICurrentVehicleService.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/TrimmedText.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;

namespace {

constexpr int PhotoMediaKind = 2;
const std::string MediaFolder(AppConstants::MediaFolderName);
const std::string PhotoFolder(AppConstants::PersonalFolderSecondPart);

// Treats a missing text and an empty one alike, as the callers need a usable file name or value.
bool Present(const std::optional<std::string>& text) { return text && !text->empty(); }

// Whether one of the vehicle's media rows is the file of that name.
bool HasMediaFile(const Vehicle& record, const std::string& fileName) {
    // A vehicle read without a media list counts as having no such file.
    if (!record.RecordT16) return false;
    for (const auto& media : *record.RecordT16)
        if (media->Detail6 == fileName) return true;
    return false;
}

// The vehicle as the media store needs it to upload the moved photos.
std::shared_ptr<VehicleModel> MigrationModel(const Vehicle& record) {
    // Also the base of each garage row. Guid1 is not copied here; GarageRow sets it itself.
    auto model = std::make_shared<VehicleModel>();
    model->SetId(record.Id);
    model->SetName(record.Name);
    model->SetText1(record.Text1);
    model->SetDetail9(record.Detail9);
    model->SetNumber1(record.Number1);
    model->SetNumber2(record.Number2);
    model->SetText2(record.Text2);
    model->SetText3(record.Text3);
    model->SetText4(record.Text4);
    model->SetText5(record.Text5);
    model->SetText6(record.Text6);
    model->SetText7(record.Text7);
    model->SetText8(record.Text8);
    model->SetFlag1(record.Flag1);
    model->SetDate1(record.Date1);
    model->SetChangeStamp(record.ChangeStamp);
    model->SetRecordFlag(record.RecordFlag);
    return model;
}

} // namespace

VehicleListViewModel::VehicleListViewModel(std::shared_ptr<IVehicleFacade> facade,
                                           platform::forms::INavigation& navigation, GaragePageMakers pages)
    : facade_(std::move(facade)), navigation_(navigation), pages_(std::move(pages)) {
    if (!facade_) throw platform::core::ArgumentNullException("facade");
    // The subscription is held in a member. The handler needs the garage to be owned by a
    // shared_ptr: without such an owner the lock gives nothing and the message is dropped. The
    // changes are copied into the task, because the handler's reference need not last until the
    // read has finished.
    outsideChanges_ = platform::forms::MessageHub::Subscribe<ViewModelBase, std::vector<VehicleChange>>(
        this, std::string(VehiclesChangedMessage),
        [this](ViewModelBase&, const std::vector<VehicleChange>& changes) {
            // The work may outlive the garage's page: it keeps the view model.
            if (auto self = weak_from_this().lock())
                StartWork(TakeOutsideChangesAsync(std::move(self), changes), "showing vehicles changed elsewhere");
        });
}

Task<> VehicleListViewModel::TakeOutsideChangesAsync(std::shared_ptr<VehicleListViewModel> self,
                                                     std::vector<VehicleChange> changes) {
    // Only the Changed state counts here. With rows A and C and the changes A Changed and B Added,
    // A is drawn again, while B has no row yet and goes to the listeners below.
    const auto changedHere = [&](const platform::core::Guid& id) {
        return std::ranges::any_of(changes, [&](const auto& change) {
            return change.Id == id && change.State == VehicleChange::Changed;
        });
    };
    // Saves reading the store when none of the changed vehicles has a row, for example after a
    // message that holds only additions.
    const bool shownChanged =
        std::ranges::any_of(self->Vehicles_, [&](const auto& row) { return changedHere(row->Id()); });
    if (shownChanged) {
        try {
            auto reading = self->facade_->GetAllAsync(false);
            const auto records = co_await reading;
            // A changed row is drawn again in place with its new values; the
            // others stay as they are.
            for (const auto& record : records) {
                if (!changedHere(record->Id)) continue;
                // The row is looked up by key after the read, not remembered from before it, since
                // the list may have been refilled or shortened while the read was waiting.
                for (std::size_t index = 0; index < self->Vehicles_.Count(); ++index)
                    if (self->Vehicles_[index]->Id() == record->Id) self->Vehicles_.Set(index, GarageRow(*record));
            }
        } catch (...) {
            // The rows keep their old values until the garage loads again.
            ViewModelBase::LogDropped("The changed vehicles could not be read");
        }
    }
    // Raised with the full list of changes even when no row was drawn again or the read failed, so
    // listeners hear of additions and deletions too.
    self->VehiclesChanged.Invoke(*self, changes);
}

// Finds the media row whose key is the vehicle's Guid1 and builds the path of its file. A Guid1
// that matches no media row, or a match without a file name, gives no cover; no other photo is put
// in its place.
std::optional<std::string> VehicleListViewModel::GetCoverImagePath(const Vehicle& record) {
    if (!record.RecordT16 || record.RecordT16->empty() || !record.Guid1) return std::nullopt;
    for (const auto& media : *record.RecordT16) {
        if (media->Id != *record.Guid1) continue;
        if (!Present(media->Detail6)) return std::nullopt;
        try {
            // The path is the media root, the vehicle's key, the media folder and the file name.
            // MoveLegacyPhotosAsync hands the storage service the same key, folder and name, so
            // the two must change together.
            return ConfinedPath::Join(AppPaths::MediaRootFolder(), {{record.Id.ToString(), "Id"},
                                                                    {AppConstants::MediaFolderName, "MediaFolderName"},
                                                                    {*media->Detail6, "Detail6"}})
                .string();
        } catch (const platform::core::ArgumentException&) {
            // A name that leads out of the vehicle's folder names no picture of ours.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// Builds a new model on each call, so values set on an earlier row object are not carried over.
// Extra1 is set only when there is a cover, and the display texts are worked out here once, so a
// changed record needs a new row.
VehicleListViewModel::VehicleModelPtr VehicleListViewModel::GarageRow(const Vehicle& record) {
    auto row = MigrationModel(record);
    if (auto cover = GetCoverImagePath(record)) row->SetExtra1(platform::forms::Value(*cover));
    row->SetExtraText1(record.Name ? std::optional<std::string>(ToDisplayText(*record.Name)) : std::nullopt);
    row->SetExtraText2(VehicleModel::DisplayTitle(record.Text1, record.Detail9, record.Number1));
    row->SetExtraText3(VehicleModel::DisplayDetails(record.Text1, record.Detail9, record.Number1, record.Text8,
                                                    record.Text3, record.Text5, record.Text4));
    const std::string placeholder = AppResources::VehicleValuePlaceholderText();
    row->SetExtraText4(Present(record.Text3) ? *record.Text3 : placeholder);
    row->SetExtraText5(Present(record.Text4) ? *record.Text4 : placeholder);
    row->SetGuid1(record.Guid1);
    return row;
}

Task<> VehicleListViewModel::LoadGarageAsync() {
    SetMessage(std::nullopt);
    // Counts as empty until rows have been found, so a load that ends early does not claim to have
    // any.
    SetIsEmpty(true);
    try {
        const auto search = TrimmedText(SearchText_);
        IVehicleFacade::RecordList records;
        // A search of blanks counts as none and lists every vehicle. Old photos are moved on this
        // path only; a search leaves them where they are.
        if (!search || search->empty()) {
            auto reading = facade_->GetAllAsync(false);
            records = co_await reading;
            std::vector<std::pair<platform::core::Guid, std::string>> covers;
            bool moved = false;
            for (const auto& record : records) {
                // MoveLegacyPhotosAsync goes through this list without a check of its own, so a
                // vehicle with no list must be skipped here.
                if (!record->VehiclePhoto || record->VehiclePhoto->empty()) continue;
                auto moving = MoveLegacyPhotosAsync(*record);
                const auto mainPhoto = co_await moving;
                if (!mainPhoto) continue;
                moved = true;
                // Noted now and linked after the second read, because the new media rows are not
                // in this record yet. A vehicle whose cover already gives a path keeps it.
                if (!GetCoverImagePath(*record)) covers.emplace_back(record->Id, *mainPhoto);
            }
            // The rows show the moved photos as the media rows they now are.
            if (moved) {
                auto again = facade_->GetAllAsync(false);
                records = co_await again;
                for (const auto& record : records)
                    for (const auto& [id, fileName] : covers)
                        if (record->Id == id) {
                            // This also puts the new key into the record, so the rows built below
                            // show the cover without a third read.
                            auto taking = TakeCoverAsync(*record, fileName);
                            co_await taking;
                        }
            }
        } else {
            const VehicleRecordFilter filter(*search, false);
            auto searching = facade_->GetFilteredAsync(filter);
            records = co_await searching;
        }
        if (records.empty()) {
            // Nothing found shows nothing: never the rows of an earlier load or search.
            Vehicles_.Clear();
            SetIsEmpty(true);
            SetMessage(AppResources::GarageEmptyText());
        } else {
            SetIsEmpty(false);
            // All rows are made before the list is touched, so a throw while making one leaves
            // Vehicles_ as it was, and the list changes in one step.
            std::vector<VehicleModelPtr> rows;
            rows.reserve(records.size());
            for (const auto& record : records) rows.push_back(GarageRow(*record));
            Vehicles_.ReplaceRange(std::move(rows));
        }
    } catch (...) {
        ViewModelBase::LogDropped("The garage could not load");
        SetIsEmpty(true);
        SetMessage(AppResources::GarageLoadFailedText());
    }
    // Reached after a failure as well, since the handler above swallows it.
    SetIsBusy(false);
}

// Turns each old photo into a media row in this order: copy the file, store the media row, delete
// the old row, delete the old file. Returns the file name that should become the cover, or nothing
// when no photo was moved. The caller must have made sure that VehiclePhoto is set.
Task<std::optional<std::string>> VehicleListViewModel::MoveLegacyPhotosAsync(const Vehicle& record) {
    auto storage = DependencyService::Get<IFileStorageService>();
    auto personal = DependencyService::Get<IPersonalFolderFileService>();
    const auto vehicle = MigrationModel(record);
    const std::string folder = record.Id.ToString();
    std::optional<std::string> mainPhoto;
    bool mainFlagged = false;
    for (const auto& photo : *record.VehiclePhoto) {
        // A row without a file name has nothing to copy and stays in the old table.
        if (!Present(photo->Text1)) continue;
        std::filesystem::path source;
        try {
            source = ConfinedPath::Join(AppPaths::PersonalPhotoFolder(), {{*photo->Text1, "Text1"}});
        } catch (const platform::core::ArgumentException&) {
            // A name that leads out of the photo folder names no photo of ours: it stays.
            continue;
        }
        // Named after the old row, so that a photo whose old row outlived its
        // move (its delete failed) is known by its media row and not moved again.
        const std::string fileName = PhotoCaptureHelper::PhotoFileName(photo->Id);
        // When an earlier load stored the media row but could not delete the old one, the copy and
        // the media row are skipped and only the deletes below are done again.
        if (!HasMediaFile(record, fileName)) {
            // A copy first: the old photo stays whole until its media row is stored.
            if (!storage->StoreFile(source, folder, MediaFolder, fileName)) continue;
            auto media = std::make_shared<RecordT16Model>();
            media->SetDetail6(fileName);
            media->SetFlag1(photo->Flag1);
            media->SetVehicleId(photo->VehicleId);
            media->SetNumber1(PhotoMediaKind);
            media->SetDate1(platform::core::Clock::Now());
            std::exception_ptr failure;
            try {
                auto adding = facade_->AddMediaRangeAsync({media}, vehicle);
                (void)co_await adding;
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                // The old photo is untouched; its copy goes, and the next load tries again.
                storage->DeleteFile(fileName, folder, MediaFolder);
                // Ends the whole move; LoadGarageAsync catches it and shows its failure text.
                // Photos moved before this one keep their media rows.
                std::rethrow_exception(failure);
            }
        }
        // The row goes before the file. If this delete throws, the old file is still there, and
        // the next load finds the media row by its name and comes straight back to this step.
        auto deleting = facade_->DeleteVehiclePhotoAsync(photo->Id);
        (void)co_await deleting;
        try {
            personal->DeleteFromPersonalFolder(*photo->Text1, PhotoFolder);
        } catch (...) {
            // The photo is safe in the media folder; the old file is a spare copy.
            ViewModelBase::LogDropped("An old photo file stays behind");
        }
        // The first moved photo is taken until a flagged one comes, and the first flagged one then
        // stays. With a unflagged, b flagged and c flagged, a is taken, b replaces it and c
        // changes nothing, so b is returned.
        if (!mainPhoto || (photo->Flag1 && !mainFlagged)) {
            mainPhoto = fileName;
            mainFlagged = photo->Flag1;
        }
    }
    co_return mainPhoto;
}

// Makes the media row with that file name the vehicle's cover and does nothing when there is none.
// Both references must outlive the task; LoadGarageAsync awaits it while the records and covers
// are still its own locals.
Task<> VehicleListViewModel::TakeCoverAsync(Vehicle& record, const std::string& fileName) {
    if (!record.RecordT16) co_return;
    for (const auto& media : *record.RecordT16) {
        if (media->Detail6 != fileName) continue;
        auto linking = facade_->SetLinkedKeyAsync(record.Id, media->Id);
        (void)co_await linking;
        // Set after the store has accepted the link, so a failed write leaves the record with its
        // previous cover key.
        record.Guid1 = media->Id;
        co_return;
    }
}

Task<> VehicleListViewModel::RefreshGarageAsync() {
    BusyScope busy(*this);
    // LoadGarageAsync does not clear the list when it fails, so clearing it first keeps old rows
    // from staying behind a failed refresh.
    Vehicles_.Clear();
    auto loading = LoadGarageAsync();
    co_await loading;
}

// Deletes a vehicle that no other record depends on; otherwise a notice names what still uses it
// and nothing is changed. The busy scope lasts until the task ends, on the early returns after it
// too.
Task<> VehicleListViewModel::DeleteVehicleAsync(VehicleModelPtr vehicle) {
    if (!vehicle) co_return;
    BusyScope busy(*this);
    try {
        auto counting = facade_->GetDependentCountsAsync(vehicle->Id());
        const auto counts = co_await counting;
        std::string message = AppResources::VehicleInUseText();
        bool inUse = false;
        // Each kind of dependent with a count above zero adds its text as a new line. For the
        // counts 0, 2 and 5 the notice has the opening text followed by the second and third
        // texts; the numbers themselves are not added here.
        for (const auto& count : counts)
            if (count.PairNumber > 0) {
                inUse = true;
                message += "\n" + count.PairText.value_or(std::string());
            }
        if (inUse) {
            auto shown = DialogHelper::ShowNoticeAsync(std::move(message));
            co_await shown;
            co_return;
        }
        auto deleting = facade_->DeleteByIdAsync(vehicle->Id());
        (void)co_await deleting;
        // The row leaves the list after the store has deleted the vehicle, so a failed delete
        // jumps to the handler with the list unchanged.
        Vehicles_.Remove(vehicle);
        if (Vehicles_.Empty()) {
            SetIsEmpty(true);
            SetMessage(AppResources::GarageEmptyText());
        }
        VehiclesChanged.Invoke(*this, {VehicleChange{vehicle->Id(), VehicleChange::Deleted}});
    } catch (...) {
        // The vehicle stays in the list, and in the store.
        ViewModelBase::LogDropped("A vehicle could not be deleted");
    }
}

// The choice is stored first, and nothing is caught here: if storing fails, the caller gets the
// failure and the rows keep their flags.
Task<> VehicleListViewModel::SetCurrentVehicleAsync(VehicleModelPtr vehicle) {
    if (!vehicle) co_return;
    auto storing = facade_->SetPrimaryAsync(vehicle->Id());
    co_await storing;
    std::vector<VehicleChange> changes;
    for (const auto& row : Vehicles_) {
        const bool primary = row->Id() == vehicle->Id();
        // Only rows whose flag flips are reported. With A current and B chosen, A is cleared and B
        // is set, which makes two changes, while C is passed over. Choosing the current vehicle
        // again makes none.
        if (row->Flag1() == primary) continue;
        row->SetFlag1(primary);
        changes.push_back({row->Id(), VehicleChange::Changed});
    }
    if (!changes.empty()) VehiclesChanged.Invoke(*this, changes);
    // Told even when no flag changed. The service is optional: where none is registered, this step
    // is skipped. A vehicle without a name is passed on as an empty text.
    if (auto service = DependencyService::TryGet<ICurrentVehicleService>())
        service->SetCurrentVehicle(vehicle->Name().value_or(std::string()));
}

// A missing page is no error and pushes nothing, which lets the Show methods pass null when their
// maker is empty. The page is taken by value, so the task owns it until the push.
Task<> VehicleListViewModel::PushAsync(GaragePageMakers::PagePtr page, bool animated) {
    if (!page) co_return;
    auto pushing = navigation_.PushAsync(std::move(page), animated);
    co_await pushing;
}

Task<> VehicleListViewModel::ShowNewVehicleEditorAsync() {
    // False and no vehicle ask the same maker for a form that adds; ShowVehicleEditorAsync passes
    // true with the vehicle to change.
    return PushAsync(pages_.VehicleEditor ? pages_.VehicleEditor(false, nullptr) : nullptr, true);
}

Task<> VehicleListViewModel::ShowVehicleEditorAsync(VehicleModelPtr vehicle) {
    return PushAsync(pages_.VehicleEditor ? pages_.VehicleEditor(true, std::move(vehicle)) : nullptr, true);
}

Task<> VehicleListViewModel::ShowVehicleItemsAsync(VehicleModelPtr vehicle) {
    return PushAsync(pages_.VehicleItems ? pages_.VehicleItems(std::move(vehicle)) : nullptr, true);
}

Task<> VehicleListViewModel::ShowVehiclePhotosAsync(VehicleModelPtr vehicle) {
    return PushAsync(pages_.VehiclePhotos ? pages_.VehiclePhotos(std::move(vehicle)) : nullptr, true);
}

Task<> VehicleListViewModel::ShowListSheetAsync() {
    auto page = pages_.ListSheet ? pages_.ListSheet() : nullptr;
    // The page is checked before it is wrapped, because a sheet around nothing would not be null
    // and PushAsync would push it.
    return PushAsync(page ? std::make_shared<SheetContainerPage>(std::move(page), 4, 3) : nullptr, true);
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(VehicleListViewModel, ViewModelBase, KELO_VEHICLE_LIST_MEMBERS)

} // namespace kelo
