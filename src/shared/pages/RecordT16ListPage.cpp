/*
 * Shows media items as swipeable cards with toolbar actions and a full-screen switch. The view
 * model supplies the items, the position and the text colour, which the carousel and the cards
 * read through bindings. Toolbar handlers start asynchronous work on the view model, while the
 * page itself switches the bars and the background and passes the matching text colour back. A
 * tapped picture and the callback given to the view model both end in ToggleFullScreen.
 */
#include "shared/pages/RecordT16ListPage.h"

#include "platform/core/DependencyService.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Command.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/app/ThemeRoles.h"
#include "shared/app/ThemeStyleMap.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/pages/MediaPages.h"
#include "shared/services/IStatusBarService.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/RecordT16ItemListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// One card: the picture (a tap switches full screen), the name, the busy
// row, the date and the caption.
std::shared_ptr<DataTemplate> CardTemplate(const std::shared_ptr<ICommand>& toggle, const Value& list) {
    // The function inside the template can run after CardTemplate has returned, so it captures the
    // command and the list by value. The cards share this one command.
    return Template([toggle, list] {
        // Two binding sources meet in a card. Plain paths such as Name or SummaryText read the
        // card's own media item, while IsBusy and TextColor name the list as their source, so one
        // change there reaches the cards together. The busy row therefore shows the list's state,
        // not that of a single item.
        return Make<ScrollView>(
            {{"Padding", "0,1,0,1"}},
            Make<StackLayout>(
                {{"VerticalOptions", LayoutOptions::Center()}},
                Make<Image>({{"Source", Bind("ExtraText1")}, {"Aspect", Aspect::AspectFit}}, Id("CardImage"),
                            Make<TapGestureRecognizer>({{"Command", Value(toggle)}})),
                Make<Label>({{"Text", Bind("Name")},
                             {"HorizontalOptions", LayoutOptions::Center()},
                             {"LineBreakMode", LineBreakMode::TailTruncation},
                             {"Margin", "5"},
                             {"FontSize", "Medium"},
                             {"Style", ThemeResource(ThemeRoles::CellLabel)}},
                            Id("CardTitleLabel")),
                Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}, {"Padding", "16,0,16,20"}},
                                  Id("CardBusyRow"),
                                  Make<ActivityIndicator>({{"IsVisible", Binding{.Path = "IsBusy", .Source = list}},
                                                           {"IsRunning", Binding{.Path = "IsBusy", .Source = list}},
                                                           {"Style", ThemeResource(ThemeRoles::ActivityIndicator)}},
                                                          Id("BusyIndicator"))),
                Make<StackLayout>({},
                                  Make<Label>({{"Text", Bind("SummaryText")},
                                               {"LineBreakMode", LineBreakMode::TailTruncation},
                                               {"Margin", "10,5,10,5"},
                                               {"TextColor", Binding{.Path = "TextColor", .Source = list}},
                                               {"FontSize", "Medium"}},
                                              Id("CardDateLabel")),
                                  Make<Label>({{"Text", Bind("Description")},
                                               {"LineBreakMode", LineBreakMode::WordWrap},
                                               {"Margin", "10,10,10,5"},
                                               {"TextColor", Binding{.Path = "TextColor", .Source = list}},
                                               {"FontSize", "Small"}},
                                              Id("CardNoteLabel")))));
    });
}

} // namespace

RecordT16ListPage::RecordT16ListPage(std::vector<MediaModelPtr> items, MediaModelPtr first,
                                     std::shared_ptr<IMediaListOwner> opener) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetTitle(AppResources::MediaListTitleText());
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    // Created before the content, because CardTemplate is given this pointer; with the order
    // reversed the cards would be bound to a null source. The parameters are moved from here and
    // must not be read below.
    viewModel_ = std::make_shared<RecordT16ItemListViewModel>(
        std::move(opener), std::move(items), std::move(first), Navigation(), std::make_shared<RecordT16Facade>(),
        [this] { ToggleFullScreen(); }, MediaPageMakersForPages());
    SetBindingContext(viewModel_);
    // This command and the callback given to the view model hold a plain this, so neither may run
    // after the page is destroyed.
    const auto toggle = std::make_shared<Command<>>([this] { ToggleFullScreen(); });
    // Position is bound both ways: a swipe reports the new card to the view model, and a change
    // made there moves the carousel.
    SetContent(Make<ScrollView>(
        {}, Make<CarouselView>({{"IsVisible", Bind("ShowsControls")},
                                {"Orientation", ItemsLayoutOrientation::Horizontal},
                                {"ItemSpacing", 0.0},
                                {"Position", BindTwoWay("Position")},
                                {"ShowIndicators", false},
                                {"ShowArrows", false},
                                {"ItemsSource", Bind("Items")},
                                {"ItemTemplate", CardTemplate(toggle, Value(viewModel_))}},
                               Id("SlidesCarousel"), Ref(slidesCarousel_))));
    // Each toolbar handler copies this weak pointer, so the items do not keep the view model
    // alive; once it is gone, a tap does nothing.
    const std::weak_ptr model(viewModel_);
    ToolbarItems().Add(std::make_shared<ToolbarItem>(AppResources::MediaRenameText(), "", [model] {
        if (const auto list = model.lock()) StartWork(list->EditCurrentAsync(), "renaming a media card");
    }));
    ToolbarItems().Add(std::make_shared<ToolbarItem>(AppResources::MediaShareText(), "", [model] {
        if (const auto list = model.lock()) StartWork(list->ShareCurrentAsync(), "sharing a media card");
    }));
    ToolbarItems().Add(std::make_shared<ToolbarItem>(AppResources::DeleteText(), "", [model] {
        if (const auto list = model.lock()) StartWork(list->DeleteCurrentAsync(), "deleting a media card");
    }));
    ToolbarItems().Add(std::make_shared<ToolbarItem>(AppResources::CloseText(), "", [model] {
        if (const auto list = model.lock()) StartWork(list->CloseAsync(), "closing the media cards");
    }));
}

RecordT16ListPage::~RecordT16ListPage() = default;

void RecordT16ListPage::OnAppearing() {
    ContentPage::OnAppearing();
    viewModel_->ShowInitialItem();
}

// The state is read from the navigation bar rather than kept in a flag, so the card tap and the
// view model's callback cannot disagree about it. With the bar shown, barShown is true, the bars
// are hidden and the page goes dark; the next call reads false and restores bars, background and
// text colour.
void RecordT16ListPage::ToggleFullScreen() {
    // Has to be read before the next line changes it; read afterwards, the two branches below
    // would be swapped.
    const bool barShown = NavigationPage::GetHasNavigationBar(*this);
    NavigationPage::SetHasNavigationBar(*this, !barShown);
    // The lookup may yield no service; the status bar is then left as it is and the rest of the
    // switch still happens.
    const auto statusBar = platform::core::DependencyService::TryGet<IStatusBarService>();
    if (barShown) {
        if (statusBar) statusBar->Hide();
        // The card texts take the ground's colour: full screen shows the picture alone.
        SetBackgroundColor(Colors::Black);
        // Reaches the date and caption labels through their TextColor bindings to the list.
        viewModel_->SetTextColor(Colors::Black);
    } else {
        if (statusBar) statusBar->Show();
        // Ties the background to the theme key again instead of setting a fixed colour, so it
        // replaces the black with whatever that key holds.
        SetDynamicResource(BackgroundColorProperty, std::string(ThemeKeys::TextPageBackgroundColor));
        // Unlike the background, the text colour is passed as a plain value, read from the theme
        // map at this moment.
        viewModel_->SetTextColor(ThemeStyleMap::TextColor());
    }
}

} // namespace kelo
