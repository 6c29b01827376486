/*
 * Configures the page and wires up its view model, adding no elements. The constructor creates the
 * two facades itself and passes them on with the page's navigation and the page makers, so a
 * caller needs to supply nothing.
 */
#include "shared/pages/DiffableScheduledServicePage.h"

#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/ScheduledServiceFacade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/ScheduledServicePages.h"
#include "shared/viewmodels/ScheduledServiceListViewModel.h"

#include <string>

namespace kelo {

using namespace platform::forms;

DiffableScheduledServicePage::DiffableScheduledServicePage() {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Always);
    SetTitle(AppResources::ScheduledServicesText());
    SetFlowDirection(Device::FlowDirection());
    // Both facades are new for each page and the page keeps no pointer of its own to them; it
    // reaches them only through the view model.
    viewModel_ = std::make_shared<ScheduledServiceListViewModel>(std::make_shared<ScheduledServiceFacade>(),
                                                                 std::make_shared<VehicleFacade>(), Navigation(),
                                                                 ScheduledServicePageMakersForPages());
    SetBindingContext(viewModel_);
}

DiffableScheduledServicePage::~DiffableScheduledServicePage() = default;

} // namespace kelo
