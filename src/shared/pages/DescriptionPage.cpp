/*
 * Sets up the page's background, flow direction and title mode, then creates the view model that
 * holds the editing state, giving it the opener and this page's navigation.
 */
#include "shared/pages/DescriptionPage.h"

#include "platform/forms/Device.h"
#include "platform/forms/MemberTable.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/ThemeRoles.h"
#include "shared/viewmodels/DescriptionViewModel.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;

DescriptionPage::DescriptionPage(std::shared_ptr<ViewModelBase> opener) {
    SetDynamicResource(BackgroundColorProperty, std::string(ThemeRoles::TextPageBackground));
    SetFlowDirection(Device::FlowDirection());
    PageSettings::SetLargeTitleDisplay(*this, LargeTitleDisplayMode::Never);
    viewModel_ = std::make_shared<DescriptionViewModel>(std::move(opener), Navigation());
    // The member and the binding context are the same object, so code that uses ViewModel() and
    // bindings on the page share one state.
    SetBindingContext(viewModel_);
}

DescriptionPage::~DescriptionPage() = default;

} // namespace kelo
