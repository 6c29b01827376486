/*
 * Checks four ways of writing a byte count as text, which all divide by 1024 but differ in when
 * they move to the next unit and how many decimals they print. Tables of values and expected texts
 * probe the edges of each rule: zero, negative counts, exact powers and the ends of the long long
 * range. The last two tests cover the current culture's decimal separator and the photo folder
 * path; both change global settings and set them again before they end.
 */
#include "shared/ui/ByteSizeFormatter.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/core/PlatformFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

using kelo::ByteSizeFormatter;
using namespace platform::core;

namespace {

// The one value whose magnitude does not fit in a long long, so taking its absolute value
// overflows.
constexpr long long MinCount = std::numeric_limits<long long>::min();

struct ByteSizeCase {
    long long value;
    const char* expected;
};

} // namespace

// A unit is left while the count divided by 1024 still rounds to at least one. 513 / 1024 is
// 0.501, which rounds to 1 and gives "0.5 KiB", while 512 / 1024 is exactly 0.5, rounds to 0 and
// stays in bytes.
TEST(ByteSizeFormatterTest, FormatSizeStepsUpWhileTheQuotientRoundsToOne) {
    const ByteSizeCase cases[] = {
        {0, "0.0 B"},        {-5, "-5.0 B"},     {512, "512.0 B"},    // 0.5 rounds to the even 0
        {513, "0.5 KiB"},    {600, "0.6 KiB"},   {1023, "1.0 KiB"},   {1536, "1.5 KiB"},
        {1048576, "1.0 MiB"}, {5LL << 40, "5.0 TiB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ByteSizeFormatter::FormatSize(c.value), c.expected) << c.value;
}

// The unit changes at exact powers of 1024 and a zero decimal is dropped: 1100 / 1024 is 1.07,
// shown as "1.1KiB". The largest long long is just under 8 EiB and rounds up to "8EiB".
TEST(ByteSizeFormatterTest, FormatBytesUsesTheLargestWholeUnit) {
    const ByteSizeCase cases[] = {
        {0, "0B"},          {1023, "1023B"},         {1024, "1KiB"},     {1536, "1.5KiB"},
        {-2048, "-2KiB"},   {1048576, "1MiB"},       {1LL << 60, "1EiB"}, // exact powers stay in their unit
        {1100, "1.1KiB"},   {std::numeric_limits<long long>::max(), "8EiB"},
    };
    for (const auto& c : cases) EXPECT_EQ(ByteSizeFormatter::FormatBytes(c.value), c.expected) << c.value;
    EXPECT_THROW(ByteSizeFormatter::FormatBytes(MinCount), OverflowException);
}

// The step comes once the rounded number reaches 1000. 1023999 / 1024 is 999.999, which at one
// decimal rounds to 1000.0, so it moves on to 0.98 and prints "1.0 MiB". Unlike FormatBytes, this
// method accepts the smallest long long.
TEST(ByteSizeFormatterTest, SizeSuffixStepsUpAtOneThousand) {
    struct SuffixCase {
        long long value;
        int decimals;
        const char* expected;
    };
    const SuffixCase cases[] = {
        {0, 1, "0.0 B"},           {999, 1, "999.0 B"},         {1000, 1, "1.0 KiB"},
        {1048576, 1, "1.0 MiB"},   {1023 * 1024, 0, "1 MiB"},   {1023999, 1, "1.0 MiB"},
        {1500, 2, "1.46 KiB"},     {-1536, 1, "-1.5 KiB"},      {MinCount, 1, "-8.0 EiB"},
        {123456789, 3, "117.738 MiB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ByteSizeFormatter::SizeSuffix(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
    EXPECT_THROW(ByteSizeFormatter::SizeSuffix(1, -1), ArgumentOutOfRangeException);
}

// Below 1024 the count is printed whole; from there on it always has two decimals.
TEST(ByteSizeFormatterTest, FormatBytesShortKeepsSmallCountsPlain) {
    const ByteSizeCase cases[] = {{1023, "1023 B"}, {-5, "-5 B"}, {1024, "1.00 KiB"}, {1536, "1.50 KiB"}, {1LL << 20, "1.00 MiB"}};
    for (const auto& c : cases) EXPECT_EQ(ByteSizeFormatter::FormatBytesShort(c.value), c.expected) << c.value;
}

TEST(ByteSizeFormatterTest, NumbersFollowTheCurrentCulture) {
    const CultureInfo previous = CultureInfo::CurrentCulture();
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("de-DE"));
    // These are non-fatal checks, so a failure still reaches the line that restores the previous
    // culture.
    EXPECT_EQ(ByteSizeFormatter::FormatSize(1536), "1,5 KiB");
    EXPECT_EQ(ByteSizeFormatter::FormatBytes(1536), "1,5KiB");
    EXPECT_EQ(ByteSizeFormatter::SizeSuffix(999, 1), "999,0 B");
    CultureInfo::SetCurrentCulture(previous);
}

TEST(ByteSizeFormatterTest, PersonalFolderPathLiesBelowThePersonalFolder) {
    // The process id keeps test runs that go on at the same time out of each other's directory.
    auto root = std::filesystem::temp_directory_path() / ("kelo-personal-" + std::to_string(::getpid()));
    PlatformFolders::SetPersonal(root);
    EXPECT_EQ(ByteSizeFormatter::PersonalFolderPath(), root / "Library" / "Photos");
    // The test never creates this directory itself, so it must have come into being through the
    // calls above.
    EXPECT_TRUE(std::filesystem::is_directory(root));
    PlatformFolders::SetPersonal({});
    std::filesystem::remove_all(root);
}
