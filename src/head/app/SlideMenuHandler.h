#pragma once

#include "platform/core/Color.h"
#include "shared/ui/MenuContainer.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform::forms {
class Element;
} // namespace platform::forms

namespace kelo::head {

// What a menu container's renderer hands on to its slide-menu handler: one
// optional callback per step of the page's life on screen.
class ISlideMenuRenderer {
public:
    virtual ~ISlideMenuRenderer() = default;

    std::function<void()> ViewDidAppearCallback;
    std::function<void(platform::forms::Element*)> ElementChangedCallback;
    std::function<void()> ViewDidLayoutSubviewsCallback;
    std::function<void()> ViewDidDisappearCallback;
    std::function<void(double, double)> ViewWillTransitionToSizeCallback;
};

// Where the slide-over menu, the dimming backdrop and the popup of a menu
// container are, for its renderer to draw. A menu's drag arrives as begin,
// move and end from the browser; the drag helper decides where the menu
// goes and how dark the backdrop is.
class SlideMenuHandler {
public:
    // Fills the renderer's five callbacks.
    explicit SlideMenuHandler(ISlideMenuRenderer& renderer);
    ~SlideMenuHandler();
    SlideMenuHandler(const SlideMenuHandler&) = delete;
    SlideMenuHandler& operator=(const SlideMenuHandler&) = delete;

    // The screen the layout uses; follows the viewport of the most recently
    // active tab (a resize is a rotation).
    static double ScreenWidth;
    static double ScreenHeight;
    // The screen's own bounds: the viewport as last reported.
    static double MainScreenWidth;
    static double MainScreenHeight;
    // A tab reported its viewport: every live handler sees the size
    // transition, then the reported size becomes the screen's bounds.
    static void ReportViewport(double width, double height);

    void OnElementChanged(platform::forms::Element* element);
    void ViewDidAppear();
    void ViewDidLayoutSubviews();
    void ViewDidDisappear();
    void ViewWillTransitionToSize(double width, double height);

    // Pan states as the gesture reports them: 1 began, 2 changed, 3 ended.
    void HandleMenuPan(int state, double x, double y, int touches);
    void RequestHideMenu();
    void RequestHidePopup();

    bool HasMenu() const;
    bool HasPopups() const;
    MenuRect LayoutPopup();

    // What the renderer draws.
    const MenuDragHelper* DragHelper() const noexcept { return dragHelper_.get(); }
    MenuView* Menu() const;
    bool MenuOnScreen() const noexcept { return menuOnScreen_; }
    bool MenuHidden() const noexcept { return menuHidden_; }
    const MenuRect& MenuFrame() const noexcept { return menuFrame_; }
    // The backdrop's colour while there is one.
    const std::optional<platform::core::Color>& Backdrop() const noexcept { return backdrop_; }
    // Whether the backdrop dims for the popup (else for the menu).
    bool BackdropForPopup() const noexcept { return backdropForPopup_; }
    const std::string& CurrentPopupName() const noexcept { return currentPopupName_; }
    // The popup on screen; null when none.
    PopupView* CurrentPopup() const noexcept { return popupOnScreen_; }
    const MenuRect& PopupFrame() const noexcept { return popupFrame_; }

private:
    void SetUpMenu();
    void SetUpPopups();
    void ShowMenuBackdrop(double alpha);
    void HideMenuBackdrop();
    void ShowPopupBackdrop(platform::core::Color colour);
    void HidePopupBackdrop();
    void ShowPopup(const std::string& name);
    void HidePopup();
    PopupView* PopupNamed(const std::string& name) const;

    ISlideMenuRenderer& renderer_;
    MenuContainerPage* menuPage_ = nullptr;
    MenuContainerPage* popupPage_ = nullptr;
    std::unique_ptr<MenuDragHelper> dragHelper_;
    bool menuOnScreen_ = false;
    bool menuHidden_ = true;
    MenuRect menuFrame_;
    std::optional<platform::core::Color> backdrop_;
    bool backdropForPopup_ = false;
    std::string currentPopupName_;
    PopupView* popupOnScreen_ = nullptr;
    MenuRect popupFrame_;
    // Lets actions left on the page by a handler that is gone do nothing.
    std::shared_ptr<SlideMenuHandler*> self_;
};

} // namespace kelo::head
