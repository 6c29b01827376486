#include "shared/ui/CurrencyAmountParser.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "support/CultureScope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using kelo::CurrencyAmountParser;
using namespace platform::core;

namespace {

using testsupport::CultureScope;

enum class AmountOutcome { Amount, NotAnAmount, TooLarge };

struct AmountCase {
    const char* culture;
    const char* text;
    AmountOutcome outcome;
    const char* amount; // invariant form, for AmountOutcome::Amount
};

const AmountCase Cases[] = {
    // The same amount in the owner's grouping and decimal separators.
    {"en-US", "1,234.56", AmountOutcome::Amount, "1234.56"},
    {"de-DE", "1.234,56", AmountOutcome::Amount, "1234.56"},
    {"fr-FR", "1 234,56", AmountOutcome::Amount, "1234.56"},
    {"de-DE", "1234,5", AmountOutcome::Amount, "1234.5"},
    {"en-US", "  42  ", AmountOutcome::Amount, "42"},
    // Symbols before and after.
    {"en-US", "$1,234.56", AmountOutcome::Amount, "1234.56"},
    {"de-DE", "1.234,56 €", AmountOutcome::Amount, "1234.56"},
    {"de-DE", "1.234,56€", AmountOutcome::Amount, "1234.56"},
    // "R$" holds "R" and "$", which other cultures write: the longest counts.
    {"pt-BR", "R$ 1.234,56", AmountOutcome::Amount, "1234.56"},
    {"pt-BR", "-R$ 1.234,56", AmountOutcome::Amount, "-1234.56"},
    // de-CH groups with U+2019; the keyboard's apostrophe is taken for it, in groups of three only.
    {"de-CH", "1\u2019234.50", AmountOutcome::Amount, "1234.50"},
    {"de-CH", "1'234.50", AmountOutcome::Amount, "1234.50"},
    {"de-CH", "CHF 1'234.50", AmountOutcome::Amount, "1234.50"},
    {"de-CH", "1'234'567", AmountOutcome::Amount, "1234567"},
    {"de-CH", "12'50", AmountOutcome::NotAnAmount, nullptr},
    {"en-US", "1'234.50", AmountOutcome::NotAnAmount, nullptr},
    // Negative forms.
    {"en-US", "-1,234.56", AmountOutcome::Amount, "-1234.56"},
    {"en-US", "($1,234.56)", AmountOutcome::Amount, "-1234.56"},
    {"en-US", "-$1,234.56", AmountOutcome::Amount, "-1234.56"},
    {"de-DE", "-1.234,56 €", AmountOutcome::Amount, "-1234.56"},
    {"de-DE", "1.234,56-", AmountOutcome::Amount, "-1234.56"},
    // Blanks and text that is no amount.
    {"en-US", "", AmountOutcome::NotAnAmount, nullptr},
    {"de-DE", "   ", AmountOutcome::NotAnAmount, nullptr},
    {"en-US", "abc", AmountOutcome::NotAnAmount, nullptr},
    {"en-US", "12abc", AmountOutcome::NotAnAmount, nullptr},
    {"en-US", "$", AmountOutcome::NotAnAmount, nullptr},
    {"de-DE", "1,234.56", AmountOutcome::NotAnAmount, nullptr},
    {"en-US", "1.2.3", AmountOutcome::NotAnAmount, nullptr},
    // The largest amount is kept to the last digit; beyond it, or with more
    // digits than a decimal holds, the amount is refused, never rounded.
    {"en-US", "79228162514264337593543950335", AmountOutcome::Amount, "79228162514264337593543950335"},
    {"en-US", "79228162514264337593543950336", AmountOutcome::TooLarge, nullptr},
    {"en-US", "$79,228,162,514,264,337,593,543,950,336", AmountOutcome::TooLarge, nullptr},
    {"de-DE", "1234567890123456789012345678901234,5", AmountOutcome::TooLarge, nullptr},
    {"en-US", "0.12345678901234567890123456789", AmountOutcome::TooLarge, nullptr},
};

std::string Describe(const AmountCase& c) { return std::string(c.culture) + " \"" + c.text + "\""; }


// The cultures of the program's languages, in three kinds of number form:
// a decimal point with comma groups, a decimal comma with dot groups, and a
// decimal comma with blank groups.
enum class Form { PointComma, CommaDot, CommaBlank };

const struct {
    const char* culture;
    Form form;
} Cultures[] = {
    {"en", Form::PointComma},     {"en-US", Form::PointComma}, {"da-DK", Form::CommaDot},
    {"de-DE", Form::CommaDot},    {"es-ES", Form::CommaDot},   {"it-IT", Form::CommaDot},
    {"nl-NL", Form::CommaDot},    {"pt-BR", Form::CommaDot},   {"cs-CZ", Form::CommaBlank},
    {"fr-FR", Form::CommaBlank},  {"pl-PL", Form::CommaBlank}, {"pt-PT", Form::CommaBlank},
    {"sv-SE", Form::CommaBlank},
};

// What a text gives, per kind of form: an amount (invariant text) or "!" and
// the problem.
struct FormCase {
    const char* text; // {G}: the culture's group separator, {D}: its decimal one, {S}: its currency symbol
    const char* pointComma;
    const char* commaDot;
    const char* commaBlank;
};

const FormCase FormCases[] = {
    // Written the culture's way.
    {"1{G}234{D}56", "1234.56", "1234.56", "1234.56"},
    {"1{G}234{G}567{D}8", "1234567.8", "1234567.8", "1234567.8"},
    {"12{D}5", "12.5", "12.5", "12.5"},
    {"1{G}234", "1234", "1234", "1234"},
    {"42", "42", "42", "42"},
    {"-{S} 007", "-7", "-7", "-7"},
    {"-1{G}234{D}56", "-1234.56", "-1234.56", "-1234.56"},
    {"{S}12{D}50", "12.50", "12.50", "12.50"},
    // A group separator counts only in groups of three.
    {"12{G}50", "!form", "12.50", "!form"},
    {"1{G}2345", "!form", "!decimals", "!form"},
    {"12345{G}678", "!form", "!decimals", "!form"},
    {"0{G}123", "!form", "!decimals", "!form"},
    {"1.2.3", "!form", "!form", "!form"},
    // A phone keypad that offers only ".": read as the decimal point where
    // that is the only reading the currency can show.
    {"12.50", "12.50", "12.50", "12.50"},
    {"0.5", "0.5", "0.5", "0.5"},
    {"1.234", "!decimals", "1234", "!decimals"},
    {"12.50 {S}", "12.50", "12.50", "12.50"},
    // A decimal comma where the culture writes a point is refused, never
    // taken for a group.
    {"12,50", "!form", "12.50", "12.50"},
    // More decimals than the currency shows.
    {"0{D}001", "!decimals", "!decimals", "!decimals"},
    {"12{D}500", "!decimals", "!decimals", "!decimals"},
    // Pasted: blanks and line ends around, the no-break spaces of other
    // programs, another culture's form.
    {"\t 1{G}234{D}56\u00A0{S}\n", "1234.56", "1234.56", "1234.56"},
    {"1\u202F234{D}56", "!form", "!form", "1234.56"},
    {"1\u00A0234{D}56", "!form", "!form", "1234.56"},
    {"1 234{D}56", "!form", "!form", "1234.56"},
    {"1,234.56", "1234.56", "!form", "!form"},
    {"1.234,56", "!form", "1234.56", "!form"},
    {"12 50", "!form", "!form", "!form"},
    {"twelve", "!none", "!none", "!none"},
    {"", "!none", "!none", "!none"},
};

std::string Replace(std::string text, std::string_view name, std::string_view value) {
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + value.size()))
        text.replace(at, name.size(), value);
    return text;
}

std::string ProblemName(kelo::AmountProblem problem) {
    switch (problem) {
    case kelo::AmountProblem::None:
        return "none";
    case kelo::AmountProblem::NotAnAmount:
        return "!none";
    case kelo::AmountProblem::NotInForm:
        return "!form";
    case kelo::AmountProblem::TooManyDecimals:
        return "!decimals";
    case kelo::AmountProblem::TooLarge:
        return "!large";
    }
    return "?";
}

// The outcome as the tables write it.
std::string ReadOutcome(std::string_view text) {
    const auto reading = CurrencyAmountParser::ReadAmount(text);
    return reading.Problem == kelo::AmountProblem::None ? reading.Value.ToString() : ProblemName(reading.Problem);
}

} // namespace

TEST(CurrencyAmountParserTest, ParsesAmountsOfEveryCultureExactlyAndRefusesTheRest) {
    for (const auto& c : Cases) {
        CultureScope culture(c.culture);
        Decimal tried = Decimal::One();
        const bool parsed = CurrencyAmountParser::TryParseAmount(c.text, tried);
        switch (c.outcome) {
        case AmountOutcome::Amount: {
            const Decimal expected = Decimal::Parse(c.amount);
            EXPECT_EQ(CurrencyAmountParser::ParseAmount(c.text), expected) << Describe(c);
            EXPECT_TRUE(parsed) << Describe(c);
            EXPECT_EQ(tried, expected) << Describe(c);
            break;
        }
        case AmountOutcome::NotAnAmount:
            EXPECT_THROW(CurrencyAmountParser::ParseAmount(c.text), FormatException) << Describe(c);
            EXPECT_FALSE(parsed) << Describe(c);
            EXPECT_EQ(tried, Decimal::Zero()) << Describe(c);
            break;
        case AmountOutcome::TooLarge:
            EXPECT_THROW(CurrencyAmountParser::ParseAmount(c.text), OverflowException) << Describe(c);
            EXPECT_FALSE(parsed) << Describe(c);
            break;
        }
    }
}

TEST(CurrencyAmountParserTest, ReadsEveryCulturesFormAndNeverTakesADecimalForAGroup) {
    for (const auto& culture : Cultures) {
        CultureScope scope(culture.culture);
        const auto& format = CultureInfo::CurrentCulture().NumberFormat();
        for (const auto& c : FormCases) {
            std::string text = Replace(c.text, "{G}", format.NumberGroupSeparator);
            text = Replace(text, "{D}", format.NumberDecimalSeparator);
            text = Replace(text, "{S}", format.CurrencySymbol);
            const char* expected = culture.form == Form::PointComma ? c.pointComma
                                   : culture.form == Form::CommaDot ? c.commaDot
                                                                    : c.commaBlank;
            EXPECT_EQ(ReadOutcome(text), expected) << culture.culture << " \"" << text << "\"";
        }
    }
}

TEST(CurrencyAmountParserTest, AnotherCulturesSymbolNeverChangesHowTheDigitsAreRead) {
    const struct {
        const char* culture;
        const char* text;
        const char* outcome;
    } cases[] = {
        // Written by cultures that read numbers as the current one does.
        {"en-US", "€12.50", "12.50"},
        {"en-US", "12.50 €", "12.50"},
        {"en", "$12.50", "12.50"},
        {"en", "$1,234.56", "1234.56"},
        {"de-DE", "12,50 $", "12.50"},
        // Never read by a culture with another decimal separator.
        {"en-US", "€12,50", "!form"},
        {"en-US", "1.234,56 €", "!form"},
        // One-letter symbols of cultures that read numbers otherwise.
        {"de-DE", "12,50 E", "!form"},
        {"de-DE", "12.50 E", "!form"},
        {"de-DE", "1.234 K", "!form"},
        // The current culture's own symbol inside a longer one.
        {"pt-BR", "R$ 1.234,56", "1234.56"},
        {"cs-CZ", "1 234,56 Kč", "1234.56"},
    };
    for (const auto& c : cases) {
        CultureScope scope(c.culture);
        EXPECT_EQ(ReadOutcome(c.text), c.outcome) << c.culture << " \"" << c.text << "\"";
    }
}

TEST(CurrencyAmountParserTest, TheFirstCultureVariantRefusesWhereThatCultureReadsOtherwise) {
    // "R$" is written by es-BR before pt-BR, and es-BR writes a decimal
    // point: the first culture could read the digits otherwise.
    CultureScope culture("pt-BR");
    Decimal value;
    EXPECT_TRUE(CurrencyAmountParser::TryParseAmount("R$ 1.234,56", value));
    EXPECT_EQ(value, Decimal::Parse("1234.56"));
    EXPECT_FALSE(CurrencyAmountParser::TryParseAmountFirstCulture("R$ 1.234,56", value));
    EXPECT_FALSE(CurrencyAmountParser::TryParseAmountFirstCulture("R$ 1,234.56", value));
    EXPECT_FALSE(CurrencyAmountParser::TryParseAmountFirstCulture("R$ doze", value));
    EXPECT_TRUE(CurrencyAmountParser::TryParseAmountFirstCulture("1.234,5", value)) << "no symbol: current culture";
    EXPECT_EQ(value, Decimal::Parse("1234.5"));
}

TEST(CurrencyAmountParserTest, NormalizingRewritesAmountsInTheCurrentCultureAndLeavesOtherTextAlone) {
    const struct {
        const char* culture;
        const char* text;
        const char* normalized;
    } cases[] = {
        {"de-DE", "1234,5 €", "1.234,50"},
        {"de-DE", "1234,5", "1.234,50"},
        {"de-DE", "12.5", "12,50"},
        {"en-US", "$1234.5", "1,234.50"},
        {"en-US", "1234", "1,234.00"},
        {"en-US", "$1234.567", "$1234.567"},
        {"en-US", "not money", "not money"},
        {"en-US", "", ""},
    };
    for (const auto& c : cases) {
        CultureScope culture(c.culture);
        EXPECT_EQ(CurrencyAmountParser::NormalizeAmountText(c.text), c.normalized) << c.culture << " " << c.text;
    }
}
