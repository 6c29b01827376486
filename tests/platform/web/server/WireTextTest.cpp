// The texts the server writes from outside input: event-stream frames and
// the names of uploaded files.

#include "platform/web/server/EventStreamFrame.h"
#include "platform/web/server/UploadName.h"

#include "platform/core/Errors.h"
#include "platform/core/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using platform::web::EventStreamFrame;
using platform::web::kMaxUploadNameBytes;
using platform::web::UploadDisplayName;

// A line feed, a carriage return and the pair CR LF each end one line, so "\r\n" must not count
// twice, while "\n\r" is two ends and puts an empty data line between a and b. Data that closes
// with a line end gets one more empty data line.
TEST(EventStreamFrame, EveryLineEndOfTheDataStartsADataLine) {
    const struct {
        std::string data;
        std::string lines;
    } cases[] = {
        {"one", "data: one\n"},
        {"", "data: \n"},
        {"a\nb", "data: a\ndata: b\n"},
        {"a\r\nb", "data: a\ndata: b\n"},
        {"a\rb", "data: a\ndata: b\n"},  // a browser ends the line at a lone CR
        {"a\r\rb", "data: a\ndata: \ndata: b\n"},
        {"a\n\rb", "data: a\ndata: \ndata: b\n"},
        {"end\r", "data: end\ndata: \n"},
        {"end\r\n", "data: end\ndata: \n"},
        {"\r", "data: \ndata: \n"},
    };
    for (const auto& c : cases) EXPECT_EQ(EventStreamFrame("render", c.data), "event: render\n" + c.lines + "\n") << c.data;
    // A line end in the event name would close the event field early and let the rest be read as a
    // field of its own.
    EXPECT_THROW(EventStreamFrame("a\rb", "x"), platform::core::ArgumentException);
}

TEST(UploadDisplayName, KeepsTheLastComponentAsWellFormedTextOfAtMost255Bytes) {
    const std::string twoByte = "\xC3\xB6";  // ö
    // A hex escape takes in every hex digit after it, so the literals are split before letters
    // such as b and c.
    const struct {
        const char* what;
        std::string name;
        std::string shown;
    } cases[] = {
        {"plain", "Holiday.jpeg", "Holiday.jpeg"},
        {"paths", "C:\\photos\\../x/scan.png", "scan.png"},
        {"controls", "a\x01\tb\x7F\xC2\x85" "c.pdf", "abc.pdf"},
        {"a right-to-left override showing another extension", "bill\xE2\x80\xAE" "fdp.exe", "billfdp.exe"},
        {"marks and isolates", "\xE2\x80\x8F" "a\xE2\x81\xA6" "b\xE2\x81\xA9.pdf", "ab.pdf"},
        {"other punctuation stays", "a\xE2\x80\x93" "b.pdf", "a\xE2\x80\x93" "b.pdf"},
        {"ill-formed bytes", "caf\xE9.txt", "caf\xEF\xBF\xBD.txt"},
        {"a character cut by the browser", "x\xE6\x97", "x\xEF\xBF\xBD"},
        {"a character ending at the limit stays", std::string(253, 'a') + twoByte + "zz", std::string(253, 'a') + twoByte},
        {"a character over the limit goes", std::string(254, 'a') + twoByte, std::string(254, 'a')},
        {"four-byte characters", [] { std::string s; for (int i = 0; i < 70; ++i) s += "🚗"; return s; }(),
         [] { std::string s; for (int i = 0; i < 63; ++i) s += "🚗"; return s; }()},
        {"replacement near the limit", std::string(253, 'a') + "\xFF", std::string(253, 'a')},
    };
    // The limit counts the bytes of the result, and a character stays whole or goes: 253 + 2 bytes
    // fit, 254 + 2 do not, and 63 cars take 252 where a 64th would need 256. The byte \xFF turns
    // into a three-byte replacement character, so 253 + 3 is over the limit as well.
    for (const auto& c : cases) {
        const auto shown = UploadDisplayName(c.name);
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_LE(shown.size(), kMaxUploadNameBytes) << c.what;
        EXPECT_TRUE(platform::core::Utf8::IsValid(shown)) << c.what;
        // dump() by default throws on a string that is not valid UTF-8.
        const nlohmann::json message = {{"name", shown}};
        EXPECT_NO_THROW((void)message.dump()) << c.what;
    }
}

} // namespace
