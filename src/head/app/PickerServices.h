#pragma once

#include <memory>

namespace kelo::head {

class FilePicker;

// The services through which the application takes photos and files from
// the owner, all over the head's picker sheet: the photo picker and the
// camera (PhotoPickerService.h), and the media picker (MediaPickerService.h).
// Two of their interfaces each name a different record PickedFile, so each
// registers from its own source file.
void RegisterPhotoPickers(const std::shared_ptr<FilePicker>& picker);
void UnregisterPhotoPickers();
void RegisterMediaPicker(const std::shared_ptr<FilePicker>& picker);
void UnregisterMediaPicker();

} // namespace kelo::head
