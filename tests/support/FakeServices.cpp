#include "support/FakeServices.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"

#include <iterator>
#include <utility>

namespace testsupport {

using platform::async::Task;
using platform::core::DependencyService;

Task<> FakeSoundService::PlaySoundAsync(int soundId) {
    playedIds.push_back(soundId);
    co_return;
}

Task<> FakeCloudActionService::ExecuteAsync() {
    ++executed;
    if (failure) std::rethrow_exception(failure);
    co_return;
}

Task<std::optional<bool>> FakeReminderService::SetReminderAsync(kelo::ReminderRequest request) {
    requests.push_back(std::move(request));
    co_return answer;
}

Task<> FakeReminderService::EndReminderAsync(platform::core::Guid serviceId, bool keepEvent) {
    ended.push_back({serviceId, keepEvent});
    co_return;
}

Task<std::optional<std::vector<kelo::PickedPhoto>>> FakePhotoPickerService::PickPhotosAsync(std::string folder,
                                                                                           std::string subfolder,
                                                                                           int maxCount) {
    photoCalls.push_back({std::move(folder), std::move(subfolder), maxCount});
    if (choosing) {
        auto waiting = choosing->Task();
        co_await waiting;
    }
    co_return photos;
}

Task<std::optional<kelo::SuppliedFile>> FakePhotoPickerService::PickFileAsync() {
    ++fileCalls;
    if (choosing) {
        auto waiting = choosing->Task();
        co_await waiting;
    }
    co_return file;
}

Task<std::optional<kelo::PickedDocument>> FakeDocumentService::PickDocumentAsync() {
    ++picks;
    co_return document;
}

Task<bool> FakeDocumentService::SaveDocumentDataAsync(std::vector<std::uint8_t> data, std::string root,
                                                      std::string folder, std::string fileName) {
    calls.push_back("save " + root + "/" + folder + "/" + fileName + " (" + std::to_string(data.size()) + " bytes)");
    co_return saveSucceeds;
}

Task<bool> FakeDocumentService::SaveDocumentStreamAsync(std::string fileName, std::shared_ptr<std::istream> stream,
                                                        std::string root, std::string folder) {
    std::size_t size = 0;
    if (stream) size = static_cast<std::size_t>(std::distance(std::istreambuf_iterator<char>(*stream), {}));
    calls.push_back("save " + root + "/" + folder + "/" + fileName + " (" + std::to_string(size) + " bytes)");
    co_return saveSucceeds;
}

Task<> FakeDocumentService::OpenDocumentAsync(std::string root, std::string folder, std::string fileName,
                                              std::string shownName) {
    calls.push_back("open " + root + "/" + folder + "/" + fileName + " as " + shownName);
    co_return;
}

Task<> FakeDocumentService::PreviewPictureAsPdfAsync(std::string fileName, std::string picturePath) {
    calls.push_back("preview " + fileName + " from " + picturePath);
    if (!previewSucceeds) throw platform::core::Exception("The picture cannot be previewed");
    co_return;
}

Task<bool> FakeDocumentService::ReplaceFileAsync(std::vector<std::uint8_t> data, std::string root, std::string folder,
                                                 std::string newName, std::string oldName) {
    calls.push_back("replace " + root + "/" + folder + "/" + oldName + " by " + newName + " (" +
                    std::to_string(data.size()) + " bytes)");
    co_return saveSucceeds;
}

bool FakeDocumentService::DeleteFolderContents(const std::string& root, const std::string& folder) {
    calls.push_back("empty " + root + "/" + folder);
    return saveSucceeds;
}

void FakeDocumentService::OpenStoredFile(const std::string& root, const std::string& folder,
                                         const std::string& fileName) {
    calls.push_back("open stored " + root + "/" + folder + "/" + fileName);
}

void FakeDocumentService::ShowFileActions(const std::filesystem::path& file, const std::string& name) {
    calls.push_back("actions " + file.string() + " as " + name);
}

Task<> FakeDocumentService::PreviewItemAsync(std::string title, std::string path) {
    calls.push_back("preview item " + title + " at " + path);
    co_return;
}

Task<> FakeShareService::ShareFileAsync(kelo::ShareFileRequest request) {
    requests.push_back(std::move(request));
    co_return;
}

Task<bool> FakeLinkOpener::OpenAsync(std::string uri) {
    opened.push_back(std::move(uri));
    co_return answer;
}

FakeServices::FakeServices() {
    DependencyService::Register<kelo::ISystemSoundService>(sound);
    DependencyService::Register<kelo::IFeedbackService>(feedback);
    DependencyService::Register<kelo::ICloudActionService>(cloudAction);
    DependencyService::Register<kelo::ICurrentVehicleService>(currentVehicle);
    DependencyService::Register<kelo::IReminderService>(reminders);
    DependencyService::Register<kelo::ICountryService>(country);
    DependencyService::Register<kelo::IPhotoPickerService>(photoPicker);
    DependencyService::Register<kelo::IDocumentService>(documents);
    DependencyService::Register<kelo::IShareService>(share);
    DependencyService::Register<kelo::ILinkOpener>(links);
    DependencyService::Register<kelo::IStatusBarService>(statusBar);
    DependencyService::Register<kelo::IAppActionService>(appAction);
    DependencyService::Register<kelo::IAppSharedService>(appShared);
}

FakeServices::~FakeServices() {
    DependencyService::Unregister<kelo::ISystemSoundService>();
    DependencyService::Unregister<kelo::IFeedbackService>();
    DependencyService::Unregister<kelo::ICloudActionService>();
    DependencyService::Unregister<kelo::ICurrentVehicleService>();
    DependencyService::Unregister<kelo::IReminderService>();
    DependencyService::Unregister<kelo::ICountryService>();
    DependencyService::Unregister<kelo::IPhotoPickerService>();
    DependencyService::Unregister<kelo::IDocumentService>();
    DependencyService::Unregister<kelo::IShareService>();
    DependencyService::Unregister<kelo::ILinkOpener>();
    DependencyService::Unregister<kelo::IStatusBarService>();
    DependencyService::Unregister<kelo::IAppActionService>();
    DependencyService::Unregister<kelo::IAppSharedService>();
}

} // namespace testsupport
