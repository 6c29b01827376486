/*
 * Runs the media grid of a vehicle: it finds the items by search text or by year and vehicle, adds
 * new ones from the photo picker, the camera or a file, and stores marks, covers and the order.
 * Every way of adding creates rows with NewMedia, hands them to the vehicle facade and then reads
 * the grid again through LoadMediaAsync. That method is also where MediaItems_ is filled and the
 * stored places are remembered, which SaveOrderAsync later compares to write only moved rows.
 * IsBusy covers loading, IsAddingMedia the work after a pick or a capture.
 */
#include "shared/viewmodels/RecordT16ListViewModel.h"

#include "platform/core/Clock.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/facades/IRecordT16Facade.h"
#include "shared/data/facades/IVehicleFacade.h"
#include "shared/data/facades/PhotoCaptureHelper.h"
#include "shared/data/filters/KeyFilters.h"
#include "shared/data/filters/RecordFilters.h"
#include "shared/services/IPhotoPickerService.h"
#include "shared/ui/DialogHelper.h"
#include "shared/ui/NavigationPages.h"
#include "shared/viewmodels/TrimmedText.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;
using platform::core::Guid;

namespace {

const std::string MediaFolder(AppConstants::MediaFolderName);

std::optional<std::string> KeyText(const std::shared_ptr<VehicleModel>& vehicle) {
    if (!vehicle) return std::nullopt;
    return vehicle->Id().ToString();
}

// Builds the row in memory only; the caller still has to store it. The vehicle's key goes in
// twice, as text in Extra1 and as a key in VehicleId. Without a vehicle, Extra1 is empty and
// VehicleId is left as the new model had it.
std::shared_ptr<RecordT16Model> NewMedia(const std::shared_ptr<VehicleModel>& vehicle, std::string fileName,
                                         platform::core::DateTime date) {
    auto media = std::make_shared<RecordT16Model>();
    media->SetDetail6(std::move(fileName));
    media->SetExtra1(KeyText(vehicle));
    media->SetNumber1(RecordT16ListViewModel::MediaKind);
    media->SetDate1(date);
    if (vehicle) media->SetVehicleId(vehicle->Id());
    return media;
}

// A stored name of our own for a supplied file: the owner's name only lends
// its extension (letters and digits), so no two files share a name and none
// can lead out of the folder.
std::string StoredFileName(const std::string& ownerName) {
    std::string extension;
    // Takes the text after the last dot if it has at most five characters. For "photo.jpeg" the
    // size is 10 and the dot is at 5, so 5 passes and "jpeg" is taken; for "backup.archive" it is
    // 14 - 6 = 8, and the stored name gets no extension.
    if (const auto dot = ownerName.rfind('.'); dot != std::string::npos && ownerName.size() - dot <= 6) {
        extension = ownerName.substr(dot + 1);
        // The parameter is an unsigned char because std::isalnum is undefined for negative values,
        // which a plain char can hold for non-ASCII bytes.
        const bool plain = !extension.empty() && std::all_of(extension.begin(), extension.end(), [](unsigned char c) {
            return std::isalnum(c) != 0;
        });
        // One character of another kind drops the whole extension; it is not cut down to its good
        // part. A name ending in a dot also gets none.
        if (!plain) extension.clear();
    }
    std::string name = Guid::NewGuid().ToString();
    if (!extension.empty()) name += "." + extension;
    return name;
}

// The owner's name of a supplied file without any folder part: what the
// grid and the viewer show for a file that is no picture.
std::string ShownFileName(const std::string& ownerName) {
    // Accepts both kinds of separator: "docs/bill.pdf" gives "bill.pdf". A name that ends in a
    // separator gives an empty text, which AddFileAsync does not set as a name.
    const auto slash = ownerName.find_last_of("/\\");
    return slash == std::string::npos ? ownerName : ownerName.substr(slash + 1);
}

// The supplied file could not be read: shown with its own text.
struct UnreadableFile {};

} // namespace

RecordT16ListViewModel::RecordT16ListViewModel(std::shared_ptr<IVehicleFacade> vehicleFacade,
                                               std::shared_ptr<IRecordT16Facade> mediaFacade, VehicleModelPtr vehicle,
                                               platform::forms::INavigation& navigation, MediaPageMakers pages)
    : vehicleFacade_(std::move(vehicleFacade)),
      mediaFacade_(std::move(mediaFacade)),
      navigation_(navigation),
      pages_(std::move(pages)) {
    SetSelectedVehicle(std::move(vehicle));
    // The picker may be missing without stopping the grid from opening; the two methods that need
    // it check for null when they run.
    photoPicker_ = DependencyService::TryGet<IPhotoPickerService>();
}

KELO_DEFINE_VIEW_MODEL_MEMBERS(RecordT16ListViewModel, ViewModelBase, KELO_RECORDT16_LIST_MEMBERS)

void RecordT16ListViewModel::OnMediaChanged(const std::vector<MediaChange>& changes) {
    MediaChanged.Invoke(*this, changes);
}

int RecordT16ListViewModel::ChosenYear() const {
    // A chosen index outside the options (none built yet) takes every year.
    if (SelectedYearIndex_ < 0 || static_cast<std::size_t>(SelectedYearIndex_) >= YearOptions_.Count())
        return RecordT16Filter::EveryYear;
    const auto& option = YearOptions_[static_cast<std::size_t>(SelectedYearIndex_)];
    // The number comes from the option's Value, not from its text, so the "all years" entry needs
    // no special case here.
    return option ? option->Value : RecordT16Filter::EveryYear;
}

Task<> RecordT16ListViewModel::LoadMediaAsync(bool) {
    SetMessage(std::nullopt);
    // Stays true during the read and turns false only once items are found.
    SetIsEmpty(true);
    try {
        std::vector<MediaModelPtr> found;
        const auto search = TrimmedText(SearchText_);
        // A search takes precedence: the chosen year and vehicle then play no part. A missing or
        // empty trimmed text leads to the filter below.
        if (search && !search->empty()) {
            // The filter lives in the coroutine's frame, so it outlasts the awaited read.
            const RecordT16KeyFilter filter(*search, MediaKind);
            auto reading = vehicleFacade_->GetMediaModelsAsync(filter);
            found = co_await reading;
        } else {
            const RecordT16Filter filter(ChosenYear(), MediaKind, SelectedVehicle_ ? SelectedVehicle_->Id() : Guid());
            auto reading = vehicleFacade_->GetMediaModelsAsync(filter);
            found = co_await reading;
        }
        if (found.empty()) {
            // Nothing found shows nothing: old rows would open deleted or unmatched media.
            MediaItems_.Clear();
            SetIsEmpty(true);
            SetMessage(AppResources::MediaEmptyText());
        } else {
            SetIsEmpty(false);
            MediaItems_.ReplaceRange(std::move(found));
            // Has to follow the fill, as it reads MediaItems_, and has to run before anyone
            // renumbers the items, or SaveOrderAsync would take the new places for stored ones.
            RememberPlaces();
        }
    } catch (const std::exception& error) {
        // The error ends here and does not reach the caller, so a failed reload after an add does
        // not count as a failed add. When the read fails, MediaItems_ keeps its rows.
        platform::core::Log::Warning("The media could not be loaded: " + std::string(error.what()));
        SetIsEmpty(true);
        SetMessage(AppResources::LoadFailedText());
    }
    // Reached after success and failure alike, because the handler above does not rethrow.
    SetIsBusy(false);
}

Task<> RecordT16ListViewModel::LoadWithBusyAsync(bool flag) {
    // LoadMediaAsync only ever clears IsBusy, so a caller that wants it shown has to set it first.
    SetIsBusy(true);
    auto loading = LoadMediaAsync(flag);
    co_await loading;
    SetIsBusy(false);
}

Task<> RecordT16ListViewModel::RefreshMediaAsync() {
    // Empties the grid before the read starts, whereas LoadMediaAsync alone leaves the old rows in
    // place until the answer is there.
    MediaItems_.Clear();
    auto loading = LoadMediaAsync(true);
    co_await loading;
}

Task<> RecordT16ListViewModel::BuildYearOptionsAsync() {
    // From here until the new options are added no index fits, so ChosenYear answers with every
    // year.
    YearOptions_.Clear();
    auto reading = vehicleFacade_->GetMediaYearsAsync(SelectedVehicle_ ? SelectedVehicle_->Id() : Guid(), MediaKind);
    const auto years = co_await reading;
    // Without any media years the list stays empty and does not get the "all years" entry either.
    if (years.empty()) co_return;
    std::vector<std::shared_ptr<OptionItem>> options;
    const std::string tag(YearOptionTag);
    for (const int year : years)
        options.push_back(std::make_shared<OptionItem>(OptionItem{std::to_string(year), year, tag}));
    // Goes after the years: for 2023 and 2022 the indexes 0 and 1 are those years and 2 is every
    // year.
    options.push_back(
        std::make_shared<OptionItem>(OptionItem{AppResources::AllYearsText(), RecordT16Filter::EveryYear, tag}));
    YearOptions_.AddRange(std::move(options));
}

Task<> RecordT16ListViewModel::AddPhotosAsync() {
    SetMessage(std::nullopt);
    bool failed = false;
    try {
        // Thrown inside the try, so a missing picker ends in the same log entry and alert as any
        // other failure.
        if (!photoPicker_) throw platform::core::InvalidOperationException("No photo picker");
        auto picking = photoPicker_->PickPhotosAsync(KeyText(SelectedVehicle_).value_or(""), MediaFolder, MaxPhotos);
        const auto picked = co_await picking;
        // Only once the pick is back: the progress would cover the picker's own buttons.
        SetIsAddingMedia(true);
        // No result or an empty one ends quietly, without an alert or a reload.
        if (picked && !picked->empty()) {
            std::vector<MediaModelPtr> added;
            for (const auto& photo : *picked) {
                // One failed photo does not hold up the rest: if the second of three fails, two
                // rows are added and a single alert follows at the end.
                if (photo.Failed) {
                    failed = true;
                    continue;
                }
                auto media = NewMedia(SelectedVehicle_, photo.FileName, photo.Date);
                media->SetDetail7(photo.Extension);
                added.push_back(std::move(media));
            }
            auto adding = vehicleFacade_->AddMediaRangeAsync(std::move(added), SelectedVehicle_);
            (void)co_await adding;
            // The years come before the media, because a new photo can bring a new year and
            // LoadMediaAsync looks up the chosen index in the rebuilt options.
            auto years = BuildYearOptionsAsync();
            co_await years;
            auto loading = LoadMediaAsync(true);
            co_await loading;
        }
    } catch (const std::exception& error) {
        platform::core::Log::Warning("Photos could not be added: " + std::string(error.what()));
        failed = true;
    }
    // The handler only notes the failure, as C++ allows no co_await inside a catch block; the
    // alert is therefore awaited here.
    if (failed) {
        auto alert = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText());
        co_await alert;
    }
    // Comes after the wait for the alert, and is also reached when nothing was picked.
    SetIsAddingMedia(false);
}

Task<> RecordT16ListViewModel::TakePhotoAsync() {
    SetMessage(std::nullopt);
    bool failed = false;
    try {
        auto taking = PhotoCaptureHelper::CapturePhotoAsync();
        const auto photo = co_await taking;
        // Only once the camera is back: the progress would cover the picker's own buttons.
        SetIsAddingMedia(true);
        // All three have to be there; otherwise nothing is stored and no alert is shown.
        if (photo && photo->FileName && photo->CameraFileValue) {
            const std::string folder = KeyText(SelectedVehicle_).value_or("");
            const std::filesystem::path taken(*photo->CameraFileValue);
            auto storage = DependencyService::Get<IFileStorageService>();
            const bool stored = storage->StoreFile(taken, folder, MediaFolder, *photo->FileName);
            std::error_code ignored;
            // The camera's file goes whether or not it was stored, which is why this stands before
            // the throw. The error_code overload keeps a failed removal from throwing and ending
            // the add.
            std::filesystem::remove(taken, ignored);
            if (!stored) throw platform::core::Exception("The photo could not be stored");
            auto media = NewMedia(SelectedVehicle_, *photo->FileName, platform::core::Clock::Now());
            // The extension comes with its dot, so ".jpg" is cut to "jpg". A name without one
            // leaves Detail7 unset.
            if (const auto extension = std::filesystem::path(*photo->FileName).extension().string(); !extension.empty())
                media->SetDetail7(extension.substr(1));
            std::exception_ptr notAdded;
            try {
                auto adding = vehicleFacade_->AddMediaRangeAsync({media}, SelectedVehicle_);
                (void)co_await adding;
            } catch (...) {
                // Catches everything, not just std::exception, so the stored file is taken back
                // after any kind of failure.
                notAdded = std::current_exception();
            }
            if (notAdded) {
                // No row names the stored photo: it must not stay behind unseen.
                storage->DeleteFile(*photo->FileName, folder, MediaFolder);
                // Hands the original error on to the outer handler, which logs it and asks for the
                // alert.
                std::rethrow_exception(notAdded);
            }
            auto years = BuildYearOptionsAsync();
            co_await years;
            auto loading = LoadMediaAsync(true);
            co_await loading;
        }
    } catch (const std::exception& error) {
        platform::core::Log::Warning("A photo could not be taken: " + std::string(error.what()));
        failed = true;
    }
    if (failed) {
        auto alert = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText());
        co_await alert;
    }
    SetIsAddingMedia(false);
}

Task<> RecordT16ListViewModel::AddFileAsync() {
    SetMessage(std::nullopt);
    std::optional<std::string> failure;
    try {
        if (!photoPicker_) throw platform::core::InvalidOperationException("No file picker");
        auto picking = photoPicker_->PickFileAsync();
        const auto picked = co_await picking;
        SetIsAddingMedia(true);
        // A pick that returns nothing ends without an alert.
        if (picked) {
            const std::string stored = StoredFileName(picked->FileName);
            // Held by pointer so that the open stream can be handed over to the storage service;
            // binary mode keeps the bytes unchanged on every platform.
            auto content = std::make_unique<std::ifstream>(picked->Path, std::ios::binary);
            // Checked before the storage is touched. UnreadableFile does not derive from
            // std::exception, so it reaches its own handler, which picks the more exact message.
            if (!*content) throw UnreadableFile{};
            auto storage = DependencyService::Get<IFileStorageService>();
            auto saving = storage->SaveToStorageAsync(stored, std::move(content),
                                                      KeyText(SelectedVehicle_).value_or(""), MediaFolder);
            // The content is saved before the row is added, so a failed save leaves no row that
            // names a missing file.
            co_await saving;
            auto media = NewMedia(SelectedVehicle_, stored, platform::core::Clock::Now());
            // The stored name is a random key that tells the owner nothing, so the original name
            // is kept on the row as well.
            if (const auto shown = ShownFileName(picked->FileName); !shown.empty()) media->SetName(shown);
            auto adding = vehicleFacade_->AddMediaRangeAsync({media}, SelectedVehicle_);
            (void)co_await adding;
            // Only a copy that the picker reports as temporary is removed, and only after the row
            // has been added; a failed removal is ignored.
            if (picked->TemporaryCopyPath) {
                std::error_code ignored;
                std::filesystem::remove(*picked->TemporaryCopyPath, ignored);
            }
            auto loading = LoadMediaAsync(true);
            co_await loading;
        }
    } catch (const UnreadableFile&) {
        failure = AppResources::MediaFileReadFailedText();
    } catch (const std::exception& error) {
        platform::core::Log::Warning("A file could not be added: " + std::string(error.what()));
        failure = AppResources::OperationFailedText();
    }
    if (failure) {
        auto alert = DialogHelper::ShowErrorAsync(*failure);
        co_await alert;
    }
    SetIsAddingMedia(false);
}

Task<> RecordT16ListViewModel::MakeCoverAsync(MediaModelPtr media) {
    if (!media) co_return;
    try {
        // The row's own vehicle: a search shows the media of every vehicle.
        auto setting = vehicleFacade_->SetLinkedKeyAsync(media->VehicleId(), media->Id());
        (void)co_await setting;
        // Runs only after the store has accepted the key, so a failure leaves the shown flags as
        // they were. Rows are matched by key, as media need not be the same object as the row in
        // the grid.
        for (const auto& item : MediaItems_)
            if (item && item->Id() == media->Id()) item->SetFlag1(true);
    } catch (const std::exception& error) {
        // The owner keeps the old cover and may try again.
        platform::core::Log::Warning("The cover could not be set: " + std::string(error.what()));
    }
}

Task<> RecordT16ListViewModel::MarkMediaAsync(MediaModelPtr media) {
    if (!media) co_return;
    try {
        // Set before the update because the facade stores the item as it stands.
        media->SetFlag1(true);
        auto updating = mediaFacade_->UpdateAsync(media, false);
        (void)co_await updating;
        // The grid can hold another object for the same media; the flag is copied to it once the
        // store has succeeded.
        for (const auto& item : MediaItems_)
            if (item && item->Id() == media->Id()) item->SetFlag1(true);
    } catch (const std::exception& error) {
        platform::core::Log::Warning("The media could not be marked: " + std::string(error.what()));
    }
}

Task<> RecordT16ListViewModel::SaveMediaAsync(MediaModelPtr media) {
    // Has no handler of its own: unlike in the other adding methods, an error goes on to the
    // caller.
    auto storing = mediaFacade_->AddAsync(std::move(media), SelectedVehicle_);
    (void)co_await storing;
}

void RecordT16ListViewModel::RememberPlaces() {
    // Adds or overwrites entries and removes none, so the places of rows from earlier loads stay
    // known.
    for (const auto& item : MediaItems_)
        if (item) storedPlaces_[item->Id()] = item->Number2();
}

// Expects Number2 to hold the new places already; the position in the vector is not used as a
// number. With A, B and C stored at 1, 2 and 3 and now numbered 2, 1 and 3, it writes A and B and
// skips C. The result is the sum of what the updates return.
Task<int> RecordT16ListViewModel::SaveOrderAsync(std::vector<MediaModelPtr> ordered) {
    int written = 0;
    for (const auto& media : ordered) {
        if (!media) continue;
        const auto stored = storedPlaces_.find(media->Id());
        // A row whose stored place is unknown counts as moved and is written.
        if (stored != storedPlaces_.end() && stored->second == media->Number2()) continue;
        // The whole row with a fresh change date, so the new place reaches the cloud.
        auto updating = mediaFacade_->UpdateAsync(media, false);
        written += co_await updating;
        // Noted after each single write, so if a later update throws, the next call skips the rows
        // already written and goes on with the rest.
        storedPlaces_[media->Id()] = media->Number2();
    }
    co_return written;
}

Task<> RecordT16ListViewModel::OpenMediaSwipeAsync(MediaModelPtr media) {
    // Does nothing without a page maker or an item.
    if (!pages_.SwipePage || !media) co_return;
    // The viewer gets its own vector, but the pointers in it lead to the same items the grid
    // shows. It also gets this view model, which therefore has to be owned by a shared_ptr.
    auto page = pages_.SwipePage(MediaItems_.ToVector(), std::move(media), shared_from_this());
    auto pushing = navigation_.PushModalAsync(std::make_shared<SheetContainerPage>(std::move(page), 3, 3), true);
    co_await pushing;
}

} // namespace kelo
