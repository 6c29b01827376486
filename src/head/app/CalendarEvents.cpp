#include "head/app/CalendarEvents.h"

#include <libical/ical.h>

#include <memory>

namespace kelo::head {

using platform::core::DateTime;

namespace {

constexpr std::string_view ProductId = "-//kelo//reminders//EN";
constexpr std::string_view EventBegin = "BEGIN:VEVENT";
constexpr std::string_view EventEnd = "END:VEVENT\r\n";

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

long long UnixSeconds(DateTime utc) {
    return (utc.Ticks() - DateTime(1970, 1, 1).Ticks()) / platform::core::TimeSpan::TicksPerSecond;
}

icaltimetype IcalTime(DateTime utc) {
    return icaltime_from_timet_with_zone(static_cast<time_t>(UnixSeconds(utc)), 0, icaltimezone_get_utc_timezone());
}

DateTime FromIcal(icaltimetype time) {
    const auto seconds = static_cast<long long>(icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone()));
    return DateTime(DateTime(1970, 1, 1).Ticks() + seconds * platform::core::TimeSpan::TicksPerSecond,
                    platform::core::DateTimeKind::Utc);
}

std::string Text(const char* text) { return text ? std::string(text) : std::string(); }

} // namespace

std::string WriteCalendarEvent(const CalendarEvent& event, DateTime stamp) {
    Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(std::string(ProductId).c_str()));
    icalcomponent* vevent = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(vevent, icalproperty_new_uid(event.Uid.c_str()));
    icalcomponent_add_property(vevent, icalproperty_new_dtstamp(IcalTime(stamp)));
    icalcomponent_add_property(vevent, icalproperty_new_dtstart(IcalTime(event.Start)));
    icalcomponent_add_property(vevent, icalproperty_new_dtend(IcalTime(event.End)));
    icalcomponent_add_property(vevent, icalproperty_new_summary(event.Title.c_str()));
    if (!event.Notes.empty()) icalcomponent_add_property(vevent, icalproperty_new_description(event.Notes.c_str()));
    if (event.Alarm) {
        icalcomponent* alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        icaltriggertype trigger{};
        trigger.time = IcalTime(*event.Alarm);
        trigger.duration = icaldurationtype_null_duration();
        icalproperty* when = icalproperty_new_trigger(trigger);
        icalproperty_add_parameter(when, icalparameter_new_value(ICAL_VALUE_DATETIME));
        icalcomponent_add_property(alarm, when);
        icalcomponent_add_property(alarm, icalproperty_new_description(event.Title.c_str()));
        icalcomponent_add_component(vevent, alarm);
    }
    icalcomponent_add_component(calendar.get(), vevent);
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    std::string written(text);
    icalmemory_free_buffer(text);
    return written;
}

std::optional<CalendarEvent> ReadCalendarEvent(std::string_view calendar) {
    const std::string text(calendar);
    Component parsed(icalparser_parse_string(text.c_str()));
    if (!parsed) return std::nullopt;
    icalcomponent* vevent = icalcomponent_isa(parsed.get()) == ICAL_VEVENT_COMPONENT
                                ? parsed.get()
                                : icalcomponent_get_first_component(parsed.get(), ICAL_VEVENT_COMPONENT);
    if (!vevent) return std::nullopt;
    CalendarEvent event;
    event.Uid = Text(icalcomponent_get_uid(vevent));
    event.Title = Text(icalcomponent_get_summary(vevent));
    event.Notes = Text(icalcomponent_get_description(vevent));
    event.Start = FromIcal(icalcomponent_get_dtstart(vevent));
    event.End = FromIcal(icalcomponent_get_dtend(vevent));
    if (icalcomponent* alarm = icalcomponent_get_first_component(vevent, ICAL_VALARM_COMPONENT))
        if (icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY))
            event.Alarm = FromIcal(icalproperty_get_trigger(trigger).time);
    return event;
}

std::string JoinCalendarEvents(const std::vector<std::string>& calendars) {
    std::string feed = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:";
    feed += ProductId;
    feed += "\r\n";
    for (const auto& calendar : calendars) {
        const auto begin = calendar.find(EventBegin);
        const auto end = calendar.rfind(EventEnd);
        if (begin == std::string::npos || end == std::string::npos || end < begin) continue;
        feed.append(calendar, begin, end + EventEnd.size() - begin);
    }
    feed += "END:VCALENDAR\r\n";
    return feed;
}

} // namespace kelo::head
