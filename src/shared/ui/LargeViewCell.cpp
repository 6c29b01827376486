#include "shared/ui/LargeViewCell.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Controls.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/RowGlyph.h"
#include "shared/ui/SymbolIcons.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

const BindableProperty LargeViewCell::CellColorProperty =
    BindableProperty::Create<platform::core::Color, LargeViewCell>("CellColor", Colors::Default);

namespace {

const DynamicResource& DetailStyle() {
    static const DynamicResource style{std::string(ThemeKeys::LabelStyle017)};
    return style;
}

// Names the element after its field, as the markup's names do.
template <class T>
void Name(const std::shared_ptr<T>& element, const char* name) {
    if (element->StyleId().empty()) element->SetStyleId(name);
}

} // namespace

LargeViewCell::LargeViewCell() {
    InitializeComponent();
    tapGesture_ = std::make_shared<TapGestureRecognizer>();
    tapGesture_->Tapped.Add([this](platform::forms::View&, const TappedEventArgs& args) { OnTapGestureTapped(args); });
    rowLayout_->GestureRecognizers().Add(tapGesture_);
    RowGlyph::ApplyChevron(*chevronSource_);
}

void LargeViewCell::InitializeComponent() {
    SetView(Make<StackLayout>(
        {{"VerticalOptions", LayoutOptions::FillAndExpand()}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Ref(rowLayout_),
        Make<Grid>(
            {{"VerticalOptions", LayoutOptions::CenterAndExpand()}}, Rows("*"), Columns("40,*,Auto"),
            Make<StackLayout>({{Grid::ColumnProperty, 0}, {Grid::RowProperty, 0}},
                              Make<DocumentImage>({}, Ref(leadingIcon_))),
            Make<StackLayout>(
                {{"Orientation", StackOrientation::Vertical}, {Grid::ColumnProperty, 1}},
                Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                   {"Padding", Thickness(0, 0, 5, 0)},
                                   {Grid::ColumnProperty, 1}},
                                  Make<Label>({{"Text", Bind("Name")},
                                               {"LineBreakMode", LineBreakMode::TailTruncation},
                                               {"FontSize", "Medium"},
                                               {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                                               {"FontAttributes", FontAttributes::Bold},
                                               {"Style", DetailStyle()}})),
                Make<Label>({{"Text", Bind("Detail6")},
                             {"FontSize", "Micro"},
                             {"LineBreakMode", LineBreakMode::TailTruncation},
                             {"Style", DetailStyle()}}),
                Make<Label>({{"Text", Bind("SummaryText")}, {"FontSize", "Small"}, {"Style", DetailStyle()}}),
                Make<Label>({{"Text", Bind("ExtraText4")}, {"FontSize", "Small"}, {"Style", DetailStyle()}})),
            Make<StackLayout>(
                {{"Orientation", StackOrientation::Vertical},
                 {Grid::ColumnProperty, 2},
                 {"Padding", Thickness(0, 0, 5, 0)}},
                Make<Image>({{"HorizontalOptions", LayoutOptions::EndAndExpand()},
                             {"VerticalOptions", LayoutOptions::Start()}},
                            [this](Image& image) {
                                chevronSource_ = Make<FontImageSource>(
                                    {{"Color", DynamicResource{std::string(ThemeRoles::RowGlyph)}}});
                                image.SetSource(chevronSource_);
                            })))));
    Name(rowLayout_, "RowLayout");
    Name(leadingIcon_, "LeadingIcon");
    Name(chevronSource_, "ChevronSource");
}

void LargeViewCell::OnTapGestureTapped(const TappedEventArgs& args) {
    if (!Tapped.Empty()) Tapped.Invoke(*this, args);
}

} // namespace kelo
