/*
 * Builds the text of one event for a stream, cutting the data at its line breaks so that none of
 * them ends the frame early.
 */
#include "platform/web/server/EventStreamFrame.h"

#include "platform/web/server/EventBatch.h"

#include "platform/core/Errors.h"

namespace platform::web {

namespace {

constexpr std::size_t kMaxEventName = 64;

} // namespace

std::string EventStreamFrame(std::string_view event, std::string_view data) {
    if (!IsProtocolId(event, kMaxEventName)) throw core::ArgumentException("Not an event name", "event");
    std::string frame = "event: ";
    frame.append(event).append("\n");
    while (true) {
        const auto end = data.find_first_of("\r\n");
        frame.append("data: ").append(data.substr(0, end)).append("\n");
        if (end == std::string_view::npos) break;
        // CRLF counts as one break: "a\r\nb" gives two data lines, where removing one character
        // would add an empty line between them.
        const bool crlf = data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n';
        data.remove_prefix(end + (crlf ? 2 : 1));
    }
    return frame + "\n";
}

} // namespace platform::web
