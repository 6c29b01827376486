#include "head/app/DeviceAuthHelper.h"

#include "platform/async/Dispatcher.h"
#include "platform/web/server/OwnerPassphrase.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using kelo::head::DeviceAuthHelper;

class DeviceAuthHelperTest : public testsupport::PersonalFolderTest {
protected:
    // What Authenticate answered, once the main thread ran.
    std::vector<std::string> Answers(DeviceAuthHelper& helper) {
        std::vector<std::string> answers;
        helper.Authenticate([&] { answers.emplace_back("success"); }, [&] { answers.emplace_back("failure"); });
        EXPECT_TRUE(answers.empty()) << "answered before the main thread ran";
        mainThread.RunUntilIdle();
        return answers;
    }

    platform::async::Dispatcher mainThread;
};

TEST_F(DeviceAuthHelperTest, WithoutAPassphraseNothingIsSetUpAndTheCheckFails) {
    DeviceAuthHelper helper(std::make_shared<platform::web::OwnerPassphrase>(Personal()), mainThread);
    EXPECT_EQ(helper.GetAuthenticationType(), DeviceAuthHelper::NoAuthentication);
    EXPECT_FALSE(helper.IsAuthenticationAvailable());
    EXPECT_EQ(helper.AuthTypeTextA() + helper.AuthTypeTextB() + helper.AuthTypeTextC(), "");
    EXPECT_EQ(Answers(helper), std::vector<std::string>{"failure"});
}

TEST_F(DeviceAuthHelperTest, WithAPassphraseTheSignedInOwnerPassesTheCheck) {
    auto passphrase = std::make_shared<platform::web::OwnerPassphrase>(Personal());
    passphrase->Set("correct horse");
    DeviceAuthHelper helper(passphrase, mainThread);
    EXPECT_EQ(helper.GetAuthenticationType(), DeviceAuthHelper::PassphraseAuthentication);
    EXPECT_TRUE(helper.IsAuthenticationAvailable());
    EXPECT_EQ(helper.AuthTypeTextA(), "Passphrase");
    EXPECT_FALSE(helper.AuthTypeTextB().empty());
    EXPECT_FALSE(helper.AuthTypeTextC().empty());
    EXPECT_EQ(Answers(helper), std::vector<std::string>{"success"});

    // Absent callbacks are skipped.
    helper.Authenticate({}, {});
    EXPECT_EQ(mainThread.RunUntilIdle(), 0u);

    passphrase->Clear();
    EXPECT_EQ(Answers(helper), std::vector<std::string>{"failure"});
}

TEST_F(DeviceAuthHelperTest, TheSystemVersionIsTheKernelsMajorVersion) {
    EXPECT_GT(DeviceAuthHelper::MajorSystemVersion(), 0);
}

} // namespace
