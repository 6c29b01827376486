/*
 * Shows the maintenance entries by year on the shared list scaffold. The constructor gives the
 * scaffold its list, creates the view model, sets it as binding context and only then adds the
 * year header, which needs the view model's options. Each appearance starts a full reload, while a
 * chosen year loads just the records. The toolbar item opens the edit form for a new entry.
 */
#include "shared/pages/MaintenanceListPage.h"

#include "platform/forms/Builder.h"
#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "shared/app/AppConstants.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/MaintenanceFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/ListPageScaffold.h"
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
    // Built first, because Ref sets recordsList_ along the way and the item template below needs
    // it.
    scaffold_ = std::make_unique<ListPageScaffold>(
        *this,
        Make<MaintenanceListView>({{"ItemsSource", Bind("Records")},
                                   {"Style", ThemeResource(ThemeRoles::List)},
                                   {"RowHeight", 130},
                                   {"SelectionMode", ListViewSelectionMode::None}},
                                  Id("RecordsList"), Ref(recordsList_)),
        ListPageMessage{.Path = "Message", .Id = "EmptyLabel"});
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

    scaffold_->AddYearHeader(
        viewModel_->YearOptions(),
        [this] { StartWork(viewModel_->OpenVehicleChooserAsync(), "opening the vehicle choice"); },
        [this] { StartWork(viewModel_->LoadRecordsAsync(), "loading the maintenance of a year"); },
        YearListHeaderPaths());
    // A function rather than a finished cell, so the list can have a new cell object whenever it
    // needs one; all of them carry the same automation id.
    recordsList_->SetItemTemplate(Template([] {
        auto cell = std::make_shared<TappableCellB>();
        cell->SetAutomationId("RowCell");
        return cell;
    }));
}

MaintenanceListPage::~MaintenanceListPage() = default;

void MaintenanceListPage::OnAppearing() { StartWork(ReloadAsync(), "loading the maintenance log"); }

platform::async::Task<> MaintenanceListPage::ReloadAsync() {
    auto loading = viewModel_->InitializeAsync();
    co_await loading;
    // Waits for the load, so that the header is built on the state InitializeAsync leaves in the
    // view model. The callback for a chosen year does not come through here and leaves the vehicle
    // header as it is.
    viewModel_->BuildVehicleHeader();
}

platform::async::Task<> MaintenanceListPage::AddAsync() {
    // Mode 0 with no record asks for a new entry. Nothing is taken back from the form, since the
    // next appearance of this page reloads the list.
    auto pushing = Navigation().PushAsync(std::make_shared<MaintenanceEditPage>(0, nullptr));
    co_await pushing;
}

} // namespace kelo
