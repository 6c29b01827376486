#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Decimal.h"

namespace platform::core {

class CultureInfo;

// What a number text may contain besides digits, as in .NET.
enum class NumberStyles {
    // Leading and trailing blanks, a leading or trailing sign, a decimal
    // separator and group separators: the default for decimals.
    Number,
    // Number, plus the culture's currency symbol before or after the number
    // and parentheses for a negative amount.
    Currency,
};

struct NumberFormatInfo;

// How a number text was read.
enum class NumberParse { Parsed, NotANumber, TooLarge };

// Numbers as text in a culture, in the manner of .NET's standard numeric
// formats, and decimals read back from such text. Fixed decimals round
// halves away from zero.
class NumberFormat {
public:
    // Reads a decimal written in the culture's conventions ("1.234,56 €" in
    // de-DE, "($1,234.56)" in en-US). Blanks include the no-break spaces that
    // ICU writes; a plain space stands for a no-break group separator. The
    // value is exact: FormatException for text of another shape (blank text
    // too), OverflowException beyond the Decimal range or when more digits
    // are given than a Decimal keeps, rather than rounding them away. A
    // group separator counts only before exactly three digits, after a first
    // group of one to three digits: "12.50" is no number in de-DE.
    static Decimal ParseDecimal(std::string_view text, NumberStyles style, const CultureInfo& culture);
    // As ParseDecimal, but empty where it throws.
    static std::optional<Decimal> TryParseDecimal(std::string_view text, NumberStyles style,
                                                  const CultureInfo& culture);
    // As ParseDecimal, with conventions of the caller's making, and which
    // refusal it was.
    static NumberParse TryParseDecimal(std::string_view text, NumberStyles style, const NumberFormatInfo& format,
                                       Decimal& value);

    // How many decimals "C" shows for the culture's currency.
    static int CurrencyDecimals(const CultureInfo& culture);

    // Like ToString() of a double: the shortest text that reads back to the
    // same value, without group separators ("1.5", "-2048", "0.1").
    static std::string General(double value, const CultureInfo& culture);

    // Like "F<decimals>": exactly that many decimals, no group separators.
    static std::string Fixed(double value, int decimals, const CultureInfo& culture);
    static std::string Fixed(const Decimal& value, int decimals, const CultureInfo& culture);

    // Like "N<decimals>": exactly that many decimals, with group separators.
    static std::string Number(double value, int decimals, const CultureInfo& culture);
    static std::string Number(const Decimal& value, int decimals, const CultureInfo& culture);

    // Like ToString(format) of .NET numbers. Standard formats, with an
    // optional digit count and in either case: C (currency of CurrencyCode),
    // D (integers only), F, G (empty format too),
    // N, P (times 100). Custom formats: 0 and # digit places, '.', ','
    // between digit places for grouping and right before the point for
    // thousands, '%', up to three ';' sections (positive; negative; zero),
    // quoted literals and backslash escapes; other characters are literal.
    // A double takes 15 significant digits in custom formats, as in .NET.
    // FormatException for another standard letter, D of a non-integer, or
    // a malformed custom format.
    static std::string Format(const Decimal& value, std::string_view format, const CultureInfo& culture);
    static std::string Format(double value, std::string_view format, const CultureInfo& culture);
    static std::string Format(long long value, std::string_view format, const CultureInfo& culture);

    // The ISO code of the culture's currency. A culture without a region
    // ("de", "en") takes that of the region its language is most likely
    // spoken in (EUR, USD), so that amounts never show the generic sign;
    // only the invariant culture has none ("XXX", shown as "¤").
    static std::string CurrencyCode(const CultureInfo& culture);
};

} // namespace platform::core
