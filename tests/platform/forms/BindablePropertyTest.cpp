/*
 * Pins how a bindable property finds its effective value: a local value first, then the style's,
 * then the default. Around that order the tests check presence queries, change notifications,
 * conversion of values on the way in, and which kinds of object a property or a style applies to.
 * Swatch and Panel serve as two unrelated kinds of element, and swatches begin with size 10 and
 * the default colour, which later checks rely on.
 */
#include "FormsTestSupport.h"

#include "platform/core/Errors.h"
#include "platform/forms/BindableObject.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Style.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Panel;
using formstest::Swatch;
using platform::core::Color;

// Records the names of the changes an object reports, changing and changed.
struct ChangeLog {
    // Both handlers capture this, so the log has to stay at its address for as long as the object
    // may report. The prefix tells the two events apart, "-" for changing and "+" for changed, and
    // a single list keeps their relative order.
    explicit ChangeLog(BindableObject& object) {
        object.PropertyChanging.Add(
            [this](BindableObject&, const PropertyChangingEventArgs& args) { events.push_back("-" + args.PropertyName); });
        object.PropertyChanged.Add([this](platform::core::INotifyPropertyChanged&,
                                          const platform::core::PropertyChangedEventArgs& args) {
            events.push_back("+" + args.PropertyName);
        });
    }
    std::vector<std::string> events;
};

// The size of 15 differs from the default of 10, so a test can tell whether the style's second
// setter took effect.
std::shared_ptr<Style> TextColorStyle(Color color) {
    auto style = Style::Create<Swatch>();
    style->AddSetter(Swatch::TextColorProperty, color).AddSetter(Swatch::SizeProperty, 15.0);
    return style;
}

TEST(BindablePropertyTest, LocalValueWinsOverStyleAndStyleOverDefault) {
    Swatch swatch;
    EXPECT_EQ(swatch.TextColor(), Colors::Default);
    EXPECT_FALSE(swatch.IsSet(Swatch::TextColorProperty));

    swatch.SetStyle(TextColorStyle(Colors::Red));
    EXPECT_EQ(swatch.TextColor(), Colors::Red);
    EXPECT_EQ(swatch.GetValueSource(Swatch::TextColorProperty), ValueSource::Style);
    EXPECT_TRUE(swatch.IsSet(Swatch::TextColorProperty));

    swatch.SetTextColor(Colors::Black);
    EXPECT_EQ(swatch.TextColor(), Colors::Black);
    EXPECT_EQ(swatch.GetValueSource(Swatch::TextColorProperty), ValueSource::Local);

    // Clearing removes just the local value; the style underneath was kept while it was hidden.
    swatch.ClearValue(Swatch::TextColorProperty);
    EXPECT_EQ(swatch.TextColor(), Colors::Red); // the style's value shows again

    swatch.SetStyle(nullptr);
    EXPECT_EQ(swatch.TextColor(), Colors::Default);
    EXPECT_EQ(swatch.Size(), 10.0);
}

// Properties made one after another: two made 64 apart share a presence bit.
const std::vector<std::unique_ptr<BindableProperty>>& ManyProperties() {
    // Built once, on first use, in one uninterrupted loop, since the sharing of bits depends on
    // the properties being made in a row. Holding them by pointer keeps their addresses fixed for
    // the property sets.
    static const auto properties = [] {
        std::vector<std::unique_ptr<BindableProperty>> made;
        // Runs through 128 so that indexes 0, 64 and 128 fall on one bit, and 1 and 65 on another.
        for (int i = 0; i <= 128; ++i)
            made.emplace_back(new BindableProperty(BindableProperty::CreateAttached<int, Swatch>("P" + std::to_string(i), 0)));
        return made;
    }();
    return properties;
}

TEST(BindablePropertyTest, IsAnySetAnswersForTheGivenPropertiesOnly) {
    const auto& p = ManyProperties();
    const BindableObject::PropertySet some{p[0].get(), p[1].get()};
    // Two that share a bit.
    const BindableObject::PropertySet sharing{p[0].get(), p[64].get()};
    struct Case {
        const char* what;
        std::vector<int> setThenCleared;
        std::vector<int> set;
        bool someSet;
        bool sharingSet;
    };
    // A presence bit can rule a property out but cannot prove it is set. With 128 set, the bit of
    // 0 and 64 is on, yet both answers must be false; with 65 and 128 set, both bits of the first
    // set are on and the answer is still false. The cleared case shows that a value set earlier
    // leaves no trace in the answer.
    const Case cases[] = {
        {"nothing", {}, {}, false, false},
        {"one of them", {}, {1}, true, false},
        {"one sharing a bit", {}, {64}, false, true},
        {"another on the same bit", {}, {128}, false, false},
        {"others on the same bits", {}, {65, 128}, false, false},
        {"a value cleared again", {0}, {}, false, false},
        {"others and one of them", {}, {128, 0}, true, true},
    };
    // A fresh object per case, so no bits linger from the one before.
    for (const Case& c : cases) {
        Swatch swatch;
        for (const int i : c.setThenCleared) {
            swatch.SetValue(*p[i], 1);
            swatch.ClearValue(*p[i]);
        }
        for (const int i : c.set) swatch.SetValue(*p[i], 1);
        EXPECT_EQ(swatch.IsAnySet(some), c.someSet) << c.what;
        EXPECT_EQ(swatch.IsAnySet(sharing), c.sharingSet) << c.what;
    }

    // A style's value counts, as for IsSet.
    Swatch styled;
    styled.SetStyle(TextColorStyle(Colors::Red));
    EXPECT_TRUE(styled.IsAnySet({&Swatch::TextColorProperty}));
}

TEST(BindablePropertyTest, ExplicitValuesStayWhenAStyleArrivesOrIsReplaced) {
    Swatch swatch;
    swatch.SetTextColor(Colors::Black);
    swatch.SetSize(22);
    swatch.SetStyle(TextColorStyle(Colors::Red));
    EXPECT_EQ(swatch.TextColor(), Colors::Black);
    EXPECT_EQ(swatch.Size(), 22.0);

    auto other = Style::Create<Swatch>();
    other->AddSetter(Swatch::CountProperty, 3);
    swatch.SetStyle(other);
    EXPECT_EQ(swatch.TextColor(), Colors::Black);
    EXPECT_EQ(swatch.Count(), 3);
    // The 22 had hidden the first style's 15. Had that setter outlived its style, 15 would show
    // here instead of the default.
    swatch.ClearValue(Swatch::SizeProperty);
    EXPECT_EQ(swatch.Size(), 10.0); // the first style's size went with it
}

TEST(BindablePropertyTest, ChangesAreReportedOnlyWhenTheEffectiveValueChanges) {
    Swatch swatch;
    ChangeLog log(swatch);
    swatch.SetText("a");
    swatch.SetText("a");
    swatch.SetTextColor(Colors::Red);
    swatch.SetStyle(TextColorStyle(Colors::Red)); // its colour hides under the local one, its size shows
    swatch.ClearValue(Swatch::TextColorProperty); // the style's red: no visible change
    // The second SetText and the final ClearValue add nothing. The size change sits between
    // "-Style" and "+Style" because the setters are applied before the style's own change is
    // reported as done.
    EXPECT_EQ(log.events, (std::vector<std::string>{"-Text", "+Text", "-TextColor", "+TextColor", "-Style", "-Size",
                                                    "+Size", "+Style"}));
}

TEST(BindablePropertyTest, ValuesAreConvertedToThePropertysTypeOrRejected) {
    Swatch swatch;
    // Setting converts the int 15 to 15.0, as the stored type is double; text is read as a colour,
    // and a number becomes text.
    swatch.SetValue(Swatch::SizeProperty, 15);
    EXPECT_EQ(swatch.GetValue(Swatch::SizeProperty), Value(15.0));
    swatch.SetValue(Swatch::TextColorProperty, "#00FF00");
    EXPECT_EQ(swatch.TextColor(), Color(0, 1, 0));
    swatch.SetValue(Swatch::TextProperty, 12);
    EXPECT_EQ(swatch.Text(), "12");
    swatch.SetValue(Swatch::SizeProperty, Value()); // null: the default
    EXPECT_EQ(swatch.Size(), 10.0);

    EXPECT_THROW(swatch.SetValue(Swatch::SizeProperty, "large"), platform::core::ArgumentException);
    EXPECT_THROW(swatch.SetValue(Swatch::CountProperty, std::make_shared<Swatch>()), platform::core::ArgumentException);
    // Reading is stricter than writing: a double property is not converted to int on request.
    EXPECT_THROW((void)swatch.GetValue<int>(Swatch::SizeProperty), platform::core::InvalidCastException);
}

// Has one property for each way of giving a default: a ready value and a function called for an
// object.
class Holder : public View {
public:
    KELO_BINDABLE_PROPERTY(std::shared_ptr<std::vector<int>>, Items)
    KELO_BINDABLE_PROPERTY(double, Created)
    inline static int creations = 0;
};
// This vector is made once, and every Holder without a value of its own hands out the same
// pointer.
const BindableProperty Holder::ItemsProperty =
    BindableProperty::Create<std::shared_ptr<std::vector<int>>, Holder>("Items", std::make_shared<std::vector<int>>());
// The counter gives each created default a different number, so the test can tell a kept default
// from one made again.
const BindableProperty Holder::CreatedProperty = BindableProperty::Create<double, Holder>(
    "Created", 0.0, {.CreateDefault = [](const BindableObject&) { return Value(static_cast<double>(++creations)); }});

TEST(BindablePropertyTest, DefaultsAreSharedUnlessCreatedPerObject) {
    Holder first;
    Holder second;
    // Compares pointers, not contents; that is why an item pushed through the first holder shows
    // up in the second.
    EXPECT_EQ(first.Items(), second.Items());
    first.Items()->push_back(1);
    EXPECT_EQ(second.Items()->size(), 1u);

    const double own = first.Created();
    EXPECT_EQ(first.Created(), own); // created once, then kept
    EXPECT_NE(second.Created(), own);
    // A default created for the object is still a default and does not count as a set value.
    EXPECT_FALSE(first.IsSet(Holder::CreatedProperty));
}

TEST(BindablePropertyTest, AttachedPropertiesFitAnyObjectAndElementPropertiesOnlyTheirKind) {
    static const BindableProperty Row = BindableProperty::CreateAttached<int, Swatch>("Row", 0);
    Panel panel;
    panel.SetValue(Row, 2);
    EXPECT_EQ(panel.GetValue<int>(Row), 2);
    EXPECT_TRUE(Row.AppliesTo(panel));
    EXPECT_FALSE(Swatch::TextProperty.AppliesTo(panel));
    // Find looks by name among the properties of the object's own kind. Row is not found even
    // though the panel holds a value for it, because it is attached from elsewhere.
    EXPECT_EQ(BindableProperty::Find(panel, "BorderColor"), &Panel::BorderColorProperty);
    EXPECT_EQ(BindableProperty::Find(panel, "Text"), nullptr);
    EXPECT_EQ(BindableProperty::Find(panel, "Row"), nullptr);
}

TEST(BindablePropertyTest, AStyleForAnotherKindSetsOnlyWhatTheElementHas) {
    Panel panel;
    auto style = Style::Create<Swatch>();
    // BackgroundColor comes from VisualElement, which Panel shares, so it takes effect; TextColor
    // belongs to Swatch and is passed over without an error.
    style->AddSetter(Swatch::TextColorProperty, Colors::Red).AddSetter(VisualElement::BackgroundColorProperty, Colors::Blue);
    EXPECT_FALSE(style->Targets(panel));
    panel.SetStyle(style);
    EXPECT_EQ(panel.BackgroundColor(), Colors::Blue);
    EXPECT_FALSE(panel.IsSet(Swatch::TextColorProperty));
}

TEST(BindablePropertyTest, TextSetterValuesAreConvertedWhenTheStyleIsApplied) {
    auto style = Style::Create<Swatch>();
    // AddSetter accepts any value, even one that cannot be read as a size. Conversion waits until
    // SetStyle, where a failing setter costs a warning and leaves the others working.
    style->AddSetter(Swatch::TextColorProperty, "#0000FF")
        .AddSetter(Swatch::PaddingProperty, "16,24,16,4")
        .AddSetter(Swatch::SizeProperty, "not a size")
        .AddSetter(Swatch::CountProperty, 2.0);
    EXPECT_EQ(style->Setters()[0].Value, Value("#0000FF")); // kept as given
    // Has to be in place before SetStyle, since that is when the warning is written.
    formstest::LogCapture log;
    Swatch swatch;
    swatch.SetStyle(style);
    EXPECT_EQ(swatch.TextColor(), Colors::Blue);
    EXPECT_EQ(swatch.Padding(), Thickness(16, 24, 16, 4));
    EXPECT_EQ(swatch.Count(), 2);
    EXPECT_EQ(swatch.Size(), 10.0); // the unreadable setter is passed over
    EXPECT_TRUE(log.Contains(platform::core::LogLevel::Warning, "Size"));
}

} // namespace
