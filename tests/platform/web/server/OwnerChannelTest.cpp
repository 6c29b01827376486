#include "platform/web/server/OwnerChannel.h"

#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using platform::web::OwnerChannel;

using OwnerChannelTest = testsupport::PersonalFolderTest;

TEST_F(OwnerChannelTest, TheRunningServerAnswersItsOwnersCommandsAndNothingAnswersWithoutIt) {
    const auto folder = Personal();
    EXPECT_FALSE(OwnerChannel::Ask(folder, "sign-in")) << "no server runs";
    std::vector<std::string> heard;
    {
        OwnerChannel channel(folder, [&](const std::string& command) {
            heard.push_back(command);
            return command == "sign-in" ? std::string("Open http://127.0.0.1:1/#token=x\n") : std::string();
        });
        struct stat info {};
        ASSERT_EQ(::stat((folder / "control.sock").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600);
        EXPECT_EQ(OwnerChannel::Ask(folder, "sign-in"), "Open http://127.0.0.1:1/#token=x\n");
        EXPECT_EQ(OwnerChannel::Ask(folder, "nonsense"), "");
        EXPECT_EQ(OwnerChannel::Ask(folder, std::string(100, 'x')), "") << "a command too long is not heard";
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"sign-in", "nonsense"}));
    EXPECT_FALSE(OwnerChannel::Ask(folder, "sign-in")) << "the channel went with the server";
}

// The socket's path may be longer than a socket address holds.
TEST_F(OwnerChannelTest, AFolderWithALongPathIsReachedToo) {
    auto folder = Personal();
    for (int i = 0; i < 6; ++i) folder /= std::string(20, 'a' + i);
    std::filesystem::create_directories(folder);
    OwnerChannel channel(folder, [](const std::string&) { return std::string("ok\n"); });
    EXPECT_EQ(OwnerChannel::Ask(folder, "revoke-sessions"), "ok\n");
}

} // namespace
