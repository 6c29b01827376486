#include "shared/pages/EditorFormParts.h"

#include "platform/forms/Builder.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/viewmodels/StartWork.h"

#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The colour of the messages of failed rules, the same in every theme.
constexpr std::string_view FieldMessageColor = "#D32F2F";

} // namespace

std::shared_ptr<View> EditorTitleArea(std::string_view headingStyleKey, std::shared_ptr<ActivityIndicator>& indicator) {
    auto heading = Make<Label>({{"Style", DynamicResource{std::string(headingStyleKey)}},
                                {TextAlignmentElement::HorizontalTextAlignmentProperty, TextAlignment::Center},
                                {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                                {"LineBreakMode", LineBreakMode::WordWrap},
                                {"FontSize", "Medium"},
                                {"Text", Bind("Title")}},
                               Id("TitleLabel"));
    heading->SetStyleId(std::string(AppConstants::TitleLabelStyleId));
    return Make<StackLayout>({{Grid::RowProperty, 0}, {"Spacing", 30.0}, {"Padding", "16,24,16,24"}}, std::move(heading),
                             Make<ActivityIndicator>({}, Id("BusyIndicator"), Ref(indicator)));
}

std::shared_ptr<Label> FieldMessageLabel(std::string path, std::string automationId) {
    return Make<Label>(
        {{"Text", Bind(std::move(path))}, {"FontSize", "Small"}, {"TextColor", std::string(FieldMessageColor)}},
        Id(std::move(automationId)));
}

void BindBusyIndicator(ActivityIndicator& indicator) {
    indicator.SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeKeys::ActivityIndicatorStyle));
    indicator.SetBinding(VisualElement::IsVisibleProperty, Bind("IsBusy"));
    indicator.SetBinding(ActivityIndicator::IsRunningProperty, Bind("IsBusy"));
}

std::shared_ptr<StackLayout> ListBusyPanel(std::shared_ptr<StackLayout>& panel,
                                           std::shared_ptr<ActivityIndicator>& indicator, std::shared_ptr<Label>& label,
                                           int row) {
    auto built = Make<StackLayout>({{Grid::RowProperty, row},
                                    {"IsVisible", Bind("IsBusy")},
                                    {"Orientation", StackOrientation::Horizontal},
                                    {"HorizontalOptions", LayoutOptions::CenterAndExpand()},
                                    {"VerticalOptions", LayoutOptions::CenterAndExpand()}},
                                   Id("BusyPanel"), Ref(panel), Make<ActivityIndicator>({}, Id("BusyIndicator"), Ref(indicator)),
                                   Make<Label>({{"HorizontalOptions", LayoutOptions::Center()},
                                                {"IsVisible", Bind("IsBusy")},
                                                {"Style", DynamicResource{std::string(ThemeKeys::LabelStyle048)}},
                                                {"Text", AppResources::LoadingText()}},
                                               Id("BusyLabel"), Ref(label)));
    BindBusyIndicator(*indicator);
    return built;
}

std::shared_ptr<ToolbarItem> AddCancelToolbarItem(ContentPage& page, std::function<platform::async::Task<>()> close) {
    auto item = std::make_shared<ToolbarItem>(AppResources::CancelButtonText(), "", [&page, close = std::move(close)] {
        if (close) {
            StartWork(close(), "closing an editor");
            return;
        }
        StartWork(page.Navigation().PopModalAsync(), "closing an editor");
    });
    item->SetAutomationId("CancelToolbarItem");
    page.ToolbarItems().Add(item);
    return item;
}

} // namespace kelo
