/*
 * Checks date conversion and date formatting against fixed dates in the Berlin time zone. The
 * conversion test compares the results of two helpers for the same instant written with different
 * kinds, then converts one back. The formatting test sets a British culture, because the expected
 * texts depend on it, and resets it at the end.
 */
#include "head/app/DateServices.h"

#include "support/TimeZoneTest.h"
#include "platform/core/CultureInfo.h"

#include <gtest/gtest.h>

namespace {

using kelo::head::DateConversionHelper;
using kelo::head::DateFormatService;
using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::DateTimeKind;

class DateServicesTest : public testsupport::TimeZoneTest {};

TEST_F(DateServicesTest, ConversionsReadTheKindAndRoundTrip) {
    Use(Berlin);
    // Berlin is two hours ahead of UTC in July, so 12:00 UTC and 14:00 local are one instant. The
    // value without a kind can mean either, depending on the helper.
    const DateTime unspecified(2026, 7, 1, 12, 0, 0);
    const DateTime utc(2026, 7, 1, 12, 0, 0, DateTimeKind::Utc);
    const DateTime local(2026, 7, 1, 14, 0, 0, DateTimeKind::Local);

    // ToUtcNSDate takes an unspecified kind as UTC, whereas ToLocalKindNSDate takes it as local
    // time; hence 12:00 plus two hours to match 14:00 local.
    EXPECT_EQ(DateConversionHelper::ToUtcNSDate(unspecified), DateConversionHelper::ToUtcNSDate(utc));
    EXPECT_EQ(DateConversionHelper::ToLocalKindNSDate(unspecified.AddHours(2)),
              DateConversionHelper::ToLocalKindNSDate(local));
    // A date-time whose kind is set is converted the same way by both.
    EXPECT_EQ(DateConversionHelper::ToUtcNSDate(local), DateConversionHelper::ToLocalKindNSDate(local));
    EXPECT_EQ(DateConversionHelper::ToUtcNSDate(utc), DateConversionHelper::ToLocalKindNSDate(local));

    const auto back = DateConversionHelper::ToLocalDateTime(DateConversionHelper::ToUtcNSDate(utc));
    EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    // Ticks count the wall-clock time, so the way back must yield 14:00, not 12:00.
    EXPECT_EQ(back.Ticks(), local.Ticks());
}

TEST_F(DateServicesTest, FormatsWithTheThreePatterns) {
    Use(Berlin);
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("en-GB"));
    // A one-digit day and month show the padding: the long pattern writes 9, the short one 09/03.
    const DateTime date(2026, 3, 9, 8, 5, 0, DateTimeKind::Local);
    EXPECT_EQ(DateFormatService::FormatDate(date, false), "9 March 2026");
    EXPECT_EQ(DateFormatService::FormatDate(date, true), "9 March 2026 08:05");
    EXPECT_EQ(DateFormatService::FormatDateShort(date), "09/03/2026");

    // The lists' texts: a medium's date long, a document's short.
    kelo::head::DateDisplayService display;
    EXPECT_EQ(display.GetDateText(date, kelo::IDateDisplayService::MediaDate), "9 March 2026");
    EXPECT_EQ(display.GetDateText(date, kelo::IDateDisplayService::DocumentDate), "09/03/2026");
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
}

} // namespace
