#include "shared/ui/CurrencyAmountParser.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using kelo::CurrencyAmountParser;
using namespace platform::core;

namespace {

// Runs a test under one current culture and restores the one before.
class CultureScope {
public:
    explicit CultureScope(std::string_view name) : previous_(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo(name));
    }
    ~CultureScope() { CultureInfo::SetCurrentCulture(previous_); }
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    CultureInfo previous_;
};

enum class Outcome { Amount, NotAnAmount, TooLarge };

struct Case {
    const char* culture;
    const char* text;
    Outcome outcome;
    const char* amount; // invariant form, for Outcome::Amount
};

const Case Cases[] = {
    // The same amount in the owner's grouping and decimal separators.
    {"en-US", "1,234.56", Outcome::Amount, "1234.56"},
    {"de-DE", "1.234,56", Outcome::Amount, "1234.56"},
    {"fr-FR", "1 234,56", Outcome::Amount, "1234.56"},
    {"de-DE", "1234,5", Outcome::Amount, "1234.5"},
    {"en-US", "  42  ", Outcome::Amount, "42"},
    // Symbols before and after; the symbol chooses the culture's rules.
    {"en-US", "$1,234.56", Outcome::Amount, "1234.56"},
    {"de-DE", "1.234,56 €", Outcome::Amount, "1234.56"},
    {"de-DE", "1.234,56€", Outcome::Amount, "1234.56"},
    {"en-US", "R$ 1.234,56", Outcome::Amount, "1234.56"},
    {"de-DE", "R$ 1.234,56", Outcome::Amount, "1234.56"},
    // Negative forms.
    {"en-US", "-1,234.56", Outcome::Amount, "-1234.56"},
    {"en-US", "($1,234.56)", Outcome::Amount, "-1234.56"},
    {"en-US", "-$1,234.56", Outcome::Amount, "-1234.56"},
    {"de-DE", "-1.234,56 €", Outcome::Amount, "-1234.56"},
    {"de-DE", "1.234,56-", Outcome::Amount, "-1234.56"},
    // Blanks and text that is no amount.
    {"en-US", "", Outcome::NotAnAmount, nullptr},
    {"de-DE", "   ", Outcome::NotAnAmount, nullptr},
    {"en-US", "abc", Outcome::NotAnAmount, nullptr},
    {"en-US", "12abc", Outcome::NotAnAmount, nullptr},
    {"en-US", "$", Outcome::NotAnAmount, nullptr},
    {"de-DE", "1,234.56", Outcome::NotAnAmount, nullptr},
    {"en-US", "1.2.3", Outcome::NotAnAmount, nullptr},
    // The largest amount is kept to the last digit; beyond it, or with more
    // digits than a decimal holds, the amount is refused, never rounded.
    {"en-US", "79228162514264337593543950335", Outcome::Amount, "79228162514264337593543950335"},
    {"en-US", "79228162514264337593543950336", Outcome::TooLarge, nullptr},
    {"en-US", "$79,228,162,514,264,337,593,543,950,336", Outcome::TooLarge, nullptr},
    {"de-DE", "1234567890123456789012345678901234,5", Outcome::TooLarge, nullptr},
    {"en-US", "0.12345678901234567890123456789", Outcome::TooLarge, nullptr},
};

std::string Describe(const Case& c) { return std::string(c.culture) + " \"" + c.text + "\""; }

} // namespace

TEST(CurrencyAmountParserTest, ParsesAmountsOfEveryCultureExactlyAndRefusesTheRest) {
    for (const auto& c : Cases) {
        CultureScope culture(c.culture);
        Decimal tried = Decimal::One();
        const bool parsed = CurrencyAmountParser::TryParseAmount(c.text, tried);
        switch (c.outcome) {
        case Outcome::Amount: {
            const Decimal expected = Decimal::Parse(c.amount);
            EXPECT_EQ(CurrencyAmountParser::ParseAmount(c.text), expected) << Describe(c);
            EXPECT_TRUE(parsed) << Describe(c);
            EXPECT_EQ(tried, expected) << Describe(c);
            break;
        }
        case Outcome::NotAnAmount:
            EXPECT_THROW(CurrencyAmountParser::ParseAmount(c.text), FormatException) << Describe(c);
            EXPECT_FALSE(parsed) << Describe(c);
            EXPECT_EQ(tried, Decimal::Zero()) << Describe(c);
            break;
        case Outcome::TooLarge:
            EXPECT_THROW(CurrencyAmountParser::ParseAmount(c.text), OverflowException) << Describe(c);
            EXPECT_FALSE(parsed) << Describe(c);
            break;
        }
    }
}

TEST(CurrencyAmountParserTest, TheFirstCultureVariantIgnoresTheCurrentCulture) {
    // Only one culture writes "R$", so both variants agree there; garbage
    // stays garbage in both.
    CultureScope culture("de-DE");
    Decimal value;
    ASSERT_TRUE(CurrencyAmountParser::TryParseAmountFirstCulture("R$ 1.234,56", value));
    EXPECT_EQ(value, Decimal::Parse("1234.56"));
    EXPECT_FALSE(CurrencyAmountParser::TryParseAmountFirstCulture("R$ zwölf", value));
    EXPECT_TRUE(CurrencyAmountParser::TryParseAmountFirstCulture("1.234,5", value)) << "no symbol: current culture";
    EXPECT_EQ(value, Decimal::Parse("1234.5"));
}

TEST(CurrencyAmountParserTest, NormalizingRewritesAmountsInTheirCultureAndLeavesOtherTextAlone) {
    const struct {
        const char* culture;
        const char* text;
        const char* normalized;
    } cases[] = {
        {"de-DE", "1234,5 €", "1.234,50"},
        {"de-DE", "1234,5", "1.234,50"},
        {"en-US", "$1234.567", "1,234.567"},
        {"en-US", "1234", "1,234.00"},
        {"en-US", "not money", "not money"},
        {"en-US", "", ""},
    };
    for (const auto& c : cases) {
        CultureScope culture(c.culture);
        EXPECT_EQ(CurrencyAmountParser::NormalizeAmountText(c.text), c.normalized) << c.culture << " " << c.text;
    }
}
