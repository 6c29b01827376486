/*
 * Builds two list card rows from shared pieces. BuildCard makes the frame and the title line and
 * puts below them whatever detail block a constructor passes in; Caption and CaptionedValue supply
 * the parts of that block. Values are bound by member name, whereas captions are localised texts
 * set once. Each constructor therefore works in two steps: it builds the content, which also fills
 * the caption members, and then sets the caption texts through those members.
 */
#include "shared/ui/rows/ItemView04.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Image.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The titles stay black in every theme: the explicit colour wins over the style's.
constexpr std::string_view TitleColor = "#000000";
constexpr std::string_view CaptionSize = "Small";

// The card both rows share: a rounded frame around an inner card with the
// bound title and an image box at the end of the line, then the detail block.
std::shared_ptr<View> BuildCard(std::string titlePath, std::shared_ptr<View> details) {
    // The outer frame and the inner card take the same style, and their explicit settings tell
    // them apart: radius 7 outside and 6 inside, 4 units of padding under the details and 18 under
    // the title. The title starts the line and the image box ends it, so a long title is cut
    // before the 50 wide box instead of pushing it out.
    return Make<StackLayout>(
        {{"Spacing", 0.0},
         {"Padding", "15,5,15,5"},
         {"Orientation", StackOrientation::Horizontal},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<Frame>(
            {{"Padding", "0,0,0,4"},
             {"CornerRadius", 7.0},
             {"Style", ThemeResource(ThemeRoles::RowCardFrame)},
             {"HasShadow", false},
             {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Make<StackLayout>(
                {{"Orientation", StackOrientation::Vertical}},
                Make<SmallControl12>(
                    {{"Padding", "3,1,3,18"},
                     {"HasShadow", false},
                     {"IsClippedToBounds", true},
                     {"CornerRadius", 6.0},
                     {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Style", ThemeResource(ThemeRoles::RowCardFrame)}},
                    Make<StackLayout>(
                        {{"Orientation", StackOrientation::Horizontal},
                         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                         {"VerticalOptions", LayoutOptions::Start()}},
                        Make<Label>({{"Text", Bind(std::move(titlePath))},
                                     {"LineBreakMode", LineBreakMode::TailTruncation},
                                     {"FontSize", "Medium"},
                                     {"Margin", "10,10,10,0"},
                                     {"TextColor", std::string(TitleColor)},
                                     {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                                     {"Style", ThemeResource(ThemeRoles::CardTitleLabel)}}),
                        // The rows' items carry no picture of their own: the
                        // image only keeps its box at the end of the line.
                        Make<Image>({{"HorizontalOptions", LayoutOptions::EndAndExpand()},
                                     {"HeightRequest", 30.0},
                                     {"WidthRequest", 50.0},
                                     {"Aspect", Aspect::AspectFill}}))),
                std::move(details))));
}

// The label returned for the tree and the one stored in field are the same object. It has no text
// until SetCaption runs. Each caption needs a field of its own: a second call with the same field
// would replace the pointer, and the first label could no longer be given its text.
std::shared_ptr<Label> Caption(std::shared_ptr<Label>& field, const std::string& automationId) {
    return Make<Label>({{"FontSize", std::string(CaptionSize)}}, Id(automationId), Ref(field));
}

// A caption shows its localised text in its display form.
void SetCaption(Label& label, const std::string& text) { label.SetText(ToDisplayText(text)); }

// A caption over its bound value.
std::shared_ptr<View> CaptionedValue(std::shared_ptr<Label> caption, std::string valuePath) {
    // Zero spacing holds the value right under its caption. The stack around the pairs in
    // ItemView05 sets no spacing and keeps the default, so the gap falls between pairs and not
    // inside them.
    return Make<StackLayout>({{"Spacing", 0.0}}, std::move(caption),
                             Make<Label>({{"Text", Bind(std::move(valuePath))}, {"FontAttributes", FontAttributes::Bold}}));
}

} // namespace

// The caption and its value sit straight in the detail stack, whose spacing is zero; the top
// margin of 10 on Detail3 is what sets the lines below apart from them.
ItemView04::ItemView04() {
    auto caption = Caption(firstCaptionLabel_, "FirstCaptionLabel");
    // Done before the caption is moved into the tree, which leaves this local pointer empty.
    // ItemView05 sets no colour on its captions, so this black belongs to this row alone.
    caption->SetTextColor(platform::core::Color::FromRgb(0, 0, 0));
    SetContent(BuildCard(
        "ExtraText1",
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                           {"Spacing", 0.0},
                           {"Margin", "16,0,16,0"},
                           {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                          std::move(caption),
                          Make<Label>({{"Text", Bind("Detail8")}, {"FontAttributes", FontAttributes::Bold}}),
                          Make<Label>({{"Text", Bind("Detail3")}, {"Margin", "0,10,0,0"}}),
                          Make<Label>({{"Text", Bind("Detail1")}}))));
    // Goes through the member, because the local pointer was given away above.
    SetCaption(*firstCaptionLabel_, AppResources::DetailFieldText());
}

// C++ does not fix the order in which the three CaptionedValue arguments are evaluated. That does
// no harm here, since each call writes a different member and the texts are set only after all of
// them have run.
ItemView05::ItemView05() {
    SetContent(BuildCard(
        "VehicleText",
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                           {"Margin", "10,0,10,0"},
                           {"VerticalOptions", LayoutOptions::FillAndExpand()}},
                          Make<Label>({{"Text", Bind("ExtraText3")}}),
                          CaptionedValue(Caption(firstCaptionLabel_, "FirstCaptionLabel"), "Detail8"),
                          CaptionedValue(Caption(secondCaptionLabel_, "SecondCaptionLabel"), "ExtraText1"),
                          CaptionedValue(Caption(thirdCaptionLabel_, "ThirdCaptionLabel"), "ExtraText2"))));
    // Each text must match the value bound under its label: the first caption stands over Detail8,
    // the second, for the start date, over ExtraText1, and the third, for the end date, over
    // ExtraText2. Changing the order of the pairs above means changing these lines with it.
    SetCaption(*firstCaptionLabel_, AppResources::DetailFieldText());
    SetCaption(*secondCaptionLabel_, AppResources::StartDateCaptionText());
    SetCaption(*thirdCaptionLabel_, AppResources::EndDateCaptionText());
}

} // namespace kelo
