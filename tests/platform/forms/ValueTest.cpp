/*
 * Pins down how the boxed Value type compares, converts, formats and reaches into the objects it
 * holds, since bindings and property setters rest on these rules. Exact access through As throws
 * on a mismatch, while ConvertValue reports failure with an empty optional, and the tests keep the
 * two apart. Later tests go through a member table by name, observe a collection held inside a
 * view model, and resolve values per platform.
 */
#include "FormsTestSupport.h"

#include "platform/core/DateTime.h"
#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"
#include "platform/core/ObservableCollection.h"
#include "platform/core/TimeSpan.h"
#include "platform/forms/Binding.h"
#include "platform/forms/Colors.h"
#include "platform/forms/LayoutTypes.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/OnPlatform.h"
#include "platform/forms/TypeConversion.h"
#include "platform/forms/Value.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace platform::forms;
using formstest::Person;
using platform::core::Color;
using platform::core::Decimal;
using platform::core::ObservableCollection;

TEST(ValueTest, ObjectsKeepTheirIdentityAndValuesCompareByContent) {
    auto person = std::make_shared<Person>();
    const Value a(person);
    const Value b{std::shared_ptr<platform::core::INotifyPropertyChanged>(person)};
    EXPECT_EQ(a, b); // one object, boxed as two classes
    // Objects compare by identity, so two separate persons differ even with equal content.
    EXPECT_NE(a, Value(std::make_shared<Person>()));
    EXPECT_EQ(a.As<std::shared_ptr<Person>>(), person);
    EXPECT_EQ(b.AsPointer<Person>(), person); // back down through the notification root

    EXPECT_EQ(Value(std::string("x")), Value("x"));
    EXPECT_NE(Value(1), Value(1.0)); // different types are different values
    // A null pointer and an empty optional both box to the same null as a default Value, and a
    // filled optional boxes to its content.
    EXPECT_EQ(Value(), Value(std::shared_ptr<Person>()));
    EXPECT_EQ(Value(std::optional<int>()), Value());
    EXPECT_EQ(Value(std::optional<int>(4)), Value(4));
}

TEST(ValueTest, AsIsExactAndFailsWithInvalidCast) {
    const Value number(3);
    EXPECT_EQ(number.As<int>(), 3);
    EXPECT_TRUE(number.Is<int>());
    EXPECT_FALSE(number.Is<double>());
    // Exact means no widening: an int of 3 is not handed out as a double, although ConvertValue
    // would do it.
    EXPECT_THROW((void)number.As<double>(), platform::core::InvalidCastException);
    EXPECT_THROW((void)number.As<std::shared_ptr<Person>>(), platform::core::InvalidCastException);
    EXPECT_EQ(Value().As<std::shared_ptr<Person>>(), nullptr); // null is every pointer type's null
    // An int has no null, so a null box cannot be read as one.
    EXPECT_THROW((void)Value().As<int>(), platform::core::InvalidCastException);
}

TEST(ValueTest, ConvertValueFollowsThePropertySystemsRules) {
    EXPECT_EQ(ConvertValue<double>(Value(2)), 2.0);
    // A double converts to int when nothing is lost: 2.0 gives 2, while 2.5 below is refused.
    EXPECT_EQ(ConvertValue<int>(Value(2.0)), 2);
    EXPECT_EQ(ConvertValue<int>(Value(2.5)), std::nullopt); // no silent rounding
    // 70000 does not fit a 16-bit short, whose largest value is 32767. The result is empty and not
    // a wrapped number.
    EXPECT_EQ(ConvertValue<short>(Value(70000)), std::nullopt);
    // Blanks around a number are ignored, but a trailing letter as in "4x" fails the whole text.
    EXPECT_EQ(ConvertValue<int>(Value(" 42 ")), 42);
    EXPECT_EQ(ConvertValue<int>(Value("4x")), std::nullopt);
    EXPECT_EQ(ConvertValue<double>(Value("0.5")), 0.5);
    EXPECT_EQ(ConvertValue<bool>(Value("True")), true);
    // Text such as "True" converts to bool, a number does not.
    EXPECT_EQ(ConvertValue<bool>(Value(1)), std::nullopt);
    EXPECT_EQ(ConvertValue<Decimal>(Value("12.50")), Decimal::Parse("12.50"));
    EXPECT_EQ(ConvertValue<Decimal>(Value(3)), Decimal(3));
    // The decimal keeps its trailing zero on the way to text.
    EXPECT_EQ(ConvertValue<std::string>(Value(Decimal::Parse("12.50"))), "12.50");
    EXPECT_EQ(ConvertValue<std::string>(Value(2.5)), "2.5");
    EXPECT_EQ(ConvertValue<std::string>(Value(true)), "True");
    EXPECT_EQ(ConvertValue<std::string>(Value(std::make_shared<Person>())), std::nullopt);
    // An enum can be reached from its number, here 4 for TailTruncation.
    EXPECT_EQ(ConvertValue<LineBreakMode>(Value(4)), LineBreakMode::TailTruncation);
    // Two layers of optional: the outer one tells whether the conversion worked, the inner one is
    // the converted value. Null converts to an empty inner optional, while "seven" leaves the
    // outer one empty.
    const auto empty = ConvertValue<std::optional<int>>(Value());
    ASSERT_TRUE(empty.has_value()); // converted, to an empty optional
    EXPECT_FALSE(empty->has_value());
    EXPECT_EQ(ConvertValue<std::optional<int>>(Value("7")), std::optional<int>(7));
    EXPECT_EQ(ConvertValue<std::optional<int>>(Value("seven")), std::nullopt); // no value, not an empty one
    EXPECT_EQ(ConvertValue<Color>(Value("#FF0000")), Colors::Red);
    EXPECT_EQ(ConvertValue<Color>(Value("transparent")), Colors::Transparent);
    // Without the # the text is neither a hex colour nor a known name.
    EXPECT_EQ(ConvertValue<Color>(Value("FF0000")), std::nullopt);
}

TEST(ValueTest, LayoutTextsReadLikeMarkup) {
    struct ThicknessCase {
        const char* text;
        std::optional<Thickness> expected;
    };
    // One number fills the four sides, two are repeated as a pair, so "16,4" becomes 16, 4, 16, 4,
    // and four stand for themselves. Three numbers or a letter give no value. The failing text is
    // printed with the check.
    for (const auto& [text, expected] : std::vector<ThicknessCase>{{"16", Thickness(16)},
                                                                   {"16,4", Thickness(16, 4, 16, 4)},
                                                                   {" 16, 24 ,16,4", Thickness(16, 24, 16, 4)},
                                                                   {"1,2,3", std::nullopt},
                                                                   {"a", std::nullopt}})
        EXPECT_EQ(TextConverter<Thickness>::FromText(text), expected) << text;

    struct LengthCase {
        const char* text;
        std::optional<GridLength> expected;
    };
    // "Auto" is read without regard to case. A star may carry a factor, so "0.1*" is a tenth of a
    // share and a bare "*" equals Star() without one. Negative lengths are refused.
    for (const auto& [text, expected] : std::vector<LengthCase>{{"Auto", GridLength::Auto()},
                                                                {"auto", GridLength::Auto()},
                                                                {"*", GridLength::Star()},
                                                                {"0.1*", GridLength::Star(0.1)},
                                                                {"2*", GridLength::Star(2)},
                                                                {"40", GridLength::Absolute(40)},
                                                                {"-1", std::nullopt},
                                                                {"x*", std::nullopt}})
        EXPECT_EQ(TextConverter<GridLength>::FromText(text), expected) << text;
    EXPECT_EQ(ParseGridLengths("Auto, *,40"),
              (std::vector<GridLength>{GridLength::Auto(), GridLength::Star(), GridLength::Absolute(40)}));
    // One empty entry fails the whole list, so no shorter list with the gap dropped comes back.
    EXPECT_EQ(ParseGridLengths("Auto,,40"), std::nullopt);
}

TEST(ValueTest, MembersAreReachedByNameAndSettersConvert) {
    auto person = std::make_shared<Person>();
    person->SetName("Ann");
    const Value box(person);

    Value name;
    ASSERT_TRUE(box.TryGetMember("Name", name));
    EXPECT_EQ(name, Value("Ann"));
    EXPECT_FALSE(box.TryGetMember("Missing", name));
    // The declared type is reported, the optional itself and not the int inside it. The check
    // compares the addresses of the type descriptions.
    EXPECT_EQ(box.MemberType("Age"), &typeid(std::optional<int>));

    EXPECT_TRUE(box.TrySetMember("Age", Value("41")));
    EXPECT_EQ(person->Age(), 41);
    EXPECT_FALSE(box.TrySetMember("Age", Value("forty"))); // does not convert: unchanged
    EXPECT_EQ(person->Age(), 41);
    // Null is a valid value for an optional member and clears it, unlike the failed conversion
    // above, which left 41 in place.
    EXPECT_TRUE(box.TrySetMember("Age", Value()));
    EXPECT_EQ(person->Age(), std::nullopt);

    // A value box is shared by its copies and never changes.
    EXPECT_FALSE(Value(std::string("x")).TrySetMember("Name", Value("y")));
}

// A view model that holds its list by value and derives its table from a base's.
class Garage : public Person {
public:
    // The table is built on the first call and shared afterwards. Include takes over the members
    // of Person, so "Name" is found on a Garage as well.
    static const MemberTable<Garage>& BindableMembers() {
        static const auto members = MemberTable<Garage>()
                                        .Include(Person::BindableMembers())
                                        .ReadOnly("Cars", [](Garage& garage) -> const ObservableCollection<std::string>& {
                                            // The explicit reference return type matters here: a
                                            // lambda without it would return a copy, and changes
                                            // to the garage's own list would go unseen.
                                            return garage.cars;
                                        });
        return members;
    }
    ObservableCollection<std::string> cars;
};

TEST(ValueTest, CollectionsHeldByValueKeepTheirIdentityAndReportChanges) {
    auto garage = std::make_shared<Garage>();
    garage->SetName("Home");
    const Value box(garage);

    Value name;
    ASSERT_TRUE(box.TryGetMember("Name", name)); // through the base's table
    EXPECT_EQ(name, Value("Home"));

    Value first;
    Value second;
    ASSERT_TRUE(box.TryGetMember("Cars", first));
    ASSERT_TRUE(box.TryGetMember("Cars", second));
    // Two separate reads give equal boxes because both point to the one list inside the garage, as
    // the address check below confirms.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.AsPointer<ObservableCollection<std::string>>().get(), &garage->cars);

    std::vector<CollectionChange> changes;
    auto subscription = first.SubscribeCollectionChanged([&](const CollectionChange& change) { changes.push_back(change); });
    garage->cars.Add("a");
    garage->cars.Add("b");
    garage->cars.RemoveAt(0);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].Action, CollectionChangeAction::Add);
    EXPECT_EQ(changes[1].NewItems, std::vector<Value>{Value("b")});
    // "b" was the second item added, so it starts at index 1. The removal then takes "a" from
    // index 0 and leaves "b" alone.
    EXPECT_EQ(changes[1].NewStartingIndex, 1);
    EXPECT_EQ(changes[2].Action, CollectionChangeAction::Remove);
    EXPECT_EQ(changes[2].OldStartingIndex, 0);
    EXPECT_EQ(first.Items(), std::vector<Value>{Value("b")});

    // After cancelling, Clear still changes the list but reports nothing, so the count stays at 3.
    subscription.Cancel();
    garage->cars.Clear();
    EXPECT_EQ(changes.size(), 3u);

    // The box keeps the owner alive, and a subscription may outlive both.
    auto late = first.SubscribeCollectionChanged([](const CollectionChange&) {});
    garage.reset();
    EXPECT_TRUE(first.IsEnumerable());
}

TEST(ValueTest, ListsHeldByValueAreEnumerableButTextsAreNot) {
    EXPECT_EQ(Value(std::vector<int>{1, 2}).Items(), (std::vector<Value>{Value(1), Value(2)}));
    EXPECT_FALSE(Value(std::string("ab")).IsEnumerable());
    // A text is a single value and not a list of characters. Asking for its items gives an empty
    // list and no error.
    EXPECT_TRUE(Value(std::string("ab")).Items().empty());
}

TEST(ValueTest, StringFormatFormatsTheArgumentLikeCompositeFormats) {
    // The culture is passed in explicitly, so the expected separators do not depend on the
    // machine's settings.
    const auto& invariant = platform::core::CultureInfo::InvariantCulture();
    EXPECT_EQ(FormatString("{0} km", Value(12), invariant), "12 km");
    EXPECT_EQ(FormatString("{0:F2}", Value(2.5), invariant), "2.50");
    EXPECT_EQ(FormatString("{0:N0}", Value(12345), invariant), "12,345");
    EXPECT_EQ(FormatString("{0:D4}", Value(7), invariant), "0007");
    // A width of 4 pads "ab" on the left with two blanks.
    EXPECT_EQ(FormatString("[{0,4}]", Value("ab"), invariant), "[  ab]");
    // Doubled braces stand for literal ones, so the middle {0} is the placeholder and the result
    // is x in single braces.
    EXPECT_EQ(FormatString("{{{0}}}", Value("x"), invariant), "{x}");
    EXPECT_EQ(FormatString("{0:N2}", Value(Decimal::Parse("1234.5")), invariant), "1,234.50");
    EXPECT_EQ(FormatString("Total: {0}", Value(), invariant), "Total: ");
    const auto german = platform::core::CultureInfo::GetCultureInfo("de-DE");
    EXPECT_EQ(FormatString("{0:F1}", Value(2.5), german), "2,5");
    // An index without an argument, an unclosed placeholder, a lone closing brace and an unknown
    // format letter are all refused.
    for (const char* malformed : {"{1}", "{0", "}", "{0:Q}"})
        EXPECT_THROW(FormatString(malformed, Value(1), invariant), platform::core::FormatException) << malformed;
}

TEST(ValueTest, StringFormatKeepsTheTypeOfEachBoundValue) {
    const auto german = platform::core::CultureInfo::GetCultureInfo("de-DE");
    const std::vector<Value> values = {Value(Decimal::Parse("1234.5")), Value(platform::core::DateTime(2024, 3, 7)),
                                       Value(platform::core::TimeSpan(9, 30, 0)), Value(true), Value(3.25f),
                                       Value(std::string("Öl"))};
    // The numbers and the date come out in German form only if each value kept its type when
    // boxed. The colon in the time format is escaped with a backslash, doubled for C++. 3.25 lies
    // exactly between two tenths and rounds up to 3,3, and the bool stays "True" in German too.
    EXPECT_EQ(FormatString("{0:#,##0.00}|{1:dd.MM.yyyy}|{2:hh\\:mm}|{3}|{4:N1}|{5}", values, german),
              "1.234,50|07.03.2024|09:30|True|3,3|Öl");
}

TEST(ValueTest, OnPlatformConvertsTheRunningPlatformsEntry) {
    // The entry for iOS is text and is converted to a Thickness. Android has no entry here and
    // gets the default of 8.
    const auto padding = OnPlatform<Thickness>(Thickness(8)).On("iOS", "16,24,16,4");
    EXPECT_EQ(padding.Resolve("iOS"), Thickness(16, 24, 16, 4));
    EXPECT_EQ(padding.Resolve("Android"), Thickness(8));
    // "maybe" is no bool, yet adding it does not fail. The error appears when Android is resolved,
    // and iOS is unaffected.
    const auto visible = OnPlatform<bool>(false).On("iOS", "true").On("Android", Value("maybe"));
    EXPECT_TRUE(visible.Resolve("iOS"));
    EXPECT_THROW(visible.Resolve("Android"), platform::core::FormatException);
}

} // namespace
