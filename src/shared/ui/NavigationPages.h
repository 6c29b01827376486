#pragma once

#include "platform/async/Task.h"
#include "platform/forms/NavigationPage.h"
#include "platform/forms/Page.h"

#include <memory>

// The navigation pages of the program. Each takes the theme's navigation
// page style as a dynamic resource, so its bar follows a theme switch.
namespace kelo {

// The navigation page around each root page of the program (the tabs, the
// first run): it shows its root page's title and icon, as they were when
// it was made.
class AppNavigationPage : public platform::forms::NavigationPage {
public:
    KELO_ELEMENT_KIND(AppNavigationPage, platform::forms::NavigationPage)

    AppNavigationPage();
    explicit AppNavigationPage(std::shared_ptr<platform::forms::Page> root);

    // The page given to the constructor; null without one.
    const std::shared_ptr<platform::forms::Page>& RootPage() const noexcept { return rootPage_; }

private:
    void ApplyStyle();

    std::shared_ptr<platform::forms::Page> rootPage_;
};

// The navigation page in which editors and option pages are shown modally:
// a page sheet or another presentation by device idiom (values of
// platform::forms::ModalPresentationStyle).
class SheetContainerPage : public platform::forms::NavigationPage {
public:
    KELO_ELEMENT_KIND(SheetContainerPage, platform::forms::NavigationPage)

    SheetContainerPage(std::shared_ptr<platform::forms::Page> page, int phoneStyle, int otherStyle);

    // Closes the page as it was shown: its sheet (or the page itself) when
    // it is the top modal page, else the top of the navigation stack it was
    // pushed on. Does nothing when it is neither, so that a sheet pushed
    // like an ordinary page closes too instead of failing.
    static platform::async::Task<> CloseAsync(platform::forms::Page& page);

private:
    void ApplyStyle();
};

// A navigation page that shows its root page's title and large-title setting.
class StyledNavigationPage : public platform::forms::NavigationPage {
public:
    KELO_ELEMENT_KIND(StyledNavigationPage, platform::forms::NavigationPage)

    StyledNavigationPage();
    explicit StyledNavigationPage(std::shared_ptr<platform::forms::Page> root);

private:
    void ApplyStyle();
};

} // namespace kelo
