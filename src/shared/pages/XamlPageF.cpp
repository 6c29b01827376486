/*
 * Shows one picture with a close item, with no view model or bindings: the image source is set
 * directly on the control.
 */
#include "shared/pages/XamlPageF.h"

#include "platform/forms/Builder.h"
#include "shared/app/AppResources.h"
#include "shared/app/ThemeRoles.h"
#include "shared/pages/StatisticsParts.h"
#include "shared/ui/ThemeResource.h"
#include "shared/viewmodels/StartWork.h"

#include <string>

namespace kelo {

using namespace platform::forms;
using namespace platform::forms::build;

XamlPageF::XamlPageF(std::shared_ptr<ImageSource> source) {
    SetDynamicResource(StyleProperty, std::string(ThemeRoles::Page));
    SetContent(Make<Image>({{"Aspect", Aspect::AspectFit}}, Id("ShownImage"), Ref(shownImage_)));
    // Ref fills shownImage_ while the content is being made, so the source can be set only after
    // that.
    shownImage_->SetSource(std::move(source));
    // Pops the topmost modal page, so this page has to be shown modally for the item to close it.
    closeToolbarItem_ = std::make_shared<ToolbarItem>(AppResources::CloseText(), "", [this] {
        StartWork(Navigation().PopModalAsync(), "closing the picture");
    });
    closeToolbarItem_->SetAutomationId("CloseToolbarItem");
    ToolbarItems().Add(closeToolbarItem_);
}

} // namespace kelo
