#pragma once

// Recording fakes of the platform services that the view models fetch from
// the dependency locator: each notes its calls and answers what the test
// scripted. FakeServices registers one of each for its lifetime.

#include "platform/async/TaskCompletionSource.h"
#include "shared/data/facades/IDateDisplayService.h"
#include "shared/services/IAppActionService.h"
#include "shared/services/IAppSharedService.h"
#include "shared/services/ICloudActionService.h"
#include "shared/services/ICountryService.h"
#include "shared/services/ICurrentVehicleService.h"
#include "shared/services/IDocumentService.h"
#include "shared/services/IFeedbackService.h"
#include "shared/services/ILinkOpener.h"
#include "shared/services/IPhotoPickerService.h"
#include "shared/services/IReminderService.h"
#include "shared/services/IShareService.h"
#include "shared/services/IStatusBarService.h"
#include "shared/services/ISystemSoundService.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// Dates as yyyy-MM-dd whatever the display mode; registered by the tests that read dated rows.
class PlainDateDisplay final : public kelo::IDateDisplayService {
public:
    std::string GetDateText(platform::core::DateTime date, int) override { return date.ToString("yyyy-MM-dd"); }
};

class FakeSoundService final : public kelo::ISystemSoundService {
public:
    void PlaySound() override { ++played; }
    platform::async::Task<> PlaySoundAsync(int soundId) override;

    int played = 0;
    std::vector<int> playedIds;
};

class FakeFeedbackService final : public kelo::IFeedbackService {
public:
    void Notify() override { ++notified; }
    int notified = 0;
};

class FakeCloudActionService final : public kelo::ICloudActionService {
public:
    platform::async::Task<> ExecuteAsync() override;
    int executed = 0;
    // Set to make the action fail.
    std::exception_ptr failure;
};

class FakeCurrentVehicleService final : public kelo::ICurrentVehicleService {
public:
    void SetCurrentVehicle(std::string name) override { names.push_back(std::move(name)); }
    std::vector<std::string> names;
};

class FakeReminderService final : public kelo::IReminderService {
public:
    platform::async::Task<std::optional<bool>> SetReminderAsync(kelo::ReminderRequest request) override;
    platform::async::Task<> EndReminderAsync(platform::core::Guid serviceId, bool keepEvent) override;
    std::vector<kelo::ReminderRequest> requests;
    struct Ended {
        platform::core::Guid Id;
        bool KeepEvent = false;
    };
    std::vector<Ended> ended;
    std::optional<bool> answer = true;
};

class FakeCountryService final : public kelo::ICountryService {
public:
    std::string GetCurrentCountry() override {
        ++asked;
        return country;
    }
    std::string country = "Norway";
    int asked = 0;
};

class FakePhotoPickerService final : public kelo::IPhotoPickerService {
public:
    struct PhotosCall {
        std::string folder;
        std::string subfolder;
        int maxCount = 0;
    };
    platform::async::Task<std::optional<std::vector<kelo::PickedPhoto>>> PickPhotosAsync(std::string folder,
                                                                                        std::string subfolder,
                                                                                        int maxCount) override;
    platform::async::Task<std::optional<kelo::SuppliedFile>> PickFileAsync() override;

    std::vector<PhotosCall> photoCalls;
    int fileCalls = 0;
    // What the owner picks; nothing means cancelled.
    std::optional<std::vector<kelo::PickedPhoto>> photos;
    std::optional<kelo::SuppliedFile> file;
    // While set, a pick waits for it: the owner is still choosing.
    std::shared_ptr<platform::async::TaskCompletionSource<void>> choosing;
};

class FakeDocumentService final : public kelo::IDocumentService {
public:
    platform::async::Task<std::optional<kelo::PickedDocument>> PickDocumentAsync() override;
    platform::async::Task<bool> SaveDocumentDataAsync(std::vector<std::uint8_t> data, std::string root,
                                                      std::string folder, std::string fileName) override;
    platform::async::Task<bool> SaveDocumentStreamAsync(std::string fileName, std::shared_ptr<std::istream> stream,
                                                        std::string root, std::string folder) override;
    platform::async::Task<> OpenDocumentAsync(std::string root, std::string folder, std::string fileName,
                                              std::string shownName) override;
    platform::async::Task<> PreviewPictureAsPdfAsync(std::string fileName, std::string picturePath) override;
    platform::async::Task<bool> ReplaceFileAsync(std::vector<std::uint8_t> data, std::string root,
                                                 std::string folder, std::string newName,
                                                 std::string oldName) override;
    bool DeleteFolderContents(const std::string& root, const std::string& folder) override;
    void OpenStoredFile(const std::string& root, const std::string& folder, const std::string& fileName) override;
    void ShowFileActions(const std::filesystem::path& file, const std::string& name) override;
    platform::async::Task<> PreviewItemAsync(std::string title, std::string path) override;

    // One line a call: "save root/folder/file (N bytes)", "open root/folder/file",
    // "preview name from path", "replace root/folder/old by new (N bytes)",
    // "empty root/folder", "open stored root/folder/file", "actions path as name", "preview item title at path";
    // picks are counted. The stored-file and folder calls answer saveSucceeds.
    std::vector<std::string> calls;
    int picks = 0;
    std::optional<kelo::PickedDocument> document;
    bool saveSucceeds = true;
    // When false the picture's preview fails after it is recorded.
    bool previewSucceeds = true;
};

class FakeShareService final : public kelo::IShareService {
public:
    platform::async::Task<> ShareFileAsync(kelo::ShareFileRequest request) override;
    std::vector<kelo::ShareFileRequest> requests;
};

class FakeLinkOpener final : public kelo::ILinkOpener {
public:
    platform::async::Task<bool> OpenAsync(std::string uri) override;
    std::vector<std::string> opened;
    bool answer = true;
};

class FakeStatusBarService final : public kelo::IStatusBarService {
public:
    void Hide() override { calls.emplace_back("hide"); }
    void Show() override { calls.emplace_back("show"); }
    std::vector<std::string> calls;
};

class FakeAppActionService final : public kelo::IAppActionService {
public:
    void RunAppAction() override { ++runs; }
    int runs = 0;
};

class FakeAppSharedService final : public kelo::IAppSharedService {
public:
    void Run(std::string text) override { texts.push_back(std::move(text)); }
    std::vector<std::string> texts;
};

// One of each fake, registered in the dependency locator while it lives.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    FakeServices(const FakeServices&) = delete;
    FakeServices& operator=(const FakeServices&) = delete;

    const std::shared_ptr<FakeSoundService> sound = std::make_shared<FakeSoundService>();
    const std::shared_ptr<FakeFeedbackService> feedback = std::make_shared<FakeFeedbackService>();
    const std::shared_ptr<FakeCloudActionService> cloudAction = std::make_shared<FakeCloudActionService>();
    const std::shared_ptr<FakeCurrentVehicleService> currentVehicle = std::make_shared<FakeCurrentVehicleService>();
    const std::shared_ptr<FakeReminderService> reminders = std::make_shared<FakeReminderService>();
    const std::shared_ptr<FakeCountryService> country = std::make_shared<FakeCountryService>();
    const std::shared_ptr<FakePhotoPickerService> photoPicker = std::make_shared<FakePhotoPickerService>();
    const std::shared_ptr<FakeDocumentService> documents = std::make_shared<FakeDocumentService>();
    const std::shared_ptr<FakeShareService> share = std::make_shared<FakeShareService>();
    const std::shared_ptr<FakeLinkOpener> links = std::make_shared<FakeLinkOpener>();
    const std::shared_ptr<FakeStatusBarService> statusBar = std::make_shared<FakeStatusBarService>();
    const std::shared_ptr<FakeAppActionService> appAction = std::make_shared<FakeAppActionService>();
    const std::shared_ptr<FakeAppSharedService> appShared = std::make_shared<FakeAppSharedService>();
};

} // namespace testsupport
