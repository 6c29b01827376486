// Reminders as calendar events: the owner is asked until the answer is yes;
// each service gets its own event file, read back with libical, with the
// start placed in UTC by the zone rules of its own date and one alarm;
// setting it again writes the same event with its one alarm replaced, even
// after its file has gone; a deleted service's event goes and a done one's
// alarm; the files are strict RFC 5545 whatever the texts hold; the feed
// joins every event and the server answers it only for its token.

#include "head/app/CalendarService.h"
#include "head/app/TabEffects.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "platform/core/Clock.h"
#include "platform/core/Utf8.h"
#include "platform/orm/Expr.h"
#include "platform/web/server/HttpServer.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <libical/ical.h>

#include <fstream>
#include <sstream>

namespace kelo::head {
namespace {

using platform::core::DateTime;
using platform::core::DateTimeKind;
using platform::core::Guid;
using platform::core::TimeSpan;
namespace fs = std::filesystem;

// Binary mode keeps the CRLF line ends as they are on disk, which the tests depend on. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search moves on by one character after each match, so overlapping matches count too: "aa"
// occurs twice in "aaa".
std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// Gives each test a calendar over its own temporary folder, in a fixed time zone and culture. The
// folder, the facade and the effects are held apart from the calendar, so a test can replace the
// calendar alone and so imitate a restart of the program.
class CalendarServiceTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        // Copied into a string before setenv, which may invalidate the pointer getenv returned.
        // The zone set next is a POSIX rule: UTC+1, and UTC+2 from the last Sunday in March to the
        // last Sunday in October, so no zone database is needed.
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        kelo::AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        folder = fs::temp_directory_path() / ("kelo-calendar-" + Guid::NewGuid().ToString());
        calendar = std::make_unique<CalendarService>(folder, effects, facade);
    }
    void TearDown() override {
        // The service goes before the folder it writes to is removed.
        calendar.reset();
        fs::remove_all(folder);
        kelo::AppResources::SetCulture(std::nullopt);
        // A variable that was not set before is unset again, since an empty TZ is not the same as
        // none. tzset then makes the C library take up the change.
        if (savedTz_) ::setenv("TZ", savedTz_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
        ViewModelTest::TearDown();
    }

    // The texts are chosen to be awkward: the title holds dashes outside ASCII, and the notes hold
    // a semicolon and a comma, both of which iCalendar escapes with a backslash.
    ReminderRequest Request(Guid id, int kind = 3) const {
        ReminderRequest request;
        request.Id = id;
        request.Title = "Oil change \u2013 for \u2013 Golf";
        request.Notes = "Bring the key; and the, manual";
        // 14:00 on a summer day in Berlin is 12:00 UTC.
        request.Start = DateTime(2024, 7, 1, 14, 0, 0);
        request.Kind = kind;
        return request;
    }
    // For calls that raise no question, since it waits for the result at once. A test that expects
    // a question keeps the task instead, answers, and then reads Result().
    std::optional<bool> Set(ReminderRequest request) { return Await(calendar->SetReminderAsync(std::move(request))); }
    // The first Settle lets the question appear, the second lets the waiting coroutine go on with
    // the answer. A failed ASSERT leaves only this helper, not the test that called it.
    void Answer(const std::string& button) {
        Settle();
        ASSERT_TRUE(driver.Alerts().HasPending());
        driver.Press(button);
        Settle();
    }
    // Empty when the service has no link row or the row holds no identifier, so a comparison with
    // a real identifier fails instead of reading through null.
    std::string LinkedUid(Guid service) {
        const auto link = Await(facade->GetRecordT08Async(service));
        return link && link->Text2 ? *link->Text2 : std::string();
    }
    // Counts in the database through a fresh context, because the facade's lookup returns a single
    // record and would not show a duplicate.
    int LinkRows(Guid service) {
        auto context = NewContext();
        auto query = context->RecordT08().Where(platform::orm::Col<&RecordT08::Guid1>() == service);
        return Await(query.CountAsync());
    }
    std::vector<fs::path> EventFiles() const {
        std::vector<fs::path> files;
        std::error_code none; // no folder before the first event
        for (const auto& entry : fs::directory_iterator(folder, none))
            if (entry.path().extension() == ".ics") files.push_back(entry.path());
        return files;
    }

    fs::path folder;
    std::shared_ptr<ScheduledServiceFacade> facade = std::make_shared<ScheduledServiceFacade>();
    std::shared_ptr<TabEffects> effects = std::make_shared<TabEffects>();
    std::unique_ptr<CalendarService> calendar;

private:
    std::optional<std::string> savedTz_;
};

TEST_F(CalendarServiceTest, EachServiceGetsOneEventWithOneAlarmAndASecondSaveReplacesIt) {
    const Guid first = Guid::NewGuid(), second = Guid::NewGuid();
    // The task is held, not awaited, because it cannot finish until the question is answered in
    // the next step.
    auto setting = calendar->SetReminderAsync(Request(first));
    Answer(AppResources::OkButtonText()); // the one question
    ASSERT_EQ(setting.Result(), true);
    EXPECT_EQ(Set(Request(second)), true) << "asked once only";
    EXPECT_FALSE(driver.Alerts().HasPending());

    const auto firstLink = Await(facade->GetRecordT08Async(first));
    const auto secondLink = Await(facade->GetRecordT08Async(second));
    ASSERT_TRUE(firstLink && secondLink);
    ASSERT_NE(firstLink->Text2, secondLink->Text2) << "two services, two events";
    ASSERT_EQ(EventFiles().size(), 2u);

    const auto file = *calendar->EventFile(*firstLink->Text2);
    const auto event = ReadCalendarEvent(ReadAll(file));
    ASSERT_TRUE(event);
    EXPECT_EQ(event->Uid, *firstLink->Text2);
    EXPECT_EQ(event->Title, "Oil change \u2013 for \u2013 Golf");
    EXPECT_EQ(event->Notes, "Bring the key; and the, manual") << "escaped by libical and read back whole";
    EXPECT_EQ(event->Start, DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(event->Alarm, DateTime(2024, 7, 1, 11, 45, 0, DateTimeKind::Utc)) << "kind 3: 15 minutes before";

    // The identifier from the link row marks this as a change to the first event. Kind 5 moves the
    // alarm from 11:45 to 11:00, one hour before the start at 12:00 UTC, so the rewritten file can
    // be told from the old one.
    auto again = Request(first, 5);
    again.EventIdentifier = firstLink->Text2;
    EXPECT_EQ(Set(again), true);
    EXPECT_EQ(EventFiles().size(), 2u);
    const auto text = ReadAll(file);
    EXPECT_EQ(Count(text, "BEGIN:VALARM"), 1u) << "the alarm is replaced, not added";
    EXPECT_EQ(ReadCalendarEvent(text)->Alarm, DateTime(2024, 7, 1, 11, 0, 0, DateTimeKind::Utc));
    // The same row id shows that the link was kept, not deleted and added again.
    EXPECT_EQ(Await(facade->GetRecordT08Async(first))->Id, firstLink->Id) << "no second link row";

    // A winter date is placed by winter time.
    auto winter = Request(Guid::NewGuid(), 0);
    // The same 14:00 as in summer, but only one hour ahead of UTC in December, so 13:00 UTC is
    // expected and not 12:00.
    winter.Start = DateTime(2024, 12, 1, 14, 0, 0);
    EXPECT_EQ(Set(winter), true);
    const auto winterEvent = ReadCalendarEvent(ReadAll(*calendar->EventFile(*Await(facade->GetRecordT08Async(winter.Id))->Text2)));
    EXPECT_EQ(winterEvent->Start, DateTime(2024, 12, 1, 13, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(winterEvent->Alarm, std::nullopt) << "kind 0 is no reminder";

    const auto feed = calendar->Feed();
    // The first, the second and the winter service: the changed first event is counted once.
    EXPECT_EQ(Count(feed, "BEGIN:VEVENT"), 3u);
    EXPECT_EQ(Count(feed, "BEGIN:VCALENDAR"), 1u);
    EXPECT_TRUE(ReadCalendarEvent(feed)) << "the feed is one calendar libical reads";
}

TEST_F(CalendarServiceTest, ARefusalSaysSoMakesNoEventAndIsAskedAgainNextTime) {
    auto setting = calendar->SetReminderAsync(Request(Guid::NewGuid()));
    Answer(AppResources::CancelButtonText());
    // A refusal is followed by a second alert that explains it, and the task ends with false only
    // after that one is closed too.
    EXPECT_EQ(driver.Alerts().DescribePending(),
              "Alert \"" + AppResources::CalendarDeniedTitleText() + "\" \"" + AppResources::CalendarDeniedText() + "\" [" +
                  AppResources::OkButtonText() + "] [" + AppResources::CancelButtonText() + "]");
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_EQ(setting.Result(), false);
    EXPECT_TRUE(EventFiles().empty());

    // The owner changed his mind: the next reminder asks again.
    auto next = calendar->SetReminderAsync(Request(Guid::NewGuid()));
    Settle();
    // The text must be that of the access question, not of the denial alert, which would also
    // count as pending.
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::CalendarAccessText()), std::string::npos);
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_EQ(next.Result(), true);
    EXPECT_EQ(EventFiles().size(), 1u);
    EXPECT_EQ(Set(Request(Guid::NewGuid())), true) << "a yes is kept";
    EXPECT_FALSE(driver.Alerts().HasPending());
}

// Starts each test with access already given, so no later call raises a question. Getting it takes
// one real reminder, of kind 0 and so without an alarm, which leaves one event in the folder that
// the tests have to allow for in their counts.
class GrantedCalendarTest : public CalendarServiceTest {
protected:
    void SetUp() override {
        CalendarServiceTest::SetUp();
        auto setting = calendar->SetReminderAsync(Request(Guid::NewGuid(), 0));
        Answer(AppResources::OkButtonText());
        ASSERT_EQ(setting.Result(), true);
    }
    // Due in two days, so that its alarm is still to come.
    ReminderRequest Coming(Guid id) const {
        auto request = Request(id);
        // Date() drops the time of day, so the start is 9:00 on the day after tomorrow. Even just
        // before midnight that is about 33 hours ahead, and the alarm 15 minutes earlier is still
        // to come.
        request.Start = platform::core::Clock::Now().Date().AddDays(2) + TimeSpan::FromHours(9);
        return request;
    }
    // Turns a request into a change of the event already stored. The service must have been set
    // before, or the identifier is empty.
    ReminderRequest Again(ReminderRequest request) {
        request.EventIdentifier = LinkedUid(request.Id);
        return request;
    }
};

TEST_F(GrantedCalendarTest, AServiceKeepsItsOneEventAndLinkRowWhateverHappenedToTheFile) {
    const Guid id = Guid::NewGuid();
    ASSERT_EQ(Set(Coming(id)), true);
    const auto uid = LinkedUid(id);
    const auto link = Await(facade->GetRecordT08Async(id))->Id;
    ASSERT_EQ(Set(Again(Coming(id))), true);
    EXPECT_EQ(LinkRows(id), 1) << "an existing event is changed, not made anew";
    EXPECT_EQ(LinkedUid(id), uid);
    EXPECT_EQ(Await(facade->GetRecordT08Async(id))->Id, link);

    // Removes the file behind the service's back. The link row still holds the identifier, so the
    // next save has to write the file again under the same name.
    fs::remove(*calendar->EventFile(uid));
    ASSERT_EQ(Set(Again(Coming(id))), true);
    EXPECT_EQ(LinkedUid(id), uid) << "the event keeps its identifier";
    EXPECT_EQ(Await(facade->GetRecordT08Async(id))->Id, link);
    EXPECT_EQ(LinkRows(id), 1);
    EXPECT_TRUE(fs::exists(*calendar->EventFile(uid))) << "its file is written again";
    // One entry in the feed shows that the rewritten event did not join an older copy.
    EXPECT_EQ(Count(calendar->Feed(), "UID:" + uid), 1u);
}

TEST_F(GrantedCalendarTest, AnIdentifierThatCouldNameAPathIsNeverUsedForAFile) {
    // Parts of paths, an absolute path, a dot, a blank, capitals, an empty name and one of 65
    // characters: all must give no file name at all, rather than a corrected one.
    for (const std::string& uid : std::vector<std::string>{"../outside", "..", "a.b", "a/b", "/tmp/x", "",
                                                            std::string(65, 'a'), "ABCDEF", "a b"}) {
        SCOPED_TRACE(uid);
        EXPECT_EQ(calendar->EventFile(uid), std::nullopt);
    }
    // The bad identifier is put in both places it can come from, the stored link row and the
    // request, so neither may be used to build a path.
    const Guid id = Guid::NewGuid();
    auto link = std::make_shared<RecordT08>();
    link->Guid1 = id;
    link->Text2 = "../outside";
    (void)Await(facade->AddRecordT08Async(link));
    auto request = Request(id);
    request.EventIdentifier = "../outside";
    ASSERT_EQ(Set(request), true);
    // This check and the next spell the same place in two ways, one level above the calendar's
    // folder.
    EXPECT_FALSE(fs::exists(folder.parent_path() / "outside.ics"));
    EXPECT_FALSE(fs::exists(folder / "../outside.ics"));
    const auto uid = LinkedUid(id);
    EXPECT_TRUE(calendar->EventFile(uid)) << "a new event of our own: " << uid;
    EXPECT_EQ(LinkRows(id), 1) << "the link that named no file of ours is replaced";
}

TEST_F(GrantedCalendarTest, OnlyAlarmsStillToComeAreSet) {
    const Guid past = Guid::NewGuid(), coming = Guid::NewGuid();
    ASSERT_EQ(Set(Request(past)), true); // 1 July 2024
    ASSERT_EQ(Set(Coming(coming)), true);
    // The event of 2024 was saved with kind 3, so it does have an alarm in its file, but that time
    // has passed and nothing is scheduled.
    EXPECT_FALSE(calendar->HasAlarm(LinkedUid(past)));
    EXPECT_TRUE(calendar->HasAlarm(LinkedUid(coming)));

    // At the next start, from the stored events.
    calendar = std::make_unique<CalendarService>(folder, effects, facade);
    calendar->ScheduleStoredAlarms();
    EXPECT_FALSE(calendar->HasAlarm(LinkedUid(past)));
    EXPECT_TRUE(calendar->HasAlarm(LinkedUid(coming)));
}

TEST_F(GrantedCalendarTest, ADeletedServiceLosesItsEventAndADoneOneItsAlarm) {
    const Guid done = Guid::NewGuid(), deleted = Guid::NewGuid();
    ASSERT_EQ(Set(Coming(done)), true);
    ASSERT_EQ(Set(Coming(deleted)), true);
    const auto doneUid = LinkedUid(done), deletedUid = LinkedUid(deleted);
    // Counted here because the fixture has already added an event of its own. The check after the
    // deletion compares with this number, not with a fixed one.
    const auto events = Count(calendar->Feed(), "BEGIN:VEVENT");

    // With true the service counts as done: the event and its texts stay, and only the alarm goes,
    // both the scheduled one and the one in the file.
    Await(calendar->EndReminderAsync(done, true));
    EXPECT_FALSE(calendar->HasAlarm(doneUid));
    const auto kept = ReadCalendarEvent(ReadAll(*calendar->EventFile(doneUid)));
    ASSERT_TRUE(kept) << "the event stays as a record";
    EXPECT_EQ(kept->Alarm, std::nullopt);
    EXPECT_EQ(kept->Title, "Oil change \u2013 for \u2013 Golf");

    // With false the service counts as deleted: the alarm, the file and the link row all go, and
    // the feed loses exactly one event.
    Await(calendar->EndReminderAsync(deleted, false));
    EXPECT_FALSE(calendar->HasAlarm(deletedUid));
    EXPECT_FALSE(fs::exists(*calendar->EventFile(deletedUid)));
    EXPECT_EQ(Await(facade->GetRecordT08Async(deleted)), nullptr);
    const auto feed = calendar->Feed();
    EXPECT_EQ(Count(feed, "BEGIN:VEVENT"), events - 1);
    EXPECT_EQ(Count(feed, "UID:" + deletedUid), 0u);
    EXPECT_EQ(Count(feed, "UID:" + doneUid), 1u);

    // The new calendar is built before the assignment destroys the old one, so for a moment both
    // exist over the same folder.
    calendar = std::make_unique<CalendarService>(folder, effects, facade);
    calendar->ScheduleStoredAlarms();
    EXPECT_FALSE(calendar->HasAlarm(doneUid)) << "not set again at the next start";
    Await(calendar->EndReminderAsync(Guid::NewGuid(), false)); // a service without a reminder
}

// What a strict reader of RFC 5545 sees: every line ended by CRLF, none
// longer than 75 octets, none cut inside a character, and the texts back as
// written, less what a calendar text cannot hold.
TEST(CalendarEventsTest, TheFileIsStrictRfc5545WhateverTheTextsHold) {
    const std::string seventyThree(73, 'x');
    std::string accents; // two-byte characters (e with acute) over three folds
    // 120 characters of two octets make 240 octets, more than three full lines of 75, so a fold
    // that counted octets alone could cut a character in half.
    for (int i = 0; i < 120; ++i) accents += "\xc3\xa9";
    struct Case {
        const char* what;
        std::string text;
        std::string read;
    };
    // Each case gives the text written and the text expected back. The 221 octets are 73
    // semicolons and 148 commas, each of which gains a backslash, so 442 are written. Literals
    // such as "a\x01" "b" are split because a hex escape would take the following letter as
    // another digit, and the null is added as a char because it would end a literal. The octet
    // 0xff is not UTF-8 and comes back as U+FFFD, the three octets ef bf bd.
    const Case cases[] = {
        {"folded right after 73 octets", seventyThree, seventyThree},
        {"147 octets", std::string(147, 'y'), std::string(147, 'y')},
        {"221 octets with escapes", std::string(73, ';') + std::string(148, ','), std::string(73, ';') + std::string(148, ',')},
        {"characters across the folds", "a" + accents, "a" + accents},
        {"line breaks of every kind", "Oil\rchange\r\nnow\nor later\ttab", "Oil\nchange\nnow\nor later\ttab"},
        {"control characters", std::string("a\x01" "b\x1f") + '\0' + "c\x7f" + "d", "abcd"},
        {"ill-formed UTF-8", "Ol\xff" "e", "Ol\xef\xbf\xbd" "e"},
        {"leading blanks", "  Oil change", "  Oil change"},
        {"a backslash at the end", "path\\", "path\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string& read = c.read;
        CalendarEvent event;
        event.Uid = Guid::NewGuid().ToString();
        event.Title = c.text;
        event.Notes = c.text;
        event.Start = DateTime(2024, 7, 1, 12, 0, 0, DateTimeKind::Utc);
        event.End = event.Start;
        event.Alarm = DateTime(2024, 7, 1, 11, 0, 0, DateTimeKind::Utc);
        // The second time is fixed as well, so the written text does not depend on the clock.
        const auto written = WriteCalendarEvent(event, DateTime(2024, 6, 1, 0, 0, 0, DateTimeKind::Utc));
        std::size_t start = 0;
        // Cuts the file at each CRLF and checks the piece before it. The search finds the first
        // full CRLF, so a lone CR or LF stays inside the piece and is caught there. The limit of
        // 75 octets does not include the line end.
        while (start < written.size()) {
            const auto end = written.find("\r\n", start);
            ASSERT_NE(end, std::string::npos) << "the last line ends in CRLF";
            const auto line = std::string_view(written).substr(start, end - start);
            EXPECT_LE(line.size(), 75u) << line;
            EXPECT_EQ(line.find_first_of("\r\n"), std::string_view::npos) << "no bare CR or LF";
            EXPECT_TRUE(platform::core::Utf8::IsValid(line)) << "no fold inside a character: " << line;
            // The cast is needed where char is signed: the octets of an accented letter would be
            // negative and fail the comparison with 0x20.
            for (const char ch : line)
                EXPECT_TRUE(ch == '\t' || static_cast<unsigned char>(ch) >= 0x20) << "a control character";
            start = end + 2;
        }
        const auto back = ReadCalendarEvent(written);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Title, read);
        EXPECT_EQ(back->Notes, read);

        // libical, as an independent reader, sees the one event whole.
        std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> parsed(icalparser_parse_string(written.c_str()),
                                                                        icalcomponent_free);
        ASSERT_TRUE(parsed);
        // The event belongs to the parsed tree and is freed with it, so it must not be freed on
        // its own.
        icalcomponent* vevent = icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
        ASSERT_TRUE(vevent);
        const std::string summary = icalcomponent_get_summary(vevent);
        // Only the case with two leading blanks is shortened here. For the others the first
        // character is no blank, and the whole text is compared.
        EXPECT_EQ(summary, read.substr(read.find_first_not_of(' '))) << "libical drops leading blanks";
        EXPECT_TRUE(icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT));
    }
}

TEST(CalendarEventsTest, DatesOfEveryYearAreWrittenInTheUtcForm) {
    // The first and last years of DateTime are included. The date in May leaves room for the end
    // an hour later and the alarm 15 minutes earlier, so neither leaves the range.
    for (const int year : {1, 1970, 2024, 3001, 9999}) {
        SCOPED_TRACE(year);
        CalendarEvent event;
        event.Uid = "a";
        event.Start = DateTime(year, 5, 1, 9, 30, 15, DateTimeKind::Utc);
        event.End = event.Start.AddHours(1);
        event.Alarm = event.Start.AddMinutes(-15);
        const auto written = WriteCalendarEvent(event, event.Start);
        char expected[32];
        // The year is padded to four digits: year 1 must appear as 00010501T093015Z.
        std::snprintf(expected, sizeof expected, "DTSTART:%04d0501T093015Z\r\n", year);
        EXPECT_NE(written.find(expected), std::string::npos) << written;
        const auto back = ReadCalendarEvent(written);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->Start, event.Start);
        EXPECT_EQ(back->End, event.End);
        EXPECT_EQ(back->Alarm, event.Alarm);
    }
}

TEST_F(CalendarServiceTest, TheFeedIsAnsweredOnlyForItsToken) {
    const auto data = folder / "data";
    fs::create_directories(data);
    // Before a token has been made nothing may match, not even a string of the right length.
    EXPECT_FALSE(IsCalendarFeedToken(data, std::string(64, '0')));
    const auto token = CalendarFeedToken(data);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(CalendarFeedToken(data), token) << "kept";
    EXPECT_TRUE(IsCalendarFeedToken(data, token));
    // The empty string, two beginnings, the token with a digit added and the token without its
    // first character: a comparison that stopped at the shorter length would accept some of these.
    for (const auto& wrong : {std::string(), token.substr(0, 1), token.substr(0, 63), token + "0", token.substr(1)}) {
        SCOPED_TRACE(wrong);
        EXPECT_FALSE(IsCalendarFeedToken(data, wrong)) << "only the whole token";
    }
    EXPECT_EQ(fs::status(data / "calendar-feed.token").permissions() & fs::perms::others_read, fs::perms::none);
    const auto renewed = RenewCalendarFeedToken(data);
    EXPECT_FALSE(IsCalendarFeedToken(data, token)) << "revoked";
    EXPECT_TRUE(IsCalendarFeedToken(data, renewed));
    // The port here is only part of the text, as no server is running yet.
    EXPECT_EQ(CalendarFeedAddress(renewed, 8765), "webcal://127.0.0.1:8765/cal/" + renewed + ".ics");
    // A phone on the network reaches the program only over TLS.
    EXPECT_EQ(CalendarFeedAddresses(renewed, 8765, {"192.168.1.20", "10.0.0.5"}, "AB:CD"),
              "webcal://127.0.0.1:8765/cal/" + renewed + ".ics\n"
              "  on this network: https://192.168.1.20:8765/cal/" + renewed + ".ics\n"
              "  on this network: https://10.0.0.5:8765/cal/" + renewed + ".ics\n"
              "  over TLS; the phone must show this certificate (SHA-256): AB:CD\n");
    // Without network addresses only the local line is left, with no word about TLS or a
    // certificate.
    EXPECT_EQ(CalendarFeedAddresses(renewed, 8765, {}, ""), CalendarFeedAddress(renewed, 8765) + "\n");

    platform::async::Dispatcher http;
    platform::web::HttpServerOptions options;
    options.dataFolder = data;
    platform::web::HttpServer server(options, http);
    // The callback refers to the test's locals and looks the token up at each request, so it goes
    // by the token that is valid at that time. An empty optional becomes the 404 checked below.
    server.SetCalendarFeed([&](const std::string& asked) -> std::optional<std::string> {
        if (!IsCalendarFeedToken(data, asked)) return std::nullopt;
        return calendar->Feed();
    });
    server.Start();
    // The port is asked of the server after Start, because the options above set none.
    httplib::Client client("127.0.0.1", server.Port());
    // The token from before the renewal, which has to be refused over HTTP just as by the direct
    // check.
    const auto refused = client.Get("/cal/" + token + ".ics");
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 404);
    EXPECT_EQ(client.Get("/cal/.ics")->status, 404);
    const auto answered = client.Get("/cal/" + renewed + ".ics");
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->status, 200);
    EXPECT_EQ(answered->get_header_value("Content-Type"), "text/calendar; charset=utf-8");
    EXPECT_NE(answered->body.find("BEGIN:VCALENDAR"), std::string::npos);
    EXPECT_EQ(client.Post("/cal/" + renewed + ".ics", "x", "text/plain")->status, 403) << "read-only";
    // Stopped while the folder and the calendar that the feed callback refers to still exist.
    server.Stop();
}

} // namespace
} // namespace kelo::head
