/*
 * Takes and releases InstanceLock on one folder inside a single process, so a second lock is
 * refused even to the process that holds the first.
 */
#include "support/PersonalFolderTest.h"

#include "platform/web/server/InstanceLock.h"

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

namespace {

using platform::web::InstanceLock;
using platform::web::InstanceLockedException;

using InstanceLockTest = testsupport::PersonalFolderTest;

TEST_F(InstanceLockTest, OneServerPerDataFolderAndTheErrorNamesTheHolder) {
    // An optional lets reset() release the lock midway, so the last step can take the folder
    // again.
    std::optional<InstanceLock> first(std::in_place, Personal());
    try {
        InstanceLock second(Personal());
        FAIL() << "a second lock on the same folder";
    } catch (const InstanceLockedException& error) {
        const std::string message = error.what();
        // Holder and contender are this same process, so the id expected is our own.
        EXPECT_NE(message.find("process " + std::to_string(::getpid())), std::string::npos) << message;
        EXPECT_NE(message.find(Personal().string()), std::string::npos) << message;
    }
    first.reset();
    EXPECT_NO_THROW(InstanceLock again(Personal())) << "released with its holder";
}

} // namespace
