/*
 * Sets up the garage page's style, title and text direction and binds it to a vehicle list view
 * model. That view model receives the page's navigation and the page makers, so it can open
 * further pages itself; this class only creates and keeps it.
 */
#include "shared/pages/GaragePage.h"

#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/GaragePages.h"
#include "shared/viewmodels/VehicleListViewModel.h"

#include <string>

namespace kelo {

using namespace platform::forms;

GaragePage::GaragePage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetTitle(AppResources::GarageText());
    SetFlowDirection(Device::FlowDirection());
    viewModel_ = std::make_shared<VehicleListViewModel>(std::make_shared<VehicleFacade>(), Navigation(),
                                                        GaragePageMakersForPages());
    SetBindingContext(viewModel_);
}

GaragePage::~GaragePage() = default;

} // namespace kelo
