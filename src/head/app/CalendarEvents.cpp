/*
 * Turns a reminder into iCalendar text and back, and joins several such texts into one feed.
 * WriteCalendarEvent escapes each text, puts it behind its property name and lets AddLine fold it;
 * ReadCalendarEvent goes the other way, unfolding first, then splitting at the colon, then
 * unescaping. The joining works on the raw bytes and relies on the exact BEGIN and END lines that
 * the writer puts out. Nothing is kept between calls.
 */
#include "head/app/CalendarEvents.h"

#include "platform/core/Utf8.h"

#include <cstdio>
#include <vector>

namespace kelo::head {

using platform::core::DateTime;
using platform::core::DateTimeKind;
using platform::core::Utf8;

namespace {

constexpr std::string_view ProductId = "-//kelo//reminders//EN";
constexpr std::string_view EventBegin = "BEGIN:VEVENT";
constexpr std::string_view EventEnd = "END:VEVENT\r\n";
constexpr std::string_view LineEnd = "\r\n";
// Octets of a content line, without its line end; a folded line's leading blank counts.
constexpr std::size_t LineOctets = 75;

// The UTC form (yyyyMMddTHHmmssZ), which holds every year of DateTime.
std::string IcalTime(DateTime utc) {
    // Sixteen characters and the closing zero; a year of more than four digits would not fit.
    char text[17];
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02dZ", utc.Year(), utc.Month(), utc.Day(), utc.Hour(),
                  utc.Minute(), utc.Second());
    return text;
}

std::optional<DateTime> FromIcal(std::string_view text) {
    // Only the form IcalTime writes is taken: 20240305T070900Z gives 2024, 3, 5, 7, 9 and 0, while
    // a local time without the Z gives nothing.
    if (text.size() != 16 || text[8] != 'T' || text[15] != 'Z') return std::nullopt;
    int parts[6] = {};
    const std::size_t starts[6] = {0, 4, 6, 9, 11, 13};
    const std::size_t lengths[6] = {4, 2, 2, 2, 2, 2};
    for (std::size_t part = 0; part < 6; ++part)
        for (std::size_t at = starts[part]; at < starts[part] + lengths[part]; ++at) {
            if (text[at] < '0' || text[at] > '9') return std::nullopt;
            parts[part] = parts[part] * 10 + (text[at] - '0');
        }
    // The digits may still name no real time, such as month 13; the exception for it becomes an
    // empty result.
    try {
        return DateTime(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], DateTimeKind::Utc);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// A TEXT value: well-formed UTF-8, every line break (CRLF, CR or LF) as \n,
// backslash, semicolon and comma escaped, and no control character but TAB.
std::string EscapeText(std::string_view raw) {
    const std::string text = Utf8::Repaired(raw);
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '\r' || c == '\n') {
            // Skipping the LF of a CRLF keeps one line break from becoming two.
            if (c == '\r' && at + 1 < text.size() && text[at + 1] == '\n') ++at;
            escaped += "\\n";
        } else if (c == '\\' || c == ';' || c == ',') {
            escaped += '\\';
            escaped += c;
        } else if (c == '\t' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)) {
            escaped += c;
        }
    }
    return escaped;
}

std::string UnescapeText(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (std::size_t at = 0; at < value.size(); ++at) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (value[at] != '\\' || at + 1 == value.size()) {
            text += value[at];
            continue;
        }
        const char next = value[++at];
        text += next == 'n' || next == 'N' ? '\n' : next;
    }
    return text;
}

// Appends the content line folded at LineOctets octets, never inside a
// UTF-8 character, each piece ended by CRLF.
void AddLine(std::string& out, std::string_view line) {
    // A line of 200 ASCII octets comes out as pieces of 75, 74 and 51: later pieces have room for
    // one octet less, because the blank in front of them counts.
    std::size_t room = LineOctets;
    while (line.size() > room) {
        const auto piece = Utf8::Truncated(line, room);
        out.append(piece);
        out.append(LineEnd);
        out += ' ';
        line.remove_prefix(piece.size());
        room = LineOctets - 1;
    }
    out.append(line);
    out.append(LineEnd);
}

void AddProperty(std::string& out, std::string_view name, std::string_view value) {
    std::string line(name);
    line += ':';
    line += value;
    AddLine(out, line);
}

// The content lines, unfolded.
std::vector<std::string> ContentLines(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Exactly one blank is dropped, the one the fold added; a space of the text itself that
        // follows it stays.
        if (!lines.empty() && !line.empty() && (line.front() == ' ' || line.front() == '\t'))
            lines.back().append(line.substr(1));
        else
            lines.emplace_back(line);
    }
    return lines;
}

} // namespace

std::string WriteCalendarEvent(const CalendarEvent& event, DateTime stamp) {
    std::string out;
    AddProperty(out, "BEGIN", "VCALENDAR");
    AddProperty(out, "VERSION", "2.0");
    AddProperty(out, "PRODID", ProductId);
    AddProperty(out, "BEGIN", "VEVENT");
    AddProperty(out, "UID", EscapeText(event.Uid));
    AddProperty(out, "DTSTAMP", IcalTime(stamp));
    AddProperty(out, "DTSTART", IcalTime(event.Start));
    AddProperty(out, "DTEND", IcalTime(event.End));
    AddProperty(out, "SUMMARY", EscapeText(event.Title));
    if (!event.Notes.empty()) AddProperty(out, "DESCRIPTION", EscapeText(event.Notes));
    if (event.Alarm) {
        AddProperty(out, "BEGIN", "VALARM");
        AddProperty(out, "ACTION", "DISPLAY");
        // Without the VALUE parameter a TRIGGER is read as a duration relative to the start.
        AddProperty(out, "TRIGGER;VALUE=DATE-TIME", IcalTime(*event.Alarm));
        // A DISPLAY alarm must have its own DESCRIPTION; the reader skips it, or the title would
        // replace the notes.
        AddProperty(out, "DESCRIPTION", EscapeText(event.Title));
        AddProperty(out, "END", "VALARM");
    }
    AddProperty(out, "END", "VEVENT");
    AddProperty(out, "END", "VCALENDAR");
    return out;
}

std::optional<CalendarEvent> ReadCalendarEvent(std::string_view calendar) {
    CalendarEvent event;
    bool inEvent = false, inAlarm = false, seen = false;
    std::optional<DateTime> start, end;
    for (const auto& line : ContentLines(calendar)) {
        // The first colon ends the name, so SUMMARY:Oil: 5 l keeps "Oil: 5 l" as its value.
        // Cutting the head at a semicolon lets TRIGGER;VALUE=DATE-TIME match as TRIGGER.
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        const std::string_view head = std::string_view(line).substr(0, colon);
        const std::string_view name = head.substr(0, head.find(';'));
        const std::string_view value = std::string_view(line).substr(colon + 1);
        // The order of the branches matters: seen shuts out a second event, and TRIGGER is taken
        // before the branch that drops the other lines of an alarm.
        if (name == "BEGIN" && value == "VEVENT" && !seen) inEvent = seen = true;
        else if (name == "END" && value == "VEVENT") inEvent = false;
        else if (inEvent && name == "BEGIN" && value == "VALARM") inAlarm = true;
        else if (inEvent && name == "END" && value == "VALARM") inAlarm = false;
        else if (inEvent && inAlarm && name == "TRIGGER") event.Alarm = FromIcal(value);
        else if (!inEvent || inAlarm) continue;
        else if (name == "UID") event.Uid = UnescapeText(value);
        else if (name == "SUMMARY") event.Title = UnescapeText(value);
        else if (name == "DESCRIPTION") event.Notes = UnescapeText(value);
        else if (name == "DTSTART") start = FromIcal(value);
        else if (name == "DTEND") end = FromIcal(value);
    }
    // A time that FromIcal refused counts as missing too.
    if (!seen || !start || !end) return std::nullopt;
    event.Start = *start;
    event.End = *end;
    return event;
}

std::string JoinCalendarEvents(const std::vector<std::string>& calendars) {
    std::string feed;
    AddProperty(feed, "BEGIN", "VCALENDAR");
    AddProperty(feed, "VERSION", "2.0");
    AddProperty(feed, "PRODID", ProductId);
    for (const auto& calendar : calendars) {
        // The first BEGIN:VEVENT and the last END:VEVENT are the real ones even when a title holds
        // the same words, since the texts lie between them.
        const auto begin = calendar.find(EventBegin);
        const auto end = calendar.rfind(EventEnd);
        if (begin == std::string::npos || end == std::string::npos || end < begin) continue;
        // The copied length includes the CRLF in EventEnd, so the next block starts on a line of
        // its own.
        feed.append(calendar, begin, end + EventEnd.size() - begin);
    }
    AddProperty(feed, "END", "VCALENDAR");
    return feed;
}

} // namespace kelo::head
