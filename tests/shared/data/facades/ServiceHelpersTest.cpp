// The helpers that reach outside the database, against recording stand-ins
// of the platform's mail composer, page alert, maps launcher, camera and
// photo picker.
#include "platform/async/Task.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Log.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/IEmailComposerService.h"
#include "shared/data/facades/IMapLauncher.h"
#include "shared/data/facades/MailOrAlertHelper.h"
#include "shared/data/facades/MapsLaunchHelper.h"
#include "shared/data/facades/PageAlert.h"
#include "shared/data/facades/PhotoCaptureHelper.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace facadetest {
namespace {

using namespace kelo;
using platform::async::Task;
using platform::async::TaskCompletionSource;
using platform::core::DependencyService;

// The result of a task that finished within the call.
template <class T>
T Completed(Task<T> task) {
    // A function that returns a value cannot use ASSERT_TRUE, so an unfinished task is reported
    // here as a failure and Result is still called on the next line.
    EXPECT_TRUE(task.IsCompleted());
    return std::move(task).Result();
}

// One call to the composer. The callback itself is dropped; what stays is whether one was given.
struct ComposedMail {
    std::vector<std::string> recipients;
    std::string subject;
    std::string body;
    bool withCompletion;
};

// Records mails and does not call the completion it is given, so a helper that waited for the
// callback would be seen here as a task that stays open.
class FakeComposer final : public IEmailComposerService {
public:
    void ComposeEmail(std::vector<std::string> recipients, std::string subject, std::string body,
                      std::function<void()> completion) override {
        // A std::function converts to true when it holds a target, so an empty completion is
        // recorded as false.
        mails.push_back({std::move(recipients), std::move(subject), std::move(body), static_cast<bool>(completion)});
    }
    std::vector<ComposedMail> mails;
};

// Each alert stays open until the test closes it.
class FakeAlerts final : public IPageAlertService {
public:
    struct Shown {
        std::string title, message, accept, cancel;
    };
    // Records the texts and returns a task that is still pending; it finishes when Close sets the
    // result. A test can therefore look at the helper while its notice is on screen.
    Task<bool> DisplayAlertAsync(std::string title, std::string message, std::string accept,
                                 std::string cancel) override {
        shown.push_back({std::move(title), std::move(message), std::move(accept), std::move(cancel)});
        // This replaces the source of an earlier alert, so a test should close one alert before
        // the next is shown.
        open.emplace();
        return open->Task();
    }
    // Answers the open alert with true. An alert must be open: dereferencing the empty optional
    // would be undefined.
    void Close() {
        // The source is moved out and the member cleared before the result is set. Setting it
        // resumes the waiting helper within this call, and an alert shown from there would put a
        // new source into the member, which a later reset would destroy.
        auto closing = std::move(*open);
        open.reset();
        closing.SetResult(true);
    }
    std::vector<Shown> shown;
    // Holds a value from DisplayAlertAsync until Close, and is empty otherwise.
    std::optional<TaskCompletionSource<bool>> open;
};

// Notes each launch and completes at once, so the helper's own task can be finished by the time it
// returns.
class FakeMaps final : public IMapLauncher {
public:
    Task<> OpenAsync(Placemark place, MapLaunchOptions options) override {
        opened.emplace_back(std::move(place), std::move(options));
        return Task<>::CompletedTask();
    }
    std::vector<std::pair<Placemark, MapLaunchOptions>> opened;
};

class FakePhotoFile final : public IMediaFile {
public:
    explicit FakePhotoFile(std::string path) : path_(std::move(path)) {}
    std::string GetPath() const override { return path_; }

private:
    std::string path_;
};

// A camera that works unless a test switches it off. The two flags answer the helper's questions
// about the device, while cancel stands for a user who backs out of the shot.
class FakeCamera final : public IMediaPlugin {
public:
    bool available = true;
    bool supported = true;
    bool cancel = false;
    // Counts calls rather than noting a flag, so that a test can tell one initialisation per photo
    // from one for the whole run.
    int initialised = 0;
    std::vector<StoreCameraMediaOptions> taken;

    Task<bool> InitializeAsync() override {
        ++initialised;
        return Task<bool>::FromResult(true);
    }
    bool IsCameraAvailable() const override { return available; }
    bool IsTakePhotoSupported() const override { return supported; }
    Task<std::shared_ptr<IMediaFile>> TakePhotoAsync(StoreCameraMediaOptions options) override {
        // Noted before the cancel check, so a cancelled shot counts as a call to the camera too.
        taken.push_back(options);
        std::shared_ptr<IMediaFile> file;
        // The path is built from the requested name: "a.jpg" becomes "/camera/a.jpg". A cancelled
        // shot leaves the pointer null.
        if (!cancel) file = std::make_shared<FakePhotoFile>("/camera/" + options.Name);
        return Task<std::shared_ptr<IMediaFile>>::FromResult(std::move(file));
    }
};

class FakePicker final : public IMediaPicker {
public:
    // Handed out again at each pick until the test changes it; null stands for a user who picked
    // nothing.
    std::shared_ptr<PickedFile> next;
    Task<std::shared_ptr<PickedFile>> PickPhotoAsync() override {
        return Task<std::shared_ptr<PickedFile>>::FromResult(next);
    }
};

class ServiceHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        DependencyService::Register<IEmailComposerService>(composer);
        DependencyService::Register<IPageAlertService>(alerts);
        DependencyService::Register<IMapLauncher>(maps);
        DependencyService::Register<IMediaPlugin>(camera);
        DependencyService::Register<IMediaPicker>(picker);
    }
    void TearDown() override {
        DependencyService::Unregister<IEmailComposerService>();
        DependencyService::Unregister<IPageAlertService>();
        DependencyService::Unregister<IMapLauncher>();
        DependencyService::Unregister<IMediaPlugin>();
        DependencyService::Unregister<IMediaPicker>();
    }

    std::shared_ptr<FakeComposer> composer = std::make_shared<FakeComposer>();
    std::shared_ptr<FakeAlerts> alerts = std::make_shared<FakeAlerts>();
    std::shared_ptr<FakeMaps> maps = std::make_shared<FakeMaps>();
    std::shared_ptr<FakeCamera> camera = std::make_shared<FakeCamera>();
    std::shared_ptr<FakePicker> picker = std::make_shared<FakePicker>();
};

TEST_F(ServiceHelpersTest, AMailWithARecipientOpensTheComposerAndCompletesAtOnce) {
    auto composing = MailOrAlertHelper::ComposeMailOrAlertAsync({"shop@example.org"}, "Service", "Next Monday?");

    EXPECT_TRUE(composing.IsCompleted()) << "the owner has not sent the mail yet";
    ASSERT_EQ(composer->mails.size(), 1u);
    EXPECT_EQ(composer->mails[0].recipients, std::vector<std::string>{"shop@example.org"});
    EXPECT_EQ(composer->mails[0].subject, "Service");
    EXPECT_EQ(composer->mails[0].body, "Next Monday?");
    // No callback is passed on, which fits a task that completes without waiting for the mail to
    // be sent.
    EXPECT_FALSE(composer->mails[0].withCompletion);
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(ServiceHelpersTest, AMailWithoutRecipientsShowsANoticeInstead) {
    auto composing = MailOrAlertHelper::ComposeMailOrAlertAsync({}, "Service", "body");

    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].title, AppResources::NoticeTitleText());
    EXPECT_EQ(alerts->shown[0].accept, AppResources::OkButtonText());
    EXPECT_FALSE(alerts->shown[0].message.empty());
    // The helper's task follows the notice: pending while the alert is open, finished within the
    // call to Close.
    EXPECT_FALSE(composing.IsCompleted()) << "the notice is still open";
    alerts->Close();
    EXPECT_TRUE(composing.IsCompleted());
    EXPECT_TRUE(composer->mails.empty());
}

TEST_F(ServiceHelpersTest, WithoutAMailComposerNothingOpensAndTheLogSaysWhy) {
    DependencyService::Unregister<IEmailComposerService>();
    std::vector<std::string> warnings;
    // The sink captures a local vector by reference, so the previous sink has to be back in place
    // before this test returns. The message is a view and is copied into a string to outlive the
    // call.
    auto previous = platform::core::Log::SetSink([&](platform::core::LogLevel level, std::string_view message) {
        if (level == platform::core::LogLevel::Warning) warnings.emplace_back(message);
    });
    auto composing = MailOrAlertHelper::ComposeMailOrAlertAsync({"shop@example.org"}, "Service", "");
    platform::core::Log::SetSink(std::move(previous));

    // A missing composer ends the task normally: the caller gets no exception, and the single
    // warning is the trace that is left.
    EXPECT_TRUE(composing.IsCompleted());
    EXPECT_FALSE(composing.IsFaulted());
    EXPECT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(ServiceHelpersTest, TheMapsOpenAtTheAddressWithDrivingDirections) {
    auto opening = MapsLaunchHelper::OpenMapsAsync("Garage", "Country", "Region", "Main Street 1", "Town");

    EXPECT_TRUE(opening.IsCompleted());
    ASSERT_EQ(maps->opened.size(), 1u);
    const auto& [place, options] = maps->opened[0];
    EXPECT_EQ(place.CountryName, "Country");
    EXPECT_EQ(place.AdminArea, "Region");
    EXPECT_EQ(place.Thoroughfare, "Main Street 1");
    EXPECT_EQ(place.Locality, "Town");
    // The helper takes no postal code or sub-locality, so these two stay empty instead of
    // receiving one of the other texts.
    EXPECT_EQ(place.PostalCode, "");
    EXPECT_EQ(place.SubLocality, "");
    EXPECT_EQ(options.Name, "Garage");
    // The numeric value is compared, not an enumerator, so renumbering the modes would fail here.
    EXPECT_EQ(static_cast<int>(options.Mode), 3);
}

TEST_F(ServiceHelpersTest, EachPhotoTakenGetsANewFileNameAndStaysOutOfTheAlbum) {
    const auto first = Completed(PhotoCaptureHelper::CapturePhotoAsync());
    const auto second = Completed(PhotoCaptureHelper::CapturePhotoAsync());

    // Both results are optional; stopping here keeps the lines below from dereferencing an empty
    // one.
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->FileName, second->FileName);
    ASSERT_EQ(camera->taken.size(), 2u);
    EXPECT_EQ(camera->taken[0].Name, first->FileName);
    EXPECT_FALSE(camera->taken[0].SaveToAlbum);
    EXPECT_EQ(first->CameraFileValue, "/camera/" + *first->FileName);
    EXPECT_EQ(first->CameraFile->GetPath(), first->CameraFileValue);
    EXPECT_FALSE(first->PickedFile);
    // Two captures, two initialisations: the helper initialises the plugin each time it takes a
    // photo.
    EXPECT_EQ(camera->initialised, 2);

    // From here the camera is still asked but returns a null file, which the helper turns into an
    // empty result without showing a notice.
    camera->cancel = true;
    EXPECT_FALSE(Completed(PhotoCaptureHelper::CapturePhotoAsync())) << "a cancelled photo is no failure";
    EXPECT_TRUE(alerts->shown.empty());
}

TEST_F(ServiceHelpersTest, ADeviceWithoutACameraShowsOneNoticeAndYieldsNoPhoto) {
    // In each round one of the two answers is false and the other true, so a helper that asked
    // just one of the questions would fail in one of the rounds.
    for (const auto& [available, supported] : {std::pair{false, true}, std::pair{true, false}}) {
        camera->available = available;
        camera->supported = supported;
        // The list is emptied so that the count of one below holds for this round alone.
        alerts->shown.clear();
        auto capturing = PhotoCaptureHelper::CapturePhotoAsync();
        ASSERT_EQ(alerts->shown.size(), 1u);
        EXPECT_EQ(alerts->shown[0].title, AppResources::NoticeTitleText());
        alerts->Close();
        ASSERT_TRUE(capturing.IsCompleted());
        EXPECT_FALSE(capturing.Result());
    }
    // In both rounds the helper stopped before asking for a photo.
    EXPECT_TRUE(camera->taken.empty());
}

TEST_F(ServiceHelpersTest, APickedPhotoComesWithTwoNewFileNames) {
    picker->next = std::make_shared<PickedFile>(PickedFile{"holiday.jpg", "/photos/holiday.jpg"});
    const auto photo = Completed(PhotoCaptureHelper::GetPhotoFromPickerAsync());
    ASSERT_TRUE(photo);
    // Pointers are compared: the result carries the very object the picker returned, not a copy.
    EXPECT_EQ(photo->PickedFile, picker->next);
    ASSERT_TRUE(photo->FileName && photo->SecondFileName);
    EXPECT_NE(photo->FileName, photo->SecondFileName);
    EXPECT_FALSE(photo->CameraFile);

    // The picker returns the same file again, so names derived from the picked file alone would
    // repeat here.
    const auto again = Completed(PhotoCaptureHelper::GetPhotoFromPickerAsync());
    EXPECT_NE(again->FileName, photo->FileName);
    EXPECT_NE(again->SecondFileName, photo->SecondFileName);

    picker->next = nullptr;
    EXPECT_FALSE(Completed(PhotoCaptureHelper::GetPhotoFromPickerAsync()));
}

} // namespace
} // namespace facadetest
