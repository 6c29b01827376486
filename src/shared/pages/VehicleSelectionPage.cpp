/*
 * Fills in the shared selection page for vehicles: the base supplies the list, the notice and the
 * close item, and this class adds texts, a view model and the tap handler. Each appearance starts
 * a load, and a tap hands the chosen vehicle to the view model, which was given the opener.
 */
#include "shared/pages/VehicleSelectionPage.h"

#include "platform/forms/MemberTable.h"
#include "shared/app/AppResources.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/data/models/VehicleModel.h"
#include "shared/viewmodels/StartWork.h"
#include "shared/viewmodels/VehicleSelectionViewModel.h"

#include <utility>

namespace kelo {

using namespace platform::forms;

VehicleSelectionPage::VehicleSelectionPage(std::shared_ptr<IVehicleSelectionHost> opener)
    : SelectionPage("Vehicles") {
    ChoiceList()->SetAutomationId("VehiclesList");
    // The notice shows only while no vehicle has been found.
    NoticeLabel()->SetText(AppResources::EmptyListText());
    SetTitle(AppResources::VehiclesText());
    viewModel_ =
        std::make_shared<VehicleSelectionViewModel>(Navigation(), std::make_shared<VehicleFacade>(), std::move(opener));
    SetBindingContext(viewModel_);
    // The item is read as a shared pointer to VehicleModel, so the list has to hold exactly that
    // type.
    ChoiceList()->ItemTapped.Add([this](ListView&, const ItemTappedEventArgs& args) {
        StartWork(viewModel_->SelectVehicleAsync(args.Item.As<std::shared_ptr<VehicleModel>>()),
                  "choosing a vehicle");
    });
    CompleteBusyRowAndCloseItem(AppResources::CloseText());
}

VehicleSelectionPage::~VehicleSelectionPage() = default;

void VehicleSelectionPage::OnAppearing() {
    StartWork(viewModel_->LoadVehiclesAsync(), "loading the vehicles");
}

} // namespace kelo
