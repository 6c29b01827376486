#include "platform/core/NumberFormat.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/core/CultureInfo.h"

namespace {

using platform::core::CultureInfo;
using platform::core::Decimal;
using platform::core::FormatException;
using platform::core::NumberFormat;
using platform::core::NumberStyles;
using platform::core::OverflowException;

struct NumberParseCase {
    const char* culture;
    NumberStyles style;
    std::string text;
    std::string expected;  // invariant text of the Decimal, scale included
};

TEST(NumberParse, ReadsAmountsInTheCulturesConventions) {
    const auto currency = NumberStyles::Currency;
    const auto number = NumberStyles::Number;
    const std::vector<NumberParseCase> cases = {
        {"de-DE", currency, "1.234,56 €", "1234.56"},
        {"de-DE", currency, "1.234,56\u00A0€", "1234.56"},
        {"de-DE", currency, "-1.234,56 €", "-1234.56"},
        {"de-DE", currency, "1.234,56 €-", "-1234.56"},
        {"de-DE", currency, "€1234,5", "1234.5"},
        {"en-US", currency, "$1,234.56", "1234.56"},
        {"en-US", currency, " $ 1,234.50 ", "1234.50"},
        {"en-US", currency, "-$1,234.56", "-1234.56"},
        {"en-US", currency, "$-1,234.56", "-1234.56"},
        {"en-US", currency, "($1,234.56)", "-1234.56"},
        {"en-US", currency, ".5", "0.5"},
        {"fr-FR", currency, "1 234,56 €", "1234.56"},
        {"fr-FR", currency, "1\u202F234,56\u00A0€", "1234.56"},
        {"en-US", number, "+1,234.5", "1234.5"},
        {"en-US", number, "0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        {"en-US", number, "1234567890123456789012345678.9", "1234567890123456789012345678.9"},
        {"", number, "-0.00", "0.00"},
    };
    for (const auto& c : cases) {
        const auto culture = CultureInfo::GetCultureInfo(c.culture);
        const Decimal value = NumberFormat::ParseDecimal(c.text, c.style, culture);
        EXPECT_EQ(value.ToString(), c.expected) << c.culture << " " << c.text;
        EXPECT_EQ(NumberFormat::TryParseDecimal(c.text, c.style, culture), value) << c.text;
    }
    // The same amount whichever culture wrote it.
    EXPECT_EQ(NumberFormat::ParseDecimal("1.234,56 €", currency, CultureInfo::GetCultureInfo("de-DE")),
              NumberFormat::ParseDecimal("$1,234.56", currency, CultureInfo::GetCultureInfo("en-US")));
}

TEST(NumberParse, RefusesOtherShapesAndDigitsItCannotKeep) {
    const auto enUS = CultureInfo::GetCultureInfo("en-US");
    for (const char* text : {"", "   ", "$", "-", "1.234,56 €", "--5", "(5", "5)", "(-5)", "($5)-", "1.2.3", "abc",
                             "$5$", "5 5", "1,", ",5", "1e3"}) {
        EXPECT_THROW(NumberFormat::ParseDecimal(text, NumberStyles::Currency, enUS), FormatException) << text;
        EXPECT_FALSE(NumberFormat::TryParseDecimal(text, NumberStyles::Currency, enUS)) << text;
    }
    for (const char* text : {"$5", "(5)"}) {
        EXPECT_THROW(NumberFormat::ParseDecimal(text, NumberStyles::Number, enUS), FormatException) << text;
    }
    // A group separator counts only before three digits, after a first group
    // of one to three that is no leading zero: never 1250 for "12.50".
    const struct {
        const char* culture;
        const char* text;
    } groups[] = {{"de-DE", "12.50"}, {"de-DE", "1.2345"}, {"de-DE", "0.123"}, {"de-DE", "1234.567"},
                  {"en-US", "12,50"}, {"en-US", "1,234,5"}, {"fr-FR", "12 50"}, {"fr-FR", "1 23 456"}};
    for (const auto& c : groups) {
        EXPECT_FALSE(NumberFormat::TryParseDecimal(c.text, NumberStyles::Number, CultureInfo::GetCultureInfo(c.culture)))
            << c.culture << " " << c.text;
    }
    // Beyond the range, and more digits than fit: refused, never rounded.
    for (const char* text : {"79228162514264337593543950336", "0.12345678901234567890123456789",
                             "12345678901234567890123456789.1"}) {
        EXPECT_THROW(NumberFormat::ParseDecimal(text, NumberStyles::Number, enUS), OverflowException) << text;
        EXPECT_FALSE(NumberFormat::TryParseDecimal(text, NumberStyles::Number, enUS)) << text;
    }
}

TEST(CultureList, EnumeratesEveryCultureWithItsNumberConventions) {
    const auto cultures = CultureInfo::GetCultures();
    ASSERT_GT(cultures.size(), 300u);
    EXPECT_EQ(cultures.front(), CultureInfo::InvariantCulture());
    std::set<std::string> names;
    for (const auto& culture : cultures) {
        EXPECT_TRUE(names.insert(culture.Name()).second) << culture.Name();
        EXPECT_FALSE(culture.NumberFormat().NumberDecimalSeparator.empty()) << culture.Name();
    }
    EXPECT_TRUE(names.contains("de"));
    EXPECT_TRUE(names.contains("zh-Hans-CN"));

    const auto& invariant = CultureInfo::InvariantCulture().NumberFormat();
    EXPECT_EQ(invariant.CurrencySymbol, "¤");
    EXPECT_EQ(invariant.NumberDecimalSeparator, ".");
    EXPECT_EQ(invariant.NumberGroupSeparator, ",");
    EXPECT_EQ(invariant.NegativeSign, "-");

    const auto& de = CultureInfo::GetCultureInfo("de-DE").NumberFormat();
    EXPECT_EQ(de.CurrencySymbol, "€");
    EXPECT_EQ(de.CurrencyDecimalSeparator, ",");
    EXPECT_EQ(de.CurrencyGroupSeparator, ".");
    EXPECT_EQ(CultureInfo::GetCultureInfo("en-US").NumberFormat().CurrencySymbol, "$");
    EXPECT_EQ(CultureInfo::GetCultureInfo("ja-JP").NumberFormat().CurrencySymbol, "￥");
}

} // namespace
