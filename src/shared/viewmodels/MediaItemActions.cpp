/*
 * Finds, shares and deletes the files of media items, and copies a changed title or description
 * into a list of them. Number1 tells the kind of an item, and so which subfolder and which name
 * fields apply. Sharing goes through the path lookup and quietly stops when that yields no path.
 * BusyWithErrorAlertAsync runs a piece of work for a view model, with the busy state and the error
 * alert around it.
 */
#include "shared/viewmodels/MediaItemActions.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/forms/Device.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppPaths.h"
#include "shared/app/AppResources.h"
#include "shared/app/ConfinedPath.h"
#include "shared/data/IFileStorageService.h"
#include "shared/data/facades/IRecordT16Facade.h"
#include "shared/services/IShareService.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/ViewModelBase.h"

#include <exception>

#include <string>
#include <utility>

namespace kelo {

using platform::async::Task;
using platform::core::DependencyService;

// Joins the media root, Extra1, the subfolder and the name; the name is Detail6 for one kind and
// Text2 for the other. An item of another kind, or one without a name or Extra1, has no path.
std::optional<std::filesystem::path> MediaItemActions::SharedFilePath(const RecordT16Model& item) {
    std::string_view folder;
    std::optional<std::string> name;
    if (item.Number1() == SingleFileKind) {
        folder = AppConstants::FirstFileSubfolder;
        name = item.Detail6();
    } else if (item.Number1() == TwoFileKind) {
        folder = AppConstants::SecondFileSubfolder;
        name = item.Text2();
    }
    if (!name || name->empty() || !item.Extra1() || item.Extra1()->empty()) return std::nullopt;
    try {
        return ConfinedPath::Join(AppPaths::MediaRootFolder(),
                                  {{*item.Extra1(), "Extra1"}, {folder, "folder"}, {*name, "name"}});
    } catch (const platform::core::ArgumentException&) {
        // A name from the cloud that leads elsewhere names no file of ours.
        return std::nullopt;
    }
}

Task<> MediaItemActions::DeleteRowAndFilesAsync(IRecordT16Facade& facade, MediaModelPtr item) {
    // The row goes first: if this throws, the files are left untouched, so a row that stays behind
    // does not lose them.
    auto deleting = facade.DeleteByIdAsync(item->Id());
    (void)co_await deleting;
    const int kind = item->Number1();
    if (kind != SingleFileKind && kind != TwoFileKind) co_return;
    auto storage = DependencyService::Get<IFileStorageService>();
    const std::string folder = item->Extra1().value_or("");
    const std::string subfolder(kind == SingleFileKind ? AppConstants::FirstFileSubfolder
                                                       : AppConstants::SecondFileSubfolder);
    const auto remove = [&](const std::optional<std::string>& name) {
        if (!name || name->empty() || folder.empty()) return;
        try {
            storage->DeleteFile(*name, folder, subfolder);
        } catch (const platform::core::ArgumentException&) {
            // A name that leads out of the vehicle's folder names no file of ours.
        }
    };
    // An item of TwoFileKind loses both files, and both are looked up in the second subfolder.
    remove(item->Detail6());
    if (kind == TwoFileKind) remove(item->Text2());
}

Task<> MediaItemActions::ShareAsync(MediaModelPtr item) {
    // Flag2 marks an item that is kept but not handed out.
    if (item->Flag2()) co_return;
    const auto path = SharedFilePath(*item);
    if (!path) co_return;
    ShareFileRequest request;
    request.Title = item->Name().value_or("");
    request.File = *path;
    if (platform::forms::Device::Idiom() == platform::forms::TargetIdiom::Tablet) request.Y = 20;
    auto sharing = DependencyService::Get<IShareService>()->ShareFileAsync(std::move(request));
    co_await sharing;
}

// work is held by value, so its captures live until its task ends; viewModel is a reference and
// must outlive the call. The result is true when work finished without an exception.
Task<bool> MediaItemActions::BusyWithErrorAlertAsync(ViewModelBase& viewModel, std::function<Task<>()> work,
                                                 std::string what) {
    viewModel.SetIsBusy(true);
    bool failed = false;
    try {
        auto working = work();
        co_await working;
    } catch (const std::exception& error) {
        platform::core::Log::Warning("Failed " + what + ": " + std::string(error.what()));
        failed = true;
    }
    // The alert stands outside the catch block, where co_await is not allowed, and is awaited
    // before the busy state ends.
    if (failed) {
        auto alert = DialogHelper::ShowErrorAsync(AppResources::OperationFailedText());
        co_await alert;
    }
    viewModel.SetIsBusy(false);
    co_return !failed;
}

// Matches by Id, so the list may hold a different object for the same item; null entries are
// skipped, and without a match nothing changes.
void MediaItemActions::CopyTitle(MediaCollection& items, const RecordT16Model& source) {
    for (const auto& item : items)
        if (item && item->Id() == source.Id()) item->SetName(source.Name());
}

// A text of nullopt is copied as well, which clears the description.
void MediaItemActions::CopyDescription(MediaCollection& items, const platform::core::Guid& id,
                                       const std::optional<std::string>& text) {
    for (const auto& item : items)
        if (item && item->Id() == id) item->SetDescription(text);
}

} // namespace kelo
