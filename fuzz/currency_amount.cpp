// Amounts as the owner types or pastes them, in the cultures of the
// program's languages, checked against a reader of our own that shares no
// code with the parser: it splits the digits at the separators and knows the
// cultures' separators by heart.
//
// The first byte picks the culture; with its high bit clear the other bytes
// pick pieces of amount text (digits, separators, signs, symbols), else they
// are the text itself.

#include "FuzzCheck.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"
#include "shared/ui/CurrencyAmountParser.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using kelo::CurrencyAmountParser;
using kelo::fuzz::Require;
using platform::core::CultureInfo;
using platform::core::Decimal;

namespace {

struct CultureForm {
    const char* name;
    std::string_view decimal;
    std::string_view group; // "" for a blank
    std::string_view symbol;
};

constexpr std::array<CultureForm, 13> Cultures{{
    {"en", ".", ",", "¤"},      {"en-US", ".", ",", "$"},   {"da-DK", ",", ".", "kr."}, {"de-DE", ",", ".", "€"},
    {"es-ES", ",", ".", "€"},   {"it-IT", ",", ".", "€"},   {"nl-NL", ",", ".", "€"},   {"pt-BR", ",", ".", "R$"},
    {"cs-CZ", ",", "", "Kč"},   {"fr-FR", ",", "", "€"},    {"pl-PL", ",", "", "zł"},   {"pt-PT", ",", "", "€"},
    {"sv-SE", ",", "", "kr"},
}};

// Every currency these cultures write has two decimals.
constexpr std::size_t CurrencyDecimals = 2;

constexpr std::array<std::string_view, 32> Pieces{
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", ".", ",", " ", "\u00A0", "\u202F", "-",
    "+", "(", ")", "€", "$", "E", "kr", "kr.", "R$", "Kč", "zł", "¤", "\u2212", "x", "\t", "'",
};

constexpr std::array<std::string_view, 8> Blanks{" ", "\t", "\n", "\r", "\v", "\f", "\u00A0", "\u202F"};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutBlanks(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        bool blank = false;
        for (auto b : Blanks) {
            if (text.starts_with(b)) {
                text.remove_prefix(b.size());
                blank = true;
                break;
            }
        }
        if (!blank) {
            out += text.front();
            text.remove_prefix(1);
        }
    }
    return out;
}

bool IsBlankGroup(std::string_view separator) {
    return separator == " " || separator == "\u00A0" || separator == "\u202F";
}

// The digits between the first and the last digit, split at what stands
// between them.
struct Core {
    std::vector<std::string> runs;
    std::vector<std::string> separators;
};

struct Number {
    std::string integer;
    std::string fraction;
};

// The culture's own reading: groups of exactly three after a first group of
// one to three digits that is no leading zero, then maybe the decimal part.
std::optional<Number> CultureReading(const Core& core, const CultureForm& form) {
    std::size_t groups = core.separators.size();
    Number number;
    if (groups > 0 && core.separators.back() == form.decimal) {
        --groups;
        number.fraction = core.runs.back();
    }
    for (std::size_t i = 0; i < groups; ++i) {
        const auto& separator = core.separators[i];
        const bool group = form.group.empty() ? IsBlankGroup(separator) : separator == form.group;
        if (!group || core.runs[i + 1].size() != 3) return std::nullopt;
    }
    if (groups > 0 && (core.runs[0].size() > 3 || core.runs[0][0] == '0')) return std::nullopt;
    for (std::size_t i = 0; i <= groups; ++i) number.integer += core.runs[i];
    return number;
}

// A keypad's reading: one "." as the decimal point, nothing else.
std::optional<Number> KeypadReading(const Core& core, const CultureForm& form) {
    if (form.decimal == "." || core.separators.size() != 1 || core.separators[0] != ".") return std::nullopt;
    return Number{core.runs[0], core.runs[1]};
}

std::string Canonical(const Number& number) {
    std::string integer = number.integer;
    while (integer.size() > 1 && integer.front() == '0') integer.erase(0, 1);
    return number.fraction.empty() ? integer : integer + "." + number.fraction;
}

enum class Verdict { Amount, Refused, Unjudged };

struct Expected {
    Verdict verdict = Verdict::Unjudged;
    std::string magnitude; // invariant text, for Verdict::Amount
    bool negative = false;
    std::string prefix;
    std::string suffix;
};

Expected Judge(std::string_view text, const CultureForm& form) {
    Expected expected;
    const auto first = text.find_first_of("0123456789");
    if (first == std::string_view::npos) {
        expected.verdict = Verdict::Refused;
        return expected;
    }
    const auto last = text.find_last_of("0123456789");
    expected.prefix = std::string(text.substr(0, first));
    expected.suffix = std::string(text.substr(last + 1));
    const std::string affixes = expected.prefix + expected.suffix;
    expected.negative = affixes.find_first_of("-(") != std::string::npos || affixes.find("\u2212") != std::string::npos;
    // A separator at the edge of the digits (".5", "12,") is not judged.
    if (expected.prefix.ends_with('.') || expected.prefix.ends_with(',') || expected.suffix.starts_with('.') ||
        expected.suffix.starts_with(','))
        return expected;

    Core core;
    core.runs.emplace_back();
    for (std::size_t i = first; i <= last; ++i) {
        if (IsDigit(text[i])) {
            if (!core.separators.empty() && core.runs.size() == core.separators.size()) core.runs.emplace_back();
            core.runs.back() += text[i];
        } else {
            if (core.separators.size() < core.runs.size()) core.separators.emplace_back();
            core.separators.back() += text[i];
        }
    }
    std::vector<Number> sound;
    for (const auto& reading : {CultureReading(core, form), KeypadReading(core, form)}) {
        if (reading && reading->fraction.size() <= CurrencyDecimals) sound.push_back(*reading);
    }
    std::size_t digits = 0;
    for (const auto& run : core.runs) digits += run.size();
    if (digits > 28) return expected; // near the limits of a decimal: its own tests cover them
    if (sound.size() == 1) {
        expected.verdict = Verdict::Amount;
        expected.magnitude = Canonical(sound.front());
    } else {
        expected.verdict = Verdict::Refused;
    }
    return expected;
}

// Affixes the parser must take: blanks, a leading sign, the culture's own symbol.
bool PlainAffixes(const Expected& expected, const CultureForm& form) {
    const std::string prefix = WithoutBlanks(expected.prefix);
    const std::string suffix = WithoutBlanks(expected.suffix);
    const std::string symbol(form.symbol);
    for (const std::string& p : {std::string(), std::string("-"), symbol, "-" + symbol, symbol + "-"}) {
        if (prefix != p) continue;
        if (suffix.empty() || (suffix == symbol && p.find(symbol) == std::string::npos)) return true;
    }
    return false;
}

std::string FromPieces(std::string_view bytes) {
    std::string text;
    for (const char b : bytes) text += Pieces[static_cast<unsigned char>(b) % Pieces.size()];
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto& form = Cultures[data[0] % Cultures.size()];
    const auto rest = kelo::fuzz::AsText(data + 1, size - 1);
    const std::string text = (data[0] & 0x80) ? std::string(rest) : FromPieces(rest);
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(form.name));

    const auto reading = CurrencyAmountParser::ReadAmount(text);
    const bool accepted = reading.Problem == kelo::AmountProblem::None;
    Decimal tried;
    Require(CurrencyAmountParser::TryParseAmount(text, tried) == accepted, "TryParseAmount and ReadAmount differ", text);
    try {
        const Decimal parsed = CurrencyAmountParser::ParseAmount(text);
        Require(accepted && parsed == reading.Value, "ParseAmount takes what ReadAmount refuses", text);
    } catch (const platform::core::FormatException&) {
        Require(!accepted, "ParseAmount refuses what ReadAmount takes", text);
    } catch (const platform::core::OverflowException&) {
        Require(reading.Problem == kelo::AmountProblem::TooLarge, "ParseAmount overflows where ReadAmount does not",
                text);
    }
    (void)CurrencyAmountParser::NormalizeAmountText(text);

    const Expected expected = Judge(text, form);
    if (accepted) {
        Require(reading.Value.Scale() <= static_cast<int>(CurrencyDecimals), "more decimals than the currency shows",
                text);
        if (expected.verdict == Verdict::Unjudged) return 0;
        Require(expected.verdict == Verdict::Amount, "an amount the simple reader refuses", text);
        Require(Decimal::Abs(reading.Value) == Decimal::Parse(expected.magnitude), "another amount than the simple reader's",
                text);
        Require(reading.Value.IsZero() || reading.Value.IsNegative() == expected.negative, "the sign misread", text);
    } else if (expected.verdict == Verdict::Amount && PlainAffixes(expected, form)) {
        Require(false, "an amount the simple reader takes is refused", text);
    }
    return 0;
}
