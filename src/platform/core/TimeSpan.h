#pragma once

#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Errors.h"

namespace platform::core {

// A signed duration counted in 100-nanosecond ticks, with .NET's TimeSpan
// semantics: parts truncate toward zero (so a negative span has negative
// parts) and any result that leaves the 64-bit tick range throws
// OverflowException.
class TimeSpan {
public:
    static constexpr long long TicksPerMillisecond = 10'000;
    static constexpr long long TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr long long TicksPerMinute = TicksPerSecond * 60;
    static constexpr long long TicksPerHour = TicksPerMinute * 60;
    static constexpr long long TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() noexcept = default;
    constexpr explicit TimeSpan(long long ticks) noexcept : ticks_(ticks) {}
    // Throws ArgumentOutOfRangeException when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds)
        : ticks_(FromParts(0, hours, minutes, seconds, 0)) {}
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(FromParts(days, hours, minutes, seconds, milliseconds)) {}

    static constexpr TimeSpan Zero() noexcept { return TimeSpan(0); }
    static constexpr TimeSpan MinValue() noexcept {
        return TimeSpan(std::numeric_limits<long long>::min());
    }
    static constexpr TimeSpan MaxValue() noexcept {
        return TimeSpan(std::numeric_limits<long long>::max());
    }

    static constexpr TimeSpan FromTicks(long long ticks) noexcept { return TimeSpan(ticks); }

    // The double factories round to the nearest tick (halves away from zero),
    // so that 0.3 seconds is 3,000,000 ticks whatever the binary error of 0.3.
    // NaN throws ArgumentException; a value beyond the range OverflowException.
    static TimeSpan FromDays(double value) { return FromUnits(value, TicksPerDay); }
    static TimeSpan FromHours(double value) { return FromUnits(value, TicksPerHour); }
    static TimeSpan FromMinutes(double value) { return FromUnits(value, TicksPerMinute); }
    static TimeSpan FromSeconds(double value) { return FromUnits(value, TicksPerSecond); }
    static TimeSpan FromMilliseconds(double value) { return FromUnits(value, TicksPerMillisecond); }

    // Exact integer factories; OverflowException when the product does not fit.
    template <std::integral I>
    static TimeSpan FromDays(I value) { return FromWhole(value, TicksPerDay); }
    template <std::integral I>
    static TimeSpan FromHours(I value) { return FromWhole(value, TicksPerHour); }
    template <std::integral I>
    static TimeSpan FromMinutes(I value) { return FromWhole(value, TicksPerMinute); }
    template <std::integral I>
    static TimeSpan FromSeconds(I value) { return FromWhole(value, TicksPerSecond); }
    template <std::integral I>
    static TimeSpan FromMilliseconds(I value) { return FromWhole(value, TicksPerMillisecond); }

    constexpr long long Ticks() const noexcept { return ticks_; }
    constexpr int Days() const noexcept { return static_cast<int>(ticks_ / TicksPerDay); }
    constexpr int Hours() const noexcept { return static_cast<int>(ticks_ / TicksPerHour % 24); }
    constexpr int Minutes() const noexcept { return static_cast<int>(ticks_ / TicksPerMinute % 60); }
    constexpr int Seconds() const noexcept { return static_cast<int>(ticks_ / TicksPerSecond % 60); }
    constexpr int Milliseconds() const noexcept {
        return static_cast<int>(ticks_ / TicksPerMillisecond % 1000);
    }

    constexpr double TotalDays() const noexcept { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const noexcept { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const noexcept {
        return static_cast<double>(ticks_) / TicksPerMinute;
    }
    constexpr double TotalSeconds() const noexcept {
        return static_cast<double>(ticks_) / TicksPerSecond;
    }
    constexpr double TotalMilliseconds() const noexcept {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }

    // The absolute value; OverflowException for MinValue.
    TimeSpan Duration() const { return ticks_ < 0 ? -*this : *this; }

    // OverflowException when the result leaves the tick range.
    friend TimeSpan operator+(TimeSpan a, TimeSpan b) {
        long long r = 0;
        if (__builtin_add_overflow(a.ticks_, b.ticks_, &r)) {
            throw OverflowException("TimeSpan overflowed because the duration is too long");
        }
        return TimeSpan(r);
    }
    friend TimeSpan operator-(TimeSpan a, TimeSpan b) {
        long long r = 0;
        if (__builtin_sub_overflow(a.ticks_, b.ticks_, &r)) {
            throw OverflowException("TimeSpan overflowed because the duration is too long");
        }
        return TimeSpan(r);
    }
    friend TimeSpan operator-(TimeSpan a) {
        if (a.ticks_ == std::numeric_limits<long long>::min()) {
            throw OverflowException("The negation of TimeSpan.MinValue does not fit");
        }
        return TimeSpan(-a.ticks_);
    }
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }

    // The constant form "c": [-][d.]hh:mm:ss[.fffffff], the fraction only
    // when there is one ("14:05:00", "-1.02:03:04.5000000").
    std::string ToString() const;
    // A standard format ("c", "t" and "T" as "c"; "g": [-][d:]h:mm:ss[.FFFFFFF];
    // "G": [-]d:hh:mm:ss.fffffff) or a custom one built from d..dddddddd, h,
    // hh, m, mm, s, ss, f..fffffff, F..FFFFFFF, quoted literals and
    // backslash escapes ("hh\\:mm"). Custom formats show the parts of the
    // absolute value; any other character throws FormatException. The
    // separators are the invariant ones.
    std::string ToString(std::string_view format) const;

    // Reads [ws][-]{ d | [d.]hh:mm[:ss[.fffffff]] }[ws], the form ToString()
    // writes: FormatException for another shape, OverflowException for a
    // part out of range (hours 0..23, minutes and seconds 0..59, at most
    // seven fraction digits) or a total beyond the tick range.
    static TimeSpan Parse(std::string_view text);
    // As Parse, but empty where Parse throws.
    static std::optional<TimeSpan> TryParse(std::string_view text);

    friend constexpr bool operator==(TimeSpan, TimeSpan) noexcept = default;
    friend constexpr std::strong_ordering operator<=>(TimeSpan, TimeSpan) noexcept = default;

private:
    static TimeSpan FromUnits(double value, long long ticksPerUnit) {
        if (std::isnan(value)) {
            throw ArgumentException("TimeSpan does not accept a floating-point value of NaN", "value");
        }
        // Whole units and fraction apart keep whole values exact even where
        // value * ticksPerUnit would lose bits.
        const double whole = std::trunc(value);
        const double fraction = std::round((value - whole) * static_cast<double>(ticksPerUnit));
        const double ticks = whole * static_cast<double>(ticksPerUnit) + fraction;
        // 2^63 is exactly representable; anything at or beyond it does not fit.
        constexpr double limit = 9223372036854775808.0;
        if (!(ticks < limit && ticks >= -limit)) {
            throw OverflowException("TimeSpan overflowed because the duration is too long");
        }
        // Within the limit the whole part is below 2^63 / 10^4, so it converts exactly.
        long long r = 0;
        if (__builtin_mul_overflow(static_cast<long long>(whole), ticksPerUnit, &r) ||
            __builtin_add_overflow(r, static_cast<long long>(fraction), &r)) {
            throw OverflowException("TimeSpan overflowed because the duration is too long");
        }
        return TimeSpan(r);
    }

    template <std::integral I>
    static TimeSpan FromWhole(I value, long long ticksPerUnit) {
        long long r = 0;
        if (__builtin_mul_overflow(value, ticksPerUnit, &r)) {
            throw OverflowException("TimeSpan overflowed because the duration is too long");
        }
        return TimeSpan(r);
    }

    static long long FromParts(long long days, long long hours, long long minutes, long long seconds,
                               long long milliseconds) {
        // Each part is at most 2^31 units, so the millisecond total fits easily;
        // only the conversion to ticks can overflow.
        const long long totalMs =
            (((days * 24 + hours) * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
        long long r = 0;
        if (__builtin_mul_overflow(totalMs, TicksPerMillisecond, &r)) {
            throw ArgumentOutOfRangeException("TimeSpan", "TimeSpan overflowed because the duration is too long");
        }
        return r;
    }

    long long ticks_ = 0;
};

} // namespace platform::core
