// The Range headers browsers (and anyone else) send for user files.

#include "FuzzCheck.h"

#include "platform/web/server/ByteRange.h"

#include <string>

using kelo::fuzz::Require;

// Reads the input as a Range header against an empty file, two short ones and one of 2^40 bytes,
// and requires a whole answer to span the file and a part to be non-empty and inside it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto header = kelo::fuzz::AsText(data, size);
    for (const std::uint64_t length : {0ull, 1ull, 1000ull, 1ull << 40}) {
        const auto range = platform::web::ParseByteRange(header, length);
        using Kind = platform::web::ByteRange::Kind;
        if (range.kind == Kind::Whole) Require(range.offset == 0 && range.length == length, "a whole file that is not", header);
        if (range.kind == Kind::Part) {
            Require(range.length > 0, "an empty part", header);
            // Compared by subtraction because offset plus length could wrap around; the first test
            // keeps the difference above zero.
            Require(range.offset < length && range.length <= length - range.offset, "a part past the end", header);
        }
    }
    return 0;
}
