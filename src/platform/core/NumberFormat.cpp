#include "platform/core/NumberFormat.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

namespace platform::core {
namespace {

using icu::number::LocalizedNumberFormatter;
using icu::number::NumberFormatter;
using icu::number::Precision;

LocalizedNumberFormatter Formatter(const CultureInfo& culture, Precision precision, bool grouping) {
    return NumberFormatter::withLocale(icu::Locale(culture.IcuLocaleId().c_str()))
        .precision(precision)
        .roundingMode(UNUM_ROUND_HALFUP) // halves away from zero, as .NET formats
        .grouping(grouping ? UNUM_GROUPING_AUTO : UNUM_GROUPING_OFF);
}

std::string ToUtf8(const icu::number::FormattedNumber& formatted, UErrorCode status) {
    if (U_FAILURE(status)) throw FormatException(std::string("Number formatting failed: ") + u_errorName(status));
    std::string text;
    formatted.toString(status).toUTF8String(text);
    if (U_FAILURE(status)) throw FormatException(std::string("Number formatting failed: ") + u_errorName(status));
    return text;
}

std::string FormatDouble(double value, const LocalizedNumberFormatter& formatter) {
    if (!std::isfinite(value)) throw FormatException("Only finite numbers can be formatted");
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = formatter.formatDouble(value, status);
    return ToUtf8(formatted, status);
}

std::string FormatDecimal(const Decimal& value, const LocalizedNumberFormatter& formatter) {
    // The exact text of the decimal, so that no digit passes through a double.
    std::string exact = value.ToString();
    UErrorCode status = U_ZERO_ERROR;
    auto formatted = formatter.formatDecimal(icu::StringPiece(exact.data(), static_cast<int32_t>(exact.size())), status);
    return ToUtf8(formatted, status);
}

void CheckDecimals(int decimals) {
    if (decimals < 0 || decimals > 99) throw ArgumentOutOfRangeException("decimals", "Decimals must lie between 0 and 99");
}

enum class ParseError { None, Format, Overflow };

// Reads number text token by token; tokens are UTF-8 strings, so that
// multi-byte separators and signs match as they are.
class NumberScanner {
public:
    explicit NumberScanner(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ == text_.size(); }
    bool NextIsDigit() const { return !AtEnd() && IsDigit(text_[pos_]); }
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    char TakeDigit() { return text_[pos_++]; }

    bool Match(std::string_view token) {
        if (token.empty() || text_.substr(pos_).substr(0, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    // Matches one of the tokens, but only where a digit follows it.
    bool MatchBeforeDigit(const std::vector<std::string_view>& tokens) {
        for (auto token : tokens) {
            const std::size_t start = pos_;
            if (Match(token)) {
                if (NextIsDigit()) return true;
                pos_ = start;
            }
        }
        return false;
    }

    bool MatchAny(const std::vector<std::string_view>& tokens) {
        for (auto token : tokens) {
            if (Match(token)) return true;
        }
        return false;
    }

    void SkipBlanks() {
        while (MatchAny(Blanks())) {
        }
    }

    // ASCII white space and the no-break spaces ICU puts between an amount and its symbol.
    static const std::vector<std::string_view>& Blanks() {
        static const std::vector<std::string_view> blanks = {" ", "\t", "\n", "\r", "\v", "\f",
                                                             "\u00A0", "\u202F"};
        return blanks;
    }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

struct ParsedNumber {
    bool negative = false;
    std::string integerDigits;
    std::string fractionDigits;
};

ParseError ScanNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info, ParsedNumber& out) {
    const bool currency = style == NumberStyles::Currency;
    // The currency separators come first in currency style; the number ones
    // are accepted too, as people type them either way.
    std::vector<std::string_view> decimalSeparators{currency ? info.CurrencyDecimalSeparator : info.NumberDecimalSeparator,
                                                    info.NumberDecimalSeparator};
    std::vector<std::string_view> groupSeparators{currency ? info.CurrencyGroupSeparator : info.NumberGroupSeparator,
                                                  info.NumberGroupSeparator};
    for (const auto& separator : std::vector<std::string_view>(groupSeparators)) {
        if (separator == "\u00A0" || separator == "\u202F") groupSeparators.push_back(" ");
    }
    const std::vector<std::string_view> negativeSigns{info.NegativeSign, "-", "\u2212"};
    const std::vector<std::string_view> positiveSigns{info.PositiveSign, "+"};

    NumberScanner scan(text);
    bool signSeen = false;
    bool symbolSeen = false;
    bool parentheses = false;
    // Before and after the digits: the sign, the currency symbol and an
    // opening or closing parenthesis, each at most once, blanks between.
    auto affixes = [&](bool leading) {
        for (;;) {
            scan.SkipBlanks();
            if (!signSeen && !parentheses && scan.MatchAny(negativeSigns)) {
                signSeen = out.negative = true;
            } else if (!signSeen && !parentheses && scan.MatchAny(positiveSigns)) {
                signSeen = true;
            } else if (currency && !symbolSeen && scan.Match(info.CurrencySymbol)) {
                symbolSeen = true;
            } else if (currency && leading && !signSeen && !parentheses && scan.Match("(")) {
                parentheses = out.negative = true;
            } else if (!leading && parentheses && scan.Match(")")) {
                return true;
            } else {
                return !parentheses || leading;
            }
        }
    };
    if (!affixes(true)) return ParseError::Format;

    while (scan.NextIsDigit() || (!out.integerDigits.empty() && scan.MatchBeforeDigit(groupSeparators))) {
        out.integerDigits += scan.TakeDigit();
    }
    if (scan.MatchAny(decimalSeparators)) {
        while (scan.NextIsDigit()) out.fractionDigits += scan.TakeDigit();
    }
    if (out.integerDigits.empty() && out.fractionDigits.empty()) return ParseError::Format;

    if (!affixes(false) || !scan.AtEnd()) return ParseError::Format;
    return ParseError::None;
}

ParseError ParseDecimalText(std::string_view text, NumberStyles style, const CultureInfo& culture, Decimal& value) {
    ParsedNumber number;
    if (const auto error = ScanNumber(text, style, culture.NumberFormat(), number); error != ParseError::None) {
        return error;
    }
    std::string invariant = number.negative ? "-" : "";
    invariant += number.integerDigits.empty() ? "0" : number.integerDigits;
    if (!number.fractionDigits.empty()) invariant += "." + number.fractionDigits;
    const auto parsed = Decimal::TryParse(invariant);
    // Decimal rounds fraction digits it cannot keep; here that is refused.
    if (!parsed || parsed->Scale() != static_cast<int>(number.fractionDigits.size())) return ParseError::Overflow;
    value = *parsed;
    return ParseError::None;
}

} // namespace

Decimal NumberFormat::ParseDecimal(std::string_view text, NumberStyles style, const CultureInfo& culture) {
    Decimal value;
    switch (ParseDecimalText(text, style, culture, value)) {
    case ParseError::None:
        return value;
    case ParseError::Overflow:
        throw OverflowException("The number has more digits than a Decimal holds: '" + std::string(text) + "'");
    case ParseError::Format:
        break;
    }
    throw FormatException("The text is not a number in culture '" + culture.Name() + "': '" + std::string(text) + "'");
}

std::optional<Decimal> NumberFormat::TryParseDecimal(std::string_view text, NumberStyles style,
                                                     const CultureInfo& culture) {
    Decimal value;
    if (ParseDecimalText(text, style, culture, value) != ParseError::None) return std::nullopt;
    return value;
}

std::string NumberFormat::General(double value, const CultureInfo& culture) {
    return FormatDouble(value, Formatter(culture, Precision::unlimited(), false));
}

std::string NumberFormat::Fixed(double value, int decimals, const CultureInfo& culture) {
    CheckDecimals(decimals);
    return FormatDouble(value, Formatter(culture, Precision::fixedFraction(decimals), false));
}

std::string NumberFormat::Fixed(const Decimal& value, int decimals, const CultureInfo& culture) {
    CheckDecimals(decimals);
    return FormatDecimal(value, Formatter(culture, Precision::fixedFraction(decimals), false));
}

std::string NumberFormat::Number(double value, int decimals, const CultureInfo& culture) {
    CheckDecimals(decimals);
    return FormatDouble(value, Formatter(culture, Precision::fixedFraction(decimals), true));
}

std::string NumberFormat::Number(const Decimal& value, int decimals, const CultureInfo& culture) {
    CheckDecimals(decimals);
    return FormatDecimal(value, Formatter(culture, Precision::fixedFraction(decimals), true));
}

} // namespace platform::core
