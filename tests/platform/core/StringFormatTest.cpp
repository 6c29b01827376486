#include "platform/core/StringFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/core/CultureInfo.h"
#include "platform/core/NumberFormat.h"

namespace {

using platform::core::CultureInfo;
using platform::core::DateTime;
using platform::core::Decimal;
using platform::core::FormatException;
using platform::core::NumberFormat;
using platform::core::StringFormat;
using platform::core::TimeSpan;

constexpr const char* Nbsp = "\u00A0";

struct NumberCase {
    const char* culture;
    std::variant<long long, double, Decimal> value;
    const char* format;
    std::string expected;
};

TEST(NumberFormatText, StandardAndCustomFormatsInTheCulture) {
    const Decimal amount = Decimal::Parse("1234.5");
    const std::vector<NumberCase> cases = {
        {"", amount, "N2", "1,234.50"},
        {"de-DE", amount, "N2", "1.234,50"},
        {"fr-FR", amount, "n1", "1\u202F234,5"},
        {"en-US", amount, "C", "$1,234.50"},
        {"en-US", -amount, "C", "-$1,234.50"},
        {"de-DE", amount, "C", std::string("1.234,50") + Nbsp + "€"},
        {"de-DE", amount, "C0", std::string("1.235") + Nbsp + "€"},
        {"ja-JP", 1234LL, "C", "￥1,234"},
        // A culture without a region: the currency of its language's likely region, never "¤".
        {"de", amount, "C", std::string("1.234,50") + Nbsp + "€"},
        {"en", amount, "C", "$1,234.50"},
        {"fr", amount, "C", std::string("1\u202F234,50") + Nbsp + "€"},
        {"", amount, "C", std::string("¤") + Nbsp + "1,234.50"},
        {"en-US", 0.125, "P", "12.50%"},
        {"en-US", 0.125, "P0", "13%"},
        {"de-DE", Decimal::Parse("0.5"), "P1", std::string("50,0") + Nbsp + "%"},
        {"en-US", 7LL, "D4", "0007"},
        {"en-US", -7LL, "D3", "-007"},
        {"en-US", 2.675, "F2", "2.68"},
        {"en-US", Decimal::Parse("1.50"), "", "1.50"},
        {"de-DE", 0.1, "G", "0,1"},
        {"en-US", 1234567LL, "G", "1234567"},
        {"en-US", amount, "#,##0.00", "1,234.50"},
        {"de-DE", amount, "#,##0.00", "1.234,50"},
        {"en-US", -amount, "#,##0.00", "-1,234.50"},
        {"en-US", 0LL, "#,##0.00", "0.00"},
        {"en-US", -0.004, "#,##0.00", "0.00"},
        {"en-US", 1234567.891, "#,#", "1,234,568"},
        {"en-US", 1234567LL, "#,##0,", "1,235"},
        {"en-US", 1.5, "0.##", "1.5"},
        {"en-US", 2LL, "0.##", "2"},
        {"en-US", 0LL, "#", ""},
        {"en-US", 42LL, "00000", "00042"},
        {"en-US", 0.256, "0%", "26%"},
        {"en-US", -1234LL, "#,##0;(#,##0);'nil'", "(1,234)"},
        {"en-US", 0.001, "#,##0;(#,##0);'nil'", "nil"},
        {"en-US", 5LL, "'Total: '0.0\\!", "Total: 5.0!"},
        {"en-US", 0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
    };
    for (const auto& c : cases) {
        const auto culture = CultureInfo::GetCultureInfo(c.culture);
        const std::string text =
            std::visit([&](const auto& value) { return NumberFormat::Format(value, c.format, culture); }, c.value);
        EXPECT_EQ(text, c.expected) << c.culture << " " << c.format;
    }
}

TEST(NumberFormatText, RejectsUnknownStandardLettersAndMalformedCustomFormats) {
    const auto& invariant = CultureInfo::InvariantCulture();
    for (const char* format : {"Z2", "X", "0.0'", "0\\", "0;0;0;0"}) {
        EXPECT_THROW(NumberFormat::Format(1.5, format, invariant), FormatException) << format;
    }
    EXPECT_THROW(NumberFormat::Format(2.5, "D", invariant), FormatException);
    EXPECT_THROW(NumberFormat::Format(Decimal::Parse("2"), "D", invariant), FormatException);
}

TEST(CompositeFormat, FillsSeveralArgumentsEachWithItsOwnFormat) {
    const auto de = CultureInfo::GetCultureInfo("de-DE");
    const DateTime date(2024, 3, 7, 14, 5, 0);
    EXPECT_EQ(StringFormat::Format(de, "{0} von {1} ausgewählt", 3, 10), "3 von 10 ausgewählt");
    EXPECT_EQ(StringFormat::Format(de, "{1:dd.MM.yyyy}: {0:N2} km, {2:hh\\:mm} Uhr", 1234.5, date, TimeSpan(9, 30, 0)),
              "07.03.2024: 1.234,50 km, 09:30 Uhr");
    EXPECT_EQ(StringFormat::Format(de, "{0}|{0:C}|{1}|{2}|{3}", Decimal::Parse("12.50"), true, nullptr, "Text"),
              std::string("12,50|12,50") + Nbsp + "€|True||Text");
    EXPECT_EQ(StringFormat::Format(de, "[{0,4}][{0,-4}][{1,3}]", "ab", "é"), "[  ab][ab  ][  é]");
    EXPECT_EQ(StringFormat::Format(de, "{{{0}}}", 1), "{1}");
    EXPECT_EQ(StringFormat::Format(de, "{0:d}", date), date.ToString("d", de));
    EXPECT_EQ(StringFormat::Format(de, "no items"), "no items");
}

TEST(CompositeFormat, RejectsMalformedItemsAndMissingArguments) {
    const auto& invariant = CultureInfo::InvariantCulture();
    for (const char* format : {"{", "}", "{0", "{a}", "{-1}", "{2}", "{0,x}", "{0,}", "x}y"}) {
        EXPECT_THROW(StringFormat::Format(invariant, format, 1, 2), FormatException) << format;
    }
}

} // namespace
