// Reminders as calendar events: the owner is asked once; each service gets
// its own event file, read back with libical, with the start placed in UTC
// by the zone rules of its own date and one alarm; setting it again writes
// the same event with its one alarm replaced; a refusal makes no event; the
// feed joins every event and the server answers it only for its token.

#include "head/app/CalendarService.h"
#include "head/app/TabEffects.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "platform/web/server/HttpServer.h"
#include "support/ViewModelFixture.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <sstream>

namespace kelo::head {
namespace {

using platform::core::DateTime;
using platform::core::DateTimeKind;
using platform::core::Guid;
using platform::core::TimeSpan;
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t Count(const std::string& text, std::string_view part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

class CalendarServiceTest : public testsupport::ViewModelTest {
protected:
    void SetUp() override {
        ViewModelTest::SetUp();
        if (const char* tz = std::getenv("TZ")) savedTz_ = tz;
        ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        ::tzset();
        kelo::AppResources::SetCulture(platform::core::CultureInfo::GetCultureInfo("en"));
        folder = fs::temp_directory_path() / ("kelo-calendar-" + Guid::NewGuid().ToString());
        calendar = std::make_unique<CalendarService>(folder, effects, facade);
    }
    void TearDown() override {
        calendar.reset();
        fs::remove_all(folder);
        kelo::AppResources::SetCulture(std::nullopt);
        if (savedTz_) ::setenv("TZ", savedTz_->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
        ViewModelTest::TearDown();
    }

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
    std::optional<bool> Set(ReminderRequest request) { return Await(calendar->SetReminderAsync(std::move(request))); }
    void Answer(const std::string& button) {
        Settle();
        ASSERT_TRUE(driver.Alerts().HasPending());
        driver.Press(button);
        Settle();
    }
    std::vector<fs::path> EventFiles() const {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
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

    auto again = Request(first, 5);
    again.EventIdentifier = firstLink->Text2;
    EXPECT_EQ(Set(again), true);
    EXPECT_EQ(EventFiles().size(), 2u);
    const auto text = ReadAll(file);
    EXPECT_EQ(Count(text, "BEGIN:VALARM"), 1u) << "the alarm is replaced, not added";
    EXPECT_EQ(ReadCalendarEvent(text)->Alarm, DateTime(2024, 7, 1, 11, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(Await(facade->GetRecordT08Async(first))->Id, firstLink->Id) << "no second link row";

    // A winter date is placed by winter time.
    auto winter = Request(Guid::NewGuid(), 0);
    winter.Start = DateTime(2024, 12, 1, 14, 0, 0);
    EXPECT_EQ(Set(winter), true);
    const auto winterEvent = ReadCalendarEvent(ReadAll(*calendar->EventFile(*Await(facade->GetRecordT08Async(winter.Id))->Text2)));
    EXPECT_EQ(winterEvent->Start, DateTime(2024, 12, 1, 13, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(winterEvent->Alarm, std::nullopt) << "kind 0 is no reminder";

    const auto feed = calendar->Feed();
    EXPECT_EQ(Count(feed, "BEGIN:VEVENT"), 3u);
    EXPECT_EQ(Count(feed, "BEGIN:VCALENDAR"), 1u);
    EXPECT_TRUE(ReadCalendarEvent(feed)) << "the feed is one calendar libical reads";
}

TEST_F(CalendarServiceTest, ARefusalIsKeptSaysSoAndMakesNoEvent) {
    auto setting = calendar->SetReminderAsync(Request(Guid::NewGuid()));
    Answer(AppResources::CancelButtonText());
    EXPECT_EQ(driver.Alerts().DescribePending(),
              "Alert \"" + AppResources::CalendarDeniedTitleText() + "\" \"" + AppResources::CalendarDeniedText() + "\" [" +
                  AppResources::OkButtonText() + "] [" + AppResources::CancelButtonText() + "]");
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_EQ(setting.Result(), false);
    EXPECT_TRUE(EventFiles().empty());

    auto next = calendar->SetReminderAsync(Request(Guid::NewGuid()));
    Settle();
    EXPECT_NE(driver.Alerts().DescribePending().find(AppResources::CalendarDeniedText()), std::string::npos)
        << "not asked again: told again";
    driver.Press(AppResources::OkButtonText());
    Settle();
    EXPECT_EQ(next.Result(), false);
}

TEST_F(CalendarServiceTest, TheFeedIsAnsweredOnlyForItsToken) {
    const auto data = folder / "data";
    fs::create_directories(data);
    EXPECT_FALSE(IsCalendarFeedToken(data, std::string(64, '0')));
    const auto token = CalendarFeedToken(data);
    EXPECT_EQ(token.size(), 64u);
    EXPECT_EQ(CalendarFeedToken(data), token) << "kept";
    EXPECT_TRUE(IsCalendarFeedToken(data, token));
    EXPECT_EQ(fs::status(data / "calendar-feed.token").permissions() & fs::perms::others_read, fs::perms::none);
    const auto renewed = RenewCalendarFeedToken(data);
    EXPECT_FALSE(IsCalendarFeedToken(data, token)) << "revoked";
    EXPECT_TRUE(IsCalendarFeedToken(data, renewed));
    EXPECT_EQ(CalendarFeedAddress(renewed, 8765), "webcal://127.0.0.1:8765/cal/" + renewed + ".ics");

    platform::async::Dispatcher http;
    platform::web::HttpServerOptions options;
    options.dataFolder = data;
    platform::web::HttpServer server(options, http);
    server.SetCalendarFeed([&](const std::string& asked) -> std::optional<std::string> {
        if (!IsCalendarFeedToken(data, asked)) return std::nullopt;
        return calendar->Feed();
    });
    server.Start();
    httplib::Client client("127.0.0.1", server.Port());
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
    server.Stop();
}

} // namespace
} // namespace kelo::head
