/*
 * Checks that building a theme fills the application's resources with a fixed set of entries whose
 * values come from that theme's numbered parameters. The fixture holds the application that
 * BuildStyles writes into without being handed it. Tests then read entries back by key, or point
 * an element's style property at a key and compare what the element ends up with. Two tables pair
 * resource keys with parameter numbers. BuildStyles has to run before a test looks at a key, and a
 * later build overwrites what an earlier one stored.
 */
#include "platform/core/Color.h"
#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/ListView.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/TintedIconImage.h"
#include "shared/app/ChartCardText.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemePalettes.h"
#include "shared/app/ThemeStyleBuilder.h"
#include "shared/ui/ControlVariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace themestyletest {
namespace {

using namespace platform::forms;
using kelo::ThemeKeys;
using kelo::ThemePalettes;
using kelo::ThemeStyleBuilder;
using platform::core::Color;

// Expected colours are parsed from the same parameter texts that the palettes hold. The result is
// unwrapped with value(), so a text passed here has to be a readable colour.
Color StyleColourOf(std::string_view text) { return TextConverter<Color>::FromText(text).value(); }

// GoogleTest makes a new fixture object for each test, so the resources of one test do not carry
// over into the next.
class ThemeStyleBuilderTest : public ::testing::Test {
protected:
    // Uses EXPECT rather than ASSERT because a fatal assertion cannot be used in a function that
    // returns a value. A missing key is reported by name and the test carries on with the Value as
    // the lookup left it. Inside the tests of this fixture the name Entry means this method and
    // hides the Entry control.
    Value Entry(std::string_view key) const {
        Value value;
        EXPECT_TRUE(application_.Resources().TryGetValue(key, value)) << key;
        return value;
    }

    // BuildStyles takes no application as an argument and works on the current one, so this member
    // has to exist before a test calls it.
    Application application_;
};

// The colour-text entries with the parameter each one stores.
struct TextEntry {
    std::string_view key;
    // The number passed to ThemePalettes::Parameter. It is unrelated to the digits in the key:
    // ThemeColor089 stores parameter 75.
    int parameter;
};

// Two keys may store the same parameter, as ThemeColor055 and ThemeColor056 both do with parameter
// 4. The values are compared as texts, so another spelling of the same colour would fail.
constexpr TextEntry TextEntries[] = {
    {ThemeKeys::CurrentThemeIdentifier, 1}, {ThemeKeys::TextPageBackgroundColor, 89},
    {ThemeKeys::ThemeColor055, 4},          {ThemeKeys::ThemeColor056, 4},
    {ThemeKeys::ThemeColor089, 75},         {ThemeKeys::ThemeColor090, 19},
    {ThemeKeys::FormRowBackgroundColor, 63}, {ThemeKeys::ChartColor1, 61},
    {ThemeKeys::ChartColor2, 62},           {ThemeKeys::ChartColor3, 67},
    {ThemeKeys::ThemeColor084, 70},         {ThemeKeys::IconColor007, 90},
    {ThemeKeys::ThemeColor085, 71},         {ThemeKeys::ThemeColor102, 2},
};

// The themes are built one after another into the same application. The count therefore also shows
// that a later theme reuses the keys of the earlier ones instead of adding its own.
TEST_F(ThemeStyleBuilderTest, EveryThemeWritesTheSameKeysWithItsOwnTexts) {
    std::vector<std::string> firstKeys;
    // Stays empty until theme 1 has been built, then holds the image that the later themes are
    // compared with.
    std::optional<Value> firstImage;
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) {
        SCOPED_TRACE(theme);
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(theme));

        EXPECT_EQ(application_.Resources().Count(), static_cast<std::size_t>(ThemeStyleBuilder::EntryCount));
        if (theme == 1) firstKeys = application_.Resources().Keys();
        // Compares the sequence that Keys() returns, so a change in the order of the keys fails as
        // well as a missing or additional key.
        EXPECT_EQ(application_.Resources().Keys(), firstKeys);
        for (const auto& entry : TextEntries)
            EXPECT_EQ(Entry(entry.key), Value(ThemePalettes::Parameter(theme, entry.parameter))) << entry.key;

        // The image and the text that do not belong to a theme.
        if (!firstImage) firstImage = Entry(ThemeKeys::ThemeImage071);
        EXPECT_EQ(Entry(ThemeKeys::ThemeImage071), *firstImage);
        EXPECT_FALSE(Entry(ThemeKeys::ThemeText078).IsNull());
    }
}

TEST_F(ThemeStyleBuilderTest, ASecondThemeReplacesEveryStyle) {
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(2));
    // Has to be read before the second build, which stores another style under the same key.
    const auto before = Entry(ThemeKeys::PageStyle);
    ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(3));

    // A literal instead of EntryCount, so the two are checked independently: adding or removing an
    // entry means changing this number too.
    EXPECT_EQ(application_.Resources().Count(), 102u);
    EXPECT_NE(Entry(ThemeKeys::PageStyle), before);
    auto label = std::make_shared<Label>();
    // The label has no parent, so the key has to be found in the application's resources.
    label->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeKeys::LabelStyle020));
    EXPECT_EQ(label->TextColor(), StyleColourOf(ThemePalettes::Parameter(3, 6)));
}

// What a style sets on an element of its kind.
struct StyledValue {
    // Several rows may share a key, one for each property that is checked or for each kind of
    // element that takes the style.
    std::string_view key;
    // Makes a new element for each check, so a value set by a style applied earlier cannot make a
    // row pass.
    std::function<std::shared_ptr<VisualElement>()> create;
    // Points to the property object of the control class; the row does not own it.
    const BindableProperty* property;
    // The expected value for a theme's parameters.
    std::function<Value(int theme)> expected;
};

// Returns the base type, so that Make<Label> and Make<ContentPage> both fit the create member of a
// row.
template <class T>
std::shared_ptr<VisualElement> Make() {
    return std::make_shared<T>();
}

// Keeps the number and reads the palette once the theme is known. ColourParameter(19) called with
// theme 2 gives parameter 19 of theme 2, converted to a colour.
std::function<Value(int)> ColourParameter(int number) {
    return [number](int theme) { return Value(StyleColourOf(ThemePalettes::Parameter(theme, number))); };
}

// Like ColourParameter but without the conversion, for properties that are expected to hold the
// text itself, such as ColorC8Property.
std::function<Value(int)> TextParameter(int number) {
    return [number](int theme) { return Value(ThemePalettes::Parameter(theme, number)); };
}

// Ignores the theme. The value is captured by copy, so the returned function does not depend on
// the argument's lifetime.
std::function<Value(int)> Fixed(Value value) {
    return [value](int) { return value; };
}

// Built on the first call and then reused for each theme. The colour conversions and GetNamedSize
// calls in the rows thus run inside a test, not during static initialisation. Values that depend
// on the theme are stored as functions, because the table outlives the theme it was first used
// with.
const std::vector<StyledValue>& StyledValues() {
    static const std::vector<StyledValue> values = {
        {ThemeKeys::PageStyle, Make<ContentPage>, &VisualElement::BackgroundColorProperty, ColourParameter(2)},
        {ThemeKeys::EditorPageStyle, Make<ContentPage>, &VisualElement::BackgroundColorProperty, ColourParameter(33)},
        {ThemeKeys::NavigationPageStyle, Make<NavigationPage>, &NavigationPage::BarTextColorProperty,
         ColourParameter(11)},
        {ThemeKeys::NavigationPageStyle, Make<NavigationPage>, &NavigationPage::BarBackgroundColorProperty,
         ColourParameter(7)},
        {ThemeKeys::NavigationPageStyle, Make<NavigationPage>, &VisualElement::BackgroundColorProperty,
         ColourParameter(2)},
        {ThemeKeys::TabbedPageStyle, Make<TabbedPage>, &TabbedPage::BarBackgroundColorProperty, ColourParameter(24)},
        {ThemeKeys::TabbedPageStyle, Make<TabbedPage>, &TabbedPage::UnselectedTabColorProperty,
         Fixed(StyleColourOf(ThemePalettes::FixedColorText1))},
        {ThemeKeys::TabbedPageStyle, Make<TabbedPage>, &TabbedPage::SelectedTabColorProperty, ColourParameter(86)},
        // Colour texts in a style become colours when the style is applied.
        {ThemeKeys::SettingsListViewStyle, Make<ListView>, &ListView::SeparatorColorProperty, ColourParameter(64)},
        {ThemeKeys::SettingsListViewStyle, Make<ListView>, &VisualElement::BackgroundColorProperty,
         ColourParameter(63)},
        {ThemeKeys::ListViewStyle016, Make<ListView>, &ListView::SeparatorColorProperty, ColourParameter(46)},
        {ThemeKeys::LabelStyle036, Make<Label>, &Label::TextColorProperty, ColourParameter(19)},
        {ThemeKeys::LabelStyle036, Make<Label>, &Label::FontSizeProperty, Fixed(GetNamedSize<Label>(NamedSize::Large))},
        {ThemeKeys::LabelStyle036, Make<Label>, &Label::FontAttributesProperty, Fixed(FontAttributes::Bold)},
        {ThemeKeys::FormButtonStyle, Make<Button>, &Button::FontSizeProperty,
         Fixed(GetNamedSize<Button>(NamedSize::Medium))},
        {ThemeKeys::FormButtonStyle, Make<Button>, &Button::TextColorProperty, ColourParameter(82)},
        {ThemeKeys::LabelStyle033, Make<Label>, &Label::FontSizeProperty, Fixed(15.0)},
        {ThemeKeys::LabelStyle034, Make<Label>, &Label::FontSizeProperty, Fixed(15.0)},
        {ThemeKeys::LabelStyle047, Make<Label>, &Label::FontSizeProperty, Fixed(15.0)},
        {ThemeKeys::LabelStyle048, Make<Label>, &Label::FontSizeProperty, Fixed(15.0)},
        {ThemeKeys::LabelStyle035, Make<Label>, &Label::FontSizeProperty, Fixed(22.0)},
        {ThemeKeys::StyleKey044, Make<Entry>, &VisualElement::HeightRequestProperty, Fixed(40.0)},
        {ThemeKeys::StyleKey044, Make<Entry>, &Entry::TextColorProperty, ColourParameter(27)},
        {ThemeKeys::StyleKey045, Make<DatePicker>, &VisualElement::HeightRequestProperty, Fixed(37.0)},
        {ThemeKeys::StyleKey046, Make<Picker>, &VisualElement::HeightRequestProperty, Fixed(37.0)},
        {ThemeKeys::StyleKey073, Make<Switch>, &Switch::OnColorProperty, ColourParameter(91)},
        {ThemeKeys::StyleKey073, Make<Switch>, &Switch::ThumbColorProperty, ColourParameter(59)},
        {ThemeKeys::StyleKey088, Make<Picker>, &VisualElement::BackgroundColorProperty, Fixed(Colors::Transparent)},
        {ThemeKeys::ActivityIndicatorStyle, Make<ActivityIndicator>, &ActivityIndicator::ColorProperty,
         ColourParameter(10)},
        // The colours that the program's own controls declare.
        {ThemeKeys::StyleKey037, Make<TintedIconImage>, &TintedIconImage::TintColorProperty, ColourParameter(20)},
        {ThemeKeys::StyleKey046, Make<kelo::SmallControl08>, &kelo::PlaceholderColorElement::PlaceholderColorProperty,
         Fixed(StyleColourOf(ThemePalettes::FixedColorText2))},
        {ThemeKeys::StyleKey046, Make<kelo::SmallControl08>, &kelo::SmallControl08::ColorC8Property, TextParameter(57)},
        {ThemeKeys::StyleKey088, Make<kelo::SmallControl09>, &kelo::SmallControl09::ColorC9Property, TextParameter(75)},
        {ThemeKeys::StyleKey088, Make<kelo::SmallControl09>, &Picker::TextColorProperty, ColourParameter(76)},
        {ThemeKeys::StyleKey080, Make<kelo::SmallControl04>, &kelo::PlaceholderColorElement::PlaceholderColorProperty,
         ColourParameter(65)},
        {ThemeKeys::StyleKey092, Make<kelo::BorderlessEntry>, &kelo::PlaceholderColorElement::PlaceholderColorProperty,
         ColourParameter(9)},
        {ThemeKeys::StyleKey092, Make<kelo::BorderlessEntry>, &kelo::CaretColorElement::CaretColorProperty,
         ColourParameter(42)},
        {ThemeKeys::StyleKey096, Make<kelo::DoneEntry>, &kelo::PlaceholderColorElement::PlaceholderColorProperty,
         ColourParameter(81)},
        {ThemeKeys::StyleKey100, Make<kelo::SmallControl06>, &kelo::PlaceholderColorElement::PlaceholderColorProperty,
         ColourParameter(9)},
        {ThemeKeys::StyleKey100, Make<kelo::SmallControl06>, &Picker::TextColorProperty, ColourParameter(27)},
        // The style of the form inputs also serves labels, which take what they have.
        {ThemeKeys::StyleKey096, Make<Label>, &Label::TextColorProperty, ColourParameter(27)},
    };
    return values;
}

TEST_F(ThemeStyleBuilderTest, StylesSetTheirPropertiesFromTheTheme) {
    // A sample of the themes. The dictionary is rebuilt for each, and the elements are created
    // after that build, so they pick up the styles of the theme being checked.
    for (int theme : {1, 2, 8}) {
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(theme));
        for (const auto& styled : StyledValues()) {
            // The key alone would not identify a failing row: NavigationPageStyle, for example,
            // has three rows with different properties.
            SCOPED_TRACE(testing::Message() << "theme " << theme << ", " << styled.key << "."
                                            << styled.property->PropertyName());
            auto element = styled.create();
            element->SetDynamicResource(VisualElement::StyleProperty, std::string(styled.key));
            // Compares whole Values, so the type counts as well as the content: a row that expects
            // a colour needs the property to hold a colour.
            EXPECT_EQ(element->GetValue(*styled.property), styled.expected(theme));
        }
    }
}

TEST_F(ThemeStyleBuilderTest, ButtonTextsAndCaptionsReadOnTheirGroundsInEveryTheme) {
    for (int theme = 1; theme <= ThemePalettes::ThemeCount; ++theme) {
        SCOPED_TRACE(theme);
        ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(theme));
        auto button = std::make_shared<Button>();
        button->SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeKeys::ButtonStyle));
        // Both colours are read from the styled button, so the ratio covers what the style really
        // sets, including a text colour that differs from the theme's parameter.
        EXPECT_GE(kelo::chartcard::ContrastRatio(button->TextColor(), button->BackgroundColor()), 4.5);
        // The editors' title caption, on the editor's page and on the about page; the about page's headings
        // and the tips' titles, on the page.
        for (const auto& [key, ground] : {std::pair{ThemeKeys::LabelStyle026, 33}, std::pair{ThemeKeys::LabelStyle026, 2},
                                          std::pair{ThemeKeys::LabelStyle024, 2}, std::pair{ThemeKeys::LabelStyle025, 2}}) {
            auto caption = std::make_shared<Label>();
            caption->SetDynamicResource(VisualElement::StyleProperty, std::string(key));
            // The ground is given as a parameter number because the label is not placed on a page.
            // Parameter 33 is the background that EditorPageStyle sets and parameter 2 the one
            // that PageStyle sets.
            EXPECT_GE(kelo::chartcard::ContrastRatio(caption->TextColor(),
                                                     StyleColourOf(ThemePalettes::Parameter(theme, ground))),
                      4.5)
                << key << " on parameter " << ground;
        }
        // A colour that reads is kept.
        if (theme == 1) {
            // Theme 1 alone is tied to the exact text colour, parameter 8. The other themes are
            // held to the ratio.
            EXPECT_EQ(button->TextColor(), StyleColourOf(ThemePalettes::Parameter(theme, 8)));
        }
    }
}

// Uses plain TEST, since the fixture would create the application whose absence is being tested.
TEST(ThemeStyleBuilderWithoutApplicationTest, Throws) {
    // Fatal on purpose: with an application still current, the check below would test something
    // else. When the fixture's tests run earlier in the same process, this relies on their
    // application no longer being current after its destruction.
    ASSERT_EQ(Application::Current(), nullptr);
    EXPECT_THROW(ThemeStyleBuilder::BuildStyles(ThemePalettes::ForTheme(1)), platform::core::InvalidOperationException);
}

} // namespace
} // namespace themestyletest
