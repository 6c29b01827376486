/*
 * Builds four kinds of list row on one base that handles the tap and the chevron. The base
 * constructor makes the tap recogniser and the chevron source, then a derived constructor builds
 * its layout, takes its chevron from MakeGlyph and hands the root to AttachRow. A tap travels from
 * the recogniser on that root through OnRowTapped to the cell's Tapped event. Record values are
 * bound, while localised captions are set once, after the layout has been built and their label
 * members filled.
 */
#include "shared/ui/rows/TappableCells.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/DisplayText.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/ui/rows/ChevronSource.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The one style for the labels of these rows, looked up by role, so changing the key here restyles
// all four kinds.
DynamicResource LabelStyle() { return DynamicResource{std::string(ThemeRoles::CellLabel)}; }

// The root of the maintenance and shop rows: a title row over the details.
template <class... Parts>
std::shared_ptr<StackLayout> TitledRow(Parts&&... parts) {
    // The parts become children in the order given, so the title row has to be the first argument
    // to stand on top.
    return Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                              {"Spacing", 0.0},
                              {"Padding", "15,5,15,5"},
                              {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                             std::forward<Parts>(parts)...);
}

// Lays its parts side by side. The callers pass the title first with StartAndExpand, so it takes
// the spare width and pushes the marks and the chevron to the end of the row.
template <class... Parts>
std::shared_ptr<StackLayout> TitleRow(Parts&&... parts) {
    return Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                              {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                              {"VerticalOptions", LayoutOptions::Start()}},
                             std::forward<Parts>(parts)...);
}

} // namespace

TappableRowCell::TappableRowCell()
    : tapRecognizer_(std::make_shared<TapGestureRecognizer>()), glyphSource_(MakeChevronSource(ChevronDirection::Reading)) {
    // The handler holds a bare pointer to this cell, while the recogniser is shared with the row
    // layout and handed out by TapRecognizer. Whoever keeps either of them must not let a tap
    // arrive after the cell is gone.
    tapRecognizer_->Tapped.Add([this](platform::forms::View& sender, const TappedEventArgs& args) { OnRowTapped(sender, args); });
}

int TappableRowCell::TapsRequired() const { return tapRecognizer_->NumberOfTapsRequired(); }

// The number goes straight to the recogniser with no range check here, and TapsRequired reads it
// back from there, so a change made through TapRecognizer shows up as well.
void TappableRowCell::SetTapsRequired(int taps) { tapRecognizer_->SetNumberOfTapsRequired(taps); }

// The layout must not be null, as it is dereferenced at once. The recogniser is added to the root,
// not to single labels, which is what makes the whole row answer. A second call would show the new
// root but leave the recogniser on the old one too.
void TappableRowCell::AttachRow(std::shared_ptr<StackLayout> rowLayout) {
    rowLayout_ = std::move(rowLayout);
    rowLayout_->GestureRecognizers().Add(tapRecognizer_);
    SetView(rowLayout_);
}

// Each call makes a new image over the one shared source, so a change to GlyphSource reaches the
// chevron already in the row. Derived constructors may call this while building, because the base
// has created the source by then. The alignment is a default that a row may override before
// placing the image.
std::shared_ptr<Image> TappableRowCell::MakeGlyph() const {
    auto glyph = Make<Image>({{"HorizontalOptions", LayoutOptions::End()}, {"VerticalOptions", LayoutOptions::Center()}});
    glyph->SetSource(glyphSource_);
    return glyph;
}

// The view that was tapped is dropped and the cell itself goes out as the sender, so a handler can
// tell which row it was. With no handler attached the tap ends here.
void TappableRowCell::OnRowTapped(platform::forms::View&, const TappedEventArgs& args) {
    if (!Tapped.Empty()) Tapped.Invoke(*this, args);
}

TappableCellA::TappableCellA() {
    // A caption over its value; the pair keeps no space between them.
    const auto captioned = [](std::shared_ptr<Label>& caption, std::string valuePath) {
        // Ref stores the new caption label in the member passed by reference, so the caller can
        // set its text later. The value below it is bound to the given path: "VehicleText" puts
        // the vehicle under the first caption.
        return Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {"Spacing", 0.0}},
                                 Make<Label>({{"FontSize", "Small"}, {"Style", LabelStyle()}}, Ref(caption)),
                                 Make<Label>({{"Text", Bind(std::move(valuePath))},
                                              {"FontAttributes", FontAttributes::Bold},
                                              {"Style", LabelStyle()}}));
    };
    // This row replaces the default centring of the chevron: it stands at the top with a top
    // margin of 10, the same as the title's in "13,10,13,0", so both start at one height.
    auto glyph = MakeGlyph();
    glyph->SetHorizontalOptions(LayoutOptions::EndAndExpand());
    glyph->SetVerticalOptions(LayoutOptions::Start());
    glyph->SetMargin(Thickness(0, 10, 0, 0));
    // The title row and the details sit in an inner vertical stack, because the root itself is
    // horizontal. The last text has no caption, so it is built directly and not through the
    // helper.
    AttachRow(Make<StackLayout>(
        {{"Spacing", 0.0},
         {"Padding", "9,5,15,5"},
         {"Orientation", StackOrientation::Horizontal},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
        Make<StackLayout>(
            {{"Orientation", StackOrientation::Vertical}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            TitleRow(Make<Label>({{"Text", Bind("ExtraText3")},
                                  {"LineBreakMode", LineBreakMode::TailTruncation},
                                  {"FontSize", "Medium"},
                                  {"Margin", "13,10,13,0"},
                                  {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                                  {"Style", LabelStyle()}}),
                     std::move(glyph)),
            Make<StackLayout>({{"VerticalOptions", LayoutOptions::FillAndExpand()}, {"Margin", "16,0,16,0"}},
                              captioned(firstCaptionLabel_, "VehicleText"),
                              captioned(secondCaptionLabel_, "ExtraText2"),
                              Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {"Spacing", 0.0}},
                                                Make<Label>({{"Text", Bind("ExtraText1")}, {"Style", LabelStyle()}}))))));
    // A missing text leaves its caption empty.
    firstCaptionLabel_->SetText(ToDisplayText(AppResources::VehicleText()));
    // Both caption labels exist only once the tree above has been built, so these two calls must
    // stay after it.
    secondCaptionLabel_->SetText(ToDisplayText(AppResources::ExpenseAmountCaptionText()));
}

TappableCellB::TappableCellB() {
    // The middle part of the title row is a host for a view supplied by the bound record.
    // ExtraFlag1 decides whether it shows, independently of whether ExtraObject1 holds a view.
    AttachRow(TitledRow(
        TitleRow(
            Make<Label>({{"Text", Bind("ExtraText1")},
                         {"Margin", "10,10,10,0"},
                         {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                         {"Style", LabelStyle()}}),
            Make<ContentView>({{"Content", Bind("ExtraObject1")},
                               {"IsVisible", Bind("ExtraFlag1")},
                               {"Margin", "0,5,5,0"},
                               {"HorizontalOptions", LayoutOptions::End()}}),
            MakeGlyph()),
        Make<StackLayout>(
            {{"Orientation", StackOrientation::Vertical},
             {"Margin", "10,10,10,0"},
             {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {"Spacing", 0.0}},
                              Make<Label>({{"Text", Bind("ExtraText2")},
                                           {"LineBreakMode", LineBreakMode::TailTruncation},
                                           {"FontSize", "Medium"},
                                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                           {"Style", LabelStyle()}})),
            Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {"Spacing", 0.0}, {"Margin", "0"}},
                              Make<Label>({{"Text", Bind("ShopText")}, {"Style", LabelStyle()}})),
            Make<StackLayout>({{"Orientation", StackOrientation::Vertical}, {"Spacing", 0.0}},
                              Make<Label>({{"Text", Bind("ExtraText3")}, {"Style", LabelStyle()}})))));
}

TappableCellC::TappableCellC() {
    // The bookmark stands between title and chevron. Hiding it through Flag1 lets the title grow
    // and leaves the chevron at the end. The details have no spacing and no top margins, so the
    // caption stays close to the shop text below it.
    AttachRow(TitledRow(
        TitleRow(
            Make<Label>({{"Text", Bind("ExtraText1")},
                         {"LineBreakMode", LineBreakMode::TailTruncation},
                         {"FontSize", "Medium"},
                         {"Margin", "10,10,5,0"},
                         {"HorizontalOptions", LayoutOptions::StartAndExpand()},
                         {"Style", LabelStyle()}}),
            Make<BookmarkImage>({{"IsVisible", Bind("Flag1")},
                         {"Margin", "0,5,5,0"},
                         {"HorizontalOptions", LayoutOptions::End()}}),
            MakeGlyph()),
        Make<StackLayout>(
            {{"Orientation", StackOrientation::Vertical},
             {"Spacing", 0.0},
             {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Make<Label>({{"Text", Bind("ExtraText2")},
                         {"FontSize", "Medium"},
                         {"Margin", "10,0,10,0"},
                         {"Style", LabelStyle()}}),
            Make<Label>({{"FontSize", "Small"}, {"Margin", "10,0,10,0"}, {"Style", LabelStyle()}},
                        Ref(shopCaptionLabel_)),
            Make<Label>({{"Text", Bind("ExtraText3")},
                         {"FontSize", "Medium"},
                         {"FontAttributes", FontAttributes::Bold},
                         {"Margin", "10,0,10,0"},
                         {"Style", LabelStyle()}}))));
    // An empty caption skips the case conversion and clears the label; otherwise "Shop" would
    // appear as "SHOP". The label was filled by Ref during the build, so this has to follow
    // AttachRow.
    const std::string caption = AppResources::ShopCaptionText();
    shopCaptionLabel_->SetText(caption.empty() ? std::string() : platform::core::TextCase::ToUpper(caption));
}

TappableCellD::TappableCellD() {
    // Path and margin are the only differences between the two texts. The first has a top margin
    // of 10 and the second 0, which keeps the second tight under the first.
    const auto textLabel = [](std::string path, std::string margin) {
        return Make<Label>({{"Text", Bind(std::move(path))},
                            {"LineBreakMode", LineBreakMode::WordWrap},
                            {"FontSize", "Medium"},
                            {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                            {"Margin", std::move(margin)},
                            {"Style", LabelStyle()}});
    };
    // The texts take the star column and the mark and chevron an Auto column, so the texts wrap
    // within the width those two leave and the row grows in height. The chevron's stack is aligned
    // to the start, so it stays at the top when they do.
    AttachRow(Make<StackLayout>(
        {{"Orientation", StackOrientation::Vertical},
         {"Padding", "15,5,5,5"},
         {"HorizontalOptions", LayoutOptions::FillAndExpand()},
         {"VerticalOptions", LayoutOptions::FillAndExpand()}},
        Make<StackLayout>(
            {{"Orientation", StackOrientation::Vertical}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
            Ref(innerLayout_),
            Make<Grid>({{"RowSpacing", 0.0}, {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                       Rows("Auto,Auto"), Columns("*,Auto"),
                       Make<StackLayout>({{"Orientation", StackOrientation::Vertical},
                                          {Grid::RowProperty, 0},
                                          {Grid::ColumnProperty, 0},
                                          {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                                         textLabel("Name", "10,10,5,0"), textLabel("ExtraText1", "10,0,5,0")),
                       Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                          {Grid::ColumnProperty, 1},
                                          {"Spacing", 2.0},
                                          {"Padding", "0,5,5,0"},
                                          {"VerticalOptions", LayoutOptions::Start()}},
                                         // The document model keeps its mark in a plain flag,
                                         // read when the row is bound.
                                         Make<BookmarkImage>({{"IsVisible", Bind("Extra4")},
                                                      {"HorizontalOptions", LayoutOptions::End()},
                                                      {"VerticalOptions", LayoutOptions::Center()}}),
                                         MakeGlyph())))));
}

} // namespace kelo
