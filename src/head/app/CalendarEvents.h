#pragma once

#include "platform/core/DateTime.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::head {

// One reminder's calendar event; the times are in UTC.
struct CalendarEvent {
    std::string Uid;
    std::string Title;
    std::string Notes;
    platform::core::DateTime Start;
    platform::core::DateTime End;
    // When the alarm goes off; none for an event without one.
    std::optional<platform::core::DateTime> Alarm;
};

// A calendar of one event with its alarm (VEVENT and VALARM) as RFC 5545
// has it: times in the UTC form, texts escaped (line breaks as \n, control
// characters left out, ill-formed UTF-8 repaired), every line ended by CRLF
// and folded at 75 octets between characters. The stamp is the time of writing.
std::string WriteCalendarEvent(const CalendarEvent& event, platform::core::DateTime stamp);

// The first event of a calendar as WriteCalendarEvent writes it, with its
// texts exactly as they were written; nothing when the text holds no event
// with a start and an end.
std::optional<CalendarEvent> ReadCalendarEvent(std::string_view calendar);

// One calendar of all the events, each given as a calendar of its own
// (as WriteCalendarEvent writes them): their VEVENT blocks, unchanged.
std::string JoinCalendarEvents(const std::vector<std::string>& calendars);

} // namespace kelo::head
