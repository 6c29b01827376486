/*
 * Builds the filter for scheduled services in two forms, a page and a view, from the same three
 * helpers. The picker binds to the view model by member names, and each option row binds to its
 * own option. Both forms keep the table section they pass to the table, so refilling that section
 * changes what the table shows. The page refills it at every appearance, the view only in its
 * constructor.
 */
#include "shared/pages/ItemDetailPage.h"

#include "platform/core/TextCase.h"
#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/EventToCommandBehavior.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/ui/CustomControls.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

namespace {

// The vehicle choice of the filter; its change runs the list's vehicle command.
std::shared_ptr<Picker> VehiclePickerOf(const std::shared_ptr<ScheduledServiceListViewModel>& item) {
    auto picker = Make<Picker>({{"ItemsSource", Bind("Vehicles")},
                                {"SelectedItem", BindTwoWay("SelectedVehicle")},
                                {"Style", ThemeResource(ThemeRoles::Picker)},
                                {"Margin", Thickness(10, 0, 10, 2)},
                                {"HorizontalOptions", LayoutOptions::FillAndExpand()}},
                               Id("VehiclePicker"));
    picker->SetItemDisplayBinding(Binding{.Path = "Name"});
    picker->SetTitle(platform::core::TextCase::ToLower(AppResources::ChooseVehicleText()));
    // Without an item there is no command to run, so the picker is left without the behavior.
    if (item) {
        auto changed = std::make_shared<EventToCommandBehavior>(ElementEvent(&Picker::SelectedIndexChanged));
        changed->SetBinding(EventToCommandBehavior::CommandProperty, "VehicleChangedCommand");
        picker->Behaviors().Add(std::move(changed));
    }
    return picker;
}

// The table of the option rows, with its one section.
std::shared_ptr<TableView> FilterTableOf(const std::shared_ptr<TableSection>& section) {
    auto table = Make<TableView>({{"Intent", TableIntent::Settings}, {"BackgroundColor", Colors::Transparent}},
                                 Id("FilterTable"));
    table->Root().Add(section);
    return table;
}

// Clears the section and adds a row for each of the item's options.
void BuildRows(TableSection& section, const std::shared_ptr<ScheduledServiceListViewModel>& item) {
    // An empty title stays empty. Repeated calls do no harm, since upper-casing a title that is
    // already upper case leaves it as it is.
    if (!section.Title().empty()) section.SetTitle(platform::core::TextCase::ToUpper(section.Title()));
    // Clearing comes before the null check, so a null item leaves an empty section. It also keeps
    // rows from piling up: with three options, a second showing again gives three rows, not six.
    section.Clear();
    if (!item) return;
    for (const auto& option : item->FilterOptions()) {
        auto cell = std::make_shared<SizedViewCellA>();
        // The row's own context is the option, so its bindings look there and not at the page's
        // view model.
        cell->SetBindingContext(option);
        section.Add(std::move(cell));
    }
}

} // namespace

// Members are initialized in the order the header declares them, so item_ is set before the picker
// reads it. The table is declared ahead of section_ and is therefore made in the body, once the
// section exists.
ItemDetailPage::ItemDetailPage(std::shared_ptr<ScheduledServiceListViewModel> item)
    : item_(std::move(item)), vehiclePicker_(VehiclePickerOf(item_)), section_(std::make_shared<TableSection>()) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    table_ = FilterTableOf(section_);
    // The first inner layout has no children; it only leaves room at the top.
    SetContent(Make<StackLayout>(
        {}, Make<StackLayout>({{"Padding", Thickness(18, 10, 18, 0)}, {"HeightRequest", 20.0}}),
        Make<StackLayout>({{"Spacing", 0.0}, {"Padding", Thickness(0, 30, 0, 10)}}, vehiclePicker_),
        Make<StackLayout>({{"Spacing", 0.0}}, table_)));
    SetFlowDirection(Device::FlowDirection());
    if (item_) SetBindingContext(item_);
}

ItemDetailPage::~ItemDetailPage() = default;

void ItemDetailPage::BuildOptionRows() { BuildRows(*section_, item_); }

// The constructor adds no rows, so the section is empty until this first runs.
void ItemDetailPage::OnAppearing() { BuildOptionRows(); }

// Follows the page's member order for the same reason, but adds its rows at once, because nothing
// here builds them later. A null item leaves picker and section without data.
ItemDetailView::ItemDetailView(std::shared_ptr<ScheduledServiceListViewModel> item)
    : item_(std::move(item)), vehiclePicker_(VehiclePickerOf(item_)), section_(std::make_shared<TableSection>()) {
    table_ = FilterTableOf(section_);
    SetContent(Make<StackLayout>({{"Spacing", 0.0}}, vehiclePicker_, table_));
    if (item_) SetBindingContext(item_);
    BuildRows(*section_, item_);
}

} // namespace kelo
