/*
 * Builds the page that lists the themes and lets the user choose one by tapping its row. The
 * constructor makes the list and its row template, ties a slide-in animation to the page's
 * Appearing event, and then sets the view model that supplies the rows. Each appearance also
 * starts loading the themes. A tap goes through OnThemeTapped, which skips the theme already
 * marked and leaves the choice itself to the view model, while the toolbar item pops the modal
 * stack.
 */
#include "shared/pages/ThemeListPage.h"

#include "platform/forms/Animation.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Cells.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/ListView.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "platform/forms/Triggers.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeNames.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ThemeFacade.h"
#include "shared/data/models/ThemeModel.h"
#include "shared/ui/ValueConverters.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/ThemeListViewModel.h"

#include <optional>
#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// Used for the outer band and for both of its drawn backgrounds, which have to stay the same
// height to cover each other.
constexpr double BandHeight = 24.0;
constexpr double MarkSize = 9.0;

// The row keeps the stored key; the owner reads the theme's name in the
// language of the texts.
Binding ShownThemeName() {
    // The binding reads the key from Name, and the converter turns it into the shown name each
    // time the value is fetched. A row without a key is looked up with an empty string, so
    // ThemeDisplayName never receives a missing value.
    return Binding{.Path = "Name",
                   .Converter = DelegateValueConverterFactory::Create<std::optional<std::string>, std::string>(
                       [](std::optional<std::string> key) { return ThemeDisplayName(key.value_or(std::string())); })};
}

// One theme: a band in its swatch colour with its name in the theme's text
// colour and, for the current theme, a small mark in its mark colour.
std::shared_ptr<Element> MakeThemeRow() {
    // These two settings are shared by several controls below, so a change here affects the band
    // and its contents together.
    const Prop fillWidth{"HorizontalOptions", LayoutOptions::FillAndExpand()};
    const Prop centred{"VerticalOptions", LayoutOptions::Center()};
    // The outer grid has four rows and three columns, and the band covers rows 1 and 2 and columns
    // 0 and 1. The inner grid defines no rows or columns, so its three children lie on top of each
    // other in the order they are added. The name and the mark must stay last, or the coloured box
    // would cover them. The mark shows only while Flag2 is true.
    return Make<ViewCell>(
        // The band's columns take the row's width, so that every band is as
        // wide as the others whatever its name.
        {}, Make<Grid>({{"Margin", "20,0,20,0"}}, Rows("Auto,*,Auto,Auto"), Columns("*,10,Auto"),
                       Make<Grid>({{Grid::RowProperty, 1},
                                   {Grid::RowSpanProperty, 2},
                                   {Grid::ColumnProperty, 0},
                                   {Grid::ColumnSpanProperty, 2},
                                   {"HeightRequest", BandHeight},
                                   {"Padding", "0,4,0,4"},
                                   fillWidth,
                                   centred},
                                  // Two ways to draw the band; one shows.
                                  Make<BoxView>({{"Color", Bind("Colour1")}, {"HeightRequest", BandHeight}, fillWidth,
                                                 centred}),
                                  Make<ContentView>({{"BackgroundColor", Bind("Colour1")},
                                                     {"HeightRequest", BandHeight},
                                                     {"IsVisible", false},
                                                     fillWidth,
                                                     centred}),
                                  Make<StackLayout>({{"Orientation", StackOrientation::Horizontal},
                                                     {"Padding", "16,0,16,0"},
                                                     centred},
                                                    Make<Label>({{"Text", ShownThemeName()},
                                                                 {"TextColor", Bind("Colour2")},
                                                                 {"FontSize", "Medium"},
                                                                 {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                                                 {TextAlignmentElement::VerticalTextAlignmentProperty, TextAlignment::Center},
                                                                 centred}),
                                                    Make<BoxView>({{"WidthRequest", MarkSize},
                                                                   {"HeightRequest", MarkSize},
                                                                   {"Color", Bind("Colour3")},
                                                                   {"IsVisible", Bind("Flag2")},
                                                                   centred})))));
}

} // namespace

ThemeListPage::ThemeListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    closeToolbarItem_ = Make<ToolbarItem>({}, Id("CloseToolbarItem"));
    ToolbarItems().Add(closeToolbarItem_);
    // The first row is an empty strip 20 high above the list. The list starts shifted by
    // EntranceOffset and depends on the animation below to reach its place. Rows have even
    // heights, as HasUnevenRows is false.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}}, Rows("20,*"),
        Make<ListView>({{Grid::RowProperty, 1},
                        {"BackgroundColor", Colors::Transparent},
                        {"TranslationY", EntranceOffset},
                        {"ItemsSource", Bind("Themes")},
                        {"SelectedItem", Bind("SelectedTheme")},
                        {"HasUnevenRows", false},
                        {"SeparatorVisibility", SeparatorVisibility::None},
                        {"VerticalOptions", LayoutOptions::FillAndExpand()},
                        {"ItemTemplate", Template(&MakeThemeRow)}},
                       Id("ThemeListView"), Ref(themeListView_))));
    // Every appearance slides the list into place.
    entrance_ = std::make_shared<Storyboard>(
        themeListView_, std::vector<TranslateAnimation>{{TranslationAxis::Y, 0.0, Easing::CubicOut, "400"}});
    // The storyboard moves the list's vertical translation to 0, which undoes the offset set in
    // the tree. Without this trigger the list would stay shifted. The storyboard takes the list
    // pointer when it is made, so it has to be created after SetContent has filled themeListView_.
    Triggers().Add(std::make_shared<EventTrigger>(&Page::Appearing, std::vector<std::shared_ptr<TriggerAction>>{
                                                                         std::make_shared<BeginStoryboard>(entrance_)}));

    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<ThemeListViewModel>(std::make_shared<ThemeFacade>(), Navigation());
    // Themes and SelectedTheme in the list's bindings are looked up on this object, so the list
    // has no rows to show before this line.
    SetBindingContext(viewModel_);
    SetTitle(AppResources::ThemesText());
    closeToolbarItem_->SetText(AppResources::CloseText());
    closeToolbarItem_->SetCommand(std::make_shared<Command<>>([this] { return CloseAsync(); }));
    // The handler cannot await, so it starts the coroutine through StartWork. It captures the
    // page, which owns the list that raises the event.
    themeListView_->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(OnThemeTapped(args.Item), "choosing a theme");
    });
}

ThemeListPage::~ThemeListPage() = default;

// Runs on every appearance, alongside the slide-in that the trigger starts from the page's
// Appearing event; neither waits for the other.
void ThemeListPage::OnAppearing() {
    StartWork(viewModel_->LoadThemesAsync(), "loading the themes");
}

platform::async::Task<> ThemeListPage::CloseAsync() { co_await Navigation().PopModalAsync(); }

// The item is taken by value, so the coroutine has its own copy and does not depend on the event
// arguments after the handler returns.
platform::async::Task<> ThemeListPage::OnThemeTapped(Value item) {
    const auto theme = item.AsPointer<ThemeModel>();
    // Ends without a change if the item is not a theme model or if the theme already carries the
    // mark, so tapping the current theme neither chooses it again nor closes the page from here.
    if (!theme || theme->Flag2()) co_return;
    // No theme is passed on: the tapped item serves only for the check above, and the view model
    // has to know the selection by itself. The list's SelectedItem is bound to its SelectedTheme.
    co_await viewModel_->ChooseThemeAsync();
}

} // namespace kelo
