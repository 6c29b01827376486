#include "platform/core/Guid.h"

#include "platform/core/Errors.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/random.h>

namespace platform::core {
namespace {

constexpr std::size_t TextLength = 36;

// Where each byte's two hex digits start in the text form.
constexpr std::array<std::uint8_t, 16> DigitPositions{0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};

// A character's hex value, or -1: a table, since keys are read for every row.
constexpr std::array<std::int8_t, 256> HexValues = [] {
    std::array<std::int8_t, 256> values{};
    for (auto& value : values) value = -1;
    for (int c = '0'; c <= '9'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - '0');
    for (int c = 'a'; c <= 'f'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'a' + 10);
    for (int c = 'A'; c <= 'F'; ++c) values[static_cast<std::size_t>(c)] = static_cast<std::int8_t>(c - 'A' + 10);
    return values;
}();

int HexValue(char c) { return HexValues[static_cast<unsigned char>(c)]; }

} // namespace

Guid Guid::NewGuid() {
    Bytes bytes;
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw InvalidOperationException(std::string("No random source for a new identifier: ") + std::strerror(errno));
        }
        filled += static_cast<std::size_t>(n);
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return Guid(bytes);
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    if (text.size() != TextLength || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        return std::nullopt;
    Bytes bytes{};
    // Any digit that is not one makes the OR negative.
    int invalid = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexValue(text[DigitPositions[i]]);
        const int low = HexValue(text[DigitPositions[i] + 1u]);
        invalid |= high | low;
        bytes[i] = static_cast<std::uint8_t>(((high & 0x0F) << 4) | (low & 0x0F));
    }
    if (invalid < 0) return std::nullopt;
    return Guid(bytes);
}

Guid Guid::Parse(std::string_view text) {
    if (auto guid = TryParse(text)) return *guid;
    throw FormatException("Not an identifier in the form xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx: '" + std::string(text) + "'");
}

std::string Guid::ToString() const {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text(TextLength, '-');
    for (std::size_t i = 0; i < bytes_.size(); ++i) {
        text[DigitPositions[i]] = Digits[bytes_[i] >> 4];
        text[DigitPositions[i] + 1u] = Digits[bytes_[i] & 0x0F];
    }
    return text;
}

} // namespace platform::core

std::size_t std::hash<platform::core::Guid>::operator()(const platform::core::Guid& guid) const noexcept {
    // The bytes are random already; folding them is enough.
    std::uint64_t a = 0, b = 0;
    std::memcpy(&a, guid.ToBytes().data(), 8);
    std::memcpy(&b, guid.ToBytes().data() + 8, 8);
    return static_cast<std::size_t>(a ^ (b * 0x9E3779B97F4A7C15ULL));
}
