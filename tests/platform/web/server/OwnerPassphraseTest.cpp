/*
 * Drives OwnerPassphrase on a real folder: the passphrase is kept as a hash that a second instance
 * can check, and repeated wrong answers build up a wait that holds back right ones too. The test
 * of the waits replaces the clock, so time passes through Advance and not by sleeping.
 */
#include "support/PersonalFolderTest.h"

#include "platform/web/server/OwnerPassphrase.h"

#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

using platform::core::Clock;
using platform::core::DateTime;
using platform::core::FixedClock;
using platform::core::TimeSpan;
using platform::web::OwnerPassphrase;
using Outcome = OwnerPassphrase::Outcome;

using OwnerPassphraseTest = testsupport::PersonalFolderTest;

TEST_F(OwnerPassphraseTest, StoresOnlyAPrivateArgon2idHash) {
    OwnerPassphrase lock(Personal());
    EXPECT_FALSE(lock.IsSet());
    // An unset passphrase has an outcome of its own, so callers can tell it from a wrong answer.
    EXPECT_EQ(lock.Verify("anything").outcome, Outcome::NotSet);
    EXPECT_THROW(lock.Set(""), platform::core::ArgumentException);

    lock.Set("correct horse");
    EXPECT_TRUE(lock.IsSet());
    std::ifstream in(Personal() / "owner-passphrase");
    const std::string stored(std::istreambuf_iterator<char>(in), {});
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(stored.find("correct horse"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((Personal() / "owner-passphrase").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // Another instance (a restarted server) reads the same hash.
    EXPECT_EQ(OwnerPassphrase(Personal()).Verify("correct horse").outcome, Outcome::Accepted);
    lock.Clear();
    EXPECT_FALSE(lock.IsSet());
}

TEST_F(OwnerPassphraseTest, WrongAnswersMakeTheNextAttemptWaitLonger) {
    const auto clock = std::make_shared<FixedClock>(DateTime(2026, 1, 1));
    Clock::Override fixed(clock);
    OwnerPassphrase lock(Personal());
    lock.Set("correct horse");

    // The first wrong answer brings no wait: the next attempt, at the same instant, is Refused and
    // not TooSoon.
    EXPECT_EQ(lock.Verify("wrong").outcome, Outcome::Refused);
    std::vector<TimeSpan> waits;
    for (int i = 0; i < 3; ++i) {
        const auto refused = lock.Verify("wrong");
        ASSERT_EQ(refused.outcome, Outcome::Refused);
        waits.push_back(refused.retryAfter);
        // Even the right answer waits its turn.
        const auto early = lock.Verify("correct horse");
        EXPECT_EQ(early.outcome, Outcome::TooSoon);
        // An early attempt does not lengthen the wait, and advancing by exactly that wait is
        // enough for the next one to be heard.
        EXPECT_EQ(early.retryAfter, refused.retryAfter);
        clock->Advance(refused.retryAfter);
    }
    // Wrong answers two, three and four cost 1, 2 and 4 seconds.
    EXPECT_EQ(waits, (std::vector<TimeSpan>{TimeSpan::FromSeconds(1), TimeSpan::FromSeconds(2), TimeSpan::FromSeconds(4)}));

    EXPECT_EQ(lock.Verify("correct horse").outcome, Outcome::Accepted);
    // A count carried on from the four earlier failures would give a wait here.
    EXPECT_EQ(lock.Verify("wrong").retryAfter, TimeSpan()) << "a success starts the count again";
}

} // namespace
