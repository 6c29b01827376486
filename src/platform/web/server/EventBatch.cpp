/*
 * Turns the body of one POST into an EventBatch, or throws core::FormatException at the first
 * thing wrong, so a caller gets the whole batch or nothing. ParseEventBatch bounds the size,
 * parses the JSON and walks its members; ParseEvent decodes each entry of the list into a
 * WebEvent, with Unsigned and Id checking the typed fields. The tab id is copied into the events
 * last.
 */
#include "platform/web/server/EventBatch.h"

#include "platform/core/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace platform::web {

namespace {

using nlohmann::json;

constexpr std::size_t kMaxIdLength = 128;
constexpr std::size_t kMaxTextBytes = 128 * 1024;
constexpr std::size_t kMaxNumbers = 8;
// Batch object, events array, event object, numbers array.
constexpr int kMaxDepth = 4;

// TakeEvents sends this message back as the body of its 400, so callers name the field at fault
// and never quote its value.
[[noreturn]] void Refuse(const std::string& why) {
    throw core::FormatException("Event batch refused: " + why);
}

std::uint64_t Unsigned(const json& value, const char* field) {
    // The parser stores non-negative integers as unsigned, so -1 and 1.0 fail here, as does a
    // number past 64 bits, which it keeps as a double.
    if (!value.is_number_unsigned()) Refuse(std::string("'") + field + "' is not a whole number >= 0");
    return value.get<std::uint64_t>();
}

std::string Id(const json& value, const char* field) {
    if (!value.is_string() || !IsProtocolId(value.get_ref<const std::string&>(), kMaxIdLength))
        Refuse(std::string("'") + field + "' is not an id");
    return value.get<std::string>();
}

WebEvent ParseEvent(const json& item) {
    if (!item.is_object()) Refuse("an event is not an object");
    WebEvent event;
    bool hasSeq = false;
    bool hasType = false;
    bool hasNumbers = false;
    for (const auto& [name, value] : item.items()) {
        if (name == "seq") {
            event.seq = Unsigned(value, "seq");
            hasSeq = true;
        } else if (name == "rev") {
            event.rev = Unsigned(value, "rev");
        } else if (name == "t") {
            if (!value.is_string()) Refuse("'t' is not a text");
            const auto type = ParseEventType(value.get_ref<const std::string&>());
            if (!type) Refuse("unknown event type");
            event.type = *type;
            hasType = true;
        } else if (name == "id") {
            event.id = Id(value, "id");
        } else if (name == "key") {
            event.key = Id(value, "key");
        } else if (name == "v") {
            if (!value.is_string()) Refuse("'v' is not a text");
            if (value.get_ref<const std::string&>().size() > kMaxTextBytes) Refuse("'v' is too long");
            event.text = value.get<std::string>();
        } else if (name == "b") {
            if (!value.is_boolean()) Refuse("'b' is not true or false");
            event.flag = value.get<bool>();
        } else if (name == "i") {
            // Positive integers arrive as unsigned, and get would wrap those past the signed
            // range: 9223372036854775808 would turn into -9223372036854775808.
            if (!value.is_number_integer()
                || (value.is_number_unsigned()
                    && value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
                Refuse("'i' is not a whole number");
            event.number = value.get<std::int64_t>();
        } else if (name == "n" || name == "sel") {
            // "sel" is a text field's caret, "n" any other numbers: one list either way.
            // An empty list counts too: the grammar allows one of the two.
            if (hasNumbers) Refuse("both 'n' and 'sel'");
            hasNumbers = true;
            const std::size_t most = name == "sel" ? 2 : kMaxNumbers;
            if (!value.is_array() || value.size() > most) Refuse("'" + name + "' is not a short list of numbers");
            for (const auto& number : value) {
                if (!number.is_number() || !std::isfinite(number.get<double>()))
                    Refuse("'" + name + "' holds a non-number");
                event.numbers.push_back(number.get<double>());
            }
        } else {
            Refuse("unknown field in an event");
        }
    }
    // A 'seq' of 0 is refused like a missing one: TabState::lastSeq starts at 0 and only greater
    // numbers count as new.
    if (!hasSeq || event.seq == 0) Refuse("an event without 'seq'");
    if (!hasType) Refuse("an event without 't'");
    return event;
}

} // namespace

bool IsProtocolId(std::string_view text, std::size_t maxLength) {
    // The lambda takes unsigned char because isalnum is undefined for a negative char, which a
    // UTF-8 byte may be.
    return !text.empty() && text.size() <= maxLength && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_' || c == '.' || c == ':' || c == '-';
    });
}

EventBatch ParseEventBatch(std::string_view text) {
    if (text.size() > kMaxEventBatchBytes) Refuse("too large");
    json document;
    try {
        // The root object starts at depth 0 and a number in 'sel' sits at depth 4, so a value
        // inside one more array, at 5, stops the parse. FormatException is no json::exception and
        // passes the catch below unchanged.
        document = json::parse(text, [](int depth, json::parse_event_t, json&) {
            if (depth > kMaxDepth) throw core::FormatException("Event batch refused: nested too deeply");
            return true;
        });
    } catch (const json::exception&) {
        Refuse("not JSON");
    }
    if (!document.is_object()) Refuse("not an object");

    EventBatch batch;
    bool hasEvents = false;
    for (const auto& [name, value] : document.items()) {
        if (name == "tab") {
            if (!value.is_string() || !IsProtocolId(value.get_ref<const std::string&>(), kMaxTabIdLength))
                Refuse("'tab' is not a tab id");
            batch.tab = value.get<std::string>();
        } else if (name == "events") {
            if (!value.is_array()) Refuse("'events' is not a list");
            if (value.size() > kMaxEventsPerBatch) Refuse("too many events");
            hasEvents = true;
            for (const auto& item : value) {
                auto event = ParseEvent(item);
                // Strict order lets TakeEvents take the last event's seq as the highest: 41, 43
                // passes, 41, 41 does not.
                if (!batch.events.empty() && event.seq <= batch.events.back().seq)
                    Refuse("'seq' does not increase within the batch");
                batch.events.push_back(std::move(event));
            }
        } else {
            Refuse("unknown field");
        }
    }
    if (batch.tab.empty()) Refuse("no 'tab'");
    // An empty list is a valid batch, so only the flag tells it from a missing one.
    if (!hasEvents) Refuse("no 'events'");
    // Done last because json keeps members sorted by name: 'events' is read before 'tab' whatever
    // order the client sent.
    for (auto& event : batch.events) event.tab = batch.tab;
    return batch;
}

} // namespace platform::web
