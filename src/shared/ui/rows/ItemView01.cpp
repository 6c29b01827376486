/*
 * Builds two list card rows from one shared card. Each constructor makes just its own picture and
 * hands it, with two member names of the row item, to BuildCard, which sets the picture beside the
 * two texts in a themed frame and the frame in a padded outer row. The texts are bindings by name,
 * so no item is read here and the values arrive with the row's binding context. A layout change in
 * BuildCard reaches both rows.
 */
#include "shared/ui/rows/ItemView01.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "shared/app/ThemeRoles.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/rows/CardFrame.h"

#include <memory>
#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The first line keeps one colour in every theme, as it reads on the card; the
// second follows the theme.
constexpr std::string_view FirstLineColor = "#897B90";

// The card both views share, around their icon and two bound texts.
std::shared_ptr<View> BuildCard(std::shared_ptr<View> icon, std::string firstPath, std::string secondPath) {
    // Held in a variable because the label is used twice: as a child of the card and again in
    // KeepReadable below. It is therefore copied into the tree, not moved.
    auto firstLine = Make<Label>({{"Text", Bind(std::move(firstPath))}, {"FontSize", "Medium"}});
    auto card = Make<CardFrame>(
        {{"Padding", "0,0,0,4"},
         {"CornerRadius", 7.0},
         {"Style", DynamicResource{std::string(ThemeRoles::PanelFrame)}},
         {"HasShadow", false},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<StackLayout>(
            {{"Orientation", StackOrientation::Horizontal},
             {"Spacing", 0.0},
             {"HorizontalOptions", LayoutOptions::StartAndExpand()}},
            Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                               {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                               {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                              std::move(icon)),
            Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                               {"Margin", "0,10,0,0"},
                               {"HorizontalOptions", LayoutOptions::StartAndExpand()}},
                              firstLine,
                              // The explicit size wins over the one the style sets.
                              Make<Label>({{"Text", Bind(std::move(secondPath))},
                                           {"FontSize", "Medium"},
                                           {"Style", DynamicResource{std::string(ThemeRoles::CaptionLabel)}},
                                           {"FontAttributes", FontAttributes::Bold}}))));
    // The label's own settings name no colour; FirstLineColor, red 137, green 123, blue 144, is
    // handed over here. This has to come before the return, which moves the card pointer away.
    card->KeepReadable(firstLine, platform::core::Color::Parse(FirstLineColor));
    return Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                              {"Spacing", 0.0},
                              {"Padding", "15,5,15,5"},
                              {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                             std::move(card));
}

// With the 35 wide image of ItemView01 this takes 14 + 35 + 16 = 65 units before the texts begin.
constexpr std::string_view IconMargin = "14,0,16,0";

} // namespace

ItemView01::ItemView01() {
    // The source name is read once, as a plain string, while the card's style is a dynamic
    // resource: a theme change restyles a row already shown but leaves its picture as it is.
    auto icon = Make<Image>({{"HorizontalOptions", LayoutOptions::EndAndExpand()},
                             {"HeightRequest", 35.0},
                             {"WidthRequest", 35.0},
                             {"Margin", std::string(IconMargin)},
                             {"Aspect", Aspect::AspectFill},
                             {"Source", std::string(ThemeStyleMap::LightGroupImageName())}});
    SetContent(BuildCard(std::move(icon), "Name", "Detail1"));
}

ItemView02::ItemView02() {
    // The symbol icon draws its own picture: only its place is set here.
    auto icon = Make<ExpenseImage>({{"Margin", std::string(IconMargin)}});
    SetContent(BuildCard(std::move(icon), "ExtraText2", "ExtraText1"));
}

} // namespace kelo
