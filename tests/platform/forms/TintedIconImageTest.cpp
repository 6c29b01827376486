/*
 * Checks that an icon's tint can arrive by two routes, a style found through a dynamic resource
 * and a binding to a row's text. Both start from text that is converted to a colour on the way to
 * the property.
 */
#include "FormsTestSupport.h"

#include "platform/forms/Colors.h"
#include "platform/forms/Style.h"
#include "platform/forms/TintedIconImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace platform::forms;
using formstest::Person;
using platform::core::Color;

class TintedIconImageTest : public formstest::FormsTest {};

TEST_F(TintedIconImageTest, TheTintComesFromTheThemeStyleOrARowBinding) {
    auto iconStyle = Style::Create<TintedIconImage>();
    // Pairs of hex digits become the channels: 33, 66 and 99.
    iconStyle->AddSetter(TintedIconImage::TintColorProperty, "#336699");
    AppResources().Set("IconStyle", iconStyle);

    TintedIconImage themed;
    themed.SetDynamicResource(VisualElement::StyleProperty, "IconStyle");
    // The file name is text too and is converted to an image source, so the result is not null.
    themed.SetValue(Image::SourceProperty, "dot.png");
    EXPECT_EQ(themed.TintColor(), Color::FromRgb(0x33, 0x66, 0x99));
    EXPECT_NE(themed.Source(), nullptr);

    // A row's colour text, converted as it changes.
    auto row = std::make_shared<Person>();
    row->SetName("Red");
    TintedIconImage bound;
    bound.SetBinding(TintedIconImage::TintColorProperty, "Name");
    bound.SetBindingContext(row);
    EXPECT_EQ(bound.TintColor(), Colors::Red);
    // A colour name worked before. The change of the row must convert again, now from hex digits.
    row->SetName("#00FF00");
    EXPECT_EQ(bound.TintColor(), Color::FromRgb(0, 255, 0));
}

} // namespace
