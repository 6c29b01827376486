#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/Device.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/OnIdiom.h"
#include "platform/forms/Page.h"
#include "platform/forms/PlatformSpecifics.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform::forms;

class PageSettingsTest : public formstest::FormsTest {};

TEST_F(PageSettingsTest, PageSettingsKeepThePlatformCodesAHeadReads) {
    auto page = std::make_shared<ContentPage>();
    NavigationPage navigation(page);
    EXPECT_EQ(PlatformSpecifics::GetLargeTitleDisplay(*page), LargeTitleDisplayMode::Automatic);
    EXPECT_EQ(PlatformSpecifics::GetModalPresentationStyle(navigation), ModalPresentationStyle::FullScreen);
    EXPECT_FALSE(PlatformSpecifics::GetPrefersLargeTitles(navigation));

    // Pages hand over the platform's plain numbers.
    page->SetValue(PlatformSpecifics::LargeTitleDisplayProperty, 2);
    navigation.SetValue(PlatformSpecifics::ModalPresentationStyleProperty, 4);
    PlatformSpecifics::SetPrefersLargeTitles(navigation, true);
    PlatformSpecifics::SetUseSafeArea(*page, true);

    EXPECT_EQ(PlatformSpecifics::GetLargeTitleDisplay(*page), LargeTitleDisplayMode::Never);
    EXPECT_EQ(PlatformSpecifics::GetModalPresentationStyle(navigation), ModalPresentationStyle::PageSheet);
    EXPECT_TRUE(PlatformSpecifics::GetPrefersLargeTitles(navigation));
    EXPECT_TRUE(PlatformSpecifics::GetUseSafeArea(*page));
    EXPECT_EQ(PlatformSpecifics::GetLargeTitleDisplay(navigation), LargeTitleDisplayMode::Automatic);
}

TEST_F(PageSettingsTest, OnIdiomGivesTheDevicesEntryOrTheDefault) {
    const auto size = OnIdiom<double>(100).On(TargetIdiom::Phone, 250).On(TargetIdiom::Tablet, "400");
    const auto margin = OnIdiom<Thickness>().On(TargetIdiom::Desktop, Value("wide"));
    const TargetIdiom before = Device::Idiom();

    EXPECT_EQ(size.Resolve(TargetIdiom::Phone), 250);
    EXPECT_EQ(size.Resolve(TargetIdiom::Tablet), 400);
    EXPECT_EQ(size.Resolve(TargetIdiom::Watch), 100);
    Device::SetIdiom(TargetIdiom::Tablet);
    EXPECT_EQ(size.Resolve(), 400);
    Device::SetIdiom(before);
    EXPECT_THROW(margin.Resolve(TargetIdiom::Desktop), platform::core::FormatException);
}

} // namespace
