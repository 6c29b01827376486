#include "shared/ui/MenuContainer.h"

#include <algorithm>
#include <utility>

namespace kelo {

namespace {

// Without a requested width the menu covers this share of the screen, so
// that a strip of the page stays in sight to tap it closed.
constexpr double DefaultWidthShare = 0.8;

} // namespace

MenuDragHelper::MenuDragHelper(MenuView& view, double scale) : scale_(scale > 0 ? scale : 1) {
    width_ = MenuWidthFor(view);
    left_ = -width_;
}

double MenuDragHelper::MenuWidthFor(const MenuView& view) const {
    const double requested = view.WidthRequest() > 0 ? view.WidthRequest() * scale_ : screenWidth_ * DefaultWidthShare;
    return std::max(0.0, std::min(requested, screenWidth_));
}

MenuRect MenuDragHelper::UpdateScreen(MenuView& view, double screenWidth, double screenHeight) {
    screenWidth_ = std::max(0.0, screenWidth);
    screenHeight_ = std::max(0.0, screenHeight);
    width_ = MenuWidthFor(view);
    left_ = shown_ ? 0 : -width_;
    return CurrentRect();
}

MenuRect MenuDragHelper::ShownRect() const noexcept { return {0, 0, width_, screenHeight_}; }

MenuRect MenuDragHelper::HiddenRect() const noexcept { return {-width_, 0, 0, screenHeight_}; }

MenuRect MenuDragHelper::CurrentRect() const noexcept { return {left_, 0, left_ + width_, screenHeight_}; }

void MenuDragHelper::Report() {
    const MenuRect rect = CurrentRect();
    if (LayoutCallback) LayoutCallback(rect.Left, rect.Top, rect.Right, rect.Bottom);
    const double alpha = width_ > 0 ? (left_ + width_) / width_ : 0;
    if (BackdropCallback) BackdropCallback(alpha > 0, alpha);
}

void MenuDragHelper::LayoutMenu(bool shown) {
    shown_ = shown;
    dragging_ = false;
    left_ = shown ? 0 : -width_;
    Report();
}

void MenuDragHelper::DragBegin(double x, double) {
    dragging_ = true;
    dragStartX_ = x;
    dragStartLeft_ = left_;
}

void MenuDragHelper::DragMove(double x, double) {
    if (!dragging_) return;
    left_ = std::clamp(dragStartLeft_ + (x - dragStartX_), -width_, 0.0);
    Report();
}

void MenuDragHelper::DragEnd() {
    if (!dragging_) return;
    LayoutMenu(left_ > -width_ / 2);
}

std::unique_ptr<MenuDragHelper> MenuView::CreateDragHelper(double scale) {
    return std::make_unique<MenuDragHelper>(*this, scale);
}

MenuContainerPage::MenuContainerPage() = default;

MenuContainerPage::~MenuContainerPage() {
    if (menu_) menu_->SetParent(nullptr);
    for (const auto& [name, popup] : popups_) popup->SetParent(nullptr);
}

void MenuContainerPage::SetMenu(std::shared_ptr<MenuView> menu) {
    if (menu_) menu_->SetParent(nullptr);
    menu_ = std::move(menu);
    if (menu_) menu_->SetParent(this);
}

void MenuContainerPage::AddPopup(std::string name, std::shared_ptr<PopupView> popup) {
    if (!popup) return;
    popup->SetParent(this);
    auto& slot = popups_[std::move(name)];
    if (slot) slot->SetParent(nullptr);
    slot = std::move(popup);
}

void MenuContainerPage::ShowMenu() {
    if (ShowMenuAction) ShowMenuAction();
}

void MenuContainerPage::HideMenu() {
    if (HideMenuAction) HideMenuAction();
}

void MenuContainerPage::ShowPopup(const std::string& name) {
    if (ShowPopupAction) ShowPopupAction(name);
}

void MenuContainerPage::HidePopup() {
    if (HidePopupAction) HidePopupAction();
}

void MenuContainerPage::CollectLogicalChildren(std::vector<platform::forms::Element*>& children) const {
    ContentPage::CollectLogicalChildren(children);
    if (menu_) children.push_back(menu_.get());
    for (const auto& [name, popup] : popups_) children.push_back(popup.get());
}

} // namespace kelo
