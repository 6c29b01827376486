/*
 * Builds a fixed-height card from nested stacks: a header panel with a heading and a picture, a
 * summary line, then two pairs of a caption over a bold value. The values arrive through bindings,
 * while the captions are labels held as members and given their text at the end of the
 * constructor. All labels come from one helper, which keeps their colour the same.
 */
#include "shared/ui/rows/ItemView12.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Image.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/ThemeResource.h"

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The colour is set after the settings have been applied, so it also replaces a text colour given
// among them.
std::shared_ptr<Label> Black(std::initializer_list<Prop> settings) {
    auto label = Make<Label>(settings);
    label->SetTextColor(Colors::Black);
    return label;
}

} // namespace

ItemView12::ItemView12() {
    auto heading = Black({{"Text", Bind("ExtraText1")},
                          {"Margin", "13,10,13,0"},
                          {"LineBreakMode", LineBreakMode::TailTruncation},
                          {"FontSize", "Medium"},
                          {"Style", ThemeResource(ThemeKeys::LabelStyle026)}});
    // The style's colour gives way to black.
    heading->SetTextColor(Colors::Black);
    // The caption labels are made before the tree because the tree takes them as ready children;
    // passing the members while still null would leave the captions out of the card.
    firstCaptionLabel_ = Black({{"Margin", "16,0,16,0"}, {"FontSize", "Small"}});
    secondCaptionLabel_ = Black({{"Margin", "16,0,16,0"}, {"FontSize", "Small"}});
    // The header panel uses the same colour key as the card around it, so the two read as one
    // surface. Its picture fills a 50 x 30 box: a 100 x 100 image is scaled to 50 x 50 and loses
    // 20 of its height.
    SetContent(Make<StackLayout>(
        {{"Orientation", StackOrientation::Horizontal}, {"Spacing", 0.0}, {"Padding", "15,5,15,5"}, {"HeightRequest", 230.0}},
        Make<SmallControl12>(
            {{"CornerRadius", 7.0}, {"HasShadow", false}, {"Padding", "0,0,0,4"},
             {"BackgroundColor", ThemeResource(ThemeKeys::ThemeColor085)}},
            Make<StackLayout>(
                {{"Spacing", 0.0}},
                Make<SmallControl12>({{"CornerRadius", 6.0}, {"HasShadow", false}, {"IsClippedToBounds", true},
                                      {"Padding", "3,1,3,5"}, {"BackgroundColor", ThemeResource(ThemeKeys::ThemeColor085)}},
                                     Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}}, heading,
                                                       Make<Image>({{"Source", Bind("Extra1")},
                                                                    {"WidthRequest", 50.0},
                                                                    {"HeightRequest", 30.0},
                                                                    {"Aspect", Aspect::AspectFill}}))),
                Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}, {"Margin", "0,10,0,0"}},
                                  Black({{"Text", Bind("ExtraText2")}, {"Margin", "16,0,16,0"}, {"FontSize", "Medium"}})),
                Make<StackLayout>({{"Margin", "0,10,0,0"}, {"Spacing", 0.0}}, firstCaptionLabel_,
                                  Black({{"Text", Bind("Text1")}, {"Margin", "16,0,16,0"}, {"FontSize", "Medium"},
                                         {"FontAttributes", FontAttributes::Bold}})),
                Make<StackLayout>({{"Margin", "0,5,0,0"}, {"Spacing", 0.0}}, secondCaptionLabel_,
                                  Black({{"Text", Bind("Text2")}, {"Margin", "16,0,16,0"}, {"FontSize", "Medium"},
                                         {"FontAttributes", FontAttributes::Bold}}))))));
    // The captions are set as plain text, not bound, so they stay the same whichever vehicle the
    // card is bound to.
    firstCaptionLabel_->SetText(ToDisplayText(AppResources::Row02Text()));
    secondCaptionLabel_->SetText(ToDisplayText(AppResources::Row03Text()));
}

} // namespace kelo
