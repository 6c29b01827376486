#include "platform/core/NumberFormat.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"

#include <unicode/locid.h>
#include <unicode/measunit.h>
#include <unicode/numberformatter.h>
#include <unicode/ucurr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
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

// The grouped fixed-decimals formatter of a culture, made once per thread:
// making an ICU formatter costs far more than using one, and a chart writes
// a number for each of its ticks and points.
const LocalizedNumberFormatter& GroupedFixedFormatter(const CultureInfo& culture, int decimals) {
    thread_local std::map<std::pair<std::string, int>, LocalizedNumberFormatter> made;
    auto key = std::make_pair(culture.IcuLocaleId(), decimals);
    if (const auto found = made.find(key); found != made.end()) return found->second;
    return made.emplace(std::move(key), Formatter(culture, Precision::fixedFraction(decimals), true)).first->second;
}

// The general formatter of a culture (every digit, no grouping), kept the
// same way: messages write their counts through it.
const LocalizedNumberFormatter& GeneralFormatter(const CultureInfo& culture) {
    thread_local std::map<std::string, LocalizedNumberFormatter> made;
    auto key = culture.IcuLocaleId();
    if (const auto found = made.find(key); found != made.end()) return found->second;
    return made.emplace(std::move(key), Formatter(culture, Precision::unlimited(), false)).first->second;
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

    // Matches one of the separators where exactly three digits follow it,
    // and appends those digits: a separator before two or four digits is
    // no group separator ("12.50", "1.2345" in de-DE).
    bool TakeGroup(const std::vector<std::string_view>& separators, std::string& digits) {
        for (auto separator : separators) {
            const std::size_t start = pos_;
            if (!Match(separator)) continue;
            const std::size_t end = pos_ + 3;
            bool group = end <= text_.size() && (end == text_.size() || !IsDigit(text_[end]));
            for (std::size_t i = pos_; group && i < end; ++i) group = IsDigit(text_[i]);
            if (group) {
                digits.append(text_.substr(pos_, 3));
                pos_ = end;
                return true;
            }
            pos_ = start;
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

bool IsBlankSeparator(std::string_view separator) {
    return separator == " " || separator == "\u00A0" || separator == "\u202F";
}

ParseError ScanNumber(std::string_view text, NumberStyles style, const NumberFormatInfo& info, ParsedNumber& out) {
    const bool currency = style == NumberStyles::Currency;
    // The currency separators come first in currency style; the number ones
    // are accepted too, as people type them either way.
    std::vector<std::string_view> decimalSeparators{currency ? info.CurrencyDecimalSeparator : info.NumberDecimalSeparator,
                                                    info.NumberDecimalSeparator};
    std::vector<std::string_view> groupSeparators{currency ? info.CurrencyGroupSeparator : info.NumberGroupSeparator,
                                                  info.NumberGroupSeparator};
    // A blank group separator may be typed or pasted as any of the blanks.
    if (std::any_of(groupSeparators.begin(), groupSeparators.end(), IsBlankSeparator)) {
        groupSeparators.insert(groupSeparators.end(), {" ", "\u00A0", "\u202F"});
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

    while (scan.NextIsDigit()) out.integerDigits += scan.TakeDigit();
    // Groups follow a first group of one to three digits that is not a
    // leading zero ("0.123" is no thousand).
    if (!out.integerDigits.empty() && out.integerDigits.size() <= 3 && out.integerDigits.front() != '0') {
        while (scan.TakeGroup(groupSeparators, out.integerDigits)) {
        }
    }
    if (scan.MatchAny(decimalSeparators)) {
        while (scan.NextIsDigit()) out.fractionDigits += scan.TakeDigit();
    }
    if (out.integerDigits.empty() && out.fractionDigits.empty()) return ParseError::Format;

    if (!affixes(false) || !scan.AtEnd()) return ParseError::Format;
    return ParseError::None;
}

ParseError ParseDecimalText(std::string_view text, NumberStyles style, const NumberFormatInfo& format, Decimal& value) {
    ParsedNumber number;
    if (const auto error = ScanNumber(text, style, format, number); error != ParseError::None) {
        return error;
    }
    std::string invariant = number.negative ? "-" : "";
    invariant += number.integerDigits.empty() ? "0" : number.integerDigits;
    if (!number.fractionDigits.empty()) {
        invariant += '.';
        invariant += number.fractionDigits;
    }
    const auto parsed = Decimal::TryParse(invariant);
    // Decimal rounds fraction digits it cannot keep; here that is refused.
    if (!parsed || parsed->Scale() != static_cast<int>(number.fractionDigits.size())) return ParseError::Overflow;
    value = *parsed;
    return ParseError::None;
}

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw FormatException("Format specifier was invalid: '" + std::string(format) + "'");
}

// The number being formatted, as it came.
using AnyNumber = std::variant<long long, double, Decimal>;

// "N2" -> ('N', 2); "N" -> ('N', nothing); nothing when the format is custom.
struct StandardFormat {
    char letter;
    std::optional<int> digits;
};

std::optional<StandardFormat> ParseStandard(std::string_view format) {
    if (format.empty()) return StandardFormat{'G', std::nullopt};
    const char first = format.front();
    if (!((first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z'))) return std::nullopt;
    if (format.size() > 3) return std::nullopt;
    int digits = 0;
    for (char c : format.substr(1)) {
        if (c < '0' || c > '9') return std::nullopt;
        digits = digits * 10 + (c - '0');
    }
    const char letter = static_cast<char>(first & ~0x20);
    if (std::string_view("CDFGNP").find(letter) == std::string_view::npos) ThrowBadFormat(format);
    return StandardFormat{letter, format.size() > 1 ? std::optional(digits) : std::nullopt};
}

icu::CurrencyUnit CultureCurrency(const CultureInfo& culture) {
    const std::string code = NumberFormat::CurrencyCode(culture);
    UErrorCode status = U_ZERO_ERROR;
    icu::CurrencyUnit unit(icu::StringPiece(code.data(), static_cast<int32_t>(code.size())), status);
    if (U_FAILURE(status)) throw FormatException(std::string("No currency for the culture: ") + u_errorName(status));
    return unit;
}

std::string FormatWith(const AnyNumber& value, const LocalizedNumberFormatter& formatter) {
    if (const auto* decimal = std::get_if<Decimal>(&value)) return FormatDecimal(*decimal, formatter);
    if (const auto* integer = std::get_if<long long>(&value)) return FormatDecimal(Decimal(*integer), formatter);
    return FormatDouble(std::get<double>(value), formatter);
}

std::string FormatStandard(const AnyNumber& value, StandardFormat standard, const CultureInfo& culture,
                           std::string_view format) {
    const auto locale = icu::Locale(culture.IcuLocaleId().c_str());
    switch (standard.letter) {
    case 'D': {
        const auto* integer = std::get_if<long long>(&value);
        if (!integer) ThrowBadFormat(format);
        const auto formatter = Formatter(culture, Precision::integer(), false)
                                   .integerWidth(icu::number::IntegerWidth::zeroFillTo(standard.digits.value_or(1)));
        return FormatWith(value, formatter);
    }
    case 'G':
        if (standard.digits && *standard.digits > 0) {
            return FormatWith(value, Formatter(culture, Precision::maxSignificantDigits(*standard.digits), false));
        }
        if (const auto* decimal = std::get_if<Decimal>(&value)) {
            // The scale shows, as in the decimal's own text.
            return FormatWith(value, Formatter(culture, Precision::fixedFraction(decimal->Scale()), false));
        }
        return FormatWith(value, GeneralFormatter(culture));
    case 'C': {
        const auto currency = CultureCurrency(culture);
        auto formatter = NumberFormatter::withLocale(locale).unit(currency).roundingMode(UNUM_ROUND_HALFUP);
        if (standard.digits) formatter = formatter.precision(Precision::fixedFraction(*standard.digits));
        std::string text = FormatWith(value, formatter);
        // Without a currency most locales spell out the code "XXX"; show the generic sign instead.
        if (const auto code = text.find("XXX"); code != std::string::npos) text.replace(code, 3, "¤");
        return text;
    }
    case 'P':
        return FormatWith(value, Formatter(culture, Precision::fixedFraction(standard.digits.value_or(2)), true)
                                     .unit(icu::NoUnit::percent())
                                     .scale(icu::number::Scale::powerOfTen(2)));
    default: // 'F', 'N'
        return FormatWith(value, Formatter(culture, Precision::fixedFraction(standard.digits.value_or(2)),
                                           standard.letter == 'N'));
    }
}

// One section of a custom format, split into what the formatter needs.
struct CustomSection {
    std::string_view text;
    int integerPlaces = 0;     // digit places before the point
    int integerZeros = 0;      // digits always shown before the point
    int fractionPlaces = 0;    // digit places after the point
    int fractionZeros = 0;     // digits always shown after the point
    bool hasPoint = false;
    bool grouping = false;
    int thousandsScale = 0;    // commas right before the point: divide by 1000 each
    int percents = 0;
};

// Calls onLiteral for literal text and onPlace(char) for '0', '#', '.', ',', '%'.
template <class Literal, class Place>
void WalkCustom(std::string_view section, std::string_view format, Literal onLiteral, Place onPlace) {
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '\'') {
            const auto close = section.find(c, i + 1);
            if (close == std::string_view::npos) ThrowBadFormat(format);
            onLiteral(section.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '"') {
            const auto close = section.find(c, i + 1);
            if (close == std::string_view::npos) ThrowBadFormat(format);
            onLiteral(section.substr(i + 1, close - i - 1));
            i = close;
        } else if (c == '\\') {
            if (i + 1 >= section.size()) ThrowBadFormat(format);
            onLiteral(section.substr(++i, 1));
        } else if (c == '0' || c == '#' || c == '.' || c == ',' || c == '%') {
            onPlace(c);
        } else {
            onLiteral(section.substr(i, 1));
        }
    }
}

CustomSection AnalyseSection(std::string_view text, std::string_view format) {
    CustomSection s{text};
    int pendingCommas = 0;
    WalkCustom(
        text, format, [](std::string_view) {},
        [&](char c) {
            if (c == '%') {
                ++s.percents;
            } else if (c == '.') {
                if (!s.hasPoint) {
                    s.thousandsScale += pendingCommas;
                    pendingCommas = 0;
                }
                s.hasPoint = true;
            } else if (c == ',') {
                if (!s.hasPoint && s.integerPlaces > 0) ++pendingCommas;
            } else if (s.hasPoint) {
                ++s.fractionPlaces;
                if (c == '0') s.fractionZeros = s.fractionPlaces;
            } else {
                // A comma between digit places groups; commas after the last one scale.
                if (pendingCommas > 0) s.grouping = true;
                pendingCommas = 0;
                ++s.integerPlaces;
                if (c == '0' && s.integerZeros == 0) s.integerZeros = -s.integerPlaces; // position of the first '0'
            }
        });
    if (!s.hasPoint) s.thousandsScale += pendingCommas;
    // From the first '0' on, every integer place shows a digit.
    if (s.integerZeros < 0) s.integerZeros = s.integerPlaces + s.integerZeros + 1;
    return s;
}

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    if (sections.size() > 3) ThrowBadFormat(format);
    return sections;
}

Decimal ScaleBy(Decimal value, int powerOfTen) {
    for (; powerOfTen > 0; --powerOfTen) value = value * Decimal(10);
    for (; powerOfTen < 0; ++powerOfTen) value = value / Decimal(10);
    return value;
}

std::string FormatCustomSection(Decimal magnitude, const CustomSection& s, const NumberFormatInfo& info,
                                std::string_view sign, std::string_view format) {
    const Decimal rounded = Decimal::Round(magnitude, s.fractionPlaces, MidpointRounding::AwayFromZero);
    // Split the exact text of the rounded value into its digits.
    const std::string text = rounded.ToString();
    const auto point = text.find('.');
    std::string integer = text.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
    fraction.resize(static_cast<std::size_t>(s.fractionPlaces), '0');
    while (static_cast<int>(fraction.size()) > s.fractionZeros && fraction.back() == '0') fraction.pop_back();
    if (integer == "0") integer.clear();
    if (static_cast<int>(integer.size()) < s.integerZeros) integer.insert(0, s.integerZeros - integer.size(), '0');

    std::string out(sign);
    int integerPlace = 0;
    std::size_t fractionPlace = 0;
    bool afterPoint = false;
    const int excess = static_cast<int>(integer.size()) - s.integerPlaces;
    auto emitIntegerDigit = [&](int index) {
        out += integer[static_cast<std::size_t>(index)];
        const int remaining = static_cast<int>(integer.size()) - 1 - index;
        if (s.grouping && remaining > 0 && remaining % 3 == 0) out += info.NumberGroupSeparator;
    };
    WalkCustom(
        s.text, format, [&](std::string_view literal) { out += literal; },
        [&](char c) {
            if (c == '%') {
                out += info.PercentSymbol;
            } else if (c == '.') {
                if (!afterPoint && !fraction.empty()) out += info.NumberDecimalSeparator;
                afterPoint = true;
            } else if (c == '0' || c == '#') {
                if (afterPoint) {
                    if (fractionPlace < fraction.size()) out += fraction[fractionPlace];
                    ++fractionPlace;
                    return;
                }
                // The first place also takes the digits the format has no place for.
                if (integerPlace == 0) {
                    for (int i = 0; i < excess; ++i) emitIntegerDigit(i);
                }
                const int index = excess + integerPlace++;
                if (index >= 0) emitIntegerDigit(index);
            }
        });
    return out;
}

std::string FormatCustom(const AnyNumber& value, std::string_view format, const CultureInfo& culture) {
    Decimal number;
    if (const auto* decimal = std::get_if<Decimal>(&value)) {
        number = *decimal;
    } else if (const auto* integer = std::get_if<long long>(&value)) {
        number = Decimal(*integer);
    } else {
        const double floating = std::get<double>(value);
        if (!std::isfinite(floating)) throw FormatException("Only finite numbers can be formatted");
        number = Decimal::FromDouble(floating);
    }
    const auto sections = SplitSections(format);
    const auto& info = culture.NumberFormat();
    auto analysed = AnalyseSection(sections[0], format);
    const Decimal magnitude = Decimal::Abs(number);
    auto scaled = [&](const CustomSection& s) { return ScaleBy(magnitude, 2 * s.percents - 3 * s.thousandsScale); };
    auto isZeroIn = [&](const CustomSection& s) {
        return Decimal::Round(scaled(s), s.fractionPlaces, MidpointRounding::AwayFromZero).IsZero();
    };
    if (sections.size() == 3 && isZeroIn(analysed)) {
        analysed = AnalyseSection(sections[2], format);
        return FormatCustomSection(scaled(analysed), analysed, info, "", format);
    }
    if (number.IsNegative() && sections.size() >= 2 && !sections[1].empty()) {
        analysed = AnalyseSection(sections[1], format);
        return FormatCustomSection(scaled(analysed), analysed, info, "", format);
    }
    const bool showSign = number.IsNegative() && !isZeroIn(analysed);
    return FormatCustomSection(scaled(analysed), analysed, info, showSign ? info.NegativeSign : "", format);
}

std::string FormatAnyNumber(const AnyNumber& value, std::string_view format, const CultureInfo& culture) {
    if (const auto standard = ParseStandard(format)) return FormatStandard(value, *standard, culture, format);
    return FormatCustom(value, format, culture);
}

} // namespace

std::string NumberFormat::Format(const Decimal& value, std::string_view format, const CultureInfo& culture) {
    return FormatAnyNumber(value, format, culture);
}

std::string NumberFormat::Format(double value, std::string_view format, const CultureInfo& culture) {
    return FormatAnyNumber(value, format, culture);
}

std::string NumberFormat::CurrencyCode(const CultureInfo& culture) {
    constexpr const char* NoCurrency = "XXX";
    if (culture.Name().empty()) return NoCurrency;
    icu::Locale locale(culture.IcuLocaleId().c_str());
    if (*locale.getCountry() == '\0') {
        UErrorCode likely = U_ZERO_ERROR;
        locale.addLikelySubtags(likely);
        if (U_FAILURE(likely)) return NoCurrency;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::array<UChar, 4> code{};
    ucurr_forLocale(locale.getName(), code.data(), static_cast<int32_t>(code.size()), &status);
    if (U_FAILURE(status) || code[0] == 0) return NoCurrency;
    return {static_cast<char>(code[0]), static_cast<char>(code[1]), static_cast<char>(code[2])};
}

std::string NumberFormat::Format(long long value, std::string_view format, const CultureInfo& culture) {
    return FormatAnyNumber(value, format, culture);
}

Decimal NumberFormat::ParseDecimal(std::string_view text, NumberStyles style, const CultureInfo& culture) {
    Decimal value;
    switch (ParseDecimalText(text, style, culture.NumberFormat(), value)) {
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
    if (ParseDecimalText(text, style, culture.NumberFormat(), value) != ParseError::None) return std::nullopt;
    return value;
}

NumberParse NumberFormat::TryParseDecimal(std::string_view text, NumberStyles style, const NumberFormatInfo& format,
                                          Decimal& value) {
    switch (ParseDecimalText(text, style, format, value)) {
    case ParseError::None:
        return NumberParse::Parsed;
    case ParseError::Overflow:
        return NumberParse::TooLarge;
    case ParseError::Format:
        break;
    }
    return NumberParse::NotANumber;
}

int NumberFormat::CurrencyDecimals(const CultureInfo& culture) {
    const icu::CurrencyUnit currency = CultureCurrency(culture);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t digits = ucurr_getDefaultFractionDigits(currency.getISOCurrency(), &status);
    return U_SUCCESS(status) ? digits : 2;
}

std::string NumberFormat::General(double value, const CultureInfo& culture) {
    return FormatDouble(value, GeneralFormatter(culture));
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
    return FormatDouble(value, GroupedFixedFormatter(culture, decimals));
}

std::string NumberFormat::Number(const Decimal& value, int decimals, const CultureInfo& culture) {
    CheckDecimals(decimals);
    return FormatDecimal(value, GroupedFixedFormatter(culture, decimals));
}

} // namespace platform::core
