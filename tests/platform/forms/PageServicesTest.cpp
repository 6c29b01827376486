/*
 * Runs the services a page and its application rely on against test doubles and real storage. An
 * alert call returns a task that stays pending until the test presses a button or answers the
 * prompt on a registered presenter, which completes the task. Application properties are written
 * through one Application and read back through the next. Hub messages are matched by name, sender
 * type and payload type, and work for the main thread waits until the dispatcher is run. Coroutine
 * handlers that throw are checked through a captured log, which has to exist before the failure
 * happens.
 */
#include "FormsTestSupport.h"

#include "platform/async/Dispatcher.h"
#include "platform/async/TaskCompletionSource.h"
#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/MessageHub.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestAlertPresenter.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using platform::async::Task;
using platform::core::DependencyService;
using platform::core::InvalidOperationException;
using platform::core::LogLevel;

// Alerts ---------------------------------------------------------------------

class AlertTest : public formstest::FormsTest {
protected:
    // The body runs after the member initializers below, so the presenter already exists when it
    // is registered.
    AlertTest() { DependencyService::Register<IAlertPresenter>(presenter); }
    // The registry is shared by the whole process, so without this the next test would still find
    // this presenter. One test unregisters it early, so this call also has to cope with an entry
    // that is already gone.
    ~AlertTest() override { DependencyService::Unregister<IAlertPresenter>(); }

    std::shared_ptr<TestAlertPresenter> presenter = std::make_shared<TestAlertPresenter>();
    ContentPage page;
};

TEST_F(AlertTest, TheAnswerComesFromThePresenter) {
    auto confirm = page.DisplayAlert("Delete", "Delete the record?", "Yes", "No");
    EXPECT_FALSE(confirm.IsCompleted());
    EXPECT_EQ(presenter->DescribePending(), "Alert \"Delete\" \"Delete the record?\" [Yes] [No]");
    presenter->Press("Yes");
    // The dispatcher is not run between the press and this check, so the press itself has to
    // complete the task.
    ASSERT_TRUE(confirm.IsCompleted());
    EXPECT_TRUE(confirm.Result());

    auto declined = page.DisplayAlert("Delete", "Again?", "Yes", "No");
    presenter->Press("No");
    EXPECT_FALSE(declined.Result());

    auto notice = page.DisplayAlert("Saved", "The record was saved", "OK");
    EXPECT_EQ(presenter->PendingButtons(), (std::vector<std::string>{"OK"}));
    // A button the alert does not offer is refused, and the alert stays pending: the next press of
    // OK still completes it.
    EXPECT_THROW(presenter->Press("Yes"), platform::core::ArgumentException);
    presenter->Press("OK");
    EXPECT_TRUE(notice.IsCompleted());
    EXPECT_FALSE(presenter->HasPending());
}

TEST_F(AlertTest, ActionSheetsAndPromptsAnswerWithTexts) {
    auto sheet = page.DisplayActionSheet("Photo", "Cancel", "Delete", {"Camera", "Library"});
    // The destructive choice comes first and the cancel choice last, although the call passes
    // cancel before it.
    EXPECT_EQ(presenter->PendingButtons(), (std::vector<std::string>{"Delete", "Camera", "Library", "Cancel"}));
    presenter->Press("Library");
    EXPECT_EQ(sheet.Result(), "Library");

    auto prompt = page.DisplayPromptAsync("Name", "Enter a name", "OK", "Cancel", "name", 5);
    EXPECT_THROW(presenter->Press("Library"), platform::core::ArgumentException);
    // The last argument of the prompt limits the answer to 5 characters, so the seven of "Lengthy"
    // are cut to "Lengt" rather than refused.
    presenter->AnswerPrompt(std::string("Lengthy"));
    EXPECT_EQ(prompt.Result(), std::optional<std::string>("Lengt"));

    auto cancelled = page.DisplayPromptAsync("Name", "Enter a name");
    presenter->Press("Cancel");
    // Cancelling gives no value at all, which a caller can tell apart from an empty text the user
    // confirmed.
    EXPECT_EQ(cancelled.Result(), std::nullopt);

    // Both prompts have been answered, so nothing is pending and an answer now is a misuse of the
    // presenter.
    EXPECT_THROW(presenter->AnswerPrompt(std::string("x")), InvalidOperationException);
}

TEST_F(AlertTest, WithoutAPresenterTheAlertFailsAtOnce) {
    DependencyService::Unregister<IAlertPresenter>();
    auto alert = page.DisplayAlert("Title", "Message", "OK");
    // DisplayAlert does not throw by itself. It returns a task that has already failed, and the
    // exception appears when the result is read.
    ASSERT_TRUE(alert.IsCompleted());
    EXPECT_THROW(std::move(alert).Result(), InvalidOperationException);
}

// An asynchronous handler that fails after an alert: logged, not thrown at the button.
TEST_F(AlertTest, AFailingAsyncHandlerIsLoggedAndTheProgramGoesOn) {
    formstest::LogCapture log;
    Button button;
    button.Clicked.Add(AsyncHandler(
        [&](Button&) -> Task<> {
            co_await page.DisplayAlert("Oops", "Something went wrong", "OK");
            throw InvalidOperationException("the save failed");
        },
        "save button"));
    // The handler runs up to the alert and suspends there, so the click returns before anything
    // has failed.
    EXPECT_NO_THROW(button.SendClicked());
    // Pressing OK resumes the handler inside this call. The throw therefore happens here, and the
    // wrapper has to catch it before it reaches the presenter.
    EXPECT_NO_THROW(presenter->Press("OK"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "the save failed"));
}

// Application ----------------------------------------------------------------

class ApplicationTest : public testsupport::PersonalFolderTest {};

TEST_F(ApplicationTest, PropertiesOutliveTheApplicationWithTheirTypes) {
    {
        // The scope destroys this application before the next one is built, so the second can only
        // get its values from storage.
        Application app;
        auto& properties = app.Properties();
        EXPECT_FALSE(properties.ContainsKey("FirstRun"));
        properties.Set("FirstRun", Value(true));
        properties.Set("Count", Value(42));
        // This value needs 41 bits, so it would be lost if stored integers were read back as
        // 32-bit ones.
        properties.Set("Big", Value(std::int64_t{1} << 40));
        properties.Set("Ratio", Value(0.1));
        // The equals sign and the line break would split a plain key=value line, so the text must
        // be escaped when it is stored.
        properties.Set("Name", Value(std::string("a=b\nc")));
        properties.Set("Gone", Value(std::string("soon")));
        EXPECT_TRUE(properties.Remove("Gone"));
        EXPECT_FALSE(properties.Remove("Gone"));
        // An object such as a page has no stored form. Set refuses it and leaves no entry behind.
        EXPECT_THROW(properties.Set("Page", Value(std::make_shared<ContentPage>())), platform::core::ArgumentException);
        EXPECT_FALSE(properties.ContainsKey("Page"));
    }
    Application next;
    const auto& properties = next.Properties();
    // Six keys were stored and "Gone" was removed again, which leaves five. The refused "Page"
    // does not count.
    EXPECT_EQ(properties.Count(), 5U);
    EXPECT_EQ(properties.TryGetValue("FirstRun")->As<bool>(), true);
    EXPECT_EQ(properties.TryGetValue("Count")->As<int>(), 42);
    EXPECT_EQ(properties.TryGetValue("Big")->As<std::int64_t>(), std::int64_t{1} << 40);
    // The comparison is exact, so the stored text must carry enough digits to give back the same
    // double.
    EXPECT_EQ(properties.TryGetValue("Ratio")->As<double>(), 0.1);
    EXPECT_EQ(properties.TryGetValue("Name")->As<std::string>(), "a=b\nc");
    EXPECT_EQ(properties.TryGetValue("Gone"), std::nullopt);
}

TEST_F(ApplicationTest, AnUnreadableStoredValueIsSkippedWithAWarning) {
    formstest::LogCapture log;
    std::filesystem::path file;
    {
        Application app;
        app.Properties().Set("Kept", Value(1));
        // The path is kept because the file is edited after this application is gone.
        file = app.Properties().File();
    }
    // Appending keeps the good "Kept" line. The first added line has a type mark that is not
    // accepted, and the second has a letter after its digits, so a number must use up its whole
    // text. The temporary stream closes at the end of the statement, before the next application
    // loads the file.
    std::ofstream(file, std::ios::app) << "Broken=x:1\nNumber=i:12z\n";
    Application next;
    EXPECT_EQ(next.Properties().Count(), 1U);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Broken"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Number"));
}

TEST_F(ApplicationTest, TheHeadDrivesTheLifecycleAndTheLastApplicationIsCurrent) {
    class App : public Application {
    public:
        std::vector<std::string> Calls;

    protected:
        // The hooks are protected, so the test reaches them through the public Send calls, as a
        // head would.
        void OnStart() override { Calls.push_back("start"); }
        void OnSleep() override { Calls.push_back("sleep"); }
        void OnResume() override { Calls.push_back("resume"); }
    };
    App app;
    // Construction alone makes the application current; SendStart has not been called yet.
    EXPECT_EQ(Application::Current(), &app);
    app.SendStart();
    app.SendSleep();
    app.SendResume();
    EXPECT_EQ(app.Calls, (std::vector<std::string>{"start", "sleep", "resume"}));
}

// Message hub ------------------------------------------------------------------

struct Shortcut {
    int Code = 0;
};

class Head {};
class OtherHead {};

TEST(MessageHubTest, DeliversByNameAndTypesUntilTheSubscriptionEnds) {
    Head head;
    std::vector<int> received;
    // Only the address matters: it identifies the subscriber when Unsubscribe is called, and the
    // value is never read.
    int subscriber = 0;
    auto subscription = MessageHub::Subscribe<Head, Shortcut>(
        &subscriber, "Shortcut", [&](Head&, const Shortcut& message) { received.push_back(message.Code); });
    int plain = 0;
    auto plainSubscription = MessageHub::Subscribe<Head>(&subscriber, "Refresh", [&](Head&) { ++plain; });

    MessageHub::Send(head, "Shortcut", Shortcut{3});
    // Another name, another sender type or another payload type: not this subscription.
    MessageHub::Send(head, "Other", Shortcut{4});
    OtherHead other;
    MessageHub::Send(other, "Shortcut", Shortcut{5});
    // A bare int does not match, even though Shortcut holds nothing but an int. The payload type
    // itself is compared.
    MessageHub::Send(head, "Shortcut", 6);
    MessageHub::Send(head, "Refresh");
    EXPECT_EQ(received, (std::vector<int>{3}));
    EXPECT_EQ(plain, 1);

    MessageHub::Unsubscribe<Head, Shortcut>(&subscriber, "Shortcut");
    MessageHub::Send(head, "Shortcut", Shortcut{7});
    EXPECT_EQ(received, (std::vector<int>{3}));

    // A subscriber that is gone (its subscription with it) is never called.
    plainSubscription.Cancel();
    MessageHub::Send(head, "Refresh");
    EXPECT_EQ(plain, 1);
}

TEST(MessageHubTest, ASubscriptionEndedDuringDeliveryIsNotCalledAfterwards) {
    Head head;
    std::vector<std::string> calls;
    // Declared before the first callback so that the lambda can capture it by reference; it is
    // filled in only after the first subscription exists.
    Subscription second;
    auto first = MessageHub::Subscribe<Head>(nullptr, "Tick", [&](Head&) {
        calls.push_back("first");
        second.Cancel();
    });
    second = MessageHub::Subscribe<Head>(nullptr, "Tick", [&](Head&) { calls.push_back("second"); });
    // Callbacks run in the order they subscribed. The first one cancels the second while this send
    // is still under way, so delivery must check that a subscription is still alive just before
    // calling it.
    MessageHub::Send(head, "Tick");
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

TEST(MessageHubTest, AnAsyncCallbackRunsOnAndItsFailureIsLogged) {
    formstest::LogCapture log;
    Head head;
    platform::async::TaskCompletionSource<> gate;
    auto subscription = MessageHub::Subscribe<Head, Shortcut>(nullptr, "Shortcut", [&](Head&, const Shortcut&) -> Task<> {
        // The gate keeps the callback suspended after Send has returned, so the failure comes
        // later than the delivery.
        co_await gate.Task();
        throw InvalidOperationException("navigation failed");
    });
    EXPECT_NO_THROW(MessageHub::Send(head, "Shortcut", Shortcut{1}));
    // Completing the gate resumes the callback within this call, yet its exception must end in the
    // log and not here.
    EXPECT_NO_THROW(gate.SetResult());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "navigation failed"));
}

// Device ---------------------------------------------------------------------

TEST(DeviceTest, MainThreadWorkRunsWhenTheDispatcherDoes) {
    bool ran = false;
    Device::BeginInvokeOnMainThread([&] { ran = true; });
    // The work is queued even when the caller is already on the thread that will run it.
    EXPECT_FALSE(ran);
    platform::async::Dispatcher::Main().RunUntilIdle();
    EXPECT_TRUE(ran);
}

} // namespace
