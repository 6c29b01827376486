// The scheduled services: a switch of the filter sheet between "all" and
// "upcoming" over 10,000 services of 20 vehicles (one selection, one load of
// the rows with their vehicle and shop names, the row models made as the
// list shows them) against the same query written by hand with the same row
// texts; and the calendar feed of 10,000 reminders against writing the same
// feed with libical alone. The ratios are printed at the end.
#include "BenchSupport.h"

#include "head/app/CalendarEvents.h"
#include "head/app/CalendarService.h"
#include "platform/async/Dispatcher.h"
#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"
#include "platform/core/DependencyService.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/INavigation.h"
#include "platform/orm/Value.h"
#include "shared/data/AppDbContext.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/ui/DateFormatHelper.h"
#include "shared/ui/DisplayText.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include <benchmark/benchmark.h>
#include <libical/ical.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using platform::core::DateTime;
using platform::core::DependencyService;
using platform::core::Guid;
using platform::core::TimeSpan;

namespace {

constexpr int Services = 10'000;
constexpr int Vehicles = 20;

// The logbook of the run and the calendar folder beside it, both filled once by the constructor.
// The filter benchmarks read the database and the calendar service gets the folder, while Event
// also feeds the libical side directly. It has no destructor that deletes the folder; main does
// that.
class Database {
public:
    static Database& Get() {
        static Database instance;
        // Set only after the instance stands, so it remains false if the constructor throws.
        created_ = true;
        return instance;
    }
    // Lets main ask whether there is a folder to delete without calling Get, which would build the
    // whole database just for that.
    static bool Created() { return created_; }

    const std::filesystem::path& Folder() const { return folder_; }
    const std::filesystem::path& File() const { return file_; }
    std::filesystem::path Calendar() const { return folder_ / "Calendar"; }

private:
    Database()
        : folder_(std::filesystem::temp_directory_path() / ("kelo-services-bench-" + std::to_string(::getpid()))),
          file_(folder_ / "logbook.db3") {
        std::filesystem::remove_all(folder_);
        // Creates the run's folder as well, being the parent of the calendar folder, so the
        // database file has a place to go.
        std::filesystem::create_directories(Calendar());
        // Has to come before the context below, which is given no path of its own.
        DependencyService::Register<kelo::IFileService>(std::make_shared<bench::FileService>(file_));
        // Fixes the culture, so that date texts do not change with the settings of the machine.
        platform::core::CultureInfo::SetCurrentCulture(platform::core::CultureInfo::GetCultureInfo("en-US"));
        kelo::AppDbContext context;
        std::vector<Guid> vehicles;
        for (int v = 0; v < Vehicles; ++v) {
            auto vehicle = std::make_shared<kelo::Vehicle>();
            vehicle->Id = Guid::NewGuid();
            vehicle->Name = "Car " + std::to_string(v);
            context.Vehicle().Add(vehicle);
            vehicles.push_back(vehicle->Id);
        }
        auto shop = std::make_shared<kelo::Shop>();
        shop->Id = Guid::NewGuid();
        shop->Name = "Rapid Repairs";
        context.Shop().Add(shop);
        const DateTime today = platform::core::Clock::Today();
        for (int i = 0; i < Services; ++i) {
            auto s = std::make_shared<kelo::ScheduledService>();
            s->Id = Guid::NewGuid();
            s->Detail5 = "service " + std::to_string(i);
            s->Description = "bring the key";
            // Spreads the dates from 365 days before today to 364 days after it: i = 0 is the
            // earliest, i = 365 is today. Counting from today keeps the share of upcoming rows the
            // same whenever the benchmark is run; 4,890 of the 10,000 fall on today or later.
            s->Date1 = today.AddDays(i % 730 - 365);
            s->Text1 = "08:30:00";
            s->Number1 = i % 9;
            // Deals the services out in turn, 500 to each of the 20 vehicles.
            s->VehicleId = vehicles[static_cast<std::size_t>(i % Vehicles)];
            s->ShopId = shop->Id;
            // Set on services 0, 7, 14 and so on, 1,429 in all. The "upcoming" query leaves them
            // out even when their date is still ahead.
            s->Flag1 = i % 7 == 0;
            s->ChangeStamp = "2026-01-01T10:00:00.0000000Z";
            context.ScheduledService().Add(s);
        }
        context.SaveChanges();

        // The reminders' events, as the calendar service keeps them.
        for (int i = 0; i < Services; ++i) {
            kelo::head::CalendarEvent event = Event(i);
            // One file for each event, named by its uid. The stamp is a fixed moment, the same one
            // Feed_Libical uses, so the output does not vary with the time of the run.
            std::ofstream(Calendar() / (event.Uid + ".ics"), std::ios::binary)
                << kelo::head::WriteCalendarEvent(event, DateTime(2026, 1, 1, 0, 0, 0, platform::core::DateTimeKind::Utc));
        }
    }

    static inline bool created_ = false;
    // The order matters: members are initialized as they are declared, and file_ is built from
    // folder_.
    std::filesystem::path folder_, file_;

public:
    // Depends on nothing but i, so the files in the calendar folder and the events given to
    // libical have the same content.
    static kelo::head::CalendarEvent Event(int i) {
        kelo::head::CalendarEvent event;
        char uid[40];
        // Gives 36 characters and the closing null, which fit into the 40: i = 42 ends in
        // 000000000042.
        std::snprintf(uid, sizeof uid, "00000000-0000-4000-8000-%012d", i);
        event.Uid = uid;
        event.Title = "Service " + std::to_string(i) + " \u2013 for \u2013 Car " + std::to_string(i % Vehicles);
        // The semicolon and the comma have to be escaped in iCalendar text, so writing the notes
        // includes that work.
        event.Notes = "Bring the key; the manual, and the log";
        // Runs from 2026-01-01 to 2027-12-31 at 08:30 UTC and then starts over. The end equals the
        // start, and the alarm is at 08:15.
        event.Start = DateTime(2026, 1, 1, 8, 30, 0, platform::core::DateTimeKind::Utc).AddDays(i % 730);
        event.End = event.Start;
        event.Alarm = event.Start - TimeSpan::FromMinutes(15);
        return event;
    }
};

// The closing table takes the median of the five repetitions, so one slow spell does not decide
// the ratio.
void Configure(benchmark::internal::Benchmark* family) {
    family->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->DisplayAggregatesOnly(true);
}

// --- the filter switch ------------------------------------------------------------

void Filter_ViewModel(benchmark::State& state) {
    Database::Get();
    // Declared before the list that is given it, so it is still there when the list is destroyed.
    bench::NoNavigation navigation;
    kelo::ScheduledServiceListViewModel list(std::make_shared<kelo::ScheduledServiceFacade>(),
                                             std::make_shared<kelo::VehicleFacade>(), navigation);
    (void)list.LoadVehiclesAsync();
    // Finishes loading the vehicles before the clock starts, so that the loop measures the
    // switches alone.
    platform::async::Dispatcher::Main().RunUntilIdle();
    // The sheet's first two options: all, then upcoming.
    std::size_t next = 0;
    for (auto _ : state) {
        // Turning an option on only starts the change; the rows are there once the dispatcher has
        // no work left, so both steps belong to the time.
        list.FilterOptions()[next]->SetIsOn(true);
        platform::async::Dispatcher::Main().RunUntilIdle();
        if (list.Records().Count() == 0) state.SkipWithError("no rows");
        // Swaps 0 and 1, so the time is the mean over both kinds of switch. Filter_Baseline
        // alternates in the same way and the two stay comparable.
        next = 1 - next;
    }
    // The rows left by the last switch: those of "all" after an odd number of passes, those of
    // "upcoming" after an even one.
    state.counters["rows"] = static_cast<double>(list.Records().Count());
}
BENCHMARK(Filter_ViewModel)->Apply(Configure);

// The same rows by hand: one statement with the vehicle and shop names, the
// row texts made as the list makes them.
void Filter_Baseline(benchmark::State& state) {
    Database::Get();
    SQLite::Database db(Database::Get().File().string(), bench::OpenFlags);
    bench::OpenAsConnectionDoes(db);
    // The column numbers used below follow this list, from 0 for the id to 11 and 12 for the
    // vehicle and shop names. The left joins keep a service whose vehicle or shop is not found;
    // its name is then null.
    const std::string columns =
        "SELECT s.\"Id\", s.\"Detail5\", s.\"Description\", s.\"Date1\", s.\"Text1\", s.\"Number1\", s.\"VehicleId\", "
        "s.\"ShopId\", s.\"Flag1\", s.\"ChangeStamp\", s.\"RecordFlag\", v.\"Name\", h.\"Name\" FROM \"ScheduledService\" s "
        "LEFT JOIN \"Vehicle\" v ON v.\"Id\" = s.\"VehicleId\" LEFT JOIN \"Shop\" h ON h.\"Id\" = s.\"ShopId\" "
        "WHERE s.\"RecordFlag\" = 0";
    const std::string order = " ORDER BY s.\"Detail5\", s.\"Number1\"";
    std::size_t next = 0;
    std::size_t rows = 0;
    for (auto _ : state) {
        // Put into the form of the stored dates, because the query compares the column with this
        // text.
        const std::string today = platform::orm::FormatStoredDateTime(platform::core::Clock::Today());
        SQLite::Statement query(db, next == 0 ? columns + order
                                              : columns + " AND s.\"Flag1\" = 0 AND s.\"Date1\" >= ?" + order);
        // Only the "upcoming" statement has a placeholder; binding a value to the other one would
        // throw.
        if (next == 1) query.bind(1, today);
        std::vector<std::shared_ptr<kelo::ScheduledServiceModel>> models;
        while (query.executeStep()) {
            auto model = std::make_shared<kelo::ScheduledServiceModel>();
            const auto date = platform::orm::ParseStoredDateTime(bench::TextOf(query.getColumn(3)));
            // A time that cannot be read counts as zero and is shown as 00:00; the stored
            // "08:30:00" becomes 08:30.
            const auto time = TimeSpan::TryParse(bench::TextOf(query.getColumn(4))).value_or(TimeSpan::Zero());
            const bool done = query.getColumn(8).getInt() != 0;
            const auto vehicle = bench::OptionalTextOf(query.getColumn(11));
            const auto shop = bench::OptionalTextOf(query.getColumn(12));
            model->SetId(Guid::Parse(bench::TextOf(query.getColumn(0))));
            model->SetDetail5(kelo::ToDisplayText(bench::TextOf(query.getColumn(1))));
            model->SetDescription(bench::OptionalTextOf(query.getColumn(2)));
            model->SetDate1(date);
            model->SetText1(time);
            model->SetVehicleId(Guid::Parse(bench::TextOf(query.getColumn(6))));
            model->SetShopId(Guid::Parse(bench::TextOf(query.getColumn(7))));
            // True for a service that is not done and is dated before today; one dated today does
            // not count yet.
            model->SetExtraFlag1(!done && date.Date() < platform::core::Clock::Today());
            // Joins the two names with a middle dot, as in "Car 3 · Rapid Repairs". A missing name
            // leaves its side empty, but the dot stays.
            model->SetExtraText2(vehicle.value_or("") + " \u00b7 " + shop.value_or(""));
            model->SetVehicleText(vehicle);
            model->SetShopText(shop);
            model->SetExtraText4(kelo::DateFormatHelper::FormatShownDate(date));
            model->SetExtraText5(time.ToString("hh\\:mm"));
            model->SetNumber1(query.getColumn(5).getInt());
            model->SetFlag1(done);
            models.push_back(std::move(model));
        }
        rows = models.size();
        benchmark::DoNotOptimize(models.data());
        next = 1 - next;
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(Filter_Baseline)->Apply(Configure);

// --- the calendar feed ----------------------------------------------------------

void Feed_CalendarService(benchmark::State& state) {
    Database::Get();
    // Gets the folder that the Database constructor filled with one .ics file for each event.
    const kelo::head::CalendarService calendar(Database::Get().Calendar(), nullptr, nullptr);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto feed = calendar.Feed();
        bytes = feed.size();
        benchmark::DoNotOptimize(feed.data());
    }
    // Both feed benchmarks report their size, so a large difference in what they write shows
    // beside the times.
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Feed_CalendarService)->Apply(Configure);

// The same 10,000 events written into one calendar by libical.
void Feed_Libical(benchmark::State& state) {
    Database::Get();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Builds the whole calendar anew in each pass. A property or component that is added
        // belongs to its parent from then on, so nothing below is freed one by one.
        icalcomponent* calendar = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
        icalcomponent_add_property(calendar, icalproperty_new_version("2.0"));
        icalcomponent_add_property(calendar, icalproperty_new_prodid("-//kelo//reminders//EN"));
        const auto utc = icaltimezone_get_utc_timezone();
        // Turns ticks into whole seconds since 1970, as libical expects: 2026-01-01 gives
        // 1767225600.
        const auto seconds = [](DateTime value) {
            return static_cast<time_t>((value.Ticks() - DateTime(1970, 1, 1).Ticks()) / TimeSpan::TicksPerSecond);
        };
        // The 0 says that this is a time and not just a date; with the UTC zone the values are
        // written with a closing Z.
        const auto stamp = icaltime_from_timet_with_zone(seconds(DateTime(2026, 1, 1)), 0, utc);
        for (int i = 0; i < Services; ++i) {
            const auto event = Database::Event(i);
            icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
            icalcomponent_add_property(vevent, icalproperty_new_uid(event.Uid.c_str()));
            icalcomponent_add_property(vevent, icalproperty_new_dtstamp(stamp));
            icalcomponent_add_property(vevent, icalproperty_new_dtstart(icaltime_from_timet_with_zone(seconds(event.Start), 0, utc)));
            icalcomponent_add_property(vevent, icalproperty_new_dtend(icaltime_from_timet_with_zone(seconds(event.End), 0, utc)));
            icalcomponent_add_property(vevent, icalproperty_new_summary(event.Title.c_str()));
            icalcomponent_add_property(vevent, icalproperty_new_description(event.Notes.c_str()));
            icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
            icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
            // An alarm at a fixed moment: the time is set and the duration is left null, as a
            // trigger holds one or the other.
            icaltriggertype trigger{};
            trigger.time = icaltime_from_timet_with_zone(seconds(*event.Alarm), 0, utc);
            trigger.duration = icaldurationtype_null_duration();
            icalproperty* when = icalproperty_new_trigger(trigger);
            // A trigger is read as a duration unless its value type says otherwise, so an absolute
            // time needs this parameter.
            icalproperty_add_parameter(when, icalparameter_new_value(ICAL_VALUE_DATETIME));
            icalcomponent_add_property(alarm, when);
            // A display alarm must have a description in iCalendar; the title of the event serves
            // for it.
            icalcomponent_add_property(alarm, icalproperty_new_description(event.Title.c_str()));
            icalcomponent_add_component(vevent, alarm);
            icalcomponent_add_component(calendar, vevent);
        }
        // This form of the call returns a buffer that belongs to the caller, so it is measured
        // first and then freed apart from the calendar.
        char* text = icalcomponent_as_ical_string_r(calendar);
        bytes = std::string_view(text).size();
        benchmark::DoNotOptimize(text);
        icalmemory_free_buffer(text);
        // Frees the events, alarms and properties along with the calendar; without it each pass
        // would leave 10,000 events in memory.
        icalcomponent_free(calendar);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(Feed_Libical)->Apply(Configure);

} // namespace

int main(int argc, char** argv) {
    // The names must be those of the registered functions, since the times are looked up by them.
    bench::RatioReporter reporter("operation (ms per call)", {
        {"a filter switch over 10,000 services of 20 vehicles", "Filter_ViewModel", "Filter_Baseline"},
        {"the calendar feed of 10,000 events", "Feed_CalendarService", "Feed_Libical"},
    });
    return bench::RunWithRatios(argc, argv, reporter, [] {
        std::error_code ignored; // a folder left in the temporary directory harms nothing
        // Created is asked first, as a run that selects no benchmark has built nothing. The error
        // code keeps a failed deletion from throwing.
        if (Database::Created()) std::filesystem::remove_all(Database::Get().Folder(), ignored);
    });
}
