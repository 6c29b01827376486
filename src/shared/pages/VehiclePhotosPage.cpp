/*
 * Gives the page its style, reading direction, title and view model and sets no content; whatever
 * draws the page works from the binding context, which is set last.
 */
#include "shared/pages/VehiclePhotosPage.h"

#include "platform/forms/MemberTable.h"
#include "platform/forms/Device.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/data/facades/VehicleFacade.h"
#include "shared/pages/MediaPages.h"
#include "shared/viewmodels/RecordT16ListViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;

VehiclePhotosPage::VehiclePhotosPage(std::shared_ptr<VehicleModel> vehicle) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetTitle(AppResources::MediaPageTitleText());
    // The vehicle moves into the view model and the page keeps no pointer of its own to it. Both
    // facades are made here for this view model, which also gets this page's navigation.
    viewModel_ = std::make_shared<RecordT16ListViewModel>(std::make_shared<VehicleFacade>(),
                                                          std::make_shared<RecordT16Facade>(), std::move(vehicle),
                                                          Navigation(), MediaPageMakersForPages());
    SetBindingContext(viewModel_);
}

VehiclePhotosPage::~VehiclePhotosPage() = default;

} // namespace kelo
