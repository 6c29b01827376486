/*
 * Keeps a stack of pages whose last element is the one on view, and keeps the pages' parents and
 * their appearing and disappearing events in step with it. A change reaches the stack first, and
 * ShowTopAfter then sends the events. A popped page loses its parent last, so its disappearing
 * handlers can still navigate through this page. The root goes in by the same push as later pages
 * and is never popped.
 */
#include "platform/forms/NavigationPage.h"

#include "platform/async/Dispatcher.h"
#include "platform/core/Errors.h"
#include "platform/forms/Colors.h"

#include <utility>

namespace platform::forms {

using P = BindableProperty;

const P NavigationPage::BarBackgroundColorProperty =
    P::Create<core::Color, NavigationPage>("BarBackgroundColor", Colors::Default);
const P NavigationPage::BarTextColorProperty = P::Create<core::Color, NavigationPage>("BarTextColor", Colors::Default);
const P NavigationPage::HasNavigationBarProperty = P::CreateAttached<bool, NavigationPage>("HasNavigationBar", true);

namespace {

// A page belongs to one container at a time.
void RequireFree(const std::shared_ptr<Page>& page) {
    if (!page) throw core::ArgumentNullException("page");
    if (page->RealParent()) throw core::InvalidOperationException("The page already has a parent");
}

} // namespace

NavigationPage::NavigationPage(std::shared_ptr<Page> root) {
    // Push would reject null too, but its exception would name the argument "page" instead of
    // "root".
    if (!root) throw core::ArgumentNullException("root");
    Push(std::move(root));
}

NavigationPage::~NavigationPage() = default;

bool NavigationPage::GetHasNavigationBar(const BindableObject& page) {
    return page.GetValue<bool>(HasNavigationBarProperty);
}

void NavigationPage::SetHasNavigationBar(BindableObject& page, bool value) {
    page.SetValue(HasNavigationBarProperty, value);
}

std::shared_ptr<Page> NavigationPage::CurrentPage() const {
    return stack_.empty() ? nullptr : stack_.back();
}

std::shared_ptr<Page> NavigationPage::RootPage() const {
    return stack_.empty() ? nullptr : stack_.front();
}

Page* NavigationPage::ShownChild() const {
    return stack_.empty() ? nullptr : stack_.back().get();
}

async::Task<> NavigationPage::PushAsync(std::shared_ptr<Page> page, bool /*animated*/) {
    Push(std::move(page));
    co_return;
}

async::Task<std::shared_ptr<Page>> NavigationPage::PopAsync(bool /*animated*/) {
    co_return Pop();
}

async::Task<> NavigationPage::PopToRootAsync(bool /*animated*/) {
    if (stack_.size() <= 1) co_return;
    // Keep the popped pages alive until they are told they are gone.
    std::vector<std::shared_ptr<Page>> popped(stack_.begin() + 1, stack_.end());
    // The raw pointer outlives the resize because popped shares ownership of the page. With root,
    // A and B on the stack, B disappears, root appears, then A and B lose their parent.
    Page* previousTop = stack_.back().get();
    stack_.resize(1);
    ShowTopAfter(previousTop);
    // The parent check leaves alone a page that a handler has already given to another container.
    for (const auto& page : popped)
        if (page->RealParent() == this) page->SetParent(nullptr);
}

void NavigationPage::Push(std::shared_ptr<Page> page) {
    // Checked before anything changes, so a rejected page leaves the stack as it was.
    RequireFree(page);
    Page* previousTop = ShownChild();
    stack_.push_back(page);
    // The parent is set before the events, so that a handler of the appearing page already finds
    // this navigation page above it.
    page->SetParent(this);
    ShowTopAfter(previousTop);
}

std::shared_ptr<Page> NavigationPage::Pop() {
    if (stack_.size() <= 1) return nullptr;
    auto popped = std::move(stack_.back());
    stack_.pop_back();
    ShowTopAfter(popped.get());
    if (popped->RealParent() == this) popped->SetParent(nullptr);
    // As a closed modal page: it may be popping itself from one of its controls.
    async::Dispatcher::Main().Post([popped] {});
    return popped;
}

void NavigationPage::ShowTopAfter(Page* previousTop) {
    // While this page is hidden the stack changes without events; its own SendAppearing later
    // reaches whichever page is then on top.
    if (!IsShown()) return;
    if (previousTop) previousTop->SendDisappearing();
    // The top is read after the disappearing handlers have run, so a change they made to the stack
    // is taken into account.
    if (auto* top = ShownChild()) top->SendAppearing();
}

bool NavigationPage::OnBackButtonPressed() {
    if (auto* top = ShownChild(); top && top->SendBackButtonPressed()) return true;
    // With just the root left Pop returns null, so the press is reported as not handled and the
    // caller can act on it.
    return Pop() != nullptr;
}

void NavigationPage::CollectLogicalChildren(std::vector<Element*>& children) const {
    Page::CollectLogicalChildren(children);
    // Covered pages are included, from the root up, not just the one on view.
    for (const auto& page : stack_) children.push_back(page.get());
}

} // namespace platform::forms
