// The event batches that browser tabs post.

#include "FuzzCheck.h"

#include "platform/web/server/EventBatch.h"

#include "platform/core/Errors.h"

#include <nlohmann/json.hpp>

#include <cmath>

using kelo::fuzz::Require;
using platform::web::EventBatch;
using platform::web::WebEvent;

namespace {

// The batch written out again with only the fields that carry something.
std::string Written(const EventBatch& batch) {
    nlohmann::json events = nlohmann::json::array();
    for (const auto& event : batch.events) {
        nlohmann::json item{{"seq", event.seq}, {"t", platform::web::WireName(event.type)}};
        // A zero or an empty text is left out, so the round trip holds only if the parser gives a
        // missing field that same value.
        if (event.rev != 0) item["rev"] = event.rev;
        if (!event.id.empty()) item["id"] = event.id;
        if (!event.key.empty()) item["key"] = event.key;
        if (!event.text.empty()) item["v"] = event.text;
        // The flag and the number are tested for presence, not value, so false and 0 are still
        // written.
        if (event.flag) item["b"] = *event.flag;
        if (event.number) item["i"] = *event.number;
        if (!event.numbers.empty()) item["n"] = event.numbers;
        events.push_back(std::move(item));
    }
    // dump throws on a string that is not UTF-8, and that exception is not caught here, so
    // accepting such a text would end the run.
    return nlohmann::json{{"tab", batch.tab}, {"events", std::move(events)}}.dump();
}

// Numbers are compared exactly, without tolerance. A field added to the event must be added here
// and in Written, or its loss goes unnoticed.
bool Same(const WebEvent& a, const WebEvent& b) {
    return a.tab == b.tab && a.seq == b.seq && a.rev == b.rev && a.type == b.type && a.id == b.id && a.key == b.key
           && a.text == b.text && a.flag == b.flag && a.number == b.number && a.numbers == b.numbers;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = kelo::fuzz::AsText(data, size);
    EventBatch batch;
    try {
        batch = platform::web::ParseEventBatch(text);
    } catch (const platform::core::FormatException&) {
        // Only a FormatException counts as a refusal; another exception leaves the function.
        return 0;
    }

    // What is accepted keeps the limits: a tab id, few events, increasing
    // sequence numbers, finite numbers.
    Require(platform::web::IsProtocolId(batch.tab, 64), "an accepted batch has no tab id", text);
    Require(batch.events.size() <= platform::web::kMaxEventsPerBatch, "too many events accepted", text);
    for (std::size_t i = 0; i < batch.events.size(); ++i) {
        const auto& event = batch.events[i];
        Require(event.tab == batch.tab && event.seq > 0, "an event lacks its tab or seq",
                text);
        // Gaps are allowed but repeats are not: 3, 7 passes and 3, 3 fails.
        Require(i == 0 || event.seq > batch.events[i - 1].seq, "sequence numbers do not increase", text);
        // This has to come before Written, because JSON has no infinity or NaN and dump would
        // write null for them.
        for (const double number : event.numbers) Require(std::isfinite(number), "a number is not finite", text);
    }

    // Written out again, it reads back the same.
    const auto again = Written(batch);
    EventBatch reread;
    try {
        reread = platform::web::ParseEventBatch(again);
    } catch (const platform::core::FormatException& error) {
        Require(false, "an accepted batch written out is refused", error.what());
    }
    // The sizes are compared first because the loop below uses one index for both lists.
    Require(reread.tab == batch.tab && reread.events.size() == batch.events.size(), "the batch reads back otherwise",
            again);
    for (std::size_t i = 0; i < batch.events.size(); ++i)
        Require(Same(reread.events[i], batch.events[i]), "an event reads back otherwise", again);
    return 0;
}
