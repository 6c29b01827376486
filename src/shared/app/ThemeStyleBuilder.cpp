#include "shared/app/ThemeStyleBuilder.h"

#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"
#include "platform/forms/Style.h"
#include "platform/forms/TabbedPage.h"
#include "platform/forms/TableView.h"
#include "platform/forms/TintedIconImage.h"
#include "shared/app/ChartCardText.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/NamedColors.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kelo {

// The table's short names (P, Bold, Entry, ...) live in a namespace of their
// own, so that they meet no other source's names.
namespace themestyletable {

using namespace platform::forms;
using platform::core::Color;

namespace {

// The element kinds behind the form and icon styles, named by the letters
// the pages know them by. The toolkit's one text colour property serves as
// colours c3, c5, c6, c10 and c14; the own controls' placeholder colour as
// c4, c7, c11 and c12, their caret colour as c13; c8 and c9 are the pickers'
// decoration colour texts.
using KindA = Switch;            // colours c1, c2: the on and thumb colours
using KindB = BoxView;           // the separator lines
using KindC = TintedIconImage;   // the tinted icons
using KindD = Grid;              // the content grid of a settings row
using KindE = InputView;         // the editor pages' text inputs
using KindF = View;              // the date and time pickers of the editor pages
using KindG = SmallControl08;
using KindH = SmallControl09;
using KindI = SmallControl06;
using KindJ = Editor;
using KindK = Entry;
using KindL = TimePicker;

// Where a value of the theme comes from.
struct Source {
    enum Sort {
        Colour,          // parameter n, converted to a colour when the style is built
        CardText,        // parameter n as a colour, made to read on the statistics cards
        TextOn,          // parameter n as a colour, made to read on parameter `number` (and `otherGround`)
        Text,            // parameter n as it stands (a style converts it when applied)
        Number,          // a font size or requested height
        LabelNamedSize,  // the named font size of labels
        ButtonNamedSize, // the named font size of buttons
        BoldFont,
        FixedColour,     // the same colour in every theme
        FixedColourText, // a colour text that is the same in every theme, converted like a parameter
        FixedText,       // a text that is the same in every theme
    };
    Sort sort;
    int parameter = 0;
    double number = 0;
    NamedSize size = NamedSize::Default;
    Color colour{};
    std::string_view text{};
    int otherGround = 0;
};

constexpr Source P(int n) { return {Source::Colour, n}; }
constexpr Source PText(int n) { return {Source::Text, n}; }
constexpr Source PCardText(int n) { return {Source::CardText, n}; }
constexpr Source PTextOn(int n, int ground, int otherGround = 0) {
    return {Source::TextOn, n, static_cast<double>(ground), NamedSize::Default, {}, {}, otherGround};
}
constexpr Source Number(double value) { return {Source::Number, 0, value}; }
constexpr Source LabelSize(NamedSize size) { return {Source::LabelNamedSize, 0, 0, size}; }
constexpr Source ButtonSize(NamedSize size) { return {Source::ButtonNamedSize, 0, 0, size}; }
constexpr Source Bold() { return {Source::BoldFont}; }
constexpr Source Fixed(Color colour) { return {Source::FixedColour, 0, 0, NamedSize::Default, colour}; }
constexpr Source FixedColourText(std::string_view text) {
    return {Source::FixedColourText, 0, 0, NamedSize::Default, {}, text};
}
constexpr Source FixedText(std::string_view text) { return {Source::FixedText, 0, 0, NamedSize::Default, {}, text}; }

// The image and the text that every theme stores as they are.
constexpr std::string_view ThemeImage = "theme_badge.png";
constexpr std::string_view ThemeText = "kelo-theme";

struct SetterSource {
    const BindableProperty* property;
    Source value;
};

// One entry: a style (a factory for its target kind and its setters) or a text.
struct Entry {
    std::string_view key;
    std::shared_ptr<Style> (*createStyle)();
    std::vector<SetterSource> setters;
    Source text;
};

template <class Target>
Entry StyleOf(std::string_view key, std::vector<SetterSource> setters) {
    return Entry{key, &Style::Create<Target>, std::move(setters), {}};
}

Entry TextOf(std::string_view key, Source text) { return Entry{key, nullptr, {}, text}; }

const BindableProperty* const Background = &VisualElement::BackgroundColorProperty;
const BindableProperty* const Height = &VisualElement::HeightRequestProperty;
const BindableProperty* const TextColour = &TextElement::TextColorProperty;
const BindableProperty* const FontSize = &FontElement::FontSizeProperty;
const BindableProperty* const Attributes = &FontElement::FontAttributesProperty;
const BindableProperty* const Separator = &ListView::SeparatorColorProperty;
const BindableProperty* const Placeholder = &PlaceholderColorElement::PlaceholderColorProperty;
const BindableProperty* const Caret = &CaretColorElement::CaretColorProperty;

// The entries in the order they are written.
const std::vector<Entry>& Entries() {
    using K = ThemeKeys;
    static const std::vector<Entry> entries = {
        TextOf(K::TextPageBackgroundColor, PText(89)),
        StyleOf<Label>(K::CellLabelStyle, {{TextColour, P(87)}}),
        TextOf(K::ThemeColor003, PText(88)),
        StyleOf<Button>(K::FormButtonStyle, {{TextColour, P(82)}, {FontSize, ButtonSize(NamedSize::Medium)}}),
        StyleOf<ListView>(K::MenuListViewStyle, {{Separator, PText(84)}}),
        TextOf(K::IconColor, PText(83)),
        TextOf(K::IconColor007, PText(90)),
        TextOf(K::ChartColor1, PText(61)),
        TextOf(K::ChartColor2, PText(62)),
        StyleOf<Page>(K::PageStyle, {{Background, P(2)}}),
        StyleOf<Page>(K::EditorPageStyle, {{Background, P(33)}}),
        StyleOf<Page>(K::PageStyle012, {{Background, P(23)}}),
        StyleOf<Page>(K::PageStyle013, {{Background, P(39)}}),
        StyleOf<ListView>(K::ListViewStyle, {{Separator, P(3)}}),
        StyleOf<ListView>(K::ListViewStyle015, {{Separator, P(3)}, {Background, P(25)}}),
        StyleOf<ListView>(K::ListViewStyle016, {{Separator, P(46)}, {Background, P(23)}}),
        StyleOf<Label>(K::LabelStyle017, {{TextColour, P(4)}}),
        // The accent of some light themes is too light for their button text.
        StyleOf<Button>(K::ButtonStyle, {{Background, P(5)}, {TextColour, PTextOn(8, 5)}}),
        StyleOf<Button>(K::ButtonStyle019, {{Background, P(31)}, {TextColour, P(32)}}),
        StyleOf<Label>(K::LabelStyle020, {{TextColour, P(6)}}),
        TextOf(K::ThemeColor021, PText(9)),
        StyleOf<ActivityIndicator>(K::ActivityIndicatorStyle, {{&ActivityIndicator::ColorProperty, P(10)}}),
        // The first bar colour is the bar's text, the second its background.
        StyleOf<NavigationPage>(K::NavigationPageStyle, {{&NavigationPage::BarTextColorProperty, P(11)},
                                                         {&NavigationPage::BarBackgroundColorProperty, P(7)},
                                                         {Background, P(2)}}),
        // The about page's headings and the tips' titles, on the page.
        StyleOf<Label>(K::LabelStyle024, {{TextColour, PTextOn(12, 2)}}),
        StyleOf<Label>(K::LabelStyle025, {{TextColour, PTextOn(14, 2)}}),
        // Two dark themes share this caption colour with the light ones: it is drawn on the editor's page
        // and on the about page.
        StyleOf<Label>(K::LabelStyle026, {{TextColour, PTextOn(40, 33, 2)}}),
        TextOf(K::CurrentThemeIdentifier, PText(1)),
        StyleOf<StackLayout>(K::LayoutStyle028, {{Background, P(15)}}),
        StyleOf<Label>(K::LabelStyle029, {{TextColour, P(4)}}),
        StyleOf<KindB>(K::StyleKey030, {{Background, P(16)}}),
        StyleOf<Label>(K::LabelStyle031, {{TextColour, P(17)}}),
        StyleOf<StackLayout>(K::LayoutStyle032, {{Background, P(18)}}),
        StyleOf<Label>(K::LabelStyle033, {{TextColour, P(19)}, {FontSize, Number(15)}}),
        StyleOf<Label>(K::LabelStyle034, {{TextColour, P(35)}, {FontSize, Number(15)}}),
        StyleOf<Label>(K::LabelStyle035, {{TextColour, P(30)}, {FontSize, Number(22)}}),
        StyleOf<Label>(K::LabelStyle036,
                       {{TextColour, P(19)}, {FontSize, LabelSize(NamedSize::Large)}, {Attributes, Bold()}}),
        StyleOf<KindC>(K::StyleKey037, {{&KindC::TintColorProperty, P(20)}}),
        StyleOf<StackLayout>(K::LayoutStyle038, {{Background, P(21)}}),
        StyleOf<Frame>(K::FrameStyle039, {{Background, P(22)}}),
        StyleOf<Label>(K::LabelStyle040, {{TextColour, P(13)}}),
        StyleOf<KindD>(K::StyleKey041, {{Background, P(23)}}),
        StyleOf<KindD>(K::StyleKey042, {{Background, P(38)}}),
        // Colours 1 to 3: the bar, the unselected tabs, the selected tab.
        StyleOf<TabbedPage>(K::TabbedPageStyle, {{&TabbedPage::BarBackgroundColorProperty, P(24)},
                                                 {&TabbedPage::UnselectedTabColorProperty,
                                                  FixedColourText(ThemePalettes::FixedColorText1)},
                                                 {&TabbedPage::SelectedTabColorProperty, P(86)}}),
        StyleOf<KindE>(K::StyleKey044, {{Background, P(26)}, {Height, Number(40)}, {TextColour, P(27)}}),
        StyleOf<KindF>(K::StyleKey045, {{Background, P(28)}, {Height, Number(37)}, {TextColour, P(29)}}),
        StyleOf<KindG>(K::StyleKey046, {{Background, P(28)},
                                        {Height, Number(37)},
                                        {TextColour, P(29)},
                                        {Placeholder, FixedColourText(ThemePalettes::FixedColorText2)},
                                        {&KindG::ColorC8Property, PText(57)}}),
        StyleOf<Label>(K::LabelStyle047, {{TextColour, P(34)}, {FontSize, Number(15)}}),
        StyleOf<Label>(K::LabelStyle048, {{TextColour, P(34)}, {FontSize, Number(15)}}),
        StyleOf<Label>(K::LabelStyle049, {{TextColour, P(36)}}),
        StyleOf<Label>(K::LabelStyle050, {{TextColour, P(37)}}),
        TextOf(K::ThemeColor051, PText(42)),
        StyleOf<Label>(K::LabelStyle052, {{TextColour, P(43)}}),
        StyleOf<Label>(K::LabelStyle053, {{TextColour, P(44)}}),
        StyleOf<Label>(K::LabelStyle054, {{TextColour, P(45)}}),
        TextOf(K::ThemeColor055, PText(4)),
        TextOf(K::ThemeColor056, PText(4)),
        TextOf(K::ThemeColor057, PText(47)),
        TextOf(K::ThemeColor058, PText(48)),
        TextOf(K::ThemeColor059, PText(49)),
        TextOf(K::ThemeColor060, PText(50)),
        TextOf(K::ThemeColor061, PText(51)),
        TextOf(K::ThemeColor062, PText(52)),
        TextOf(K::ThemeColor063, PText(53)),
        TextOf(K::ThemeColor064, PText(54)),
        TextOf(K::ThemeColor065, PText(55)),
        TextOf(K::ThemeColor066, PText(56)),
        TextOf(K::ThemeColor067, PText(68)),
        TextOf(K::ThemeColor068, PText(69)),
        TextOf(K::ThemeColor069, PText(72)),
        TextOf(K::ThemeColor070, PText(77)),
        TextOf(K::ThemeImage071, FixedText(ThemeImage)),
        TextOf(K::ThemeColor072, PText(85)),
        StyleOf<KindA>(K::StyleKey073, {{&KindA::OnColorProperty, P(91)}, {&KindA::ThumbColorProperty, P(59)}}),
        StyleOf<Frame>(K::FrameStyle074, {{Background, P(58)}}),
        StyleOf<KindD>(K::StyleKey075, {{Background, P(60)}}),
        StyleOf<TableView>(K::TableViewStyle, {{Background, P(2)}}),
        StyleOf<KindD>(K::StyleKey077, {{Background, P(60)}}),
        TextOf(K::ThemeText078, FixedText(ThemeText)),
        StyleOf<ListView>(K::SettingsListViewStyle, {{Separator, PText(64)}, {Background, PText(63)}}),
        StyleOf<KindJ>(K::StyleKey080, {{Background, P(89)}, {TextColour, P(27)}, {Placeholder, PText(65)}}),
        TextOf(K::ThemeColor081, PText(66)),
        TextOf(K::ChartColor3, PText(67)),
        TextOf(K::ThemeColor083, PText(78)),
        TextOf(K::ThemeColor084, PText(70)),
        TextOf(K::ThemeColor085, PText(71)),
        StyleOf<Frame>(K::FrameStyle086, {{Background, P(73)}}),
        // The card titles' colour, which two themes share between a light and a dark page.
        StyleOf<Button>(K::ChartButtonStyle, {{TextColour, PCardText(74)}}),
        StyleOf<KindH>(K::StyleKey088, {{Background, Fixed(NamedColors::NamedColorC)},
                                        {TextColour, P(76)},
                                        {&KindH::ColorC9Property, PText(75)}}),
        TextOf(K::ThemeColor089, PText(75)),
        TextOf(K::ThemeColor090, PText(19)),
        TextOf(K::ThemeColor091, PText(79)),
        StyleOf<KindK>(K::StyleKey092, {{Placeholder, P(9)}, {Caret, P(42)}, {TextColour, P(27)}}),
        TextOf(K::FormRowBackgroundColor, PText(63)),
        TextOf(K::ThemeColor094, PText(64)),
        TextOf(K::ThemeColor095, PText(7)),
        StyleOf<KindE>(K::StyleKey096, {{TextColour, P(27)}, {Placeholder, P(81)}}),
        StyleOf<Label>(K::LabelStyle097, {{TextColour, P(80)}}),
        StyleOf<KindF>(K::StyleKey098, {{TextColour, P(27)}}),
        StyleOf<KindL>(K::StyleKey099, {{TextColour, P(27)}}),
        StyleOf<KindI>(K::StyleKey100, {{TextColour, P(27)}, {Placeholder, P(9)}}),
        TextOf(K::ThemeColor101, PText(22)),
        TextOf(K::ThemeColor102, PText(2)),
    };
    return entries;
}

Color ToColour(std::string_view text) { return TextConverter<Color>::FromText(text).value_or(Colors::Default); }

Value Resolve(const Source& source, const ThemePalettes::Parameters& parameters) {
    switch (source.sort) {
    case Source::Colour: return ToColour(parameters.at(source.parameter - 1));
    case Source::CardText:
        return chartcard::ReadableText(ToColour(parameters.at(source.parameter - 1)), parameters);
    case Source::TextOn: {
        const Color onGround = chartcard::ReadableOn(ToColour(parameters.at(source.parameter - 1)),
                                                     ToColour(parameters.at(static_cast<std::size_t>(source.number) - 1)));
        if (source.otherGround == 0) return onGround;
        return chartcard::ReadableOn(onGround, ToColour(parameters.at(static_cast<std::size_t>(source.otherGround) - 1)));
    }
    case Source::Text: return parameters.at(source.parameter - 1);
    case Source::Number: return source.number;
    case Source::LabelNamedSize: return GetNamedSize<Label>(source.size);
    case Source::ButtonNamedSize: return GetNamedSize<Button>(source.size);
    case Source::BoldFont: return FontAttributes::Bold;
    case Source::FixedColour: return source.colour;
    case Source::FixedColourText: return ToColour(source.text);
    case Source::FixedText: return std::string(source.text);
    }
    throw platform::core::InvalidOperationException("Unknown theme value source");
}

} // namespace
} // namespace themestyletable

void ThemeStyleBuilder::BuildStyles(const ThemePalettes::Parameters& parameters) {
    using namespace themestyletable;
    auto* application = Application::Current();
    if (!application) throw platform::core::InvalidOperationException("The theme needs the running application");

    // Everything is built before the first write, so that a failure leaves
    // the previous theme's entries as they were.
    std::vector<std::pair<std::string_view, Value>> values;
    values.reserve(Entries().size());
    for (const auto& entry : Entries()) {
        if (!entry.createStyle) {
            values.emplace_back(entry.key, Resolve(entry.text, parameters));
            continue;
        }
        auto style = entry.createStyle();
        for (const auto& setter : entry.setters) style->AddSetter(*setter.property, Resolve(setter.value, parameters));
        values.emplace_back(entry.key, std::move(style));
    }
    for (auto& [key, value] : values) application->Resources().Set(std::string(key), std::move(value));
}

} // namespace kelo
