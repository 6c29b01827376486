/*
 * Builds a card whose top shows either an image or a placeholder text, followed by a title and a
 * description. One flag of the item drives both alternatives, bound directly for the image and
 * through an inverting converter for the placeholder, so they switch together when the flag
 * changes. The labels are made before the card because the constructor still has to bind, colour
 * or fill them. The placeholder's localised text is set last.
 */
#include "shared/ui/rows/ItemView07.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Image.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/ValueConverters.h"
#include "shared/ui/rows/CardFrame.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The description's fixed grey, the same in every theme, as it reads on the card.
constexpr std::string_view DescriptionColor = "#897B90";

} // namespace

ItemView07::ItemView07() {
    // Makes a new label on each call, so the placeholder and the title share a look without
    // sharing an object. The size given here wins over one set by the style.
    const auto headerLabel = [](const char* size) {
        return Make<Label>({{"FontSize", size},
                            {"HorizontalTextAlignment", TextAlignment::Start},
                            {"VerticalTextAlignment", TextAlignment::Start},
                            {"FontAttributes", FontAttributes::Bold},
                            {"Style", ThemeResource(ThemeRoles::CaptionLabel)}});
    };
    // With Flag1 true the image is visible and the converter turns the placeholder's value to
    // false; with Flag1 false it is the other way round. A hidden view takes no room in a stack,
    // so the title closes up under whichever one shows.
    placeholderLabel_ = headerLabel("Small");
    placeholderLabel_->SetAutomationId("PlaceholderLabel");
    // Exactly one of the image and the placeholder shows.
    placeholderLabel_->SetBinding(VisualElement::IsVisibleProperty,
                                  Binding{.Path = "Flag1", .Converter = std::make_shared<InverseBoolConverter>()});
    auto title = headerLabel("Medium");
    title->SetBinding(Label::TextProperty, Bind("ExtraText1"));
    // Named apart from the tree because KeepReadable needs the same label once the card exists.
    auto description = Make<Label>({{"Text", Bind("ExtraText2")}, {"FontSize", "Medium"}});
    auto card = Make<CardFrame>(
        {{"Padding", "0,0,0,4"},
         {"CornerRadius", 7.0},
         {"HasShadow", false},
         {"Style", ThemeResource(ThemeRoles::PanelFrame)},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<StackLayout>(
            {{"Spacing", 0.0}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Make<StackLayout>({{"Margin", "16,20,16,0"}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                              Make<Image>({{"WidthRequest", 35.0},
                                           {"HeightRequest", 35.0},
                                           {"Margin", "14,0,16,0"},
                                           {"Aspect", Aspect::AspectFill},
                                           {"Source", ThemeResource(ThemeRoles::CardHeaderImage)},
                                           {"IsVisible", Bind("Flag1")},
                                           {"HorizontalOptions", LayoutOptions::Start()}},
                                          Id("HeaderImage")),
                              placeholderLabel_, std::move(title)),
            Make<StackLayout>({{"Margin", "16,16,16,0"}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                              description)));
    // The description has no colour in its settings and gets its grey through this call, which
    // must come before the card is moved into the outer row.
    card->KeepReadable(description, platform::core::Color::Parse(DescriptionColor));
    SetContent(Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                  {"Spacing", 0.0},
                                  {"Padding", "15,5,15,5"},
                                  {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                                 std::move(card)));
    // An empty resource text bypasses the display conversion and leaves the placeholder blank. The
    // text is read once, so a row keeps the wording it was built with.
    const std::string text = AppResources::RecordT11NotCountedText();
    placeholderLabel_->SetText(text.empty() ? std::string() : ToDisplayText(text));
}

} // namespace kelo
