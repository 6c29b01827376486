#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Errors.h"

namespace platform::core {

// A culture name that is malformed or that names no culture we have data for.
class CultureNotFoundException : public ArgumentException {
public:
    explicit CultureNotFoundException(std::string cultureName)
        : ArgumentException("Culture is not supported: '" + cultureName + "'", "name"),
          invalidCultureName_(std::move(cultureName)) {}
    const std::string& InvalidCultureName() const noexcept { return invalidCultureName_; }

private:
    std::string invalidCultureName_;
};

// The date and time conventions of a culture. Patterns use .NET's custom
// date-time pattern syntax; names are UTF-8, days Sunday first. Dates are
// always in the Gregorian calendar.
struct DateTimeFormatInfo {
    std::string ShortDatePattern;
    std::string LongDatePattern;
    std::string ShortTimePattern;
    std::string LongTimePattern;
    std::string FullDateTimePattern; // LongDatePattern + ' ' + LongTimePattern
    std::string MonthDayPattern;
    std::string YearMonthPattern;
    // Stand-alone month names ("январь"), and the forms used next to a day
    // number ("1 января"); the two are equal in most languages.
    std::array<std::string, 12> MonthNames;
    std::array<std::string, 12> AbbreviatedMonthNames;
    std::array<std::string, 12> MonthGenitiveNames;
    std::array<std::string, 12> AbbreviatedMonthGenitiveNames;
    std::array<std::string, 7> DayNames;
    std::array<std::string, 7> AbbreviatedDayNames;
    std::string AMDesignator;
    std::string PMDesignator;
    std::string DateSeparator;
    std::string TimeSeparator;
};

// The number conventions of a culture, as ICU gives them (UTF-8). The
// invariant culture has ".", ",", "-" and the generic currency sign "¤";
// a culture without a region has no currency of its own and also shows "¤".
struct NumberFormatInfo {
    std::string CurrencySymbol;
    std::string CurrencyDecimalSeparator;
    std::string CurrencyGroupSeparator;
    std::string NumberDecimalSeparator;
    std::string NumberGroupSeparator;
    std::string NegativeSign;
    std::string PositiveSign;
    std::string PercentSymbol;
};

// A culture with .NET-style names ("", "de", "de-DE", "zh-Hans"), backed by
// ICU data. A cheap copyable value: copies share one immutable record, built
// once per culture name for the life of the process.
class CultureInfo {
public:
    // The invariant culture.
    CultureInfo();

    static const CultureInfo& InvariantCulture();
    // Names are case-insensitive with '-' between the parts: language (2-3
    // letters), optional script (4 letters), optional region (2 letters or 3
    // digits). A name is known when ICU has data for it, directly or through
    // its likely script ("zh-CN" is zh-Hans-CN). "" is the invariant culture.
    // CultureNotFoundException otherwise.
    static CultureInfo GetCultureInfo(std::string_view name);
    // Every culture ICU has data for: the invariant culture first, then the
    // neutral and specific cultures in the order of their ICU ids ("af",
    // "af-NA", "af-ZA", "am", ...). Locales with variants are left out.
    static std::vector<CultureInfo> GetCultures();

    // The process-wide current culture; the invariant culture until set.
    static CultureInfo CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    // The process-wide culture of the user interface (which texts to show);
    // the invariant culture until set, and independent of CurrentCulture.
    static CultureInfo CurrentUICulture();
    static void SetCurrentUICulture(const CultureInfo& culture);

    // The canonical .NET-style name: "de-DE", "zh-Hans", "" for invariant.
    const std::string& Name() const noexcept;
    // The language part ("de"); "iv" for the invariant culture.
    const std::string& TwoLetterISOLanguageName() const noexcept;
    // True for a culture with a language but no region ("de", "zh-Hans").
    bool IsNeutralCulture() const noexcept;
    // The culture with the last part removed (de-DE -> de -> invariant); the
    // invariant culture is its own parent.
    CultureInfo Parent() const;
    // The ICU locale id for ICU formatters ("de_DE"; "root" for invariant).
    const std::string& IcuLocaleId() const noexcept;
    // ICU failing to give the patterns throws CultureNotFoundException.
    const DateTimeFormatInfo& DateTimeFormat() const;
    const NumberFormatInfo& NumberFormat() const noexcept;

    friend bool operator==(const CultureInfo& a, const CultureInfo& b) noexcept {
        return a.data_ == b.data_ || a.Name() == b.Name();
    }

    // The shared immutable record behind a culture; defined where it is built.
    struct Data;

private:
    explicit CultureInfo(std::shared_ptr<const Data> data) : data_(std::move(data)) {}

    std::shared_ptr<const Data> data_;
};

} // namespace platform::core
