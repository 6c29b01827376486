/*
 * Drives the slide-in menu and the popups of a menu container page on behalf of its renderer. The
 * renderer's callbacks bring in the page, the layout passes and size changes; the handler hooks
 * its own actions into the page and keeps the resulting frames and backdrop as state. Menu and
 * popup share one backdrop, and backdropForPopup_ tells whose it is. The screen size is static,
 * shared by all handlers and fed by ReportViewport.
 */
#include "head/app/SlideMenuHandler.h"

#include <algorithm>
#include <vector>

namespace kelo::head {

namespace {

// The handlers of the menu containers on screen, which follow the viewport.
// Main thread only, as the handlers are.
std::vector<SlideMenuHandler*>& LiveHandlers() {
    static std::vector<SlideMenuHandler*> handlers;
    return handlers;
}

// Runs the member on the handler while it lives; an action left on a page
// by a renderer that is gone does nothing.
template <class F>
auto WhileAlive(const std::shared_ptr<SlideMenuHandler*>& self, F action) {
    // The weak pointer watches self_, a small shared cell holding the handler's address. The cell
    // goes with the handler, so lock fails from then on and the action is skipped.
    return [weak = std::weak_ptr<SlideMenuHandler*>(self), action](auto&&... args) {
        if (const auto alive = weak.lock()) action(**alive, args...);
    };
}

} // namespace

// A phone's portrait screen until a tab reports its viewport.
double SlideMenuHandler::ScreenWidth = 390;
double SlideMenuHandler::ScreenHeight = 844;
// MainScreenWidth and MainScreenHeight hold the viewport last reported; ScreenWidth and
// ScreenHeight are the size that menus and popups are laid out in.
double SlideMenuHandler::MainScreenWidth = 390;
double SlideMenuHandler::MainScreenHeight = 844;

void SlideMenuHandler::ReportViewport(double width, double height) {
    if (width <= 0 || height <= 0) return;
    // A copy, so the loop stays valid if a handler is created or destroyed while the others are
    // being told.
    const std::vector<SlideMenuHandler*> handlers = LiveHandlers();
    for (SlideMenuHandler* handler : handlers) handler->ViewWillTransitionToSize(width, height);
    MainScreenWidth = width;
    MainScreenHeight = height;
    // With no handler alive nobody has worked out the layout size, so it is taken straight from
    // the report.
    if (handlers.empty()) {
        ScreenWidth = width;
        ScreenHeight = height;
    }
}

SlideMenuHandler::SlideMenuHandler(ISlideMenuRenderer& renderer)
    : renderer_(renderer), self_(std::make_shared<SlideMenuHandler*>(this)) {
    renderer_.ViewDidAppearCallback = [this] { ViewDidAppear(); };
    renderer_.ElementChangedCallback = [this](platform::forms::Element* element) { OnElementChanged(element); };
    renderer_.ViewDidLayoutSubviewsCallback = [this] { ViewDidLayoutSubviews(); };
    renderer_.ViewDidDisappearCallback = [this] { ViewDidDisappear(); };
    renderer_.ViewWillTransitionToSizeCallback = [this](double width, double height) {
        ViewWillTransitionToSize(width, height);
    };
    LiveHandlers().push_back(this);
}

SlideMenuHandler::~SlideMenuHandler() { std::erase(LiveHandlers(), this); }

MenuView* SlideMenuHandler::Menu() const { return menuPage_ ? menuPage_->Menu().get() : nullptr; }

bool SlideMenuHandler::HasMenu() const { return Menu() != nullptr; }

bool SlideMenuHandler::HasPopups() const { return popupPage_ && !popupPage_->Popups().empty(); }

void SlideMenuHandler::OnElementChanged(platform::forms::Element* element) {
    auto* page = dynamic_cast<MenuContainerPage*>(element);
    // Any other kind of element, or null, leaves both pointers null; HasMenu and HasPopups then
    // answer false and the set-up calls below do nothing.
    menuPage_ = page;
    popupPage_ = page;
    ScreenHeight = MainScreenHeight;
    ScreenWidth = MainScreenWidth;
    SetUpMenu();
    SetUpPopups();
}

void SlideMenuHandler::SetUpMenu() {
    if (!HasMenu() || dragHelper_) return;
    MenuView& menu = *Menu();
    dragHelper_ = menu.CreateDragHelper(1);
    dragHelper_->UpdateScreen(menu, ScreenWidth, ScreenHeight);
    dragHelper_->LayoutCallback = [this](double left, double top, double right, double bottom) {
        menuFrame_ = {left, top, right, bottom};
    };
    dragHelper_->BackdropCallback = [this](bool show, double alpha) {
        if (show) ShowMenuBackdrop(alpha);
        else HideMenuBackdrop();
    };
    // The browser animates the move over the menu's animation time.
    menuPage_->ShowMenuAction = WhileAlive(self_, [](SlideMenuHandler& handler) {
        if (handler.dragHelper_) handler.dragHelper_->LayoutMenu(true);
    });
    menuPage_->HideMenuAction = WhileAlive(self_, [](SlideMenuHandler& handler) {
        if (handler.dragHelper_) handler.dragHelper_->LayoutMenu(false);
    });
    // UpdateScreen ran before LayoutCallback was set, so the first rectangle has to be fetched
    // here; later ones arrive through the callback.
    menuFrame_ = dragHelper_->CurrentRect();
    menuHidden_ = !menu.IsVisible();
}

// States 1, 2 and 3 begin, continue and end a drag. A move counts only with a single touch, so a
// second finger leaves the menu where it is without ending the drag.
void SlideMenuHandler::HandleMenuPan(int state, double x, double y, int touches) {
    if (!dragHelper_) return;
    switch (state) {
    case 1: dragHelper_->DragBegin(x, y); break;
    case 2:
        if (touches == 1) dragHelper_->DragMove(x, y);
        break;
    case 3: dragHelper_->DragEnd(); break;
    default: break;
    }
}

void SlideMenuHandler::ShowMenuBackdrop(double alpha) {
    if (!HasMenu()) return;
    const platform::core::Color colour = Menu()->BackdropColor;
    // The drag's alpha scales the colour's own: a backdrop colour with alpha 0.5 at a drag alpha
    // of 0.5 is drawn at 0.25.
    backdrop_ = platform::core::Color(colour.R(), colour.G(), colour.B(), alpha * colour.A());
    backdropForPopup_ = false;
}

// Only the menu's own backdrop: a popup's stays while its popup is up.
void SlideMenuHandler::HideMenuBackdrop() {
    if (!backdropForPopup_) backdrop_.reset();
}

void SlideMenuHandler::RequestHideMenu() {
    if (menuPage_) menuPage_->HideMenu();
}

void SlideMenuHandler::RequestHidePopup() {
    if (popupPage_) popupPage_->HidePopup();
}

void SlideMenuHandler::SetUpPopups() {
    if (!HasPopups()) return;
    popupPage_->ShowPopupAction = WhileAlive(self_, [](SlideMenuHandler& handler, const std::string& name) {
        handler.ShowPopup(name);
    });
    popupPage_->HidePopupAction = WhileAlive(self_, [](SlideMenuHandler& handler) { handler.HidePopup(); });
}

// The pointer is borrowed from the page, which keeps the popup; null means there is no page or no
// popup of that name.
PopupView* SlideMenuHandler::PopupNamed(const std::string& name) const {
    if (!popupPage_) return nullptr;
    const auto found = popupPage_->Popups().find(name);
    return found == popupPage_->Popups().end() ? nullptr : found->second.get();
}

// One popup at a time: a request is dropped while currentPopupName_ is set, and HidePopupBackdrop
// clears it. An unknown name is dropped too, as is an empty one unless the page has exactly one
// popup.
void SlideMenuHandler::ShowPopup(const std::string& requested) {
    if (!currentPopupName_.empty() || !HasPopups()) return;
    std::string name = requested;
    if (!PopupNamed(name)) {
        // A request without a name means the page's only popup.
        if (!name.empty() || popupPage_->Popups().size() != 1) return;
        name = popupPage_->Popups().begin()->first;
    }
    // Set before the layout, because LayoutPopup finds its popup by this name.
    currentPopupName_ = name;
    PopupView* popup = PopupNamed(name);
    if (LayoutPopup().IsEmpty()) return;
    popupOnScreen_ = popup;
    ShowPopupBackdrop(popup->BackgroundColor());
    popup->IsShowing = true;
    popup->HideCallback = WhileAlive(self_, [popup](SlideMenuHandler& handler) {
        handler.HidePopupBackdrop();
        popup->IsShowing = false;
    });
}

// A requested size wins; otherwise the popup fills the screen less its margin on both sides. With
// ScreenWidth 390 and LeftMargin 20 the width is 350 and the right edge 370; with RequestedWidth
// 200 the right edge is 220. Without a current popup the result is an empty rectangle and
// popupFrame_ is left alone.
MenuRect SlideMenuHandler::LayoutPopup() {
    if (currentPopupName_.empty()) return {};
    const PopupView* popup = PopupNamed(currentPopupName_);
    if (!popup) return {};
    const double width = popup->RequestedWidth > 0 ? popup->RequestedWidth : ScreenWidth - 2 * popup->LeftMargin;
    const double height = popup->RequestedHeight > 0 ? popup->RequestedHeight : ScreenHeight - 2 * popup->TopMargin;
    popupFrame_ = {popup->LeftMargin, popup->TopMargin, popup->LeftMargin + width, popup->TopMargin + height};
    return popupFrame_;
}

void SlideMenuHandler::ShowPopupBackdrop(platform::core::Color colour) {
    if (!HasPopups()) return;
    backdrop_ = colour;
    backdropForPopup_ = true;
}

void SlideMenuHandler::HidePopupBackdrop() {
    currentPopupName_.clear();
    popupOnScreen_ = nullptr;
    // A backdrop that belongs to the menu stays, since the menu may still be open.
    if (backdropForPopup_) backdrop_.reset();
    backdropForPopup_ = false;
}

void SlideMenuHandler::HidePopup() {
    HidePopupBackdrop();
    if (!popupPage_) return;
    for (const auto& [name, popup] : popupPage_->Popups()) {
        if (popup->IsShowing) {
            popup->IsShowing = false;
            // ShowPopup lets only one popup be up at a time, so the first one found is enough.
            break;
        }
    }
}

void SlideMenuHandler::ViewDidAppear() {
    if (HasMenu()) menuOnScreen_ = true;
}

void SlideMenuHandler::ViewDidLayoutSubviews() { LayoutPopup(); }

void SlideMenuHandler::ViewDidDisappear() {
    menuOnScreen_ = false;
    // The first call clears a backdrop of the menu, the second one of a popup, so none is left
    // whoever it belonged to.
    HideMenuBackdrop();
    HidePopupBackdrop();
}

// The new size decides the orientation, while the lengths come from the sides of the last reported
// viewport. Turning 390 by 844 to 844 by 390 gives a ScreenWidth of 844 and a ScreenHeight of 390.
// The new width is also an upper limit: at 300 by 844 ScreenWidth becomes 300, not 390.
void SlideMenuHandler::ViewWillTransitionToSize(double width, double height) {
    const double longSide = std::max(MainScreenWidth, MainScreenHeight);
    const double shortSide = std::min(MainScreenWidth, MainScreenHeight);
    const bool portrait = width < height;
    ScreenHeight = portrait ? longSide : shortSide;
    ScreenWidth = std::min(portrait ? shortSide : longSide, width);
    // Popup and menu are laid out again only now, as both read the screen size just set.
    if (!currentPopupName_.empty()) LayoutPopup();
    if (dragHelper_ && HasMenu()) {
        menuFrame_ = dragHelper_->UpdateScreen(*Menu(), ScreenWidth, ScreenHeight);
        dragHelper_->LayoutCurrent();
    }
}

} // namespace kelo::head
