// A log entry's quantity and unit price: read in the owner's culture with
// every decimal they have; a text that reads as two numbers is refused with
// both, never taken as thousands.
#include "shared/ui/AmountInput.h"

#include "platform/core/CultureInfo.h"
#include "support/CultureScope.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform::core;

namespace {

// "!" for a refusal that names both readings.
constexpr const char* Both = "!";

const struct {
    const char* culture;
    // What "1,799", "1.799", "45,678", "45.678" and "3.459" give.
    const char* outcomes[5];
} QuantityCases[] = {
    // A decimal point with comma groups: the comma is a group.
    {"en-US", {"1799", "1.799", "45678", "45.678", "3.459"}},
    // A decimal comma with dot groups: the keypad's "." is a second reading.
    {"de-DE", {"1.799", Both, "45.678", Both, Both}},
    {"es-ES", {"1.799", Both, "45.678", Both, Both}},
    {"it-IT", {"1.799", Both, "45.678", Both, Both}},
    {"da-DK", {"1.799", Both, "45.678", Both, Both}},
    {"nl-NL", {"1.799", Both, "45.678", Both, Both}},
    {"pt-BR", {"1.799", Both, "45.678", Both, Both}},
    // A decimal comma with blank groups: "." can only be the decimal point.
    {"fr-FR", {"1.799", "1.799", "45.678", "45.678", "3.459"}},
    {"sv-SE", {"1.799", "1.799", "45.678", "45.678", "3.459"}},
    {"pl-PL", {"1.799", "1.799", "45.678", "45.678", "3.459"}},
};

const char* const QuantityTexts[] = {"1,799", "1.799", "45,678", "45.678", "3.459"};

} // namespace

TEST(QuantityInputTest, ReadsEveryDecimalInTheCultureAndRefusesATextWithTwoReadings) {
    for (const auto& c : QuantityCases) {
        testsupport::CultureScope culture(c.culture);
        for (int i = 0; i < 5; ++i) {
            const auto input = kelo::AmountInput::ReadQuantity(QuantityTexts[i]);
            const std::string where = std::string(c.culture) + " \"" + QuantityTexts[i] + "\"";
            if (std::string(c.outcomes[i]) == Both) {
                EXPECT_FALSE(input.Amount) << where;
                // Both readings, each as the culture writes it.
                const Decimal whole = Decimal::Parse(std::string(QuantityTexts[i]).erase(QuantityTexts[i][1] == '.' ? 1 : 2, 1));
                const Decimal fraction = Decimal::Parse(QuantityTexts[i]);
                EXPECT_NE(input.Message.find(kelo::QuantityText(whole)), std::string::npos) << where << input.Message;
                EXPECT_NE(input.Message.find(kelo::QuantityText(fraction)), std::string::npos) << where << input.Message;
            } else {
                ASSERT_TRUE(input.Amount) << where << ": " << input.Message;
                EXPECT_EQ(*input.Amount, Decimal::Parse(c.outcomes[i])) << where;
                EXPECT_TRUE(input.Message.empty()) << where;
            }
        }
    }
}

TEST(QuantityInputTest, AFieldShowsItsQuantityUngroupedSoThatItReadsBackAlike) {
    testsupport::CultureScope culture("de-DE");
    kelo::AmountField field(kelo::AmountKind::Quantity);
    EXPECT_EQ(field.Text(Decimal::Parse("1799.125")), "1799,125");
    EXPECT_EQ(*kelo::AmountInput::ReadQuantity(field.Text(Decimal::Parse("1799.125"))).Amount, Decimal::Parse("1799.125"));
    EXPECT_EQ(kelo::QuantityText(Decimal::Parse("1799.125")), "1.799,125");
    EXPECT_FALSE(field.Set("1.799").Amount);
    EXPECT_FALSE(field.Problem().empty());
    EXPECT_EQ(field.Text(Decimal::Zero()), "1.799") << "the typed text stays";
}
