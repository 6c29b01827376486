// The data the server sends on a tab's event stream.

#include "FuzzCheck.h"

#include "platform/web/server/EventStreamFrame.h"

#include <string>
#include <vector>

using kelo::fuzz::Require;

namespace {

// The frame's lines as a browser splits them: at CR, LF and CRLF.
std::vector<std::string> Lines(std::string_view text) {
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        lines.push_back(std::move(line));
        line.clear();
    }
    Require(line.empty(), "a frame that does not end its last line", text);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto text = kelo::fuzz::AsText(data, size);
    const auto frame = platform::web::EventStreamFrame("render", text);

    // The browser's message: the data lines joined with LF, in a frame of
    // one event line and one blank line at its end.
    const auto lines = Lines(frame);
    Require(lines.size() >= 3 && lines.front() == "event: render" && lines.back().empty(), "a malformed frame", frame);
    std::string message;
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        Require(lines[i].starts_with("data: "), "a line that is no data line", lines[i]);
        if (i > 1) message += '\n';
        message += lines[i].substr(6);
    }

    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        expected += text[i] == '\r' ? '\n' : text[i];
    }
    Require(message == expected, "the message differs from the data", frame);
    return 0;
}
