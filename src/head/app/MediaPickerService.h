#pragma once

#include "head/app/FilePicker.h"
#include "shared/services/IPhotoPickerService.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kelo::head {

// Photos and videos the owner picks into a record's folder and subfolder
// below the application's data folder, each under a new name of its own,
// with the date it was taken (a picture's EXIF date, a video's creation
// time, else the time it arrived). Kind 1 takes
// photos and videos, up to SelectionLimit (0: no limit of the caller's);
// kind 2 exactly one photo. Every file that arrives is delivered; one that
// cannot be moved into place is left out. Empty when the owner cancels or
// a newer pick takes its place. Folder, subfolder and limit stay set until
// changed. Main thread only.
class MediaPickerService final : public IPhotoPickerService {
public:
    explicit MediaPickerService(std::shared_ptr<FilePicker> picker) : picker_(std::move(picker)) {}

    platform::async::Task<std::vector<PickedPhoto>> PickMediaAsync(std::string title, int kind);
    // Kind 1 into the current folder, subfolder and limit.
    platform::async::Task<std::vector<PickedPhoto>> PickPhotosAsync();
    platform::async::Task<std::vector<PickedPhoto>> PickPhotosIntoAsync(std::string folder, std::string subfolder,
                                                                         std::int32_t limit);
    // Kind 2.
    platform::async::Task<std::vector<PickedPhoto>> PickMediaIntoAsync(std::string folder, std::string subfolder);

    const std::string& TargetFolder() const noexcept { return targetFolder_; }
    void SetTargetFolder(std::string folder) { targetFolder_ = std::move(folder); }
    const std::string& TargetSubfolder() const noexcept { return targetSubfolder_; }
    void SetTargetSubfolder(std::string subfolder) { targetSubfolder_ = std::move(subfolder); }
    std::int32_t SelectionLimit() const noexcept { return selectionLimit_; }
    void SetSelectionLimit(std::int32_t limit) { selectionLimit_ = limit; }

    // IPhotoPickerService: kind 1 into folder/subfolder; nothing when nothing came.
    platform::async::Task<std::optional<std::vector<PickedPhoto>>> PickPhotosAsync(std::string folder,
                                                                                   std::string subfolder,
                                                                                   int maxCount) override;
    // Any one file of a kind the server knows, where it arrived (a
    // temporary copy), under the owner's name for showing.
    platform::async::Task<std::optional<SuppliedFile>> PickFileAsync() override;

    // How many files one pick takes when the caller sets no limit.
    static constexpr std::size_t MaxFilesPerPick = 100;

private:
    std::shared_ptr<FilePicker> picker_;
    std::string targetFolder_;
    std::string targetSubfolder_;
    std::int32_t selectionLimit_ = 0;
};

} // namespace kelo::head
