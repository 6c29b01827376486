#include "shared/pages/MaintenanceListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Colors.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/EditorFormParts.h"
#include "shared/pages/ExpenseListHeader.h"
#include "shared/pages/MaintenanceEditPage.h"
#include "shared/pages/MaintenancePages.h"
#include "shared/ui/ControlVariants.h"
#include "shared/ui/ThemeResource.h"
#include "shared/ui/rows/TappableCells.h"
#include "shared/viewmodels/MaintenanceListViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

MaintenanceListPage::MaintenanceListPage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetContent(Make<Grid>(
        {{"RowSpacing", 0.0}, {"VerticalOptions", LayoutOptions::FillAndExpand()}}, Rows("Auto,*"),
        Make<MaintenanceListView>({{Grid::RowProperty, 1},
                                   {"Header", Bind(".")},
                                   {"HasUnevenRows", false},
                                   {"ItemsSource", Bind("Records")},
                                   {"Style", ThemeResource(ThemeRoles::List)},
                                   {"RowHeight", 130},
                                   {"BackgroundColor", Colors::Transparent},
                                   {"SelectionMode", ListViewSelectionMode::None}},
                                  Id("RecordsList"), Ref(recordsList_)),
        ListBusyPanel(busyPanel_, busyIndicator_, busyLabel_, 1),
        Make<StackLayout>({{Grid::RowProperty, 1},
                           {"IsVisible", Bind("IsEmpty")},
                           {"HorizontalOptions", LayoutOptions::FillAndExpand()},
                           {"VerticalOptions", LayoutOptions::CenterAndExpand()},
                           {"Padding", "16,0,16,0"}},
                          Make<Label>({{"Text", Bind("Message")},
                                       {"HorizontalOptions", LayoutOptions::Center()},
                                       {"HorizontalTextAlignment", TextAlignment::Center},
                                       {"VerticalOptions", LayoutOptions::Center()},
                                       {"Style", ThemeResource(ThemeRoles::EmptyStateLabel)}},
                                      Id("EmptyLabel")))));
    SetTitle(AppResources::ExpenseKindText08());
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<MaintenanceListViewModel>(std::make_shared<MaintenanceFacade>(),
                                                            std::make_shared<VehicleFacade>(), Navigation(),
                                                            MaintenancePageMakersForPages());
    SetBindingContext(viewModel_);
    // The busy row shows until the first load ends.
    viewModel_->SetIsBusy(true);
    auto add = std::make_shared<ToolbarItem>(std::string(AppConstants::AddToolbarText), "",
                                             [this] { StartWork(AddAsync(), "opening the maintenance form"); });
    add->SetAutomationId("AddToolbarItem");
    ToolbarItems().Add(std::move(add));

    header_ = std::make_unique<ExpenseListHeader>(
        viewModel_->YearOptions(),
        [this] { StartWork(viewModel_->ShowVehicleSelectionAsync(), "opening the vehicle choice"); },
        [this] { StartWork(viewModel_->LoadRecordsAsync(), "loading the maintenance of a year"); },
        ExpenseListHeader::Paths{"HeaderEntries", "TotalCaption"});
    recordsList_->SetHeaderTemplate(header_->MakeTemplate());
    recordsList_->SetItemTemplate(Template([] {
        auto cell = std::make_shared<TappableCellB>();
        cell->SetAutomationId("RowCell");
        return cell;
    }));
}

MaintenanceListPage::~MaintenanceListPage() {
    // The header's rows go before the watcher of the view model's options.
    recordsList_->SetHeaderTemplate(nullptr);
}

void MaintenanceListPage::OnAppearing() { StartWork(ReloadAsync(), "loading the maintenance log"); }

platform::async::Task<> MaintenanceListPage::ReloadAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    viewModel_->BuildVehicleHeader();
}

platform::async::Task<> MaintenanceListPage::AddAsync() {
    auto pushing = Navigation().PushAsync(std::make_shared<MaintenanceEditPage>(0, nullptr));
    co_await pushing;
}

} // namespace kelo
