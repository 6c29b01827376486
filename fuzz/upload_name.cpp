// The file names browsers send with uploads.

#include "FuzzCheck.h"

#include "platform/web/server/UploadName.h"

#include "platform/core/Utf8.h"

#include <nlohmann/json.hpp>

using kelo::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto name = kelo::fuzz::AsText(data, size);
    const auto shown = platform::web::UploadDisplayName(name);
    Require(shown.size() <= platform::web::kMaxUploadNameBytes, "a name over the limit", shown);
    Require(platform::core::Utf8::IsValid(shown), "a name that is no UTF-8", shown);
    Require(shown.find_first_of("/\\") == std::string::npos, "a name with a path", shown);
    // Read as unsigned char, the bytes of multi-byte UTF-8 characters are 0x80 and up and pass; as
    // signed values they would be negative and fail the first test.
    for (const unsigned char c : shown) Require(c >= 0x20 && c != 0x7F, "a name with a control character", shown);
    Require(platform::web::UploadDisplayName(shown) == shown, "a shown name changes when shown again", shown);
    // By default nlohmann::json throws when it dumps a string that is not well-formed UTF-8, and
    // the catch below turns that into a finding.
    try {
        (void)nlohmann::json{{"name", shown}}.dump();
    } catch (const nlohmann::json::exception& error) {
        Require(false, "the render message cannot carry the name", error.what());
    }
    return 0;
}
