/*
 * Checks how the app picks its culture. The POSIX variables give a list of preferred languages,
 * each is split into language and region, and the first one that leads to a known culture wins,
 * with English as the last resort. Applying a culture then sets it as the current one for
 * formatting and for the interface.
 */
#include "head/app/LocalizeService.h"

#include "platform/core/Errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using kelo::head::LocalizeService;
using kelo::head::PlatformCulture;

// Underscores become hyphens and the text is cut at them: the first part is the language and the
// second the region, so "zh-Hans-CN" reports Hans. Without a second part the region is US. A
// hyphen at the very start cuts nothing, so "-fr" stays whole.
TEST(PlatformCultureTest, SplitsLanguageAndRegion) {
    struct Case {
        const char* text;
        const char* cultureText;
        const char* language;
        const char* region;
    };
    for (const auto& c : std::vector<Case>{
             {"de-CH", "de-CH", "de", "CH"},
             {"de_CH", "de-CH", "de", "CH"},
             {"zh-Hans-CN", "zh-Hans-CN", "zh", "Hans"},
             {"fr", "fr", "fr", "US"},
             {"-fr", "-fr", "-fr", "US"},
         }) {
        const PlatformCulture culture(c.text);
        EXPECT_EQ(culture.CultureText(), c.cultureText) << c.text;
        EXPECT_EQ(culture.ToString(), c.cultureText) << c.text;
        EXPECT_EQ(culture.LanguageCode(), c.language) << c.text;
        EXPECT_EQ(culture.RegionCode(), c.region) << c.text;
    }
}

TEST(PlatformCultureTest, RefusesAnEmptyText) {
    // Caught by hand because the parameter's name is checked as well as the type of the exception.
    try {
        PlatformCulture culture("");
        FAIL() << "an empty culture text was accepted";
    } catch (const platform::core::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "platformCultureString");
    }
}

TEST(LocalizeServiceTest, FirstPreferredLanguageWithMappingAndFallbacks) {
    struct Case {
        std::vector<std::string> preferred;
        const char* culture;
    };
    for (const auto& c : std::vector<Case>{
             {{}, "en"},
             {{"de_CH", "fr"}, "de-CH"},
             {{"iw"}, "he"},
             {{"iw_IL"}, "he"},
             {{"no"}, "nb"},
             {{"fr_XX"}, "fr"},   // unknown region: its language
             {{"gsw_XX"}, "de"},  // language known only through the fallback mapping
             {{"xx_YY"}, "en"},   // nothing known: the default
         }) {
        // The list is passed in, so the environment of the machine running the test plays no part.
        LocalizeService service(c.preferred);
        EXPECT_EQ(service.GetCurrentCulture().Name(), c.culture)
            << (c.preferred.empty() ? "(none)" : c.preferred.front());
    }
}

class EnvironmentTest : public ::testing::Test {
protected:
    void TearDown() override {
        // An empty value means the variable was not set before, so it is removed again instead of
        // being set to an empty text.
        for (const auto& [name, value] : saved_) {
            if (value) ::setenv(name.c_str(), value->c_str(), 1);
            else ::unsetenv(name.c_str());
        }
    }
    void Set(const std::string& name, const char* value) {
        // Only the first change of a name saves its value. A second one, as for LANGUAGE below,
        // would otherwise save the test's own value and restore that.
        if (!saved_.contains(name)) {
            // getenv returns a pointer into the environment, which setenv may invalidate, so the
            // text is copied before the change.
            const char* old = std::getenv(name.c_str());
            saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        }
        if (value) ::setenv(name.c_str(), value, 1);
        else ::unsetenv(name.c_str());
    }

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

TEST_F(EnvironmentTest, PreferredLanguagesFromThePosixVariables) {
    Set("LANGUAGE", "pt_BR:pt");
    Set("LC_ALL", nullptr);
    Set("LC_MESSAGES", "C.UTF-8");
    Set("LANG", "de_DE.UTF-8@euro");
    // LANGUAGE comes before LC_MESSAGES and LANG, and its colon separates two entries.
    EXPECT_EQ(LocalizeService::PreferredLanguagesFromEnvironment(), (std::vector<std::string>{"pt_BR", "pt"}));

    Set("LANGUAGE", nullptr);
    Set("LC_MESSAGES", nullptr);
    // With the other three unset, LANG decides. The encoding and the modifier are cut off, so
    // "de_DE.UTF-8@euro" leaves "de_DE".
    EXPECT_EQ(LocalizeService::PreferredLanguagesFromEnvironment(), (std::vector<std::string>{"de_DE"}));
    // Built without a list, the service reads the environment itself.
    EXPECT_EQ(LocalizeService().GetCurrentCulture().Name(), "de-DE");

    Set("LANG", "POSIX");
    // POSIX names no language, so the list stays empty, for which the service falls back to "en".
    EXPECT_TRUE(LocalizeService::PreferredLanguagesFromEnvironment().empty());
}

TEST(LocalizeServiceTest, ApplyCultureSetsTheCurrentCultures) {
    using platform::core::CultureInfo;
    const auto culture = CultureInfo::GetCultureInfo("fr-FR");
    LocalizeService(std::vector<std::string>{}).ApplyCulture(culture);
    EXPECT_EQ(CultureInfo::CurrentCulture().Name(), "fr-FR");
    EXPECT_EQ(CultureInfo::CurrentUICulture().Name(), "fr-FR");
    // The current cultures outlive this test, so they are set to the invariant one to keep French
    // formatting out of later tests.
    CultureInfo::SetCurrentCulture(CultureInfo::InvariantCulture());
    CultureInfo::SetCurrentUICulture(CultureInfo::InvariantCulture());
}

} // namespace
