#include "shared/ui/rows/CodeBuiltRowCells.h"

#include "platform/core/Color.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/ValueConverters.h"
#include "shared/ui/rows/ChevronSource.h"

#include <memory>
#include <string>
#include <string_view>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

DynamicResource RowCellStyle(std::string_view key) { return DynamicResource{std::string(key)}; }

// The caption of the card cell, in the accent colour several themes share.
constexpr std::string_view CardCaptionColour = "#007AFF";
// The font of the icon-and-text row's title.
constexpr std::string_view TitleFontFamily = "Inter";
// How the icon-and-text row shows its second line.
constexpr std::string_view InfoFormat = "{0}";

const char* const CardMargin = "10,5,10,0";

std::shared_ptr<Image> Chevron() {
    auto glyph = MakeGlyphImage(MakeChevronSource(ChevronDirection::Reading));
    glyph->SetVerticalOptions(LayoutOptions::Center());
    return glyph;
}

// The row of the chevron cells: its content, then the chevron.
std::shared_ptr<StackLayout> ChevronRow(std::shared_ptr<View> content) {
    return Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                              {"Spacing", 0.0},
                              {"Padding", "10,5,10,5"},
                              {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                              {"BackgroundColor", RowCellStyle(ThemeRoles::FormRowBackground)}},
                             std::move(content), Chevron());
}

} // namespace

CodeBuiltCell1::CodeBuiltCell1() {
    const auto line = [](std::string path, LineBreakMode lineBreak, TextAlignment alignment) {
        return Make<Label>({{"LineBreakMode", lineBreak},
                            {"Margin", CardMargin},
                            {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                            {"HorizontalTextAlignment", alignment},
                            {"Text", Bind(std::move(path))},
                            {"TextColor", Bind("Colour2")}});
    };
    auto third = line("ExtraText3", LineBreakMode::WordWrap, TextAlignment::End);
    third->SetHorizontalOptions(LayoutOptions::Fill());
    SetView(Make<StackLayout>(
        {{"Spacing", 0.0},
         {"Padding", "8,5,8,5"},
         {"Orientation", StackOrientation::Horizontal},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<Frame>({{"HorizontalOptions", LayoutOptions::FillAndExpand()},
                     {"Padding", "1,4,1,4"},
                     {"Margin", "10,5,10,5"},
                     {"HasShadow", false},
                     {"BackgroundColor", Bind("Colour3")}},
                    Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                                       {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                       {"VerticalOptions", LayoutOptions::Start()}},
                                      line("Name", LineBreakMode::TailTruncation, TextAlignment::Start),
                                      line("Text1", LineBreakMode::WordWrap, TextAlignment::Start), std::move(third),
                                      Make<Label>({{"Margin", CardMargin},
                                                   {"Text", AppResources::CardCaptionText()},
                                                   {"FontAttributes", FontAttributes::Bold},
                                                   {"HorizontalTextAlignment", TextAlignment::End},
                                                   {"TextColor", platform::core::Color::Parse(CardCaptionColour)}})))));
}

CodeBuiltCell2::CodeBuiltCell2() {
    Binding info = Bind("InfoText");
    info.StringFormat = std::string(InfoFormat);
    SetView(Make<StackLayout>(
        {{"Orientation", StackOrientation::Horizontal},
         {"Spacing", 0.0},
         {"Padding", "10,5,10,5"},
         {"VerticalOptions", LayoutOptions::Center()}},
        Make<Image>({{"WidthRequest", 27.0},
                     {"HeightRequest", 27.0},
                     {"Aspect", Aspect::AspectFit},
                     {"HorizontalOptions", LayoutOptions::Center()},
                     {"VerticalOptions", LayoutOptions::Center()},
                     {"Source", Bind("Icon")}}),
        Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                           {"Spacing", 0.0},
                           {"Margin", "25,0,25,0"},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::Center()}},
                          Make<Label>({{"FontFamily", std::string(TitleFontFamily)},
                                       {"FontSize", "Medium"},
                                       {"Style", RowCellStyle(ThemeRoles::MenuLabel)},
                                       {"Text", Bind("TitleText")}}),
                          Make<Label>({{"LineBreakMode", LineBreakMode::TailTruncation},
                                       {"FontSize", "Small"},
                                       {"Style", RowCellStyle(ThemeRoles::SecondaryLabel)},
                                       {"Text", info}}))));
}

CodeBuiltCell3::CodeBuiltCell3() {
    const auto title = [](std::string_view style, bool whenHighlighted) {
        Binding visible = Bind("IsHighlighted");
        if (!whenHighlighted) visible.Converter = std::make_shared<InverseBoolConverter>();
        return Make<Label>({{"LineBreakMode", LineBreakMode::TailTruncation},
                            {"Style", RowCellStyle(style)},
                            {"Text", Bind("Name")},
                            {"IsVisible", visible}});
    };
    SetView(ChevronRow(Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                                          {"Padding", "10,0,0,0"},
                                          {"Spacing", 0.0},
                                          {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                                         title(ThemeRoles::RowCaption, false),
                                         title(ThemeRoles::HighlightLabel, true))));
}

CodeBuiltCell4::CodeBuiltCell4() {
    SetView(ChevronRow(Make<StackLayout>(
        {{"Orientation", StackOrientation::Horizontal},
         {"Padding", "10,0,0,0"},
         {"Spacing", 0.0},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<Label>({{"LineBreakMode", LineBreakMode::TailTruncation},
                     {"Style", RowCellStyle(ThemeRoles::RowCaption)},
                     {"Text", Bind("Name")},
                     {"VerticalOptions", LayoutOptions::Center()}}),
        Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                           {"Padding", "10,0,10,0"},
                           {"HorizontalOptions", LayoutOptions::EndAndExpand()},
                           {"VerticalOptions", LayoutOptions::Center()},
                           {"IsVisible", Bind("IsMarked")}},
                          Make<Label>({{"FontSize", "Small"},
                                       {"Style", RowCellStyle(ThemeRoles::RowCaption)},
                                       {"Text", AppResources::RowStatusText()}}),
                          Make<BoxView>({{"WidthRequest", 12.0},
                                         {"HeightRequest", 12.0},
                                         {"VerticalOptions", LayoutOptions::Center()},
                                         {"Color", RowCellStyle(ThemeRoles::StatusDot)}})))));
}

} // namespace kelo
