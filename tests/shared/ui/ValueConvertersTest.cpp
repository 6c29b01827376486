#include "ControlsTestSupport.h"

#include "platform/core/CultureInfo.h"
#include "platform/core/Decimal.h"
#include "platform/core/Errors.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Layouts.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/ValueConverters.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

namespace {

using namespace platform::forms;
using namespace kelo;
using platform::core::CultureInfo;
using platform::core::Decimal;

class ValueConvertersTest : public ::testing::Test {
protected:
    ValueConvertersTest() : previous_(CultureInfo::CurrentCulture()) {
        CultureInfo::SetCurrentCulture(CultureInfo::GetCultureInfo("en-US"));
    }
    ~ValueConvertersTest() override { CultureInfo::SetCurrentCulture(previous_); }

    static Value Convert(IValueConverter& converter, const Value& value, const Value& parameter = {}) {
        return converter.Convert(value, typeid(Value), parameter, CultureInfo::InvariantCulture());
    }
    static Value ConvertBack(IValueConverter& converter, const Value& value) {
        return converter.ConvertBack(value, typeid(Value), {}, CultureInfo::InvariantCulture());
    }

private:
    CultureInfo previous_;
};

TEST_F(ValueConvertersTest, AmountDigitsReadBackAsHundredthsAndNothingElseGivesZero) {
    struct Case {
        Value typed;
        Decimal expected;
    };
    const Case cases[] = {
        {std::string(), Decimal::Zero()},
        {std::string("000"), Decimal::Zero()},
        {std::string("abc"), Decimal::Zero()},
        {std::string("99999999999999999999"), Decimal::Zero()},
        {Value(), Decimal::Zero()},
        {std::string("1"), Decimal::Parse("0.01")},
        {std::string("5"), Decimal::Parse("0.05")},
        {std::string("100"), Decimal::Parse("1")},
        {std::string("1234"), Decimal::Parse("12.34")},
        {std::string("1,234.56"), Decimal::Parse("1234.56")},
        // The sign is not a digit: amounts are never negative.
        {std::string("-7.50"), Decimal::Parse("7.50")},
    };
    NumberTextConverter converter;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.ToText().value_or("null"));
        EXPECT_EQ(ConvertBack(converter, c.typed).As<Decimal>(), c.expected);
    }
}

TEST_F(ValueConvertersTest, AnAmountShownAndTypedBackKeepsItsValue) {
    NumberTextConverter converter;
    for (const char* amount : {"12.34", "1234.5", "0.05", "1000000"}) {
        SCOPED_TRACE(amount);
        const Value shown = Convert(converter, Decimal::Parse(amount));
        EXPECT_EQ(ConvertBack(converter, shown).As<Decimal>(), Decimal::Parse(amount));
    }
    EXPECT_EQ(Convert(converter, Decimal::Parse("1234.5")), Value(std::string("1,234.50")));
    EXPECT_EQ(Convert(converter, std::string("7")), Value(std::string("7.00")));
    EXPECT_THROW(Convert(converter, std::string("seven")), platform::core::FormatException);
}

TEST_F(ValueConvertersTest, OneWayConvertersRejectTheWayBackAndValuesOfAnotherType) {
    InverseBoolConverter inverse;
    EXPECT_EQ(Convert(inverse, true), Value(false));
    EXPECT_EQ(Convert(inverse, false), Value(true));
    EXPECT_THROW(Convert(inverse, 1), platform::core::InvalidCastException);
    EXPECT_THROW(ConvertBack(inverse, true), platform::core::NotSupportedException);

    OneWayConverter display;
    EXPECT_EQ(Convert(display, std::string("Fuel costs")), Value(std::string("FUEL COSTS")));
    EXPECT_TRUE(Convert(display, Value()).IsNull());
    EXPECT_THROW(Convert(display, 5), platform::core::InvalidCastException);
    EXPECT_THROW(ConvertBack(display, std::string("x")), platform::core::NotSupportedException);
}

TEST_F(ValueConvertersTest, OptionalNumbersBecomeTextsAndOnlyNumbersComeBack) {
    struct Case {
        const char* name;
        std::shared_ptr<IValueConverter> converter;
        Value source;
        Value shown;
    };
    const Case shownCases[] = {
        {"decimal", std::make_shared<ParsingConverterB>(), Decimal::Parse("2.5"), std::string("2.5")},
        {"decimal of null", std::make_shared<ParsingConverterB>(), Value(), std::string()},
        {"decimal of an int", std::make_shared<ParsingConverterB>(), 3, std::string()},
        {"decimal of a text", std::make_shared<ParsingConverterB>(), std::string("2.5"), std::string()},
        {"int", std::make_shared<ParsingConverterC>(), -42, std::string("-42")},
        {"int of null", std::make_shared<ParsingConverterC>(), Value(), std::string()},
        {"int of a decimal", std::make_shared<ParsingConverterC>(), Decimal::Parse("2"), std::string()},
    };
    for (const auto& c : shownCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Convert(*c.converter, c.source), c.shown);
    }

    const Case typedCases[] = {
        {"decimal", std::make_shared<ParsingConverterB>(), Decimal::Parse("2.5"), std::string("2.5")},
        {"decimal with separators", std::make_shared<ParsingConverterB>(), Decimal::Parse("1234.5"),
         std::string(" 1,234.5 ")},
        {"decimal of a word", std::make_shared<ParsingConverterB>(), Value(), std::string("two")},
        {"decimal of no text", std::make_shared<ParsingConverterB>(), Value(), 25},
        {"int", std::make_shared<ParsingConverterC>(), -7, std::string("-7")},
        {"int with blanks", std::make_shared<ParsingConverterC>(), 42, std::string(" 42 ")},
        {"int of a fraction", std::make_shared<ParsingConverterC>(), Value(), std::string("12.5")},
        {"int beyond the range", std::make_shared<ParsingConverterC>(), Value(), std::string("2147483648")},
        {"int of a blank", std::make_shared<ParsingConverterC>(), Value(), std::string(" ")},
    };
    for (const auto& c : typedCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertBack(*c.converter, c.shown), c.source);
    }
}

TEST_F(ValueConvertersTest, DelegateConvertersCallTheirFunctionsOnValuesOfTheirType) {
    const auto oneWay = DelegateValueConverterFactory::Create<int, std::string>([](int n) { return std::to_string(n); });
    EXPECT_EQ(Convert(*oneWay, 3), Value(std::string("3")));
    EXPECT_THROW(Convert(*oneWay, std::string("3")), platform::core::InvalidCastException);
    EXPECT_THROW(ConvertBack(*oneWay, std::string("3")), platform::core::NotImplementedException);

    const auto twoWay = DelegateValueConverterFactory::Create<std::optional<int>, std::string>(
        [](std::optional<int> n) { return n ? std::to_string(*n) : std::string("none"); },
        [](std::string text) { return text == "none" ? std::optional<int>() : std::optional<int>(std::stoi(text)); });
    EXPECT_EQ(Convert(*twoWay, Value()), Value(std::string("none")));
    EXPECT_EQ(ConvertBack(*twoWay, std::string("8")), Value(8));
    EXPECT_TRUE(ConvertBack(*twoWay, std::string("none")).IsNull());
}

TEST_F(ValueConvertersTest, AnElementMatchesTheItemItShows) {
    ElementMatchConverter converter;
    auto item = std::make_shared<Label>();
    auto view = std::make_shared<ContentView>();
    view->SetBindingContext(item);

    EXPECT_EQ(Convert(converter, item, view), Value(true));
    EXPECT_EQ(Convert(converter, std::make_shared<Label>(), view), Value(false));
    EXPECT_EQ(Convert(converter, Value(), view), Value(false));
    EXPECT_EQ(Convert(converter, item, Value()), Value(false));
    EXPECT_THROW(Convert(converter, item, std::string("row")), platform::core::InvalidCastException);
    EXPECT_TRUE(ConvertBack(converter, true).IsNull());
}

TEST_F(ValueConvertersTest, OnTheLabelPlatformThePlainLabelsTextDecides) {
    controlstest::DeviceScope device;
    device.Platform(std::string(ElementMatchConverter::LabelMatchPlatform));
    using namespace platform::forms::build;
    // The label subclass comes first but does not count.
    auto row = Make<StackLayout>({}, Make<SmallControl01>({{"Text", "Fuel"}}), Make<Label>({{"Text", "Service"}}),
                                 Make<Label>({{"Text", "Tyres"}}));
    ElementMatchConverter converter;

    EXPECT_EQ(Convert(converter, std::string("Service"), row), Value(true));
    EXPECT_EQ(Convert(converter, std::string("service"), row), Value(false));
    EXPECT_EQ(Convert(converter, std::string("Fuel"), row), Value(false));
    EXPECT_EQ(Convert(converter, std::string("Tyres"), row), Value(false));
    EXPECT_EQ(Convert(converter, Value(), row), Value(false));
    EXPECT_EQ(Convert(converter, std::string("Service"), std::make_shared<Label>()), Value(false));
    auto empty = Make<StackLayout>({}, Make<Label>({}));
    EXPECT_EQ(Convert(converter, std::string(), empty), Value(false));
}

} // namespace
