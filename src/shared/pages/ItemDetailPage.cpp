#include "shared/pages/ItemDetailPage.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/EventToCommandBehavior.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeKeys.h"
#include "shared/ui/CustomControls.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

ItemDetailPage::ItemDetailPage(std::shared_ptr<ScheduledServiceListViewModel> item) : item_(std::move(item)) {
    SetDynamicResource(StyleProperty, std::string(ThemeKeys::PageStyle));
    section_ = std::make_shared<TableSection>();
    SetContent(Make<StackLayout>(
        {},
        Make<StackLayout>({{"Padding", Thickness(18, 10, 18, 0)}, {"HeightRequest", 20.0}}),
        Make<StackLayout>({{"Spacing", 0.0}, {"Padding", Thickness(0, 30, 0, 10)}},
                          Make<Picker>({{"ItemsSource", Bind("Vehicles")},
                                        {"SelectedItem", BindTwoWay("SelectedVehicle")},
                                        {"Style", ThemeResource(ThemeKeys::StyleKey098)},
                                        {"Margin", Thickness(10, 0, 10, 2)},
                                        {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                                       Id("VehiclePicker"), Ref(vehiclePicker_))),
        Make<StackLayout>({{"Spacing", 0.0}},
                          Make<TableView>({{"Intent", TableIntent::Settings}, {"BackgroundColor", Colors::Transparent}},
                                          Id("FilterTable"), Ref(table_)))));
    table_->Root().Add(section_);
    SetFlowDirection(Device::FlowDirection());
    vehiclePicker_->SetItemDisplayBinding(Binding{.Path = "Name"});
    vehiclePicker_->SetTitle(platform::core::TextCase::ToLower(AppResources::ChooseVehicleText()));
    if (!item_) return;
    SetBindingContext(item_);
    auto changed = std::make_shared<EventToCommandBehavior>(ElementEvent(&Picker::SelectedIndexChanged));
    changed->SetBinding(EventToCommandBehavior::CommandProperty, "VehicleChangedCommand");
    vehiclePicker_->Behaviors().Add(std::move(changed));
}

ItemDetailPage::~ItemDetailPage() = default;

void ItemDetailPage::BuildOptionRows() {
    if (!section_->Title().empty()) section_->SetTitle(platform::core::TextCase::ToUpper(section_->Title()));
    section_->Clear();
    if (!item_) return;
    for (const auto& option : item_->FilterOptions()) {
        auto cell = std::make_shared<SizedViewCellA>();
        cell->SetBindingContext(option);
        section_->Add(std::move(cell));
    }
}

void ItemDetailPage::OnAppearing() { BuildOptionRows(); }

} // namespace kelo
