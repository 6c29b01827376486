/*
 * Builds a card row as one nested expression: two bound text lines, a strip with a text over it,
 * and a caption. Bindings by member name supply the item's texts and the strip's colour, while the
 * caption is localised text set once by the constructor. Building the tree also stores the strip's
 * label and the caption's label in members, so the caption can be filled only after the tree
 * exists. Which drawing of the strip is visible is settled during construction from the platform,
 * not from the item.
 */
#include "shared/ui/rows/ItemView03.h"

#include "platform/core/Color.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/OnPlatform.h"
#include "platform/forms/TintedIconImage.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/CustomControls.h"
#include "shared/ui/DisplayText.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;
using platform::core::Color;

namespace {

// The platforms with a look of their own for the strip.
constexpr const char* StripPlatform = "Linux";

// Turns the text "true" or "false" into a bool for StripPlatform; any other platform gets the
// default, false. With the header's values the colour bar shows on Linux and the tinted icon does
// not, and elsewhere both stay hidden, leaving the strip's text without a drawing behind it.
bool StripPart(const char* shown) { return OnPlatform<bool>(false).On(StripPlatform, std::string(shown)).Resolve(); }

} // namespace

// Both label members share ownership with the view tree, so the accessors return the labels that
// are on the card, and a change made through them shows in the row.
ItemView03::ItemView03() {
    const DynamicResource cardText{std::string(ThemeRoles::CardTitleLabel)};
    // The two lines differ in path and line break alone: a long Name is cut with an ellipsis,
    // while a long Text1 wraps and makes the card taller. The explicit black wins over the colour
    // of the dynamic style, so a theme change can alter the style's other settings but not this
    // one.
    const auto textLine = [&](const char* path, LineBreakMode lineBreak) {
        return Make<Label>({{"Text", Bind(path)},
                            {"LineBreakMode", lineBreak},
                            {"FontSize", "Medium"},
                            {"Margin", "16,10,10,0"},
                            {"TextColor", Color::FromRgb(0, 0, 0)},
                            {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                            {"Style", cardText}});
    };
    // Grid indexes count from zero: row 1 with a span of 2 covers the second and third rows, and
    // column 0 with a span of 2 covers the Auto and the 60 wide column. The star column stays
    // empty and takes the remaining width, which keeps the strip from filling the card. Inside the
    // strip the icon, the bar and the text name no row or column, so they share one cell and are
    // drawn in the order they are added. The text must stay last, or the bar would cover it.
    SetContent(Make<StackLayout>(
        {{"Spacing", 0.0},
         {"Padding", "15,5,15,5"},
         {"Orientation", StackOrientation::Horizontal},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<Frame>(
            {{"Padding", "0,0,0,4"},
             {"CornerRadius", 7.0},
             {"Style", DynamicResource{std::string(ThemeKeys::FrameStyle086)}},
             {"HasShadow", false},
             {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Make<StackLayout>(
                {{"Orientation", StackOrientation::Vertical},
                 {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                 {"VerticalOptions", LayoutOptions::Start()}},
                textLine("Name", LineBreakMode::TailTruncation), textLine("Text1", LineBreakMode::WordWrap),
                Make<Grid>({{"Margin", "20,0,20,0"}}, Rows("Auto,*,Auto,Auto"), Columns("Auto,60,*"),
                           Make<Grid>({{Grid::RowProperty, 1},
                                       {Grid::RowSpanProperty, 2},
                                       {Grid::ColumnProperty, 0},
                                       {Grid::ColumnSpanProperty, 2},
                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"HeightRequest", 28.0},
                                       {"Padding", "0,4,0,4"}},
                                      Make<TintedIconImage>({{"TintColor", Color::FromRgb(239, 239, 244)},
                                                             {"VerticalOptions", LayoutOptions::Center()},
                                                             {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                             {"HeightRequest", 28.0},
                                                             {"IsVisible", StripPart(ShowsTintedIcon)}}),
                                      Make<SeparatorLine>({{"BackgroundColor", Bind("Colour1")},
                                                           {"VerticalOptions", LayoutOptions::Center()},
                                                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                           {"HeightRequest", 28.0},
                                                           {"IsVisible", StripPart(ShowsColourBar)}}),
                                      Make<StackLayout>(
                                          {{"Padding", "13,0,13,0"},
                                           {"Orientation", StackOrientation::Horizontal},
                                           {"VerticalOptions", LayoutOptions::Center()}},
                                          Make<Label>({{"VerticalOptions", LayoutOptions::Center()},
                                                       {TextAlignmentElement::VerticalTextAlignmentProperty, TextAlignment::Center},
                                                       {"TextColor", Color::FromRgb(0, 122, 255)},
                                                       {"FontAttributes", FontAttributes::Bold},
                                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                       {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                                       {"FontSize", "Medium"},
                                                       {"Text", Bind("ExtraText3")}},
                                                      Id("SampleLabel"), Ref(sampleLabel_))))),
                Make<Grid>({}, Make<Label>({{"VerticalOptions", LayoutOptions::Center()},
                                            {TextAlignmentElement::VerticalTextAlignmentProperty, TextAlignment::Center},
                                            {"TextColor", Color::FromRgb(255, 255, 255)},
                                            {"FontAttributes", FontAttributes::Bold},
                                            {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                                            {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::End},
                                            {"FontSize", "Small"},
                                            {"Margin", "18,0,18,0"}},
                                           Id("CaptionLabel"), Ref(captionLabel_)))))));
    // Ref fills captionLabel_ while the tree above is built, so this line cannot move ahead of
    // SetContent: the pointer would still be null. The text is set as a plain string, not bound,
    // so a row keeps the caption it was built with.
    captionLabel_->SetText(ToDisplayText(AppResources::ItemCaptionText()));
}

} // namespace kelo
