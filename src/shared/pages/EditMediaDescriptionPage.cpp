/*
 * Prepares an empty page with its title, background and flow direction, and creates the view model
 * for the caption of one media item. The opener and the item pass straight through to that view
 * model, and the page keeps neither.
 */
#include "shared/pages/EditMediaDescriptionPage.h"

#include "platform/forms/MemberTable.h"
#include "platform/forms/Device.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/data/facades/RecordT16Facade.h"
#include "shared/viewmodels/RecordT16EditorViewModels.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;

EditMediaDescriptionPage::EditMediaDescriptionPage(std::shared_ptr<IMediaItemsHost> opener, MediaModelPtr media) {
    SetDynamicResource(BackgroundColorProperty, std::string(ThemeRoles::TextPageBackground));
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    SetTitle(AppResources::MediaCaptionText());
    // Both pointers are moved from here, so `opener` and `media` are empty after this statement.
    // Code that needs them must run before it or go through the view model.
    viewModel_ = std::make_shared<RecordT16NativeViewModel>(Navigation(), std::make_shared<RecordT16Facade>(),
                                                            std::move(opener), std::move(media));
    SetBindingContext(viewModel_);
}

EditMediaDescriptionPage::~EditMediaDescriptionPage() = default;

} // namespace kelo
