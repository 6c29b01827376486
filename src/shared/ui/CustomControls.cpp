#include "shared/ui/CustomControls.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/OnPlatform.h"
#include "platform/forms/TintedIconImage.h"
#include "shared/app/AppConstants.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/NamedColors.h"
#include "shared/ui/NotifyingItemA.h"

#include <string>
#include <string_view>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

void FlattenOnPhone(Frame& frame) {
    frame.SetPadding(Thickness(0));
    if (Device::Idiom() != TargetIdiom::Phone) return;
    frame.SetHasShadow(false);
    frame.SetBorderColor(NamedColors::NamedColorC);
    frame.SetBackgroundColor(NamedColors::NamedColorC);
}

void SetThemeStyle(Element& element, std::string_view key) {
    element.SetDynamicResource(VisualElement::StyleProperty, std::string(key));
}

// A line as wide as its container, styled by the theme.
std::shared_ptr<SeparatorLine> ThemedLine(double height) {
    auto line = Make<SeparatorLine>({{"HorizontalOptions", LayoutOptions::FillAndExpand()}, {"HeightRequest", height}});
    SetThemeStyle(*line, ThemeKeys::StyleKey030);
    return line;
}

constexpr double LineHeight = 0.5;
constexpr int SettingsRowHeight = 44;

} // namespace

CustomControlA::CustomControlA() { FlattenOnPhone(*this); }

CustomControlB::CustomControlB(std::shared_ptr<View> content) : element_(std::move(content)) {
    SetThemeStyle(*element_, ThemeKeys::LabelStyle031);
    FlattenOnPhone(*this);
    auto outer = Make<StackLayout>({{"Spacing", 0.0}}, ThemedLine(LineHeight),
                                   Make<StackLayout>({{"Padding", Thickness(16, 15, 16, 4)}}, element_),
                                   ThemedLine(LineHeight));
    SetThemeStyle(*outer, ThemeKeys::LayoutStyle032);
    SetContent(std::move(outer));
}

SettingsRowView::SettingsRowView() {
    SetContent(Make<Grid>({{"Padding", Thickness(16, 6, 16, 6)}, {"ColumnSpacing", 16.0}}, Columns("Auto,*,Auto"),
                          Ref(grid_),
                          Make<TintedIconImage>({{"WidthRequest", 12.0},
                                                 {"HeightRequest", 12.0},
                                                 {"VerticalOptions", LayoutOptions::Center()},
                                                 {"TintColor", Bind("Detail")}}),
                          Make<Label>({{Grid::ColumnProperty, 1},
                                       {"Text", Bind("Caption")},
                                       {"VerticalTextAlignment", TextAlignment::Center},
                                       {"HorizontalOptions", LayoutOptions::Start()}},
                                      Ref(caption_)),
                          Make<Switch>({{Grid::ColumnProperty, 2},
                                        {"Style", DynamicResource{std::string(ThemeKeys::StyleKey073)}},
                                        {"VerticalOptions", LayoutOptions::Center()},
                                        {"IsEnabled", Bind("IsEnabled")},
                                        {"IsToggled", Bind("IsOn")}})));
    SetThemeStyle(*caption_, ThemeKeys::LabelStyle050);
}

void SettingsRowView::OnBindingContextChanged() {
    ContentView::OnBindingContextChanged();
    const auto item = BindingContext().AsPointer<NotifyingItemA>();
    if (!item) return;
    const auto& detail = item->Detail();
    if (detail && !detail->empty()) return;
    Grid::SetColumn(*caption_, 0);
    Grid::SetColumnSpan(*caption_, 2);
}

SmallXamlView01::SmallXamlView01() { SetThemeStyle(*ContentGrid(), ThemeKeys::StyleKey077); }

SmallXamlView02::SmallXamlView02() = default;

SizedViewCellA::SizedViewCellA() {
    SetHeight(SettingsRowHeight);
    SetView(std::make_shared<SmallXamlView01>());
}

SizedViewCellB::SizedViewCellB() {
    SetHeight(SettingsRowHeight);
    SetView(std::make_shared<SmallXamlView02>());
}

SmallXamlView03::SmallXamlView03() : line_(ThemedLine(LineHeight)) { SetContent(line_); }

SmallXamlView04::SmallXamlView04()
    : line_(ThemedLine(OnPlatform<double>(LineHeight)
                           .On(std::string(AppConstants::SecondaryPlatformName), 1.0)
                           .Resolve())) {
    SetContent(line_);
}

} // namespace kelo
