/*
 * Checks settings attached to pages and values chosen by device idiom. A setting is stored on the
 * page object itself, as a plain number or through a typed setter, and the typed getter turns it
 * back into an enum value. An OnIdiom value is built by chaining On calls and picked by Resolve,
 * for a given idiom or for the device's current one.
 */
#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/Device.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/OnIdiom.h"
#include "platform/forms/Page.h"
#include "platform/forms/PageSettings.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform::forms;

class PageSettingsTest : public formstest::FormsTest {};

TEST_F(PageSettingsTest, PageSettingsKeepThePlatformCodesAHeadReads) {
    auto page = std::make_shared<ContentPage>();
    NavigationPage navigation(page);
    EXPECT_EQ(PageSettings::GetLargeTitleDisplay(*page), LargeTitleDisplayMode::Automatic);
    EXPECT_EQ(PageSettings::GetModalPresentationStyle(navigation), ModalPresentationStyle::FullScreen);
    EXPECT_FALSE(PageSettings::GetPrefersLargeTitles(navigation));

    // Pages hand over the platform's plain numbers.
    page->SetValue(PageSettings::LargeTitleDisplayProperty, 2);
    navigation.SetValue(PageSettings::ModalPresentationStyleProperty, 4);
    PageSettings::SetPrefersLargeTitles(navigation, true);
    PageSettings::SetUseSafeArea(*page, true);

    EXPECT_EQ(PageSettings::GetLargeTitleDisplay(*page), LargeTitleDisplayMode::Never);
    EXPECT_EQ(PageSettings::GetModalPresentationStyle(navigation), ModalPresentationStyle::PageSheet);
    EXPECT_TRUE(PageSettings::GetPrefersLargeTitles(navigation));
    EXPECT_TRUE(PageSettings::GetUseSafeArea(*page));
    // The setting made on the inner page does not show on the navigation page that holds it.
    EXPECT_EQ(PageSettings::GetLargeTitleDisplay(navigation), LargeTitleDisplayMode::Automatic);
}

TEST_F(PageSettingsTest, OnIdiomGivesTheDevicesEntryOrTheDefault) {
    const auto size = OnIdiom<double>(100).On(TargetIdiom::Phone, 250).On(TargetIdiom::Tablet, "400");
    // The text is no valid thickness, but building the value does not fail. The error comes from
    // Resolve, when the Desktop entry is asked for.
    const auto margin = OnIdiom<Thickness>().On(TargetIdiom::Desktop, Value("wide"));
    // The idiom is shared by the whole process, so it is saved here and put back before the test
    // ends.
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
