#pragma once

#include <string>
#include <string_view>

namespace platform::web {

// One Server-Sent Events frame: "event: NAME", one "data:" line per line of
// data, and the blank line that ends it. A browser ends a line at CR, at LF
// and at CRLF alike, so each of them starts a new "data:" line; the browser
// joins them again with LF. Throws core::ArgumentException unless event is
// a protocol id.
std::string EventStreamFrame(std::string_view event, std::string_view data);

} // namespace platform::web
