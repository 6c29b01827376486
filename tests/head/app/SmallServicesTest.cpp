#include "head/app/ApplicationFlagService.h"
#include "head/app/BundleInfoService.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace {

TEST(BundleInfoServiceTest, TellsTheVersionTheBuildGaveTheProgram) {
    const std::string version = kelo::head::BundleInfoService().GetBundleValue();
    EXPECT_TRUE(std::regex_match(version, std::regex(R"(\d+\.\d+(\.\d+)*)"))) << version;
}

TEST(ApplicationFlagServiceTest, HidingAndShowingSwitchTheStatusBarFlag) {
    kelo::head::ApplicationFlagService flag;
    EXPECT_FALSE(flag.StatusBarHidden());
    flag.Hide();
    flag.Hide();
    EXPECT_TRUE(flag.StatusBarHidden());
    flag.Show();
    EXPECT_FALSE(flag.StatusBarHidden());
    flag.Show();
    EXPECT_FALSE(flag.StatusBarHidden());
}

} // namespace
