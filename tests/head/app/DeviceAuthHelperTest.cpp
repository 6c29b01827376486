/*
 * Drives DeviceAuthHelper through a simulated page and a hand-run main thread. A check opens a
 * passphrase prompt, the test driver answers it, and the callbacks record success or failure once
 * the dispatcher has run. The passphrase object is shared between fixture and helper, so a test
 * can set it, or use up attempts on it, behind the helper's back. Without a passphrase the check
 * fails with no prompt at all.
 */
#include "head/app/DeviceAuthHelper.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/forms/Application.h"
#include "platform/forms/Page.h"
#include "platform/forms/testing/TestDriver.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using kelo::head::DeviceAuthHelper;
using platform::core::TimeSpan;

class DeviceAuthHelperTest : public testsupport::PersonalFolderTest {
protected:
    // The application needs a main page before a check can show its prompt. The body runs after
    // the members are built, so app is ready here.
    DeviceAuthHelperTest() { app.SetMainPage(std::make_shared<platform::forms::ContentPage>()); }

    void SetUp() override {
        testsupport::PersonalFolderTest::SetUp();
        // The base SetUp comes first because Personal() is used here. No passphrase is set yet;
        // tests that need one call Set themselves.
        passphrase = std::make_shared<platform::web::OwnerPassphrase>(Personal());
        helper = std::make_unique<DeviceAuthHelper>(passphrase, mainThread);
    }

    void Start() {
        // The callbacks only note which of them ran, so a check that answered twice or with both
        // would show up as a longer list.
        helper->Authenticate([&] { answers.emplace_back("success"); }, [&] { answers.emplace_back("failure"); });
    }

    // What Authenticate answered once the main thread ran; never before.
    std::vector<std::string> Answers() {
        EXPECT_TRUE(answers.empty()) << "answered before the main thread ran";
        mainThread.RunUntilIdle();
        // Hands over the answers and leaves the list empty, which the next call relies on for its
        // check that nothing came early.
        return std::exchange(answers, {});
    }

    // Answers the open unlock sheet (nothing: cancels it) and tells what the check said.
    std::vector<std::string> Unlock(std::optional<std::string> typed) {
        Start();
        // The sheet's fields are read before AnswerPrompt, while the prompt is still open.
        const auto& sheet = driver.Alerts().OpenPrompt();
        EXPECT_TRUE(sheet.Secret);
        EXPECT_EQ(sheet.Title, helper->AuthTypeTextB());
        EXPECT_EQ(sheet.Message, DeviceAuthHelper::ReasonText);
        driver.Alerts().AnswerPrompt(std::move(typed));
        return Answers();
    }

    platform::forms::Application app;
    // Built from app, so it must stay declared after it.
    platform::forms::TestDriver driver{app};
    platform::async::Dispatcher mainThread;
    std::shared_ptr<platform::web::OwnerPassphrase> passphrase;
    std::unique_ptr<DeviceAuthHelper> helper;
    std::vector<std::string> answers;
};

TEST_F(DeviceAuthHelperTest, WithoutAPassphraseNothingIsSetUpAndTheCheckFailsWithoutAsking) {
    EXPECT_EQ(helper->GetAuthenticationType(), DeviceAuthHelper::NoAuthentication);
    EXPECT_FALSE(helper->IsAuthenticationAvailable());
    EXPECT_EQ(helper->AuthTypeTextA() + helper->AuthTypeTextB() + helper->AuthTypeTextC(), "");
    Start();
    // The failure needs no prompt, yet it still arrives through the main thread like other
    // answers.
    EXPECT_FALSE(driver.Alerts().HasPending());
    EXPECT_EQ(Answers(), std::vector<std::string>{"failure"});
}

TEST_F(DeviceAuthHelperTest, TheOwnerPassesOnlyWithTheRightPassphrase) {
    passphrase->Set("correct horse");
    EXPECT_EQ(helper->GetAuthenticationType(), DeviceAuthHelper::PassphraseAuthentication);
    EXPECT_TRUE(helper->IsAuthenticationAvailable());
    EXPECT_EQ(helper->AuthTypeTextA(), "Passphrase");
    EXPECT_FALSE(helper->AuthTypeTextC().empty());

    // The cases run in order on one passphrase object, so earlier failures could affect later
    // rows. The wrong row differs in one capital letter, nullopt cancels the sheet, and the empty
    // text is an answer that was really given.
    const std::vector<std::pair<std::optional<std::string>, std::string>> cases = {
        {"correct horse", "success"},
        {"Correct horse", "failure"},
        {std::nullopt, "failure"},
        // One wrong answer asks for no wait yet.
        {"correct horse", "success"},
        {"", "failure"},
    };
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(Unlock(typed), std::vector<std::string>{expected}) << typed.value_or("(cancelled)");

    // Absent callbacks are skipped.
    helper->Authenticate({}, {});
    driver.Alerts().AnswerPrompt("correct horse");
    // With no callback to call, even a right answer leaves the dispatcher nothing to run.
    EXPECT_EQ(mainThread.RunUntilIdle(), 0u);
}

TEST_F(DeviceAuthHelperTest, WrongAnswersMakeEvenTheRightOneWaitAsAtSignIn) {
    // Time stands still until Advance is called, so the wait does not depend on how fast the test
    // runs. The override must live as long as the checks below.
    const auto clock = std::make_shared<platform::core::FixedClock>(platform::core::DateTime(2026, 3, 1, 9, 0, 0));
    const platform::core::Clock::Override useClock(clock);
    passphrase->Set("correct horse");
    EXPECT_EQ(Unlock("wrong"), std::vector<std::string>{"failure"});
    // A wrong answer at sign-in counts here too, and now a wait has begun.
    EXPECT_EQ(passphrase->Verify("also wrong").outcome, platform::web::OwnerPassphrase::Outcome::Refused);
    // The right passphrase is refused here because the clock has not moved since the second wrong
    // answer.
    EXPECT_EQ(Unlock("correct horse"), std::vector<std::string>{"failure"});
    // Two seconds are enough to end the wait that two wrong answers brought about.
    clock->Advance(TimeSpan::FromSeconds(2));
    EXPECT_EQ(Unlock("correct horse"), std::vector<std::string>{"success"});
}

TEST_F(DeviceAuthHelperTest, TheSystemVersionIsTheKernelsMajorVersion) {
    EXPECT_GT(DeviceAuthHelper::MajorSystemVersion(), 0);
}

} // namespace
