#include "platform/core/CultureInfo.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_set>
#include <vector>

#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

namespace platform::core {

struct CultureInfo::Data {
    std::string name;     // "de-DE"
    std::string language; // "de"
    std::string icuId;    // "de_DE"
    std::string parentName;
    bool neutral = false;
    NumberFormatInfo numberFormat;
    // Built on first use: most cultures of GetCultures are only asked for
    // their number conventions, and the date patterns cost far more.
    mutable std::once_flag dateTimeFormatBuilt;
    mutable DateTimeFormatInfo dateTimeFormat;
};

namespace {

// The parts of a culture name, in canonical case.
struct NameParts {
    std::string language;
    std::string script;
    std::string region;

    std::string Join(char separator) const {
        std::string result = language;
        for (const std::string* part : {&script, &region}) {
            if (!part->empty()) {
                result += separator;
                result += *part;
            }
        }
        return result;
    }
};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool AllOf(std::string_view s, bool (*pred)(char)) { return std::all_of(s.begin(), s.end(), pred); }

// language[-Script][-REGION]; anything else is malformed.
std::optional<NameParts> SplitName(std::string_view name) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dash = name.find('-', start);
        parts.push_back(name.substr(start, dash == std::string_view::npos ? dash : dash - start));
        if (dash == std::string_view::npos) {
            break;
        }
        start = dash + 1;
    }
    if (parts.size() > 3) {
        return std::nullopt;
    }
    NameParts result;
    std::size_t i = 0;
    const std::string_view language = parts[i++];
    if (language.size() < 2 || language.size() > 3 || !AllOf(language, IsAsciiLetter)) {
        return std::nullopt;
    }
    std::transform(language.begin(), language.end(), std::back_inserter(result.language), Lower);
    if (i < parts.size() && parts[i].size() == 4 && AllOf(parts[i], IsAsciiLetter)) {
        const std::string_view script = parts[i++];
        result.script += Upper(script[0]);
        std::transform(script.begin() + 1, script.end(), std::back_inserter(result.script), Lower);
    }
    if (i < parts.size()) {
        const std::string_view region = parts[i++];
        const bool letters = region.size() == 2 && AllOf(region, IsAsciiLetter);
        const bool digits = region.size() == 3 && AllOf(region, IsAsciiDigit);
        if (!letters && !digits) {
            return std::nullopt;
        }
        std::transform(region.begin(), region.end(), std::back_inserter(result.region), Upper);
    }
    if (i != parts.size()) {
        return std::nullopt;
    }
    return result;
}

const std::unordered_set<std::string>& AvailableLocales() {
    static const std::unordered_set<std::string> available = [] {
        std::unordered_set<std::string> ids;
        int32_t count = 0;
        const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
        for (int32_t i = 0; i < count; ++i) {
            ids.insert(locales[i].getName());
        }
        return ids;
    }();
    return available;
}

// The ICU locale for a name, or nothing when ICU has no data for it. A name
// without a script may still be known through its likely script: zh-CN is
// zh_Hans_CN, zh-TW is zh_Hant_TW.
std::optional<NameParts> FindIcuLocale(const NameParts& parts) {
    const auto& available = AvailableLocales();
    if (available.contains(parts.Join('_'))) {
        return parts;
    }
    if (parts.script.empty() && !parts.region.empty()) {
        icu::Locale likely(parts.Join('_').c_str());
        UErrorCode status = U_ZERO_ERROR;
        likely.addLikelySubtags(status);
        if (U_SUCCESS(status) && parts.language == likely.getLanguage() &&
            parts.region == likely.getCountry()) {
            NameParts withScript = parts;
            withScript.script = likely.getScript();
            if (available.contains(withScript.Join('_'))) {
                return withScript;
            }
        }
    }
    return std::nullopt;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string result;
    text.toUTF8String(result);
    return result;
}

void AppendQuoted(std::string& out, std::string_view literal) {
    out += '\'';
    for (char c : literal) {
        if (c == '\'' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '\'';
}

// Converts an ICU (CLDR) date-time pattern to .NET syntax. Fields with a .NET
// counterpart are mapped; eras, zones, weeks and quarters are dropped, as is
// everything .NET cannot express. Non-breaking spaces become plain spaces so
// that text typed with an ordinary space parses.
std::string ConvertIcuPattern(std::string_view icu) {
    std::string out;
    bool amPmAdded = false;
    std::size_t i = 0;
    while (i < icu.size()) {
        const char c = icu[i];
        if (c == '\'') {
            if (i + 1 < icu.size() && icu[i + 1] == '\'') {
                out += "\\'";
                i += 2;
                continue;
            }
            std::string literal;
            ++i;
            while (i < icu.size()) {
                if (icu[i] == '\'') {
                    if (i + 1 < icu.size() && icu[i + 1] == '\'') {
                        literal += '\'';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                literal += icu[i++];
            }
            AppendQuoted(out, literal);
            continue;
        }
        if (IsAsciiLetter(c)) {
            std::size_t count = 1;
            while (i + count < icu.size() && icu[i + count] == c) {
                ++count;
            }
            i += count;
            switch (c) {
            case 'y':
            case 'Y':
            case 'u':
            case 'r':
                // A single ICU 'y' is the whole year, which .NET spells "yyyy".
                out.append(count == 1 ? 4 : count, 'y');
                break;
            case 'M':
            case 'L':
                out.append(std::min<std::size_t>(count, 4), 'M');
                break;
            case 'd':
                out.append(std::min<std::size_t>(count, 2), 'd');
                break;
            case 'E':
                out.append(count <= 3 ? 3 : 4, 'd');
                break;
            case 'c':
            case 'e':
                // One or two letters are the numeric day of the week.
                if (count >= 3) {
                    out.append(count == 3 ? 3 : 4, 'd');
                }
                break;
            case 'a':
            case 'b':
            case 'B':
                if (!amPmAdded) {
                    out += "tt";
                    amPmAdded = true;
                }
                break;
            case 'h':
            case 'K':
                out.append(std::min<std::size_t>(count, 2), 'h');
                break;
            case 'H':
            case 'k':
                out.append(std::min<std::size_t>(count, 2), 'H');
                break;
            case 'm':
            case 's':
                out.append(std::min<std::size_t>(count, 2), c);
                break;
            case 'S':
                out.append(std::min<std::size_t>(count, 7), 'f');
                break;
            default:
                // A dropped field takes one of the blanks around it along.
                if (!out.empty() && out.back() == ' ' && (i == icu.size() || icu[i] == ' ')) {
                    out.pop_back();
                }
                break;
            }
            continue;
        }
        if (icu.compare(i, 2, "\xC2\xA0") == 0) { // no-break space
            out += ' ';
            i += 2;
            continue;
        }
        if (icu.compare(i, 3, "\xE2\x80\xAF") == 0) { // narrow no-break space
            out += ' ';
            i += 3;
            continue;
        }
        if (c == '"' || c == '\\' || c == '%') {
            out += '\\';
        }
        out += c;
        ++i;
    }
    const std::size_t first = out.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

// Short dates show the full year, as .NET does: "dd.MM.yy" becomes
// "dd.MM.yyyy". Only an exact "yy" (outside quotes) is widened.
std::string WidenTwoDigitYear(const std::string& pattern) {
    std::size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\\') {
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"') {
            const std::size_t close = pattern.find(c, i + 1);
            if (close == std::string::npos) {
                return pattern;
            }
            i = close + 1;
            continue;
        }
        if (c == 'y') {
            std::size_t count = 0;
            while (i + count < pattern.size() && pattern[i + count] == 'y') {
                ++count;
            }
            if (count != 2) {
                return pattern;
            }
            return pattern.substr(0, i) + "yyyy" + pattern.substr(i + 2);
        }
        ++i;
    }
    return pattern;
}

// The index of the first of the given field letters outside quotes, from start.
std::size_t IndexOfPart(std::string_view pattern, std::size_t start, std::string_view letters) {
    bool inQuote = false;
    for (std::size_t i = start; i < pattern.size(); ++i) {
        if (!inQuote && letters.find(pattern[i]) != std::string_view::npos) {
            return i;
        }
        if (pattern[i] == '\\' && i + 1 < pattern.size() &&
            (pattern[i + 1] == '\'' || pattern[i + 1] == '\\')) {
            ++i;
        } else if (pattern[i] == '\'') {
            inQuote = !inQuote;
        }
    }
    return std::string_view::npos;
}

// The text between the first two fields of a pattern, unquoted: "." for
// "dd.MM.yyyy", ":" for "HH:mm:ss". Empty when there is no such text.
std::string SeparatorOf(std::string_view pattern, std::string_view letters) {
    std::size_t index = IndexOfPart(pattern, 0, letters);
    if (index == std::string_view::npos) {
        return {};
    }
    const char field = pattern[index];
    while (index < pattern.size() && pattern[index] == field) {
        ++index;
    }
    const std::size_t end = IndexOfPart(pattern, index, letters);
    if (end == std::string_view::npos) {
        return {};
    }
    std::string separator;
    for (std::size_t i = index; i < end; ++i) {
        if (pattern[i] == '\'') {
            continue;
        }
        if (pattern[i] == '\\') {
            ++i;
            if (i >= end) {
                break;
            }
        }
        separator += pattern[i];
    }
    return separator;
}

std::string IcuPattern(icu::DateFormat* format) {
    std::unique_ptr<icu::DateFormat> owner(format);
    auto* simple = dynamic_cast<icu::SimpleDateFormat*>(owner.get());
    if (simple == nullptr) {
        return {};
    }
    icu::UnicodeString pattern;
    simple->toPattern(pattern);
    return ToUtf8(pattern);
}

template <std::size_t N>
void CopyNames(std::array<std::string, N>& target, const icu::UnicodeString* names, int32_t count,
               int32_t first) {
    for (std::size_t i = 0; i < N && first + static_cast<int32_t>(i) < count; ++i) {
        target[i] = ToUtf8(names[first + static_cast<int32_t>(i)]);
    }
}

DateTimeFormatInfo InvariantDateTimeFormat() {
    DateTimeFormatInfo f;
    f.ShortDatePattern = "MM/dd/yyyy";
    f.LongDatePattern = "dddd, dd MMMM yyyy";
    f.ShortTimePattern = "HH:mm";
    f.LongTimePattern = "HH:mm:ss";
    f.FullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
    f.MonthDayPattern = "MMMM dd";
    f.YearMonthPattern = "yyyy MMMM";
    f.MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                    "July",    "August",   "September", "October", "November", "December"};
    f.AbbreviatedMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    f.MonthGenitiveNames = f.MonthNames;
    f.AbbreviatedMonthGenitiveNames = f.AbbreviatedMonthNames;
    f.DayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    f.AbbreviatedDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    f.AMDesignator = "AM";
    f.PMDesignator = "PM";
    f.DateSeparator = "/";
    f.TimeSeparator = ":";
    return f;
}

DateTimeFormatInfo IcuDateTimeFormat(const std::string& icuId) {
    // Dates are Gregorian whatever the culture's own default calendar.
    const icu::Locale locale((icuId + "@calendar=gregorian").c_str());
    DateTimeFormatInfo f;
    f.ShortDatePattern = WidenTwoDigitYear(
        ConvertIcuPattern(IcuPattern(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale))));
    f.LongDatePattern =
        ConvertIcuPattern(IcuPattern(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale)));
    f.ShortTimePattern =
        ConvertIcuPattern(IcuPattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)));
    // ICU's long time carries the zone, which .NET patterns cannot show.
    f.LongTimePattern = ConvertIcuPattern(
        IcuPattern(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale)));
    f.FullDateTimePattern = f.LongDatePattern + ' ' + f.LongTimePattern;

    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        f.MonthDayPattern = ConvertIcuPattern(ToUtf8(generator->getBestPattern("MMMMd", status)));
        f.YearMonthPattern = ConvertIcuPattern(ToUtf8(generator->getBestPattern("yMMMM", status)));
    }
    if (U_FAILURE(status)) {
        f.MonthDayPattern = "MMMM dd";
        f.YearMonthPattern = "yyyy MMMM";
    }

    status = U_ZERO_ERROR;
    const icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) {
        throw CultureNotFoundException(icuId);
    }
    using Symbols = icu::DateFormatSymbols;
    int32_t count = 0;
    const icu::UnicodeString* names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
    CopyNames(f.MonthNames, names, count, 0);
    names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    CopyNames(f.AbbreviatedMonthNames, names, count, 0);
    names = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
    CopyNames(f.MonthGenitiveNames, names, count, 0);
    names = symbols.getMonths(count, Symbols::FORMAT, Symbols::ABBREVIATED);
    CopyNames(f.AbbreviatedMonthGenitiveNames, names, count, 0);
    // ICU's weekday arrays start at index 1 (Sunday).
    names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::WIDE);
    CopyNames(f.DayNames, names, count, 1);
    names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
    CopyNames(f.AbbreviatedDayNames, names, count, 1);
    names = symbols.getAmPmStrings(count);
    if (count >= 2) {
        f.AMDesignator = ToUtf8(names[0]);
        f.PMDesignator = ToUtf8(names[1]);
    }
    f.DateSeparator = SeparatorOf(f.ShortDatePattern, "dyM");
    f.TimeSeparator = SeparatorOf(f.LongTimePattern, "Hhms");
    return f;
}

NumberFormatInfo IcuNumberFormat(const std::string& icuId) {
    using Symbols = icu::DecimalFormatSymbols;
    UErrorCode status = U_ZERO_ERROR;
    const Symbols symbols(icu::Locale(icuId.c_str()), status);
    if (U_FAILURE(status)) {
        throw CultureNotFoundException(icuId);
    }
    auto symbol = [&](Symbols::ENumberFormatSymbol which) { return ToUtf8(symbols.getConstSymbol(which)); };
    NumberFormatInfo f;
    f.CurrencySymbol = symbol(Symbols::kCurrencySymbol);
    f.CurrencyDecimalSeparator = symbol(Symbols::kMonetarySeparatorSymbol);
    f.CurrencyGroupSeparator = symbol(Symbols::kMonetaryGroupingSeparatorSymbol);
    f.NumberDecimalSeparator = symbol(Symbols::kDecimalSeparatorSymbol);
    f.NumberGroupSeparator = symbol(Symbols::kGroupingSeparatorSymbol);
    f.NegativeSign = symbol(Symbols::kMinusSignSymbol);
    f.PositiveSign = symbol(Symbols::kPlusSignSymbol);
    f.PercentSymbol = symbol(Symbols::kPercentSymbol);
    return f;
}

std::shared_ptr<const CultureInfo::Data> InvariantData() {
    static const std::shared_ptr<const CultureInfo::Data> data = [] {
        auto d = std::make_shared<CultureInfo::Data>();
        d->language = "iv";
        d->icuId = "root";
        d->numberFormat = IcuNumberFormat(d->icuId);
        return d;
    }();
    return data;
}

std::shared_ptr<const CultureInfo::Data> BuildData(const NameParts& name, const NameParts& icu) {
    auto d = std::make_shared<CultureInfo::Data>();
    d->name = name.Join('-');
    d->language = name.language;
    d->icuId = icu.Join('_');
    d->neutral = name.region.empty();
    // The parent drops the last part of the ICU locale, so zh-CN (zh_Hans_CN)
    // falls back to zh-Hans; parts ICU has no data for are skipped.
    NameParts parent = icu;
    while (!parent.region.empty() || !parent.script.empty()) {
        (parent.region.empty() ? parent.script : parent.region).clear();
        if (AvailableLocales().contains(parent.Join('_'))) {
            d->parentName = parent.Join('-');
            break;
        }
    }
    d->numberFormat = IcuNumberFormat(d->icuId);
    return d;
}

struct CurrentCultureState {
    std::mutex mutex;
    CultureInfo culture;
    CultureInfo uiCulture;
};

CurrentCultureState& CurrentState() {
    static CurrentCultureState state;
    return state;
}

} // namespace

CultureInfo::CultureInfo() : data_(InvariantData()) {}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant;
    return invariant;
}

CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    if (name.empty()) {
        return InvariantCulture();
    }
    const std::optional<NameParts> parts = SplitName(name);
    if (!parts) {
        throw CultureNotFoundException(std::string(name));
    }
    const std::string canonical = parts->Join('-');

    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Data>, std::less<>> cache;
    const std::lock_guard lock(mutex);
    if (const auto found = cache.find(canonical); found != cache.end()) {
        return CultureInfo(found->second);
    }
    const std::optional<NameParts> icu = FindIcuLocale(*parts);
    if (!icu) {
        throw CultureNotFoundException(std::string(name));
    }
    auto data = BuildData(*parts, *icu);
    cache.emplace(canonical, data);
    return CultureInfo(std::move(data));
}

std::vector<CultureInfo> CultureInfo::GetCultures() {
    std::vector<CultureInfo> cultures{InvariantCulture()};
    int32_t count = 0;
    const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        std::string name = locales[i].getName();
        std::replace(name.begin(), name.end(), '_', '-');
        // SplitName refuses ids with variants ("ca_ES_VALENCIA").
        if (SplitName(name)) {
            cultures.push_back(GetCultureInfo(name));
        }
    }
    return cultures;
}

CultureInfo CultureInfo::CurrentCulture() {
    CurrentCultureState& state = CurrentState();
    const std::lock_guard lock(state.mutex);
    return state.culture;
}

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) {
    CurrentCultureState& state = CurrentState();
    const std::lock_guard lock(state.mutex);
    state.culture = culture;
}

CultureInfo CultureInfo::CurrentUICulture() {
    CurrentCultureState& state = CurrentState();
    const std::lock_guard lock(state.mutex);
    return state.uiCulture;
}

void CultureInfo::SetCurrentUICulture(const CultureInfo& culture) {
    CurrentCultureState& state = CurrentState();
    const std::lock_guard lock(state.mutex);
    state.uiCulture = culture;
}

const std::string& CultureInfo::Name() const noexcept { return data_->name; }

const std::string& CultureInfo::TwoLetterISOLanguageName() const noexcept { return data_->language; }

bool CultureInfo::IsNeutralCulture() const noexcept {
    return !data_->name.empty() && data_->neutral;
}

CultureInfo CultureInfo::Parent() const {
    return data_->parentName.empty() ? InvariantCulture() : GetCultureInfo(data_->parentName);
}

const std::string& CultureInfo::IcuLocaleId() const noexcept { return data_->icuId; }

const DateTimeFormatInfo& CultureInfo::DateTimeFormat() const {
    std::call_once(data_->dateTimeFormatBuilt, [this] {
        data_->dateTimeFormat = data_->name.empty() ? InvariantDateTimeFormat() : IcuDateTimeFormat(data_->icuId);
    });
    return data_->dateTimeFormat;
}

const NumberFormatInfo& CultureInfo::NumberFormat() const noexcept { return data_->numberFormat; }

} // namespace platform::core
