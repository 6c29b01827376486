/*
 * Builds a card row with a title and a status image on top, a text below, two bold values under a
 * caption, and a warning line that shows only while the item's flag is on. Two small helpers give
 * the texts their black colour and common margins. The constructor first makes the parts it has to
 * adjust or keep, then nests them in the themed frame, and finally fills the caption from the
 * localised resources. The other texts, the image and the flag are bound by member name.
 */
#include "shared/ui/rows/ItemView08.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Image.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/ThemeResource.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Sets the colour directly on the label after the settings are applied, so black replaces a colour
// given in the settings and wins over one from a style in every theme.
std::shared_ptr<Label> BlackCardLabel(std::initializer_list<Prop> settings) {
    auto label = Make<Label>(settings);
    label->SetTextColor(Colors::Black);
    return label;
}

// A bound text line with the same side margins as the caption, so both start at the same left
// edge. Without bold the font attributes are left unset instead of being forced to plain.
std::shared_ptr<Label> CardText(std::string path, bool bold = false) {
    auto label = BlackCardLabel({{"Text", Bind(std::move(path))}, {"FontSize", "Medium"}, {"Margin", "16,0,16,0"}});
    if (bold) label->SetFontAttributes(FontAttributes::Bold);
    return label;
}

} // namespace

ItemView08::ItemView08() {
    // The side margin of 13 adds to the inner card's padding of 3, which makes 16 and lines the
    // title up with the texts below, whose margin is 16. Changing one of these numbers calls for
    // changing the others.
    auto title = BlackCardLabel({{"Text", Bind("Detail5")},
                                 {"LineBreakMode", LineBreakMode::TailTruncation},
                                 {"FontSize", "Medium"},
                                 {"Margin", "13,10,13,0"},
                                 {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                 {"Style", ThemeResource(ThemeRoles::CardTitleLabel)}});
    // The style's colour gives way to black.
    title->SetTextColor(Colors::Black);
    // Stored in the member and copied into the tree, not moved, because its text is set at the end
    // through the same pointer.
    captionLabel_ = BlackCardLabel({{"FontSize", "Small"}, {"Margin", "16,0,16,0"}});
    captionLabel_->SetAutomationId("CaptionLabel");
    // Bound to the same flag as the line that holds it, so mark and text appear together; while
    // ExtraFlag1 is off the line takes no room on the card.
    auto mark = Make<ExclamationImage>({{"Aspect", Aspect::AspectFill}, {"IsVisible", Bind("ExtraFlag1")}}, Id("OverdueMark"));
    // The title expands and the status image keeps a requested box of 50 by 30 at the end of the
    // line, so titles are cut at the same place whatever picture ExtraObject1 gives. The caption
    // and its two bold values share a stack with zero spacing to read as one block, while the
    // stack around the blocks keeps its default gap.
    SetContent(Make<StackLayout>(
        {{"Orientation", StackOrientation::Horizontal},
         {"Spacing", 0.0},
         {"Padding", "15,5,15,5"},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<Frame>(
            {{"Padding", "0,0,0,4"},
             {"CornerRadius", 7.0},
             {"HasShadow", false},
             {"Style", ThemeResource(ThemeRoles::RowCardFrame)},
             {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Make<StackLayout>(
                {},
                Make<SmallControl12>({{"Padding", "3,1,3,18"},
                                      {"HasShadow", false},
                                      {"IsClippedToBounds", true},
                                      {"CornerRadius", 6.0},
                                      {"Style", ThemeResource(ThemeRoles::RowCardFrame)},
                                      {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                                     Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                                        {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                                        {"VerticalOptions", LayoutOptions::Start()}},
                                                       std::move(title),
                                                       Make<Image>({{"Source", Bind("ExtraObject1")},
                                                                    {"WidthRequest", 50.0},
                                                                    {"HeightRequest", 30.0},
                                                                    {"Aspect", Aspect::AspectFill},
                                                                    {"HorizontalOptions", LayoutOptions::End()}},
                                                                   Id("StatusImage")))),
                Make<StackLayout>({{"Spacing", 0.0}}, CardText("ExtraText2")),
                Make<StackLayout>({{"Spacing", 0.0}}, captionLabel_, CardText("ExtraText4", true),
                                  CardText("ExtraText5", true)),
                Make<StackLayout>(
                    {{"Orientation", StackOrientation::Horizontal},
                     {"Margin", "10,0,10,10"},
                     {"IsVisible", Bind("ExtraFlag1")},
                     {"HorizontalOptions", LayoutOptions::Start()}},
                    std::move(mark),
                    BlackCardLabel({{"Text", Bind("ExtraText1")},
                                    {"FontSize", "Medium"},
                                    {"Margin", "5,0,5,0"},
                                    {"VerticalOptions", LayoutOptions::Center()}}))))));
    // An empty resource text skips the display conversion and gives an empty caption; the bold
    // values under it still show, as they do not depend on it.
    const std::string text = AppResources::ServiceDateText();
    captionLabel_->SetText(text.empty() ? std::string() : ToDisplayText(text));
}

} // namespace kelo
