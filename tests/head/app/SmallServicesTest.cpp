/*
 * Checks three small services on their own: a version read from the build, a status bar flag held
 * in memory, and country names derived from a locale string.
 */
#include "head/app/ApplicationFlagService.h"
#include "head/app/BundleInfoService.h"
#include "head/app/CountryService.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(BundleInfoServiceTest, TellsTheVersionTheBuildGaveTheProgram) {
    const std::string version = kelo::head::BundleInfoService().GetBundleValue();
    // regex_match must cover the whole string, so "1.2" and "1.2.3" pass while "1" or "1.2-beta"
    // fails.
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+(\.\d+)*)"))) << version;
}

TEST(ApplicationFlagServiceTest, HidingAndShowingSwitchTheStatusBarFlag) {
    kelo::head::ApplicationFlagService flag;
    EXPECT_FALSE(flag.StatusBarHidden());
    // Hiding twice shows that the flag is a state and not a count: one Show undoes both.
    flag.Hide();
    flag.Hide();
    EXPECT_TRUE(flag.StatusBarHidden());
    flag.Show();
    EXPECT_FALSE(flag.StatusBarHidden());
    flag.Show();
    EXPECT_FALSE(flag.StatusBarHidden());
}

TEST(CountryServiceTest, NamesTheRegionOfTheLocaleInItsLanguage) {
    using kelo::head::CountryService;
    const struct {
        const char* locale;
        const char* country;
    } cases[] = {
        {"de_DE.UTF-8", "Deutschland"}, {"de_CH.UTF-8@euro", "Schweiz"}, {"en_GB", "United Kingdom"},
        {"fr_BE.UTF-8", "Belgique"},    {"de", ""},                      {"C.UTF-8", ""},
        {"POSIX", ""},                  {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CountryService::CountryOfLocale(c.locale), c.country) << c.locale;
}

} // namespace
