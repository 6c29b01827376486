/*
 * Gives a page its navigation, its dialogs and its cycle of appearing and disappearing. Navigation
 * is forwarded: pushes and pops go to the closest navigation page, modal pages to the current
 * application. A dialog call packs its texts into a request and awaits the answer of the
 * registered presenter. Appearing runs from a page down to its shown child and disappearing runs
 * back up, with one flag per page that makes repeated calls do nothing. A content page adds a
 * single view whose parent follows the Content property.
 */
#include "platform/forms/Page.h"

#include "platform/core/DependencyService.h"
#include "platform/core/Errors.h"
#include "platform/forms/Application.h"
#include "platform/forms/IAlertPresenter.h"
#include "platform/forms/NavigationPage.h"

#include <utility>

namespace platform::forms {
namespace {

using P = BindableProperty;

// A page's navigation: the stack of the nearest navigation page up the tree
// (found at each call, because the page may move), and the modal stack of
// the current application.
class PageNavigation final : public INavigation {
public:
    explicit PageNavigation(Page& owner) : owner_(owner) {}

    std::vector<std::shared_ptr<Page>> NavigationStack() const override {
        // The caller gets a copy of the stack, which later pushes and pops do not change. Outside
        // a navigation page the result is empty, whereas pushing or popping there throws.
        if (const auto* navigation = FindNavigationPage()) return navigation->Stack();
        return {};
    }

    std::vector<std::shared_ptr<Page>> ModalStack() const override {
        if (const auto* app = Application::Current()) return app->ModalStack();
        return {};
    }

    async::Task<> PushAsync(std::shared_ptr<Page> page, bool animated) override {
        co_await RequireNavigationPage().PushAsync(std::move(page), animated);
    }

    async::Task<std::shared_ptr<Page>> PopAsync(bool animated) override {
        co_return co_await RequireNavigationPage().PopAsync(animated);
    }

    async::Task<> PopToRootAsync(bool animated) override {
        co_await RequireNavigationPage().PopToRootAsync(animated);
    }

    async::Task<> PushModalAsync(std::shared_ptr<Page> page, bool /*animated*/) override {
        co_await RequireApplication().PushModalAsync(std::move(page));
    }

    async::Task<std::shared_ptr<Page>> PopModalAsync(bool /*animated*/) override {
        co_return co_await RequireApplication().PopModalAsync();
    }

private:
    NavigationPage* FindNavigationPage() const {
        // The search starts at the owner itself, so a navigation page's own navigation works on
        // its own stack, even when it is nested inside another navigation page.
        for (Element* element = &owner_; element; element = element->Parent())
            if (auto* navigation = dynamic_cast<NavigationPage*>(element)) return navigation;
        return nullptr;
    }

    NavigationPage& RequireNavigationPage() const {
        auto* navigation = FindNavigationPage();
        if (!navigation)
            throw core::InvalidOperationException("The page is not inside a navigation page; push and pop need one");
        return *navigation;
    }

    static Application& RequireApplication() {
        auto* app = Application::Current();
        if (!app) throw core::InvalidOperationException("Modal navigation needs a running application");
        return *app;
    }

    // A plain reference is enough, because the page owns this object through navigation_.
    Page& owner_;
};

// Looks the presenter up for each dialog and throws when there is none, so callers need no null
// check.
std::shared_ptr<IAlertPresenter> RequirePresenter() {
    auto presenter = core::DependencyService::TryGet<IAlertPresenter>();
    if (!presenter) throw core::InvalidOperationException("No alert presenter is registered; the alert cannot be shown");
    return presenter;
}

} // namespace

const P Page::TitleProperty = P::Create<std::string, Page>("Title", std::string());
const P Page::IconImageSourceProperty = P::Create<std::shared_ptr<ImageSource>, Page>("IconImageSource", nullptr);

// The change handler moves the parent link along with the content.
const P ContentPage::ContentProperty =
    P::Create<std::shared_ptr<View>, ContentPage>("Content", nullptr, {.Changed = &ContentPage::OnContentChanged});

// The navigation object just stores the reference here, so it is fine that the page is still under
// construction.
Page::Page() : navigation_(std::make_unique<PageNavigation>(*this)), toolbarItems_(*this) {}

Page::~Page() = default;

async::Task<bool> Page::DisplayAlert(std::string title, std::string message, std::string accept, std::string cancel) {
    // The local pointer lives in the coroutine's frame and keeps the presenter alive while the
    // dialog is open. The texts are taken by value for the same reason: the caller's strings may
    // be gone by the time the call resumes.
    const auto presenter = RequirePresenter();
    AlertRequest request{std::move(title), std::move(message), std::move(accept), std::move(cancel)};
    co_return co_await presenter->ShowAlert(*this, std::move(request));
}

async::Task<> Page::DisplayAlert(std::string title, std::string message, std::string cancel) {
    const auto presenter = RequirePresenter();
    // This form has no accept text, so an empty one takes its place in the request, and the
    // presenter's answer is dropped because there is no choice to report.
    AlertRequest request{std::move(title), std::move(message), std::string(), std::move(cancel)};
    (void)co_await presenter->ShowAlert(*this, std::move(request));
}

async::Task<std::string> Page::DisplayActionSheet(std::string title, std::string cancel, std::string destruction,
                                                  std::vector<std::string> buttons) {
    const auto presenter = RequirePresenter();
    ActionSheetRequest request{std::move(title), std::move(cancel), std::move(destruction), std::move(buttons)};
    co_return co_await presenter->ShowActionSheet(*this, std::move(request));
}

async::Task<std::optional<std::string>> Page::DisplayPromptAsync(std::string title, std::string message,
                                                                 std::string accept, std::string cancel,
                                                                 std::string placeholder, int maxLength,
                                                                 forms::Keyboard keyboard, std::string initialValue) {
    const auto presenter = RequirePresenter();
    PromptRequest request{std::move(title),       std::move(message), std::move(accept),
                          std::move(cancel),      std::move(placeholder), maxLength,
                          keyboard,               std::move(initialValue)};
    co_return co_await presenter->ShowPrompt(*this, std::move(request));
}

void Page::SendAppearing() {
    if (shown_) return;
    // Set before the handlers run, so that a SendDisappearing made from one of them takes effect
    // instead of stopping at its own guard. That call clears the flag again, which the checks
    // below notice.
    shown_ = true;
    // A handler may cover the page at once (a modal page shown on appearing):
    // what follows is then no longer shown.
    OnAppearing();
    if (!shown_) return;
    Appearing.Invoke(*this);
    if (!shown_) return;
    // The child is looked up after the handlers, so a page they pushed is the one that appears. If
    // it has already appeared, its own guard ignores this call.
    if (auto* child = ShownChild()) child->SendAppearing();
}

void Page::SendDisappearing() {
    if (!shown_) return;
    // The child goes first, while this page still counts as shown. For a navigation page showing
    // A, A's handlers run before those of the navigation page.
    if (auto* child = ShownChild()) child->SendDisappearing();
    // Cleared before the handlers, so a handler that causes another SendDisappearing on this page
    // does not run them twice.
    shown_ = false;
    OnDisappearing();
    Disappearing.Invoke(*this);
}

bool Page::SendBackButtonPressed() {
    return OnBackButtonPressed();
}

bool Page::OnBackButtonPressed() {
    // False means not handled. NavigationPage relies on this: when its top page returns false, it
    // pops that page.
    return false;
}

void Page::CollectLogicalChildren(std::vector<Element*>& children) const {
    VisualElement::CollectLogicalChildren(children);
    // Toolbar items count as logical children of the page, after those of the visual element.
    toolbarItems_.AppendTo(children);
}

void ContentPage::OnContentChanged(BindableObject& object, const Value& oldValue, const Value& newValue) {
    auto& owner = static_cast<Element&>(object);
    // The old view is released only if this page is still its parent; a view that has already
    // moved to another parent keeps the new one.
    if (const auto old = oldValue.As<std::shared_ptr<View>>(); old && old->RealParent() == &owner) old->SetParent(nullptr);
    // Null content is allowed and leaves the page without a child view.
    if (const auto content = newValue.As<std::shared_ptr<View>>()) content->SetParent(&owner);
}

void ContentPage::CollectLogicalChildren(std::vector<Element*>& children) const {
    Page::CollectLogicalChildren(children);
    // Read from the property at each call, so the children match the current content without a
    // separate list.
    if (const auto content = Content()) children.push_back(content.get());
}

} // namespace platform::forms
