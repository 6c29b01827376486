// Formatting and exact parsing of DateTime values with .NET date-time patterns.

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "platform/core/DateTime.h"

namespace platform::core {

namespace {

enum class TokenKind { Literal, Field, DateSeparator, TimeSeparator };

struct Token {
    TokenKind kind = TokenKind::Literal;
    char field = 0; // one of the field letters below
    int count = 0;  // how often the letter repeats
    std::string text;
    bool bareDot = false; // an unquoted '.', after which an 'F' fraction may be absent
};

bool IsFieldLetter(char c) {
    switch (c) {
    case 'd': case 'M': case 'y': case 'h': case 'H': case 'm': case 's':
    case 'f': case 'F': case 't': case 'z': case 'K':
        return true;
    default:
        return false;
    }
}

[[noreturn]] void ThrowBadPattern(std::string_view pattern, std::string_view reason) {
    throw FormatException("Invalid date-time pattern '" + std::string(pattern) + "': " + std::string(reason));
}

Token FieldToken(char field, int count) {
    Token token;
    token.kind = TokenKind::Field;
    token.field = field;
    token.count = count;
    return token;
}

Token LiteralToken(std::string text, bool bareDot = false) {
    Token token;
    token.text = std::move(text);
    token.bareDot = bareDot;
    return token;
}

Token SeparatorToken(TokenKind kind) {
    Token token;
    token.kind = kind;
    return token;
}

// Splits a custom pattern into fields and literals. FormatException for an
// unclosed quote, a dangling '\' or '%', and fractions of more than 7 digits.
std::vector<Token> Tokenize(std::string_view pattern) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (IsFieldLetter(c)) {
            int count = 1;
            // Every K stands alone, as in .NET.
            while (c != 'K' && i + count < pattern.size() && pattern[i + count] == c) {
                ++count;
            }
            if ((c == 'f' || c == 'F') && count > 7) {
                ThrowBadPattern(pattern, "at most seven fraction digits are supported");
            }
            tokens.push_back(FieldToken(c, count));
            i += count;
            continue;
        }
        switch (c) {
        case ':':
            tokens.push_back(SeparatorToken(TokenKind::TimeSeparator));
            ++i;
            break;
        case '/':
            tokens.push_back(SeparatorToken(TokenKind::DateSeparator));
            ++i;
            break;
        case '\'':
        case '"': {
            std::string literal;
            bool closed = false;
            ++i;
            while (i < pattern.size()) {
                const char ch = pattern[i++];
                if (ch == c) {
                    closed = true;
                    break;
                }
                if (ch == '\\') {
                    if (i >= pattern.size()) {
                        break;
                    }
                    literal += pattern[i++];
                } else {
                    literal += ch;
                }
            }
            if (!closed) {
                ThrowBadPattern(pattern, std::string("no closing ") + c);
            }
            tokens.push_back(LiteralToken(std::move(literal)));
            break;
        }
        case '%': {
            // "%x" is the one-letter custom pattern "x".
            if (i + 1 >= pattern.size() || pattern[i + 1] == '%' || pattern[i + 1] == '\'' ||
                pattern[i + 1] == '"' || pattern[i + 1] == '\\') {
                ThrowBadPattern(pattern, "'%' must be followed by a single specifier");
            }
            const char next = pattern[i + 1];
            if (IsFieldLetter(next)) {
                tokens.push_back(FieldToken(next, 1));
            } else if (next == ':') {
                tokens.push_back(SeparatorToken(TokenKind::TimeSeparator));
            } else if (next == '/') {
                tokens.push_back(SeparatorToken(TokenKind::DateSeparator));
            } else {
                tokens.push_back(LiteralToken(std::string(1, next), next == '.'));
            }
            i += 2;
            break;
        }
        case '\\':
            if (i + 1 >= pattern.size()) {
                ThrowBadPattern(pattern, "'\\' at the end");
            }
            tokens.push_back(LiteralToken(std::string(1, pattern[i + 1])));
            i += 2;
            break;
        default:
            tokens.push_back(LiteralToken(std::string(1, c), c == '.'));
            ++i;
            break;
        }
    }
    return tokens;
}

// A one-letter standard pattern spelled out as a custom pattern.
struct Expanded {
    std::string pattern;
    const DateTimeFormatInfo* format = nullptr;
    bool toUniversal = false; // "U" shows the value in UTC
    bool roundTrip = false;   // "o"/"O": K reads a trailing Z as kind Utc
};

constexpr std::string_view RoundTripPattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
constexpr std::string_view Rfc1123Pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
constexpr std::string_view SortablePattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
constexpr std::string_view UniversalSortablePattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";

Expanded Expand(std::string_view pattern, const CultureInfo& culture) {
    const DateTimeFormatInfo& f = culture.DateTimeFormat();
    Expanded e;
    e.format = &f;
    if (pattern.size() != 1) {
        e.pattern = pattern;
        return e;
    }
    const DateTimeFormatInfo& invariant = CultureInfo::InvariantCulture().DateTimeFormat();
    switch (pattern[0]) {
    case 'd': e.pattern = f.ShortDatePattern; break;
    case 'D': e.pattern = f.LongDatePattern; break;
    case 'f': e.pattern = f.LongDatePattern + ' ' + f.ShortTimePattern; break;
    case 'F': e.pattern = f.FullDateTimePattern; break;
    case 'g': e.pattern = f.ShortDatePattern + ' ' + f.ShortTimePattern; break;
    case 'G': e.pattern = f.ShortDatePattern + ' ' + f.LongTimePattern; break;
    case 'm': case 'M': e.pattern = f.MonthDayPattern; break;
    case 't': e.pattern = f.ShortTimePattern; break;
    case 'T': e.pattern = f.LongTimePattern; break;
    case 'y': case 'Y': e.pattern = f.YearMonthPattern; break;
    case 'U':
        e.pattern = f.FullDateTimePattern;
        e.toUniversal = true;
        break;
    case 'o': case 'O':
        e.pattern = RoundTripPattern;
        e.format = &invariant;
        e.roundTrip = true;
        break;
    case 'r': case 'R':
        e.pattern = Rfc1123Pattern;
        e.format = &invariant;
        break;
    case 's':
        e.pattern = SortablePattern;
        e.format = &invariant;
        break;
    case 'u':
        e.pattern = UniversalSortablePattern;
        e.format = &invariant;
        break;
    default:
        ThrowBadPattern(pattern, "not a standard date-time pattern");
    }
    return e;
}

// ---------------------------------------------------------------- formatting

void AppendNumber(std::string& out, long long value, int minDigits) {
    std::array<char, 24> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    const auto length = static_cast<int>(result.ptr - buffer.data());
    if (length < minDigits) {
        out.append(static_cast<std::size_t>(minDigits - length), '0');
    }
    out.append(buffer.data(), result.ptr);
}

std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::string_view FirstCharacter(std::string_view text) {
    if (text.empty()) {
        return text;
    }
    return text.substr(0, std::min(text.size(), Utf8SequenceLength(static_cast<unsigned char>(text[0]))));
}

// Month names take the genitive form when the nearest day field is a day
// number ("d MMMM"), as in "1 января".
bool NextToDayNumber(const std::vector<Token>& tokens, std::size_t index) {
    for (std::size_t j = index; j-- > 0;) {
        if (tokens[j].kind == TokenKind::Field && tokens[j].field == 'd') {
            if (tokens[j].count <= 2) {
                return true;
            }
            break;
        }
    }
    for (std::size_t j = index + 1; j < tokens.size(); ++j) {
        if (tokens[j].kind == TokenKind::Field && tokens[j].field == 'd') {
            return tokens[j].count <= 2;
        }
    }
    return false;
}

// The offset from UTC that z and K show: zero for UTC, otherwise that of the
// system time zone at the value read as local time.
long long OffsetTicks(DateTime value) {
    if (value.Kind() == DateTimeKind::Utc) {
        return 0;
    }
    return value.Ticks() - DateTime::SpecifyKind(value, DateTimeKind::Local).ToUniversalTime().Ticks();
}

void AppendOffset(std::string& out, long long offsetTicks, int count) {
    out += offsetTicks < 0 ? '-' : '+';
    const long long minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / TimeSpan::TicksPerMinute;
    AppendNumber(out, minutes / 60, count <= 1 ? 1 : 2);
    if (count >= 3) {
        out += ':';
        AppendNumber(out, minutes % 60, 2);
    }
}

std::string Format(DateTime value, std::string_view pattern, const CultureInfo& culture) {
    if (pattern.empty()) {
        pattern = "G";
    }
    const Expanded expanded = Expand(pattern, culture);
    if (expanded.toUniversal) {
        value = value.ToUniversalTime();
    }
    const DateTimeFormatInfo& f = *expanded.format;
    const std::vector<Token> tokens = Tokenize(expanded.pattern);

    const int year = value.Year();
    const int month = value.Month();
    const int day = value.Day();
    const int hour = value.Hour();
    const long long fraction = value.Ticks() % TimeSpan::TicksPerSecond;

    std::string out;
    out.reserve(expanded.pattern.size() + 16);
    for (std::size_t k = 0; k < tokens.size(); ++k) {
        const Token& token = tokens[k];
        switch (token.kind) {
        case TokenKind::Literal:
            out += token.text;
            continue;
        case TokenKind::DateSeparator:
            out += f.DateSeparator;
            continue;
        case TokenKind::TimeSeparator:
            out += f.TimeSeparator;
            continue;
        case TokenKind::Field:
            break;
        }
        const int count = token.count;
        const int twoAtMost = std::min(count, 2);
        switch (token.field) {
        case 'd':
            if (count <= 2) {
                AppendNumber(out, day, count);
            } else {
                const auto weekday = static_cast<std::size_t>(value.DayOfWeek());
                out += count == 3 ? f.AbbreviatedDayNames[weekday] : f.DayNames[weekday];
            }
            break;
        case 'M':
            if (count <= 2) {
                AppendNumber(out, month, count);
            } else {
                const bool genitive = NextToDayNumber(tokens, k);
                const auto index = static_cast<std::size_t>(month - 1);
                if (count == 3) {
                    out += genitive ? f.AbbreviatedMonthGenitiveNames[index] : f.AbbreviatedMonthNames[index];
                } else {
                    out += genitive ? f.MonthGenitiveNames[index] : f.MonthNames[index];
                }
            }
            break;
        case 'y':
            AppendNumber(out, count <= 2 ? year % 100 : year, count);
            break;
        case 'h':
            AppendNumber(out, hour % 12 == 0 ? 12 : hour % 12, twoAtMost);
            break;
        case 'H':
            AppendNumber(out, hour, twoAtMost);
            break;
        case 'm':
            AppendNumber(out, value.Minute(), twoAtMost);
            break;
        case 's':
            AppendNumber(out, value.Second(), twoAtMost);
            break;
        case 'f':
        case 'F': {
            long long digits = fraction;
            for (int i = count; i < 7; ++i) {
                digits /= 10;
            }
            int width = count;
            if (token.field == 'F') {
                while (width > 0 && digits % 10 == 0) {
                    digits /= 10;
                    --width;
                }
                if (width == 0) {
                    // Nothing to show: the separator before the fraction goes too.
                    if (!out.empty() && out.back() == '.') {
                        out.pop_back();
                    }
                    break;
                }
            }
            AppendNumber(out, digits, width);
            break;
        }
        case 't': {
            const std::string& designator = hour < 12 ? f.AMDesignator : f.PMDesignator;
            out += count == 1 ? FirstCharacter(designator) : std::string_view(designator);
            break;
        }
        case 'z':
            AppendOffset(out, OffsetTicks(value), count);
            break;
        case 'K':
            if (value.Kind() == DateTimeKind::Utc) {
                out += 'Z';
            } else if (value.Kind() == DateTimeKind::Local) {
                AppendOffset(out, OffsetTicks(value), 3);
            }
            break;
        default:
            break;
        }
    }
    return out;
}

// ------------------------------------------------------------------- parsing

// A pattern ready for parsing, or the reason it cannot be used.
struct ParsePattern {
    std::string pattern;
    std::vector<Token> tokens;
    const DateTimeFormatInfo* format = nullptr;
    bool roundTrip = false;
    std::string error;
};

ParsePattern CompileForParse(std::string_view pattern, const CultureInfo& culture) {
    ParsePattern result;
    result.pattern = pattern;
    try {
        if (pattern.empty()) {
            ThrowBadPattern(pattern, "the pattern is empty");
        }
        if (pattern == "U") {
            throw NotSupportedException("Parsing with the pattern 'U' (universal time) is not supported");
        }
        const Expanded expanded = Expand(pattern, culture);
        result.tokens = Tokenize(expanded.pattern);
        result.format = expanded.format;
        result.roundTrip = expanded.roundTrip;
    } catch (const FormatException& e) {
        result.error = e.what();
        return result;
    }
    for (const Token& token : result.tokens) {
        if (token.kind == TokenKind::Field &&
            (token.field == 'z' || (token.field == 'K' && !result.roundTrip))) {
            throw NotSupportedException("Parsing UTC offsets ('" + std::string(1, token.field) +
                                        "' in '" + std::string(pattern) + "') is not supported");
        }
    }
    return result;
}

// The byte length of the text at pos that equals name ignoring case, or 0.
std::size_t MatchIgnoringCase(std::string_view text, std::size_t pos, std::string_view name) {
    if (name.empty() || text.size() > INT32_MAX || name.size() > INT32_MAX) {
        return 0;
    }
    const auto* t = reinterpret_cast<const uint8_t*>(text.data());
    const auto* n = reinterpret_cast<const uint8_t*>(name.data());
    const auto textLength = static_cast<int32_t>(text.size());
    const auto nameLength = static_cast<int32_t>(name.size());
    auto ti = static_cast<int32_t>(pos);
    int32_t ni = 0;
    while (ni < nameLength) {
        if (ti >= textLength) {
            return 0;
        }
        UChar32 tc = 0;
        UChar32 nc = 0;
        U8_NEXT(t, ti, textLength, tc);
        U8_NEXT(n, ni, nameLength, nc);
        if (tc != nc && (tc < 0 || nc < 0 || u_foldCase(tc, U_FOLD_CASE_DEFAULT) !=
                                                  u_foldCase(nc, U_FOLD_CASE_DEFAULT))) {
            return 0;
        }
    }
    return static_cast<std::size_t>(ti) - pos;
}

class Parser {
public:
    Parser(std::string_view text, const ParsePattern& pattern)
        : text_(text), pattern_(pattern), f_(*pattern.format) {}

    std::optional<DateTime> Run() {
        if (!ReadTokens() || !Finish()) {
            return std::nullopt;
        }
        return result_;
    }

    const std::string& Error() const { return error_; }

private:
    bool Fail(std::string reason) {
        error_ = std::move(reason);
        return false;
    }

    std::string Here() const { return " at position " + std::to_string(pos_); }

    bool Expected(std::string_view what) { return Fail("expected " + std::string(what) + Here()); }

    // Reads minDigits..maxDigits ASCII digits; the number of digits read goes to *read.
    bool ReadDigits(int minDigits, int maxDigits, long long& value, int* read = nullptr) {
        value = 0;
        int digits = 0;
        while (digits < maxDigits && pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            value = value * 10 + (text_[pos_] - '0');
            ++pos_;
            ++digits;
        }
        if (read != nullptr) {
            *read = digits;
        }
        if (digits < minDigits) {
            pos_ -= static_cast<std::size_t>(digits);
            return false;
        }
        return true;
    }

    bool ReadNumber(const Token& token, int& target, const char* what) {
        // One letter reads one or two digits; more letters read exactly two
        // (or, for years, exactly as many as there are letters).
        const bool isYear = token.field == 'y';
        const int minDigits = token.count == 1 ? 1 : (isYear ? token.count : 2);
        const int maxDigits = token.count == 1 ? 2 : (isYear ? token.count : 2);
        if (maxDigits > 18) {
            return Fail("too many digits for the year in the pattern");
        }
        long long value = 0;
        if (!ReadDigits(minDigits, maxDigits, value)) {
            return Expected(minDigits == maxDigits
                                ? std::to_string(minDigits) + " digits for the " + what
                                : std::string("the ") + what);
        }
        return Store(target, static_cast<int>(std::min<long long>(value, INT_MAX)), what);
    }

    // A part may appear more than once, but only with one value.
    bool Store(int& target, int value, const char* what) {
        if (target != -1 && target != value) {
            return Fail(std::string("the ") + what + " appears twice with different values");
        }
        target = value;
        return true;
    }

    // The longest of the names that the text continues with, as 1-based index.
    template <std::size_t N>
    int MatchLongest(std::initializer_list<const std::array<std::string, N>*> lists) {
        int best = 0;
        std::size_t bestLength = 0;
        for (const auto* names : lists) {
            for (std::size_t i = 0; i < N; ++i) {
                const std::size_t length = MatchIgnoringCase(text_, pos_, (*names)[i]);
                if (length > bestLength) {
                    bestLength = length;
                    best = static_cast<int>(i) + 1;
                }
            }
        }
        pos_ += bestLength;
        return best;
    }

    bool ReadField(std::size_t& k) {
        const Token& token = pattern_.tokens[k];
        switch (token.field) {
        case 'y':
            if (token.count <= 2) {
                twoDigitYear_ = true;
            }
            return ReadNumber(token, year_, "year");
        case 'M':
            if (token.count <= 2) {
                return ReadNumber(token, month_, "month");
            } else {
                const int month = token.count == 3
                    ? MatchLongest<12>({&f_.AbbreviatedMonthNames, &f_.AbbreviatedMonthGenitiveNames})
                    : MatchLongest<12>({&f_.MonthNames, &f_.MonthGenitiveNames});
                if (month == 0) {
                    return Expected("a month name");
                }
                return Store(month_, month, "month");
            }
        case 'd':
            if (token.count <= 2) {
                return ReadNumber(token, day_, "day");
            } else {
                // The longest name that matches: one name may start another
                // ("Pazar" and "Pazartesi").
                const int day = MatchLongest<7>({token.count == 3 ? &f_.AbbreviatedDayNames : &f_.DayNames});
                if (day == 0) {
                    return Expected("a day name");
                }
                return Store(dayOfWeek_, day - 1, "day of the week");
            }
        case 'h':
            hour12_ = true;
            return ReadNumber(token, hour_, "hour");
        case 'H':
            return ReadNumber(token, hour_, "hour");
        case 'm':
            return ReadNumber(token, minute_, "minute");
        case 's':
            return ReadNumber(token, second_, "second");
        case 'f':
        case 'F': {
            long long digits = 0;
            int read = 0;
            if (!ReadDigits(token.field == 'f' ? token.count : 0, token.count, digits, &read)) {
                return Expected(std::to_string(token.count) + " fraction digits");
            }
            for (int i = read; i < 7; ++i) {
                digits *= 10;
            }
            if (fraction_ != -1 && fraction_ != digits) {
                return Fail("the fraction appears twice with different values");
            }
            fraction_ = digits;
            return true;
        }
        case 't': {
            int mark = -1;
            if (token.count == 1) {
                const std::string_view am = FirstCharacter(f_.AMDesignator);
                const std::string_view pm = FirstCharacter(f_.PMDesignator);
                if (!am.empty() && text_.substr(pos_).starts_with(am)) {
                    mark = 0;
                    pos_ += am.size();
                } else if (!pm.empty() && text_.substr(pos_).starts_with(pm)) {
                    mark = 1;
                    pos_ += pm.size();
                }
            } else if (const std::size_t am = MatchIgnoringCase(text_, pos_, f_.AMDesignator)) {
                mark = 0;
                pos_ += am;
            } else if (const std::size_t pm = MatchIgnoringCase(text_, pos_, f_.PMDesignator)) {
                mark = 1;
                pos_ += pm;
            } else if (f_.AMDesignator.empty() || f_.PMDesignator.empty()) {
                // A culture with an empty designator writes nothing for it.
                mark = f_.PMDesignator.empty() ? 1 : 0;
            }
            if (mark == -1) {
                return Expected("'" + f_.AMDesignator + "' or '" + f_.PMDesignator + "'");
            }
            return Store(timeMark_, mark, "AM/PM designator");
        }
        case 'K':
            // Only the round-trip pattern gets here (see CompileForParse).
            if (pos_ < text_.size() && text_[pos_] == 'Z') {
                ++pos_;
                kind_ = DateTimeKind::Utc;
            } else if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) {
                throw NotSupportedException("Parsing UTC offsets is not supported: '" +
                                            std::string(text_) + "'");
            }
            return true;
        default:
            return Fail("unsupported field");
        }
    }

    bool ReadSeparator(const std::string& separator, char bare) {
        // The pattern's own character is accepted as well as the culture's
        // separator, unless the separator merely starts with it.
        const bool separatorStartsWithBare = separator.size() > 1 && separator[0] == bare;
        if (!separatorStartsWithBare && pos_ < text_.size() && text_[pos_] == bare) {
            ++pos_;
            return true;
        }
        if (text_.substr(pos_).starts_with(separator)) {
            pos_ += separator.size();
            return true;
        }
        return Expected("'" + separator + "'");
    }

    bool ReadTokens() {
        const std::vector<Token>& tokens = pattern_.tokens;
        for (std::size_t k = 0; k < tokens.size(); ++k) {
            const Token& token = tokens[k];
            bool ok = true;
            switch (token.kind) {
            case TokenKind::Literal:
                if (text_.substr(pos_).starts_with(token.text)) {
                    pos_ += token.text.size();
                } else if (token.bareDot && k + 1 < tokens.size() &&
                           tokens[k + 1].kind == TokenKind::Field && tokens[k + 1].field == 'F') {
                    ++k; // ".FFF" with no dot in the text: the fraction is absent
                } else {
                    ok = Expected("'" + token.text + "'");
                }
                break;
            case TokenKind::DateSeparator:
                ok = ReadSeparator(f_.DateSeparator, '/');
                break;
            case TokenKind::TimeSeparator:
                ok = ReadSeparator(f_.TimeSeparator, ':');
                break;
            case TokenKind::Field:
                ok = ReadField(k);
                break;
            }
            if (!ok) {
                return false;
            }
        }
        if (pos_ != text_.size()) {
            return Fail("unexpected '" + std::string(text_.substr(pos_)) + "'" + Here());
        }
        return true;
    }

    bool Finish() {
        if (hour12_) {
            if (hour_ > 12) {
                return Fail("hour " + std::to_string(hour_) + " is out of range for a 12-hour clock");
            }
            if (timeMark_ == 1) {
                hour_ = hour_ == 12 ? 12 : hour_ + 12;
            } else if (hour_ == 12) {
                hour_ = 0; // no designator means AM
            }
        } else if ((timeMark_ == 0 && hour_ >= 12) || (timeMark_ == 1 && hour_ != -1 && hour_ < 12)) {
            return Fail("the hour " + std::to_string(hour_) + " contradicts the AM/PM designator");
        }
        if (twoDigitYear_ && year_ >= 0 && year_ < 100) {
            // .NET's Gregorian two-digit year rule: up to 29 is 20xx.
            year_ += year_ > 29 ? 1900 : 2000;
        }
        // Without a clock, missing date parts default to the first year,
        // month and day rather than to today.
        const int year = year_ == -1 ? 1 : year_;
        const int month = month_ == -1 ? 1 : month_;
        const int day = day_ == -1 ? 1 : day_;
        if (year < 1 || year > 9999) {
            return Fail("year " + std::to_string(year) + " is out of range");
        }
        if (month < 1 || month > 12) {
            return Fail("month " + std::to_string(month) + " is out of range");
        }
        if (day < 1 || day > DateTime::DaysInMonth(year, month)) {
            return Fail("day " + std::to_string(day) + " is out of range for " + std::to_string(year) +
                        "-" + std::to_string(month));
        }
        const int hour = std::max(hour_, 0);
        const int minute = std::max(minute_, 0);
        const int second = std::max(second_, 0);
        if (hour > 23 || minute > 59 || second > 59) {
            return Fail("the time " + std::to_string(hour) + ":" + std::to_string(minute) + ":" +
                        std::to_string(second) + " is out of range");
        }
        result_ = DateTime(year, month, day, hour, minute, second, kind_)
                      .AddTicks(std::max(fraction_, 0LL));
        if (dayOfWeek_ != -1 && dayOfWeek_ != static_cast<int>(result_.DayOfWeek())) {
            return Fail("the day of the week does not match the date");
        }
        return true;
    }

    std::string_view text_;
    const ParsePattern& pattern_;
    const DateTimeFormatInfo& f_;
    std::size_t pos_ = 0;
    std::string error_;

    int year_ = -1;
    int month_ = -1;
    int day_ = -1;
    int dayOfWeek_ = -1;
    int hour_ = -1;
    int minute_ = -1;
    int second_ = -1;
    long long fraction_ = -1; // ticks within the second
    int timeMark_ = -1;       // 0 AM, 1 PM
    bool twoDigitYear_ = false;
    bool hour12_ = false;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    DateTime result_;
};

std::string NotRecognized(std::string_view text) {
    return "String '" + std::string(text) + "' was not recognized as a valid DateTime";
}

// Parses with each usable pattern in turn. On failure, *error says why.
std::optional<DateTime> ParseAny(std::string_view text, const std::vector<ParsePattern>& patterns,
                                 std::string* error) {
    for (const ParsePattern& pattern : patterns) {
        if (!pattern.error.empty()) {
            continue;
        }
        Parser parser(text, pattern);
        if (auto result = parser.Run()) {
            return result;
        }
        if (error != nullptr && patterns.size() == 1) {
            *error = NotRecognized(text) + " by the pattern '" + pattern.pattern + "': " + parser.Error();
        }
    }
    if (error != nullptr) {
        if (patterns.empty()) {
            *error = "No date-time pattern was given";
        } else if (patterns.size() == 1 && !patterns[0].error.empty()) {
            *error = patterns[0].error;
        } else if (patterns.size() > 1) {
            std::string list;
            for (const ParsePattern& pattern : patterns) {
                list += (list.empty() ? "'" : ", '") + pattern.pattern + "'";
            }
            *error = NotRecognized(text) + " by any of the patterns " + list;
        }
    }
    return std::nullopt;
}

std::vector<ParsePattern> Compile(std::span<const std::string> patterns, const CultureInfo& culture) {
    std::vector<ParsePattern> compiled;
    compiled.reserve(patterns.size());
    for (const std::string& pattern : patterns) {
        compiled.push_back(CompileForParse(pattern, culture));
    }
    return compiled;
}

} // namespace

std::string DateTime::ToString(std::string_view pattern) const {
    return Format(*this, pattern, CultureInfo::InvariantCulture());
}

std::string DateTime::ToString(std::string_view pattern, const CultureInfo& culture) const {
    return Format(*this, pattern, culture);
}

DateTime DateTime::ParseExact(std::string_view text, std::string_view pattern, const CultureInfo& culture) {
    std::vector<ParsePattern> compiled;
    compiled.push_back(CompileForParse(pattern, culture));
    std::string error;
    if (auto result = ParseAny(text, compiled, &error)) {
        return *result;
    }
    throw FormatException(error);
}

DateTime DateTime::ParseExact(std::string_view text, std::span<const std::string> patterns,
                              const CultureInfo& culture) {
    std::string error;
    if (auto result = ParseAny(text, Compile(patterns, culture), &error)) {
        return *result;
    }
    throw FormatException(error);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view pattern,
                                                const CultureInfo& culture) {
    std::vector<ParsePattern> compiled;
    compiled.push_back(CompileForParse(pattern, culture));
    return ParseAny(text, compiled, nullptr);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::span<const std::string> patterns,
                                                const CultureInfo& culture) {
    return ParseAny(text, Compile(patterns, culture), nullptr);
}

} // namespace platform::core
