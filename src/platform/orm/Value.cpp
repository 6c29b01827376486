#include "platform/orm/Value.h"

#include "platform/core/Errors.h"

#include <string>

namespace platform::orm {

std::string FormatStoredDateTime(core::DateTime value) {
    // Fixed width, so that stored values sort as text in time order:
    // "yyyy-MM-dd HH:mm:ss.fffffff". Written digit by digit, since every
    // stored date passes here and a formatted print costs several times more.
    std::string text = "0000-00-00 00:00:00.0000000";
    auto put = [&text](std::size_t end, long long number) {
        for (std::size_t at = end; number > 0; number /= 10) text[--at] = static_cast<char>('0' + number % 10);
    };
    put(4, value.Year());
    put(7, value.Month());
    put(10, value.Day());
    put(13, value.Hour());
    put(16, value.Minute());
    put(19, value.Second());
    put(27, value.Ticks() % core::TimeSpan::TicksPerSecond);
    return text;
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
