/*
 * Pins how bindings carry values between a source object and an element's properties. Most tests
 * build a Person, bind a Swatch by path and set the binding context, then change one side and look
 * at the other. Person counts its reads and writes by member name, which shows not just the result
 * but how often a binding touched the source. The last group checks that a path or value that
 * cannot work fails the running test as well as being logged, unless a LenientBindings object is
 * alive.
 */
#include "FormsTestSupport.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Errors.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Colors.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/Style.h"
#include "platform/forms/testing/StrictBindings.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Person;
using formstest::Swatch;
using platform::core::CultureInfo;

// A minimal parent: the collection is given its owner, so that views added to it inherit the row's
// binding context.
class Row : public View {
public:
    Row() : children_(*this) {}
    ElementCollection<View>& Children() { return children_; }

private:
    ElementCollection<View> children_;
};

std::shared_ptr<Person> MakePerson(std::string name, int age) {
    auto person = std::make_shared<Person>();
    person->SetName(std::move(name));
    person->SetAge(age);
    return person;
}

TEST(BindingTest, ANotificationRefreshesExactlyTheBindingsOnThatName) {
    auto person = MakePerson("Ann", 41);
    Swatch name;
    Swatch age;
    name.SetBinding(Swatch::TextProperty, "Name");
    age.SetBinding(Swatch::CountProperty, "Age");
    name.SetBindingContext(person);
    age.SetBindingContext(person);
    EXPECT_EQ(name.Text(), "Ann");
    EXPECT_EQ(age.Count(), 41);

    person->Reads.clear();
    person->SetName("Bea");
    EXPECT_EQ(name.Text(), "Bea");
    // The whole map is compared, so a needless read of Age would fail here as well as a second
    // read of Name.
    EXPECT_EQ(person->Reads, (std::map<std::string, int, std::less<>>{{"Name", 1}}));

    person->Reads.clear();
    // An empty name stands for all properties, so both bindings read again, once each.
    person->Raise(""); // every property may have changed
    EXPECT_EQ(person->Reads, (std::map<std::string, int, std::less<>>{{"Age", 1}, {"Name", 1}}));

    person->Reads.clear();
    person->Raise("Other");
    EXPECT_TRUE(person->Reads.empty());
}

TEST(BindingTest, ChildrenFollowTheParentsContextUntilTheyHaveTheirOwn) {
    auto ann = MakePerson("Ann", 41);
    auto bea = MakePerson("Bea", 30);
    auto row = std::make_shared<Row>();
    auto inherited = std::make_shared<Swatch>();
    auto own = std::make_shared<Swatch>();
    inherited->SetBinding(Swatch::TextProperty, "Name");
    own->SetBinding(Swatch::TextProperty, "Name");
    own->SetBindingContext(bea);
    row->Children().Add(inherited);
    row->Children().Add(own);

    row->SetBindingContext(ann);
    EXPECT_EQ(inherited->Text(), "Ann");
    EXPECT_EQ(own->Text(), "Bea");
    // One change, though the view was added before the row had a context: joining a parent without
    // one does not count.
    EXPECT_EQ(inherited->ContextChanges, 1);

    row->SetBindingContext(bea);
    EXPECT_EQ(inherited->Text(), "Bea");
    EXPECT_EQ(inherited->ContextChanges, 2);

    // The row is on Bea at this point, so the inherited context looks the same as the cleared one.
    // Moving the row to Ann is what proves that the child follows again.
    own->ClearValue(BindableObject::BindingContextProperty); // back to the inherited one
    row->SetBindingContext(ann);
    EXPECT_EQ(own->Text(), "Ann");

    // A child added later takes the current context; one removed loses it.
    auto late = std::make_shared<Swatch>();
    late->SetBinding(Swatch::TextProperty, "Name");
    row->Children().Add(late);
    EXPECT_EQ(late->Text(), "Ann");
    // The inherited context goes with the parent, and the bound text falls back to its default.
    row->Children().Remove(*late);
    EXPECT_EQ(late->BindingContext(), Value());
    EXPECT_EQ(late->Text(), "");
}

TEST(BindingTest, PathsThroughSeveralObjectsFollowEveryStep) {
    auto owner = MakePerson("Owner", 50);
    auto first = MakePerson("First", 1);
    owner->SetPartner(first);
    Swatch swatch;
    swatch.SetBinding(Swatch::TextProperty, "Partner.Name");
    swatch.SetBindingContext(owner);
    EXPECT_EQ(swatch.Text(), "First");

    // The change is raised by the partner, not by the context object, so the binding must listen
    // at each step of the path.
    first->SetName("Renamed");
    EXPECT_EQ(swatch.Text(), "Renamed");

    auto second = MakePerson("Second", 2);
    owner->SetPartner(second);
    EXPECT_EQ(swatch.Text(), "Second");
    // A binding still listening to the replaced partner would read its name on the change, and
    // that read would be counted.
    first->Reads.clear();
    first->SetName("Stale"); // the replaced object is no longer followed
    EXPECT_TRUE(first->Reads.empty());
    EXPECT_EQ(swatch.Text(), "Second");

    owner->SetPartner(nullptr); // a missing step shows the default
    EXPECT_EQ(swatch.Text(), "");
    // The path is followed afresh and picks up the name given while nobody was listening.
    owner->SetPartner(first);
    EXPECT_EQ(swatch.Text(), "Stale");
}

// Appends its parameter on the way to the element and takes it off on the way back, noting the
// type it was last asked for.
class Suffix : public IValueConverter {
public:
    Value Convert(const Value& value, const std::type_info& targetType, const Value& parameter,
                  const CultureInfo&) override {
        lastTarget = &targetType;
        return value.As<std::string>() + parameter.As<std::string>();
    }
    Value ConvertBack(const Value& value, const std::type_info& targetType, const Value& parameter,
                      const CultureInfo&) override {
        lastTarget = &targetType;
        std::string text = value.As<std::string>();
        const std::string suffix = parameter.As<std::string>();
        // Text without the suffix passes unchanged; the check also keeps the subtraction from
        // going below zero. "Bea (edited)" has 12 characters, the suffix 9, which leaves "Bea".
        if (text.ends_with(suffix)) text.resize(text.size() - suffix.size());
        return text;
    }
    const std::type_info* lastTarget = nullptr;
};

TEST(BindingTest, ConvertersGetTheParameterAndTheTargetType) {
    auto person = MakePerson("Ann", 41);
    auto converter = std::make_shared<Suffix>();
    Swatch swatch;
    swatch.SetBindingContext(person);
    swatch.SetBinding(Swatch::InputProperty,
                      Binding{.Path = "Name", .Converter = converter, .ConverterParameter = Value(" (edited)")});
    EXPECT_EQ(swatch.Input(), "Ann (edited)");
    EXPECT_EQ(converter->lastTarget, &typeid(std::string));

    // A value from the platform side takes the way back through ConvertBack before it reaches the
    // person.
    swatch.SetValueFromPlatform(Swatch::InputProperty, "Bea (edited)");
    EXPECT_EQ(person->Name(), "Bea");
    EXPECT_EQ(converter->lastTarget, &typeid(std::string)); // the member's type going back
}

TEST(BindingTest, TwoWayWritesBackOnceWithoutLooping) {
    auto person = MakePerson("Ann", 41);
    Swatch swatch;
    swatch.SetBindingContext(person);
    swatch.SetBinding(Swatch::InputProperty, "Name"); // two-way by the property's default
    int targetChanges = 0;
    // The comparison adds 1 for Input and 0 for any other property, such as a changed context.
    swatch.PropertyChanged.Add([&](auto&, const auto& args) { targetChanges += args.PropertyName == "Input"; });

    person->Writes.clear();
    person->Reads.clear();
    swatch.SetValueFromPlatform(Swatch::InputProperty, "Bea");
    // This check itself reads Name, and the count two lines down includes it; a further look at
    // the name before that would break the count.
    EXPECT_EQ(person->Name(), "Bea");
    EXPECT_EQ(person->Writes["Name"], 1);
    EXPECT_EQ(person->Reads["Name"], 1); // only the read just above: the notification was not read back
    EXPECT_EQ(targetChanges, 1);

    person->SetName("Cid"); // the other way still works
    EXPECT_EQ(swatch.Input(), "Cid");

    // SetValue keeps a two-way binding and carries the value too.
    swatch.SetInput("Dan");
    EXPECT_EQ(person->Name(), "Dan");
    ASSERT_NE(swatch.GetBinding(Swatch::InputProperty), nullptr);
}

TEST(BindingTest, TextEnteredForANumberConvertsOrLeavesTheSourceAlone) {
    auto person = MakePerson("Ann", 41);
    Swatch swatch;
    swatch.SetBindingContext(person);
    swatch.SetBinding(Swatch::InputProperty, "Age");
    EXPECT_EQ(swatch.Input(), "41");
    swatch.SetValueFromPlatform(Swatch::InputProperty, "42");
    EXPECT_EQ(person->Age(), 42);
    // Text that is no number is not written back, and the source's 42 is not pushed over it
    // either.
    swatch.SetValueFromPlatform(Swatch::InputProperty, "4x");
    EXPECT_EQ(person->Age(), 42);
    EXPECT_EQ(swatch.Input(), "4x"); // what was typed stays
}

TEST(BindingTest, StringFormatShapesTheShownText) {
    auto person = MakePerson("Ann", 41);
    Swatch swatch;
    swatch.SetBindingContext(person);
    swatch.SetBinding(Swatch::TextProperty, Binding{.Path = "Age", .StringFormat = "{0} years"});
    EXPECT_EQ(swatch.Text(), "41 years");
    // A missing age fills the placeholder with nothing and keeps the rest of the format.
    person->SetAge(std::nullopt);
    EXPECT_EQ(swatch.Text(), " years");
}

// Two swatches share one person: the first takes the name once, the second only sends its own
// text. When the second pushes "From target", the first keeps "Ann", and a later change of the
// name reaches neither.
TEST(BindingTest, ModesDecideWhichWayValuesTravel) {
    auto person = MakePerson("Ann", 41);
    Swatch once;
    once.SetBinding(Swatch::TextProperty, Binding{.Path = "Name", .Mode = BindingMode::OneTime});
    once.SetBindingContext(person);
    Swatch toSource;
    toSource.SetText("From target");
    toSource.SetBinding(Swatch::TextProperty, Binding{.Path = "Name", .Mode = BindingMode::OneWayToSource});
    // Without a context there is nowhere to write, so binding alone leaves the person as it was.
    EXPECT_EQ(person->Name(), "Ann");
    toSource.SetBindingContext(person); // pushes the target's value at once
    EXPECT_EQ(person->Name(), "From target");
    EXPECT_EQ(once.Text(), "Ann");

    person->SetName("Changed");
    EXPECT_EQ(once.Text(), "Ann");
    EXPECT_EQ(toSource.Text(), "From target");
    toSource.SetText("Typed");
    EXPECT_EQ(person->Name(), "Typed");
}

TEST(BindingTest, SettingABoundPropertyRemovesAOneWayBindingAndSetBindingReplaces) {
    auto person = MakePerson("Ann", 41);
    Swatch swatch;
    swatch.SetBindingContext(person);
    swatch.SetBinding(Swatch::IsOnProperty, "Active");
    swatch.SetIsOn(true);
    EXPECT_EQ(swatch.GetBinding(Swatch::IsOnProperty), nullptr);
    // Toggled both ways so that real changes are raised whatever the value was before; it ends on
    // false while the property stays true.
    person->SetActive(false);
    person->SetActive(true);
    person->SetActive(false);
    EXPECT_TRUE(swatch.IsOn());

    swatch.SetBinding(Swatch::TextProperty, "Name");
    swatch.SetBinding(Swatch::TextProperty, "Age"); // re-bound to another property
    EXPECT_EQ(swatch.Text(), "41");
    person->SetName("Bea");
    EXPECT_EQ(swatch.Text(), "41");
    // Removing a binding keeps the last value it delivered: the text remains "41" and does not
    // return to the default.
    swatch.RemoveBinding(Swatch::TextProperty);
    person->SetAge(1);
    EXPECT_EQ(swatch.Text(), "41");
}

TEST(BindingTest, NothingToShowRevealsTheStyleOrTheDefault) {
    // The context set further down has no Name. Without this, the failed path would be reported as
    // a failure of this test.
    const LenientBindings lenient;
    formstest::LogCapture log;
    Swatch swatch;
    auto style = Style::Create<Swatch>();
    style->AddSetter(Swatch::TextProperty, "styled");
    swatch.SetStyle(style);
    swatch.SetBinding(Swatch::TextProperty, "Name");
    EXPECT_EQ(swatch.Text(), "styled"); // no context yet
    swatch.SetBindingContext(MakePerson("Ann", 1));
    EXPECT_EQ(swatch.Text(), "Ann");
    // The path cannot be followed on a string, so the binding gives up its value and the style's
    // shows again, not the previous "Ann".
    swatch.SetBindingContext(std::string("a plain text has no Name"));
    EXPECT_EQ(swatch.Text(), "styled");
    EXPECT_TRUE(log.Contains(platform::core::LogLevel::Warning, "'Name'"));
}

TEST(BindingTest, TheContextItselfAndExplicitSourcesCanBeBound) {
    Swatch plain;
    // A single dot means the context object itself.
    plain.SetBinding(Swatch::TextProperty, ".");
    plain.SetBindingContext(std::string("item text"));
    EXPECT_EQ(plain.Text(), "item text");

    auto list = std::make_shared<Swatch>();
    list->SetBindingContext(MakePerson("Owner", 5));
    Swatch menu;
    // The menu is no child of the list, so nothing is inherited. Binding its context to the list's
    // makes the plain "Name" binding below move along when the list gets another person.
    menu.SetBinding(BindableObject::BindingContextProperty,
                    Binding{.Path = "BindingContext", .Source = Value(std::shared_ptr<Swatch>(list))});
    menu.SetBinding(Swatch::TextProperty, "Name");
    EXPECT_EQ(menu.Text(), "Owner");
    list->SetBindingContext(MakePerson("Next", 6));
    EXPECT_EQ(menu.Text(), "Next");

    // An element's own property as a two-way source.
    auto source = std::make_shared<Swatch>();
    Swatch mirror;
    // No mode is given: Input's default makes the binding two-way, so typing into the mirror also
    // changes the source's Text.
    mirror.SetBinding(Swatch::InputProperty, Binding{.Path = "Text", .Source = Value(source)});
    source->SetText("one");
    EXPECT_EQ(mirror.Input(), "one");
    mirror.SetValueFromPlatform(Swatch::InputProperty, "two");
    EXPECT_EQ(source->Text(), "two");
}

TEST(BindingTest, MalformedPathsAreRejected) {
    Swatch swatch;
    // An empty step between, before or after the dots is refused as soon as the binding is set,
    // with no context needed. A path that is just "." or empty is a different matter and means the
    // context.
    for (const char* path : {"a..b", ".a", "a."})
        EXPECT_THROW(swatch.SetBinding(Swatch::TextProperty, path), platform::core::ArgumentException) << path;
}

// Reads a value without any element or lasting binding. A path that cannot be followed gives
// nullopt, and a string format is applied to the result.
TEST(BindingTest, EvaluateBindingFollowsThePathOnce) {
    auto owner = MakePerson("Owner", 50);
    owner->SetPartner(MakePerson("Partner", 2));
    EXPECT_EQ(EvaluateBinding(Binding{.Path = "Partner.Name"}, owner), Value("Partner"));
    {
        const LenientBindings lenient;
        EXPECT_EQ(EvaluateBinding(Binding{.Path = "Partner.Missing"}, owner), std::nullopt);
    }
    EXPECT_EQ(EvaluateBinding(Binding{.Path = "Age", .StringFormat = "#{0}"}, owner), Value("#50"));
}

// The failures the statements reported to the running test, caught so that
// it can look at them.
template <class Statements>
std::vector<std::string> FailuresOf(Statements statements) {
    ::testing::TestPartResultArray failures;
    {
        // Failures are diverted into the array while this object lives, and just those raised on
        // the current thread. The inner scope ends the diversion before the messages are copied
        // out, so checks made afterwards count for the real test again.
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        statements();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) messages.emplace_back(failures.GetTestPartResult(i).message());
    return messages;
}

TEST(StrictBindingTest, APathThatResolvesToNothingFailsTheTestAndIsStillLogged) {
    auto person = MakePerson("Ann", 41);
    person->SetPartner(MakePerson("Bea", 40));
    struct Case {
        const char* name;
        Binding binding;
        const char* missing;
    };
    // Each case names the step that should be blamed: in "Partnr.Name" that is the first one, in
    // "Partner.Nmae" the last, which needs the partner set above to be reached at all.
    const std::vector<Case> cases = {
        {"misspelt member", Binding{.Path = "Nmae"}, "'Nmae'"},
        {"misspelt step on the way", Binding{.Path = "Partnr.Name"}, "'Partnr'"},
        {"misspelt last step of a nested path", Binding{.Path = "Partner.Nmae"}, "'Nmae'"},
        {"misspelt target of a one-way-to-source binding", Binding{.Path = "Nmae", .Mode = BindingMode::OneWayToSource},
         "'Nmae'"},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.name);
        formstest::LogCapture log;
        Swatch swatch;
        swatch.SetBinding(Swatch::TextProperty, entry.binding);
        // Just this call is watched, since setting the binding without a context has nothing to
        // look up yet.
        const auto failures = FailuresOf([&] { swatch.SetBindingContext(person); });
        // Exactly one report per broken binding. The assertion also stops the test before an empty
        // list would be indexed below.
        ASSERT_EQ(failures.size(), 1U);
        EXPECT_NE(failures[0].find(entry.missing), std::string::npos) << failures[0];
        EXPECT_TRUE(log.Contains(platform::core::LogLevel::Warning, entry.missing));
    }

    // A picker's display binding is followed once per item.
    Picker picker;
    picker.SetItemDisplayBinding(Binding{.Path = "Nmae"});
    // One item, so one failure, raised as soon as the items arrive.
    EXPECT_EQ(FailuresOf([&] { picker.SetItemsSource(std::vector<std::shared_ptr<Person>>{person}); }).size(), 1U);
}

// A path that resolves, to a value the property cannot take: the binding
// context itself (an empty path) bound to a text.
TEST(StrictBindingTest, AValueThePropertyCannotTakeFailsTheTestAndIsStillLogged) {
    formstest::LogCapture log;
    Swatch swatch;
    swatch.SetBinding(Swatch::TextProperty, "");
    // The path itself resolves, to a Person, which has no conversion to text.
    const auto failures = FailuresOf([&] { swatch.SetBindingContext(MakePerson("Ann", 41)); });
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_NE(failures[0].find("cannot be shown in the property Text"), std::string::npos) << failures[0];
    EXPECT_TRUE(log.Contains(platform::core::LogLevel::Warning, "cannot be shown"));
}

TEST(StrictBindingTest, NothingYetToFollowIsNoFault) {
    auto person = MakePerson("Ann", 41); // no partner
    Swatch swatch;
    const auto failures = FailuresOf([&] {
        swatch.SetBinding(Swatch::TextProperty, "Name"); // no context yet
        // The person has no partner, so the path stops at a null step. That is a normal state,
        // unlike a member that does not exist.
        swatch.SetBinding(Swatch::InputProperty, "Partner.Name");
        swatch.SetBindingContext(person);
        // Declared after the first two bindings have met their context, so they were checked
        // strictly; the leniency covers just the misspelt path below.
        const LenientBindings lenient;
        swatch.SetBinding(Swatch::CountProperty, "Nmae");
    });
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(swatch.Text(), "Ann");
}

} // namespace
