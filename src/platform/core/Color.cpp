#include "platform/core/Color.h"

#include "platform/core/Errors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::core {
namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int ToByte(double component) {
    return static_cast<int>(std::lround(std::clamp(component, 0.0, 1.0) * 255.0));
}

} // namespace

Color Color::FromRgba(int r, int g, int b, int a) {
    auto unit = [](int v) { return std::clamp(v, 0, 255) / 255.0; };
    return Color(unit(r), unit(g), unit(b), unit(a));
}

std::optional<Color> Color::TryParse(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    text.remove_prefix(1);
    int digits[8];
    if (text.size() != 3 && text.size() != 4 && text.size() != 6 && text.size() != 8) return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        digits[i] = HexDigitValue(text[i]);
        if (digits[i] < 0) return std::nullopt;
    }
    // Short forms repeat each digit: #F80 is #FF8800.
    auto shortByte = [&](std::size_t i) { return digits[i] * 17; };
    auto longByte = [&](std::size_t i) { return digits[i] * 16 + digits[i + 1]; };
    switch (text.size()) {
    case 3: return FromRgb(shortByte(0), shortByte(1), shortByte(2));
    case 4: return FromRgba(shortByte(1), shortByte(2), shortByte(3), shortByte(0));
    case 6: return FromRgb(longByte(0), longByte(2), longByte(4));
    default: return FromRgba(longByte(2), longByte(4), longByte(6), longByte(0));
    }
}

Color Color::Parse(std::string_view text) {
    if (auto color = TryParse(text)) return *color;
    throw FormatException("Not a colour in the form #RGB, #ARGB, #RRGGBB or #AARRGGBB: '" + std::string(text) + "'");
}

std::string Color::ToHex() const {
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", ToByte(a_), ToByte(r_), ToByte(g_), ToByte(b_));
    return buffer;
}

} // namespace platform::core
