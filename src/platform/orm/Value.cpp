#include "platform/orm/Value.h"

#include "platform/core/Errors.h"

#include <cstdio>

namespace platform::orm {

std::string FormatStoredDateTime(core::DateTime value) {
    // Fixed width, so that stored values sort as text in time order.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%07lld", value.Year(), value.Month(),
                  value.Day(), value.Hour(), value.Minute(), value.Second(),
                  value.Ticks() % core::TimeSpan::TicksPerSecond);
    return buffer;
}

core::DateTime ParseStoredDateTime(std::string_view text) {
    // "yyyy-MM-dd HH:mm:ss.fffffff"
    auto digits = [&](std::size_t at, std::size_t count) {
        long long n = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (text[i] < '0' || text[i] > '9') throw core::FormatException("Not a stored date-time: " + std::string(text));
            n = n * 10 + (text[i] - '0');
        }
        return n;
    };
    if (text.size() != 27 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':' || text[19] != '.')
        throw core::FormatException("Not a stored date-time: " + std::string(text));
    core::DateTime date(static_cast<int>(digits(0, 4)), static_cast<int>(digits(5, 2)), static_cast<int>(digits(8, 2)),
                        static_cast<int>(digits(11, 2)), static_cast<int>(digits(14, 2)),
                        static_cast<int>(digits(17, 2)));
    return date.AddTicks(digits(20, 7));
}

namespace detail {

void ThrowBadStoredValue(std::string_view expected) {
    throw core::InvalidCastException("The stored value is not " + std::string(expected));
}

void ThrowBadStoredKind(StoredKind kind, std::string_view expected) {
    if (kind == StoredKind::Null) ThrowNullIntoNonNullable();
    ThrowBadStoredValue(expected);
}

void ThrowNullIntoNonNullable() {
    throw core::InvalidCastException("A null value was read for a column that cannot be null");
}

} // namespace detail
} // namespace platform::orm
