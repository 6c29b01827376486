#pragma once

#include <cstdint>
#include <string_view>

namespace platform::web {

// What a Range header asks of a file, served as one part at most: several
// ranges, another unit and malformed values are answered with the whole file.
struct ByteRange {
    enum class Kind { Whole, Part, Unsatisfiable };
    Kind kind = Kind::Whole;
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

ByteRange ParseByteRange(std::string_view header, std::uint64_t size);

} // namespace platform::web
