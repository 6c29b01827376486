#pragma once

#include "platform/core/Color.h"
#include "platform/forms/Layouts.h"
#include "platform/forms/Page.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

// A page that slides a menu over its content and shows named popups above
// it. The page only holds the views and the actions; the head draws them
// and fills the actions when it first shows the page.
namespace kelo {

class MenuView;

// A rectangle by its edges, as the drag helper reports the menu's place.
struct MenuRect {
    double Left = 0;
    double Top = 0;
    double Right = 0;
    double Bottom = 0;

    double Width() const noexcept { return Right - Left; }
    double Height() const noexcept { return Bottom - Top; }
    bool IsEmpty() const noexcept { return Width() <= 0 || Height() <= 0; }
    friend bool operator==(const MenuRect&, const MenuRect&) = default;
};

// Knows where the menu sits when shown and when hidden, and follows a drag
// between the two. The menu slides in from the leading edge over the full
// height; a drag that ends with the menu more than half out leaves it shown.
class MenuDragHelper {
public:
    MenuDragHelper(MenuView& view, double scale);
    virtual ~MenuDragHelper() = default;

    // Where the menu is to be laid out: left, top, right, bottom.
    std::function<void(double, double, double, double)> LayoutCallback;
    // Whether a backdrop is to show, and how opaque (0 hidden .. 1 shown).
    std::function<void(bool, double)> BackdropCallback;

    // The screen the menu slides over changed (a first size, a rotation);
    // returns the menu's rectangle in its current position.
    MenuRect UpdateScreen(MenuView& view, double screenWidth, double screenHeight);

    MenuRect ShownRect() const noexcept;
    MenuRect HiddenRect() const noexcept;
    MenuRect CurrentRect() const noexcept;
    bool IsShown() const noexcept { return shown_; }
    double MenuWidth() const noexcept { return width_; }

    // Lays the menu out shown or hidden, through both callbacks.
    void LayoutMenu(bool shown);
    // Lays the menu out again where it is.
    void LayoutCurrent() { LayoutMenu(shown_); }

    // A drag by a finger or the mouse, in screen points.
    void DragBegin(double x, double y);
    void DragMove(double x, double y);
    void DragEnd();
    bool IsDragging() const noexcept { return dragging_; }

private:
    void Report();
    double MenuWidthFor(const MenuView& view) const;

    double scale_;
    double screenWidth_ = 0;
    double screenHeight_ = 0;
    double width_ = 0;
    double left_ = 0;        // the menu's left edge now
    bool shown_ = false;
    bool dragging_ = false;
    double dragStartX_ = 0;
    double dragStartLeft_ = 0;
};

// The menu's view: its content slides; the rest of the page dims behind it.
class MenuView : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(MenuView, platform::forms::ContentView)

    // Colour of the dimming backdrop when the menu is fully shown.
    platform::core::Color BackdropColor{0, 0, 0, 0.5};
    // Over the whole window (above the bars) rather than over the page.
    bool IsFullWindow = false;
    // How long showing or hiding takes.
    int AnimationTimeMilliseconds = 250;

    // The drag helper for this view.
    virtual std::unique_ptr<MenuDragHelper> CreateDragHelper(double scale);
};

// A view shown above the page, placed by its margins and requested size
// (0 = the screen less both margins).
class PopupView : public platform::forms::ContentView {
public:
    KELO_ELEMENT_KIND(PopupView, platform::forms::ContentView)

    double LeftMargin = 0;
    double TopMargin = 0;
    double RequestedWidth = 0;
    double RequestedHeight = 0;
    // Set by whoever shows the popup.
    bool IsShowing = false;
    // Set by whoever shows the popup: closes it.
    std::function<void()> HideCallback;

    // The popup closes itself.
    void Hide() {
        if (HideCallback) HideCallback();
    }
};

class MenuContainerPage : public platform::forms::ContentPage {
public:
    KELO_ELEMENT_KIND(MenuContainerPage, platform::forms::ContentPage)

    MenuContainerPage();
    ~MenuContainerPage() override;

    const std::shared_ptr<MenuView>& Menu() const noexcept { return menu_; }
    void SetMenu(std::shared_ptr<MenuView> menu);

    const std::map<std::string, std::shared_ptr<PopupView>>& Popups() const noexcept { return popups_; }
    void AddPopup(std::string name, std::shared_ptr<PopupView> popup);

    // Filled by the head.
    std::function<void()> ShowMenuAction;
    std::function<void()> HideMenuAction;
    std::function<void(const std::string&)> ShowPopupAction;
    std::function<void()> HidePopupAction;

    // Do nothing until the head has filled the actions.
    void ShowMenu();
    void HideMenu();
    void ShowPopup(const std::string& name);
    void HidePopup();

protected:
    void CollectLogicalChildren(std::vector<platform::forms::Element*>& children) const override;

private:
    std::shared_ptr<MenuView> menu_;
    std::map<std::string, std::shared_ptr<PopupView>> popups_;
};

} // namespace kelo
