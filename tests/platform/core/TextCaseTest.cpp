#include "platform/core/TextCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CultureInfo.h"

namespace {

using platform::core::CultureInfo;
using platform::core::TextCase;

TEST(TextCase, MapsEachCodePointInTheCulture) {
    struct Case {
        const char* culture;
        std::string text;
        std::string upper;
        std::string lower;
    };
    const std::vector<Case> cases = {
        {"en-US", "Fuel costs 2024", "FUEL COSTS 2024", "fuel costs 2024"},
        {"de-DE", "Straße Öl", "STRAßE ÖL", "straße öl"},
        {"fr-FR", "Entretien é", "ENTRETIEN É", "entretien é"},
        {"ru-RU", "Расходы", "РАСХОДЫ", "расходы"},
        {"el-GR", "Σοφία", "ΣΟΦΊΑ", "σοφία"},
        {"en-US", "istanbul IŞIK", "ISTANBUL IŞIK", "istanbul işik"},
        {"tr-TR", "istanbul IŞIK", "İSTANBUL IŞIK", "istanbul ışık"},
        {"az", "i I", "İ I", "i ı"},
        {"en-US", "", "", ""},
        {"en-US", "日本 🚗", "日本 🚗", "日本 🚗"},
    };
    for (const auto& c : cases) {
        const auto culture = CultureInfo::GetCultureInfo(c.culture);
        EXPECT_EQ(TextCase::ToUpper(c.text, culture), c.upper) << c.culture << " " << c.text;
        EXPECT_EQ(TextCase::ToLower(c.text, culture), c.lower) << c.culture << " " << c.text;
    }
}

TEST(TextCase, CurrentAndInvariantForms) {
    const auto previous = CultureInfo::CurrentCulture();
    CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("tr-TR"));
    EXPECT_EQ(TextCase::ToUpper("i"), "İ");
    EXPECT_EQ(TextCase::ToLower("I"), "ı");
    EXPECT_EQ(TextCase::ToUpperInvariant("i"), "I");
    EXPECT_EQ(TextCase::ToLowerInvariant("I"), "i");
    CultureInfo::SetCurrentCulture(previous);
}

TEST(TextCase, BrokenUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(TextCase::ToUpperInvariant("a\xFF" "b\xC3"), "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
}

} // namespace
