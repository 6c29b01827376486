/*
 * Sets up the media viewer page and leaves its work to a view model. The items, the current item
 * and the opener are moved straight into that view model, and the page keeps none of them itself;
 * the title and the close item both work through it.
 */
#include "shared/pages/MediaSwipePage.h"

#include "platform/forms/MemberTable.h"
#include "platform/forms/Device.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/pages/MediaPages.h"
#include "shared/viewmodels/RecordT16SheetViewModel.h"
#include "shared/viewmodels/StartWork.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;

MediaSwipePage::MediaSwipePage(std::vector<MediaModelPtr> items, MediaModelPtr current,
                               std::shared_ptr<IMediaListOwner> opener) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    viewModel_ = std::make_shared<RecordT16SheetViewModel>(std::move(opener), std::move(items), std::move(current),
                                                           Navigation(), std::make_shared<RecordT16Facade>(),
                                                           MediaPageMakersForPages());
    SetBindingContext(viewModel_);
    SetBinding(TitleProperty, "CurrentTitle");
    // The toolbar item holds the view model weakly, so it does not prolong its life, and a tap
    // after the view model is gone does nothing. CloseAsync is started without waiting for its
    // end.
    auto close = std::make_shared<ToolbarItem>(AppResources::CloseText(), "", [model = std::weak_ptr(viewModel_)] {
        if (const auto viewer = model.lock()) StartWork(viewer->CloseAsync(), "closing the photo viewer");
    });
    close->SetAutomationId("media-close");
    ToolbarItems().Add(std::move(close));
}

MediaSwipePage::~MediaSwipePage() = default;

} // namespace kelo
