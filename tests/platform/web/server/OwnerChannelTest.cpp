/*
 * Runs both ends of OwnerChannel in one process: an instance listens on control.sock in its folder
 * and passes commands to its callback, while Ask connects through the same folder and returns the
 * reply. Three results are kept apart: an empty optional when nothing listens, a string (perhaps
 * empty) when the channel replies, and InvalidOperationException when a listener stays silent.
 */
#include "platform/web/server/OwnerChannel.h"

#include "platform/core/Errors.h"

#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::web::OwnerChannel;

using OwnerChannelTest = testsupport::PersonalFolderTest;

TEST_F(OwnerChannelTest, TheRunningServerAnswersItsOwnersCommandsAndNothingAnswersWithoutIt) {
    const auto folder = Personal();
    EXPECT_FALSE(OwnerChannel::Ask(folder, "sign-in")) << "no server runs";
    // Declared outside the channel's scope so that it outlives the callback filling it; it is
    // compared once the channel is gone.
    std::vector<std::string> heard;
    {
        OwnerChannel channel(folder, [&](const std::string& command) {
            heard.push_back(command);
            return command == "sign-in" ? std::string("Open http://127.0.0.1:1/#token=x\n") : std::string();
        });
        struct stat info {};
        ASSERT_EQ(::stat((folder / "control.sock").c_str(), &info), 0);
        // The mask drops the file type bits of st_mode and leaves the permissions: read and write
        // for the owner, nothing for anyone else.
        EXPECT_EQ(info.st_mode & 0777, 0600);
        EXPECT_EQ(OwnerChannel::Ask(folder, "sign-in"), "Open http://127.0.0.1:1/#token=x\n");
        EXPECT_EQ(OwnerChannel::Ask(folder, "nonsense"), "");
        EXPECT_EQ(OwnerChannel::Ask(folder, std::string(100, 'x')), "") << "a command too long is not heard";
    }
    // Three commands were sent and all got an answer, but the 100-character one is missing here:
    // its empty reply came without the callback being run.
    EXPECT_EQ(heard, (std::vector<std::string>{"sign-in", "nonsense"}));
    EXPECT_FALSE(OwnerChannel::Ask(folder, "sign-in")) << "the channel went with the server";
}

// A slow peer of the owner's own account holds the channel a few seconds
// at most, not a couple for each byte; one that never answers makes the
// command fail saying so, never as if no program ran.
TEST_F(OwnerChannelTest, ASlowPeerDelaysACommandOnlyBrieflyAndNoAnswerIsSaid) {
    const auto folder = Personal();
    {
        OwnerChannel channel(folder, [](const std::string&) { return std::string("ok\n"); });
        const int slow = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, (folder / "control.sock").c_str());
        ASSERT_EQ(::connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        std::atomic<bool> stop{false};
        // One byte every 300 ms would keep renewing a time limit that applied to single reads, so
        // a limit on the whole command is what ends this peer's turn.
        std::thread drip([&] {
            while (!stop) {
                ::send(slow, "x", 1, MSG_NOSIGNAL);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            }
        });
        // Gives the slow peer a head start, so the channel is already busy with it when the
        // command comes.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::optional<std::string> answer;
        // An exception leaving this scope would destroy the joinable thread and terminate the test
        // program, so its text is kept and compared after the join.
        try {
            answer = OwnerChannel::Ask(folder, "revoke-sessions");
        } catch (const platform::core::InvalidOperationException& error) {
            answer = error.what();
        }
        // The thread still sends on the descriptor, so it is stopped and joined before the close.
        stop = true;
        drip.join();
        ::close(slow);
        EXPECT_EQ(answer, "ok\n");
    }

    // Something listens on the socket and never answers.
    const int silent = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, (folder / "control.sock").c_str());
    // bind() fails on a path that exists, so this also needs the channel above to have removed its
    // socket file.
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Without an accept() the kernel still completes connections from the backlog, so Ask connects
    // and then waits for a reply in vain.
    ASSERT_EQ(::listen(silent, 4), 0);
    try {
        OwnerChannel::Ask(folder, "sign-in", std::chrono::milliseconds(300));
        ADD_FAILURE() << "a silent channel taken for an answer";
    } catch (const platform::core::InvalidOperationException& error) {
        EXPECT_NE(std::string(error.what()).find("did not answer in time"), std::string::npos) << error.what();
    }
    ::close(silent);
}

// The socket's path may be longer than a socket address holds.
TEST_F(OwnerChannelTest, AFolderWithALongPathIsReachedToo) {
    auto folder = Personal();
    // Adds six names of 20 letters, 6 * 21 = 126 characters with their separators, where Linux has
    // 108 bytes for a socket path.
    for (int i = 0; i < 6; ++i) folder /= std::string(20, 'a' + i);
    std::filesystem::create_directories(folder);
    OwnerChannel channel(folder, [](const std::string&) { return std::string("ok\n"); });
    EXPECT_EQ(OwnerChannel::Ask(folder, "revoke-sessions"), "ok\n");
}

} // namespace
