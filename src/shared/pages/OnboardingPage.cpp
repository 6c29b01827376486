/*
 * Builds the introduction in code: a close icon, a carousel whose slides come from the view
 * model's Slides, and a busy row over the carousel. Two binding contexts are at work: the page's
 * own elements bind to the view model, while the elements of a slide bind to its item and reach
 * back to the view model for their commands. The constructor builds the tree first, then the view
 * model, then the slide template that needs it; loading starts when the page appears.
 */
#include "shared/pages/OnboardingPage.h"

#include "platform/core/Color.h"
#include "platform/forms/Builder.h"
#include "platform/forms/CarouselView.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Device.h"
#include "platform/forms/Image.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/NavigationPage.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/KindRecordFacade.h"
#include "shared/pages/MainTabbedPage.h"
#include "shared/ui/SymbolIcons.h"
#include "shared/viewmodels/OnboardingViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;
using platform::core::Color;

namespace {

// Dark enough for the white slide texts, light enough for the black headings (4.5:1 each).
const Color PageBackground = Color::FromRgb(112, 110, 187);
const Color HeadingColour = Color::FromRgb(0, 0, 0);
const Color SlideTextColour = Color::FromRgb(255, 255, 255);
const Color ButtonBackground = Color::FromRgb(166, 175, 203);
// Against ButtonBackground this gives a contrast of about 6:1.
const Color ButtonTextColour = Color::FromRgb(49, 44, 50);

// The slide of one OnboardingItem; its buttons run the view model's commands.
std::shared_ptr<View> MakeSlide(const std::shared_ptr<OnboardingViewModel>& viewModel) {
    // The commands belong to the view model, not to the slide's item, so these bindings name their
    // source; a plain Bind would look for the command on the item. Capturing viewModel by
    // reference is enough, because the lambda is not used after MakeSlide returns.
    const auto command = [&viewModel](std::string path) {
        return Binding{.Path = std::move(path), .Source = Value(viewModel)};
    };
    const Prop centred{"HorizontalOptions", LayoutOptions::Center()};
    // Here text and visible are property paths on the slide's item, while commandPath is a path on
    // the view model. Mixing the two up gives a button that binds to nothing.
    const auto button = [&](const char* id, const char* text, const char* visible, std::string commandPath,
                            const char* margin) {
        return Make<Button>({{"Text", Bind(text)},
                             {"IsVisible", Bind(visible)},
                             {"BackgroundColor", ButtonBackground},
                             {"TextColor", ButtonTextColour},
                             {"FontSize", "Medium"},
                             {"Margin", margin},
                             {"Command", command(std::move(commandPath))}},
                            Id(id));
    };
    // One template serves each slide. The caption, note, illustration and body sit in rows as tall
    // as their content, and the item's visibility flags decide whether the two buttons and the
    // status line appear under the body.
    return Make<Grid>(
        {}, Rows("Auto,Auto,Auto,Auto"),
        Make<StackLayout>({{Grid::RowProperty, 0}, {"Margin", "20,20,20,0"}, centred},
                          Make<Label>({{"Text", Bind("Caption")},
                                       {"TextColor", HeadingColour},
                                       {"LineBreakMode", LineBreakMode::WordWrap},
                                       {"FontAttributes", FontAttributes::Bold},
                                       {"FontSize", "Large"},
                                       centred})),
        Make<StackLayout>({{Grid::RowProperty, 1}, {"Margin", "20,20,20,0"}, centred},
                          Make<Label>({{"Text", Bind("Note")},
                                       {"TextColor", SlideTextColour},
                                       {"FontSize", "Medium"},
                                       {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center}})),
        Make<StackLayout>({{Grid::RowProperty, 2}, {"Margin", "0,40,0,0"}, centred},
                          Make<ContentView>({{"Content", Bind("Illustration")}})),
        Make<StackLayout>(
            {{Grid::RowProperty, 3}, {"Margin", "20,20,20,0"}, centred},
            Make<Label>({{"Text", Bind("Body")},
                         {"LineBreakMode", LineBreakMode::WordWrap},
                         {"TextColor", SlideTextColour},
                         {"FontSize", "Medium"},
                         {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                         {TextAlignmentElement::VerticalTextAlignmentProperty, TextAlignment::Center}}),
            button("FirstButton", "FinishText", "IsFirstButtonVisible", "FinishCommand", "0,0,0,0"),
            button("SecondButton", "ActionText", "IsSecondButtonVisible", "EnableCloudSyncCommand", "0,20,0,0"),
            Make<StackLayout>({{"Orientation", StackOrientation::Horizontal}, {"IsVisible", Bind("IsStatusVisible")}},
                              Make<Image>({{"Source", Bind("StatusImage")}, {"Aspect", Aspect::AspectFill}, centred}),
                              Make<Label>({{"Text", Bind("Description")},
                                           {"TextColor", HeadingColour},
                                           {"LineBreakMode", LineBreakMode::WordWrap},
                                           {"FontSize", "Medium"},
                                           centred,
                                           {"VerticalOptions", LayoutOptions::Center()}}))));
}

} // namespace

OnboardingPage::OnboardingPage(bool isFirstRun) {
    // The page shares the grid's colour, so that no other colour shows below the slides.
    SetBackgroundColor(PageBackground);
    // Each Ref fills its member while the tree is built, so the code below may use those members
    // only after this statement. The carousel and the busy row share row 1; the busy row comes
    // later and is therefore drawn on top while IsBusy is true.
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"BackgroundColor", PageBackground}, {"Padding", "0,10,0,0"}}, Rows("Auto,*"),
        Make<StackLayout>({{Grid::RowProperty, 0}, {"Padding", "18,40,18,0"}},
                          Make<CloseImage>({{"HorizontalOptions", LayoutOptions::End()}}, Id("FinishIcon"),
                                           Ref(finishIcon_))),
        Make<Grid>({{Grid::RowProperty, 1}, {"Margin", "0,0,0,20"}},
                   Make<CarouselView>({{"Orientation", ItemsLayoutOrientation::Horizontal},
                                       {"ShowIndicators", true},
                                       {"ShowArrows", false},
                                       {"IndicatorColor", Color::FromRgb(255, 255, 255)},
                                       {"ItemsSource", Bind("Slides")}},
                                      Id("SlidesCarousel"), Ref(slidesCarousel_))),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"Orientation", StackOrientation::Horizontal},
                           {"IsVisible", Bind("IsBusy")},
                           {"HorizontalOptions", LayoutOptions::Center()},
                           {"VerticalOptions", LayoutOptions::Center()}},
                          Id("BusyRow"), Ref(busyRow_),
                          Make<ActivityIndicator>({{"IsVisible", Bind("IsBusy")}, {"IsRunning", Bind("IsBusy")}},
                                                  Ref(busyIndicator_)),
                          Make<Label>({{"IsVisible", Bind("IsBusy")},
                                       {"Style", DynamicResource{std::string(ThemeRoles::BusyLabel)}},
                                       {"HorizontalOptions", LayoutOptions::Center()}},
                                      Ref(busyLabel_)))));

    SetFlowDirection(Device::FlowDirection());
    // Hiding the bar also removes its back button; the close icon offers the way out through
    // FinishCommand.
    NavigationPage::SetHasNavigationBar(*this, false);
    busyLabel_->SetText(AppResources::LoadingText());
    // The last argument is a function rather than a page, so the main tabbed page is not built
    // unless the view model asks for it. The page uses isFirstRun for nothing else than this call.
    viewModel_ = std::make_shared<OnboardingViewModel>(std::make_shared<KindRecordFacade>(), Navigation(), isFirstRun,
                                                       [] { return std::make_shared<MainTabbedPage>(); });
    SetBindingContext(viewModel_);
    // Busy from the start, so that the busy row already shows before OnAppearing starts the
    // loading.
    viewModel_->SetIsBusy(true);

    // Set after viewModel_ is made, since a weak pointer taken earlier would be empty. The
    // template does not keep the view model alive; the page's own pointer does that for as long as
    // the page exists.
    slidesCarousel_->SetItemTemplate(Template([viewModel = std::weak_ptr(viewModel_)] {
        return MakeSlide(viewModel.lock());
    }));
    // An image has no command of its own, so a tap recognizer carries it. The binding names no
    // source and resolves against the page's view model.
    auto finish = std::make_shared<TapGestureRecognizer>();
    finish->SetBinding(TapGestureRecognizer::CommandProperty, Bind("FinishCommand"));
    finishIcon_->GestureRecognizers().Add(std::move(finish));
}

OnboardingPage::~OnboardingPage() = default;

void OnboardingPage::OnAppearing() {
    // This runs at each appearance, not just the first, so LoadSlidesAsync can be started more
    // than once on the same view model.
    StartWork(viewModel_->LoadSlidesAsync(), "preparing the first-run slides");
}

} // namespace kelo
