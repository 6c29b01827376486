/*
 * Turns a Range header and a file's size into the offset and length to send. ParseByteRange first
 * settles the syntax, where anything it does not take gives the whole file, and only then compares
 * the numbers with the size, which can make the range unsatisfiable.
 */
#include "platform/web/server/ByteRange.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>

namespace platform::web {

namespace {

// Digits only; numbers past what a file can hold saturate.
std::optional<std::uint64_t> Number(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    constexpr auto most = std::numeric_limits<std::uint64_t>::max() / 10 - 9;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        // Tested before multiplying, so that ten times the value plus a digit still fits in 64
        // bits.
        value = value > most ? most : value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

} // namespace

ByteRange ParseByteRange(std::string_view header, std::uint64_t size) {
    const ByteRange whole{ByteRange::Kind::Whole, 0, size};
    const ByteRange unsatisfiable{ByteRange::Kind::Unsatisfiable, 0, 0};
    header = Trimmed(header);
    constexpr std::string_view unit = "bytes=";
    if (header.size() < unit.size()) return whole;
    for (std::size_t i = 0; i < unit.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(header[i])) != unit[i]) return whole;
    const auto range = Trimmed(header.substr(unit.size()));
    if (range.find(',') != std::string_view::npos) return whole;
    // The first dash divides the range, so "-500" has an empty first part and "500-" an empty last
    // one.
    const auto dash = range.find('-');
    if (dash == std::string_view::npos) return whole;
    const auto firstText = Trimmed(range.substr(0, dash));
    const auto lastText = Trimmed(range.substr(dash + 1));

    if (firstText.empty()) {
        // The last n bytes.
        const auto suffix = Number(lastText);
        if (!suffix) return whole;
        if (*suffix == 0 || size == 0) return unsatisfiable;
        // For "bytes=-500" of 2000 bytes this gives offset 1500 and length 500; a suffix longer
        // than the file gives all of it from offset 0.
        const auto length = std::min(*suffix, size);
        return {ByteRange::Kind::Part, size - length, length};
    }
    const auto first = Number(firstText);
    if (!first) return whole;
    // Stands for an open end such as "500-" until it is cut to the file's last byte below.
    std::uint64_t last = std::numeric_limits<std::uint64_t>::max();
    if (!lastText.empty()) {
        const auto given = Number(lastText);
        if (!given || *given < *first) return whole;
        last = *given;
    }
    // Also catches an empty file, so size - 1 below cannot wrap around.
    if (*first >= size) return unsatisfiable;
    last = std::min(last, size - 1);
    // Both ends are included: "900-2000" of 1000 bytes ends at 999 and has length 100.
    return {ByteRange::Kind::Part, *first, last - *first + 1};
}

} // namespace platform::web
