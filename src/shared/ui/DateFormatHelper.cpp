#include "shared/ui/DateFormatHelper.h"

#include "platform/core/Clock.h"
#include "platform/core/CultureInfo.h"

#include <charconv>
#include <cstdlib>
#include <vector>

namespace kelo {

using platform::core::Clock;
using platform::core::CultureInfo;
using platform::core::DateTime;

const CultureInfo& DateFormatHelper::Culture() { return CultureInfo::InvariantCulture(); }

int DateFormatHelper::MonthsBetween(DateTime a, DateTime b) {
    return std::abs((a.Year() - b.Year()) * 12 + (a.Month() - b.Month()));
}

std::string DateFormatHelper::FormatDateRange(DateTime from, DateTime to) {
    return FormatDate(from) + std::string(RangeSeparator) + FormatDate(to);
}

std::string DateFormatHelper::FormatDate(DateTime date) { return date.ToString(RangeDateFormat, Culture()); }

DateTime DateFormatHelper::ParseDate(std::string_view text) {
    return DateTime::ParseExact(text, RangeDateFormat, Culture());
}

namespace {

// The current culture's short date pattern, read once per culture. A list
// formats a date for each of thousands of rows, and reading the pattern
// for each was a fifth of a list's load; a pattern of digits only (as the
// short dates of nearly all cultures are) is written directly.
class ShownDateFormat {
public:
    std::string Format(DateTime date) {
        const auto culture = CultureInfo::CurrentCulture();
        if (!culture_ || culture_->Name() != culture.Name()) Read(culture);
        if (!digitsOnly_) return date.ToString(pattern_, *culture_);
        std::string text;
        text.reserve(pattern_.size() + 2);
        for (const auto& part : parts_) {
            if (part.field == 0) {
                text += part.literal;
                continue;
            }
            const int value = part.field == 'd' ? date.Day() : part.field == 'M' ? date.Month() : date.Year();
            Append(text, part.field == 'y' && part.width <= 2 ? value % 100 : value, part.width);
        }
        return text;
    }

private:
    struct Part {
        char field = 0;  // 'd', 'M', 'y', or 0 for a literal
        int width = 0;
        std::string literal;
    };

    static void Append(std::string& text, int value, int width) {
        char digits[12];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        for (auto length = static_cast<int>(end - digits); length < width; ++length) text += '0';
        text.append(digits, end);
    }

    void Read(const CultureInfo& culture) {
        culture_ = culture;
        pattern_ = culture.DateTimeFormat().ShortDatePattern;
        parts_.clear();
        digitsOnly_ = true;
        for (std::size_t at = 0; at < pattern_.size() && digitsOnly_;) {
            const char c = pattern_[at];
            std::size_t run = at;
            while (run < pattern_.size() && pattern_[run] == c) ++run;
            const auto width = static_cast<int>(run - at);
            if (c == 'd' || c == 'M' || c == 'y') {
                // Names of days and months ("ddd", "MMM") need the full formatter.
                digitsOnly_ = c == 'y' || width <= 2;
                parts_.push_back({c, width, {}});
            } else if (c == '/') {
                parts_.push_back({0, 0, culture.DateTimeFormat().DateSeparator});
            } else if (c == '\'' || c == '"' || c == '\\' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
                digitsOnly_ = false;
            } else {
                parts_.push_back({0, 0, pattern_.substr(at, run - at)});
            }
            at = run;
        }
    }

    std::optional<CultureInfo> culture_;
    std::string pattern_;
    std::vector<Part> parts_;
    bool digitsOnly_ = false;
};

} // namespace

std::string DateFormatHelper::FormatShownDate(DateTime date) {
    // The view models run on the main thread only; one format serves them all.
    static ShownDateFormat format;
    return format.Format(date);
}

std::string DateFormatHelper::FormatDayDate(DateTime date) { return date.ToString(DayDateFormat, Culture()); }

DateTime DateFormatHelper::ParseDayDateOrNow(std::string_view text) {
    if (text.empty()) return Clock::Now();
    return DateTime::ParseExact(text, DayDateFormat, Culture());
}

std::string DateFormatHelper::FormatOptionalDate(std::optional<DateTime> date) {
    return date ? date->ToString(OptionalDateFormat, Culture()) : std::string();
}

DateTime DateFormatHelper::ParseOptionalDateOrNow(std::string_view text) {
    if (text.empty()) return Clock::UtcNow();
    return DateTime::ParseExact(text, OptionalDateFormat, Culture());
}

} // namespace kelo
