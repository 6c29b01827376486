/*
 * Checks resource dictionaries and the properties that follow them by key. A dynamic resource ties
 * a property to a key, which is looked up from the element through its ancestors to the
 * application, and the nearest dictionary wins. The value is looked up again when a dictionary on
 * that path changes or when the element or an ancestor moves in the tree. Most tests build a small
 * tree from Box and Swatch, change the dictionaries, and read the property after each step.
 */
#include "FormsTestSupport.h"

#include "platform/forms/Colors.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/ResourceDictionary.h"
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

// A container for the tests: holds its children and is their parent.
class Box : public View {
public:
    // The collection receives its owner so that it can make this box the parent of the views added
    // to it.
    Box() : children_(*this) {}
    ElementCollection<View>& Children() { return children_; }

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override {
        // The base call comes first so that children reported by View are kept and not replaced by
        // the box's own.
        View::CollectLogicalChildren(children);
        children_.AppendTo(children);
    }

private:
    ElementCollection<View> children_;
};

TEST(ResourceDictionaryTest, KeyedAccessMergedDictionariesAndChangeReports) {
    ResourceDictionary dictionary;
    std::vector<std::vector<std::string>> reports;
    auto subscription = dictionary.SubscribeChanged([&](const std::vector<std::string>& keys) { reports.push_back(keys); });

    dictionary.Add("a", 1);
    // The key is taken, so Add refuses it, while Set below may overwrite it.
    EXPECT_THROW(dictionary.Add("a", 2), platform::core::ArgumentException);
    dictionary.Set("a", 2);
    dictionary.Set("a", 2); // same value: nothing to report
    EXPECT_EQ(dictionary["a"], Value(2));
    EXPECT_THROW((void)dictionary["b"], KeyNotFoundException);

    auto first = std::make_shared<ResourceDictionary>();
    auto second = std::make_shared<ResourceDictionary>();
    first->Set("b", "first");
    second->Set("b", "second");
    second->Set("a", "merged");
    dictionary.AddMergedDictionary(first);
    dictionary.AddMergedDictionary(second);
    Value value;
    ASSERT_TRUE(dictionary.TryGetValue("b", value));
    EXPECT_EQ(value, Value("second")); // the last merged wins
    EXPECT_EQ(dictionary["a"], Value(2)); // own entries win over merged ones
    // ContainsKey, Count and Keys look at the dictionary's own entries only, although TryGetValue
    // has just found "b" in a merged one.
    EXPECT_FALSE(dictionary.ContainsKey("b"));
    EXPECT_EQ(dictionary.Count(), 1u);
    EXPECT_EQ(dictionary.Keys(), std::vector<std::string>{"a"});

    first->Set("c", 3); // a merged dictionary's change is reported by its owner
    EXPECT_TRUE(dictionary.Remove("a"));
    // The refused Add and the repeated Set leave no report. The two empty lists come from the two
    // merges, which name no keys, so a listener has to treat an empty list as a possible change of
    // any key.
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"a"}, {"a"}, {}, {}, {"c"}, {"a"}}));

    // A subscription may outlive its dictionary.
    auto orphan = std::make_unique<ResourceDictionary>();
    // This handle is destroyed at the end of the test, after its dictionary, so ending the
    // subscription must not touch the dictionary.
    auto late = orphan->SubscribeChanged([](const std::vector<std::string>&) {});
    orphan.reset();
}

class DynamicResourceTest : public formstest::FormsTest {};

TEST_F(DynamicResourceTest, ApplicationKeysReplacedLaterRestyleTheElement) {
    auto page = std::make_shared<Box>();
    auto swatch = std::make_shared<Swatch>();
    page->Children().Add(swatch);
    // Both keys are still undefined here. The properties keep their defaults and wait for the keys
    // to appear.
    swatch->SetDynamicResource(VisualElement::StyleProperty, "LabelStyle");
    swatch->SetDynamicResource(VisualElement::BackgroundColorProperty, "RowColor");
    EXPECT_EQ(swatch->Style(), nullptr);

    auto red = Style::Create<Swatch>();
    red->AddSetter(Swatch::TextColorProperty, Colors::Red);
    AppResources().Set("LabelStyle", red);
    AppResources().Set("RowColor", "#0000FF"); // a colour text, converted for the property
    EXPECT_EQ(swatch->TextColor(), Colors::Red);
    EXPECT_EQ(swatch->BackgroundColor(), Colors::Blue);
    EXPECT_EQ(swatch->GetValueSource(VisualElement::BackgroundColorProperty), ValueSource::DynamicResource);

    // A theme change writes new values under the same keys.
    auto green = Style::Create<Swatch>();
    // The new style sets only the size, so the red text colour must fall back to its default and
    // not linger from the old style.
    green->AddSetter(Swatch::SizeProperty, 22.0);
    AppResources().Set("LabelStyle", green);
    AppResources().Set("RowColor", Colors::White);
    EXPECT_EQ(swatch->TextColor(), Colors::Default); // the old style's setters went with it
    EXPECT_EQ(swatch->Size(), 22.0);
    EXPECT_EQ(swatch->BackgroundColor(), Colors::White);

    // Setting the property itself ends the attachment.
    swatch->SetBackgroundColor(Colors::Black);
    AppResources().Set("RowColor", Colors::Red);
    EXPECT_EQ(swatch->BackgroundColor(), Colors::Black);
}

TEST_F(DynamicResourceTest, AKeyThatIsNeverDefinedKeepsTheDefaultAndAStyleValue) {
    Swatch swatch;
    auto style = Style::Create<Swatch>();
    style->AddSetter(Swatch::SizeProperty, 15.0);
    swatch.SetStyle(style);
    swatch.SetDynamicResource(Swatch::TextColorProperty, "CellColor");
    // A key that is not found counts as no value, so it does not hide the 15.0 that comes from the
    // style.
    swatch.SetDynamicResource(Swatch::SizeProperty, "NoSize");
    EXPECT_EQ(swatch.TextColor(), Colors::Default);
    EXPECT_EQ(swatch.Size(), 15.0);
    // A change to an unrelated key must not mark the waiting property as set.
    AppResources().Set("Other", 1);
    EXPECT_FALSE(swatch.IsSet(Swatch::TextColorProperty));
}

TEST_F(DynamicResourceTest, TheNearestDictionaryWinsAndAttachingLaterPicksItUp) {
    AppResources().Set("Accent", Colors::Red);
    auto page = std::make_shared<Box>();
    page->Resources().Set("Accent", Colors::Blue);
    auto inner = std::make_shared<Box>();
    auto swatch = std::make_shared<Swatch>();
    inner->Children().Add(swatch);
    swatch->SetDynamicResource(Swatch::TextColorProperty, "Accent");
    EXPECT_EQ(swatch->TextColor(), Colors::Red); // detached: the application's

    page->Children().Add(inner); // an ancestor joins a tree
    EXPECT_EQ(swatch->TextColor(), Colors::Blue);
    page->Resources().Set("Accent", Colors::Green);
    EXPECT_EQ(swatch->TextColor(), Colors::Green);
    // The element's own dictionary is searched before those of its ancestors.
    swatch->Resources().Set("Accent", Colors::White);
    EXPECT_EQ(swatch->TextColor(), Colors::White);
    // Removing the nearest entry uncovers the next one on the path, the page's green, and not the
    // application's red.
    swatch->Resources().Remove("Accent");
    EXPECT_EQ(swatch->TextColor(), Colors::Green);

    // Only the inner box is removed, but the swatch below it must be looked up again too. The
    // page's green is now out of reach, which leaves the application's red.
    page->Children().Remove(*inner);
    EXPECT_EQ(swatch->TextColor(), Colors::Red);
    page->Resources().Set("Accent", Colors::Black); // no longer on the lookup path
    EXPECT_EQ(swatch->TextColor(), Colors::Red);
}

TEST_F(DynamicResourceTest, StaticLookupWalksElementAncestorsAndApplication) {
    AppResources().Set("Title", "app");
    auto page = std::make_shared<Box>();
    auto swatch = std::make_shared<Swatch>();
    page->Children().Add(swatch);
    page->Resources().Set("Converter", 1);
    EXPECT_EQ(swatch->FindResource("Title"), Value("app"));
    EXPECT_EQ(swatch->FindResource("Converter"), Value(1));
    EXPECT_THROW((void)swatch->FindResource("Missing"), KeyNotFoundException);
    // Destroys the fixture's application, the only place that defined "Title". The search must
    // then end without a result and not reach for an application that is gone.
    app.reset();
    Value value;
    EXPECT_FALSE(swatch->TryFindResource("Title", value));
}

TEST_F(DynamicResourceTest, ThePanelToleratesALabelStyleThroughADynamicResource) {
    Panel panel;
    panel.SetDynamicResource(VisualElement::StyleProperty, "EntryStyle");
    auto style = Style::Create<Swatch>();
    // The style is made for Swatch but lands on a Panel. The height belongs to VisualElement and
    // applies there, while the text colour belongs to Swatch and is skipped without an error.
    style->AddSetter(Swatch::TextColorProperty, "#FF0000").AddSetter(VisualElement::HeightRequestProperty, 40.0);
    AppResources().Set("EntryStyle", style);
    EXPECT_EQ(panel.HeightRequest(), 40.0);
    EXPECT_FALSE(panel.IsSet(Swatch::TextColorProperty));
}

TEST_F(DynamicResourceTest, ChildrenOutliveTheirParentSafely) {
    auto swatch = std::make_shared<Swatch>();
    {
        auto page = std::make_shared<Box>();
        page->Resources().Set("Accent", Colors::Blue);
        page->Children().Add(swatch);
        swatch->SetDynamicResource(Swatch::TextColorProperty, "Accent");
        EXPECT_EQ(swatch->RealParent(), page.get());
    }
    EXPECT_EQ(swatch->Parent(), nullptr);
    // The colour was defined only by the destroyed page, so the property returns to its default.
    EXPECT_EQ(swatch->TextColor(), Colors::Default);
    // The link to the key survives the loss of the parent, so a later definition in the
    // application still reaches the swatch.
    AppResources().Set("Accent", Colors::Red);
    EXPECT_EQ(swatch->TextColor(), Colors::Red);
}

} // namespace
