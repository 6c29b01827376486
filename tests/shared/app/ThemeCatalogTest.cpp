/*
 * Tests that applying a theme by name fills the application's resources, remembers the name in the
 * preferences and recolours controls that already exist. Each test applies a theme through the
 * catalogue and then reads the resources, the stored preference or the controls. Expected values
 * come from ThemePalettes by theme and parameter number, so a changed colour needs no change here.
 */
#include "platform/core/Color.h"
#include "platform/forms/Application.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"
#include "platform/forms/Preferences.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ThemeCatalog.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemePalettes.h"
#include "support/PersonalFolderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

namespace themecatalogtest {
namespace {

using namespace platform::forms;
using kelo::AppConstants;
using kelo::ThemeCatalog;
using kelo::ThemeKeys;
using kelo::ThemePalettes;
using platform::core::Color;

// Palette entries are texts while controls hold colours, so the expected side is converted before
// comparing.
Color ColourOf(std::string_view text) { return TextConverter<Color>::FromText(text).value(); }

class ThemeCatalogTest : public testsupport::PersonalFolderTest {
protected:
    // The identifier of the theme whose entries the resources hold now.
    std::string AppliedIdentifier() const {
        return application_.Resources()[ThemeKeys::CurrentThemeIdentifier].As<std::string>();
    }
    // The fallback is no theme's name, which tells a preference that was never written from one
    // holding the default theme.
    static std::string Remembered() { return Preferences::Get(AppConstants::ThemePreferenceKey, "(none)"); }

    // Declared before the catalogue, so the application exists first and is destroyed last.
    Application application_;
    ThemeCatalog catalog_;
};

struct NameCase {
    std::string name;
    int appliedTheme;
};

TEST_F(ThemeCatalogTest, AppliesTheNamedThemeOrTheDefaultAndRemembersIt) {
    const NameCase cases[] = {
        {std::string(AppConstants::ThemeName5), 5},
        {std::string(AppConstants::ThemeName8), 8},
        {std::string(AppConstants::DefaultThemeName), 1},
        {"", 1},
        {"No such theme", 1},
        // Names count in their exact letter case.
        {ThemePalettes::IdentifierOf(AppConstants::ThemeName3), 1},
    };
    for (const auto& [name, theme] : cases) {
        SCOPED_TRACE(name);
        // No case expects theme 2, so a name that is silently ignored cannot pass as a fallback to
        // theme 1.
        catalog_.ApplyTheme(AppConstants::ThemeName2); // something else first
        catalog_.ApplyTheme(name);
        EXPECT_EQ(AppliedIdentifier(), ThemePalettes::Parameter(theme, 1));
        // What is remembered is the theme actually applied, not the name asked for: "No such
        // theme" leaves the default theme's name.
        EXPECT_EQ(Remembered(), ThemePalettes::DisplayName(theme));
        // Two themes have been applied by now; the unchanged count shows that the second replaced
        // the entries of the first and added none.
        EXPECT_EQ(application_.Resources().Count(), 102u);
    }
}

TEST_F(ThemeCatalogTest, StoredThemeIsAppliedAtStart) {
    catalog_.ApplyStoredTheme(); // a fresh installation
    EXPECT_EQ(AppliedIdentifier(), ThemePalettes::Parameter(1, 1));
    EXPECT_EQ(Remembered(), AppConstants::DefaultThemeName);

    // Written directly, as an earlier run would have left it, without applying anything.
    Preferences::Set(AppConstants::ThemePreferenceKey, AppConstants::ThemeName6);
    catalog_.ApplyStoredTheme();
    EXPECT_EQ(AppliedIdentifier(), ThemePalettes::Parameter(6, 1));

    // A name that no theme has gives the default theme, whose name replaces it.
    Preferences::Set(AppConstants::ThemePreferenceKey, "Retired theme");
    catalog_.ApplyStoredTheme();
    EXPECT_EQ(AppliedIdentifier(), ThemePalettes::Parameter(1, 1));
    EXPECT_EQ(Remembered(), AppConstants::DefaultThemeName);
}

TEST_F(ThemeCatalogTest, AnOpenPageFollowsASwitchWithoutBeingRebuilt) {
    catalog_.ApplyTheme(AppConstants::ThemeName2);

    auto page = std::make_shared<ContentPage>();
    page->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeKeys::PageStyle));
    auto caption = std::make_shared<Label>();
    caption->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeKeys::LabelStyle020));
    // Has the same style as caption and differs only in the colour set on it, so the two together
    // show which value wins after the switch.
    auto fixedCaption = std::make_shared<Label>();
    fixedCaption->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeKeys::LabelStyle020));
    fixedCaption->SetTextColor(Colors::Black); // its own colour wins over the theme's
    auto icon = std::make_shared<FontImageSource>();
    icon->SetDynamicResource(FontImageSource::ColorProperty, std::string(ThemeKeys::IconColor));
    auto layout = std::make_shared<StackLayout>();
    layout->Children().Add(caption);
    layout->Children().Add(fixedCaption);
    page->SetContent(layout);

    // Confirms the starting colour, so that the checks after the switch prove a change. Themes 2
    // and 3 differ in parameters 2, 6 and 83, hence a control that kept its old colour would fail.
    EXPECT_EQ(page->BackgroundColor(), ColourOf(ThemePalettes::Parameter(2, 2)));
    catalog_.ApplyTheme(AppConstants::ThemeName3);

    EXPECT_EQ(page->BackgroundColor(), ColourOf(ThemePalettes::Parameter(3, 2)));
    EXPECT_EQ(caption->TextColor(), ColourOf(ThemePalettes::Parameter(3, 6)));
    EXPECT_EQ(fixedCaption->TextColor(), Colors::Black);
    EXPECT_EQ(icon->Color(), ColourOf(ThemePalettes::Parameter(3, 83)));
    EXPECT_EQ(application_.Resources().Count(), 102u);
}

} // namespace
} // namespace themecatalogtest
