#pragma once

#include "platform/async/Task.h"
#include "shared/viewmodels/MediaChange.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kelo {

class IRecordT16Facade;
class ViewModelBase;

// What the media viewers do alike with one item: its files by media kind
// (kind 2: one file in the media folder; kind 3: two files in the second
// media folder; any other kind: none), the delete of its row and files, and
// its share.
class MediaItemActions {
public:
    static constexpr int SingleFileKind = 2;
    static constexpr int TwoFileKind = 3;

    // The file that a share hands out: kind 2 its file, kind 3 its second
    // file; none for other kinds, an item without that file name, or names
    // that would lead out of the vehicle's folder.
    static std::optional<std::filesystem::path> SharedFilePath(const RecordT16Model& item);

    // Deletes the row, then the item's files through the file storage.
    static platform::async::Task<> DeleteRowAndFilesAsync(IRecordT16Facade& facade, MediaModelPtr item);

    // Hands the shared file to the share service (anchored on a tablet);
    // nothing for an item that may not be shared or has no such file.
    static platform::async::Task<> ShareAsync(MediaModelPtr item);

    // Runs the work under the view model's busy flag; a failure is logged
    // and answered with the generic error alert, never with its own message.
    // True when the work came to its end.
    static platform::async::Task<bool> BusyWithErrorAlertAsync(ViewModelBase& viewModel,
                                                           std::function<platform::async::Task<>()> work,
                                                           std::string what);

    // The opener's items with the key get the text as title / caption.
    static void CopyTitle(MediaCollection& items, const RecordT16Model& source);
    static void CopyDescription(MediaCollection& items, const platform::core::Guid& id,
                                const std::optional<std::string>& text);
};

} // namespace kelo
