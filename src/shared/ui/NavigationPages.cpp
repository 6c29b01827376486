#include "shared/ui/NavigationPages.h"

#include "platform/forms/Application.h"
#include "platform/forms/Device.h"
#include "platform/forms/PageSettings.h"
#include "shared/app/ThemeRoles.h"

#include <string>
#include <utility>

namespace kelo {

using namespace platform::forms;

namespace {

void ApplyNavigationStyle(NavigationPage& page) {
    page.SetDynamicResource(VisualElement::StyleProperty, std::string(ThemeRoles::NavigationPage));
}

// The page that was pushed to show this one: its sheet, else the page itself.
Page& ShownUnit(Page& page) {
    for (Element* current = &page; current; current = current->Parent())
        if (auto* sheet = KindCast<SheetContainerPage>(current)) return *sheet;
    return page;
}

} // namespace

AppNavigationPage::AppNavigationPage() { ApplyStyle(); }

AppNavigationPage::AppNavigationPage(std::shared_ptr<Page> root) : NavigationPage(root) {
    ApplyStyle();
    SetTitle(root->Title());
    SetIconImageSource(root->IconImageSource());
    rootPage_ = std::move(root);
}

void AppNavigationPage::ApplyStyle() { ApplyNavigationStyle(*this); }

SheetContainerPage::SheetContainerPage(std::shared_ptr<Page> page, int phoneStyle, int otherStyle)
    : NavigationPage(std::move(page)) {
    ApplyStyle();
    const int style = Device::Idiom() == TargetIdiom::Phone ? phoneStyle : otherStyle;
    PageSettings::SetModalPresentationStyle(*this, static_cast<ModalPresentationStyle>(style));
}

void SheetContainerPage::ApplyStyle() { ApplyNavigationStyle(*this); }

platform::async::Task<> SheetContainerPage::CloseAsync(Page& page) {
    Page& shown = ShownUnit(page);
    auto* application = Application::Current();
    const bool isTopModal = application && !application->ModalStack().empty() &&
                            application->ModalStack().back().get() == &shown;
    if (isTopModal) {
        auto closed = application->PopModalAsync();
        co_await closed;
        co_return;
    }
    auto* navigation = KindCast<NavigationPage>(shown.Parent());
    const bool isTopOfStack = navigation && navigation->CurrentPage().get() == &shown;
    if (isTopOfStack) {
        auto popped = navigation->PopAsync();
        co_await popped;
    }
}

StyledNavigationPage::StyledNavigationPage() { ApplyStyle(); }

StyledNavigationPage::StyledNavigationPage(std::shared_ptr<Page> root) : NavigationPage(root) {
    ApplyStyle();
    SetTitle(root->Title());
    PageSettings::SetLargeTitleDisplay(*this, PageSettings::GetLargeTitleDisplay(*root));
}

void StyledNavigationPage::ApplyStyle() { ApplyNavigationStyle(*this); }

} // namespace kelo
