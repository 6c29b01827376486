#pragma once

#include "platform/async/Task.h"
#include "platform/core/Color.h"
#include "platform/forms/Page.h"

#include <memory>
#include <vector>

namespace platform::forms {

// A stack of pages with a navigation bar; the top page is the one shown.
// The pages of the stack take the navigation page as their parent, so that
// their Navigation pushes and pops here.
class NavigationPage : public Page {
public:
    KELO_ELEMENT_KIND(NavigationPage, Page)

    NavigationPage() = default;
    // ArgumentNullException for a null root.
    explicit NavigationPage(std::shared_ptr<Page> root);
    ~NavigationPage() override;

    KELO_BINDABLE_PROPERTY(core::Color, BarBackgroundColor)
    KELO_BINDABLE_PROPERTY(core::Color, BarTextColor)

    // Whether the bar is shown while the page it is set on is the top page.
    static const BindableProperty HasNavigationBarProperty;
    static bool GetHasNavigationBar(const BindableObject& page);
    static void SetHasNavigationBar(BindableObject& page, bool value);

    // The top page, or null for an empty stack.
    std::shared_ptr<Page> CurrentPage() const;
    std::shared_ptr<Page> RootPage() const;
    const std::vector<std::shared_ptr<Page>>& Stack() const noexcept { return stack_; }

    // The first page pushed on an empty stack becomes its root. The shown
    // top disappears and the pushed page appears, while this page is shown.
    // ArgumentNullException for null; InvalidOperationException for a page
    // that already has a parent.
    async::Task<> PushAsync(std::shared_ptr<Page> page, bool animated = true);
    // The popped page; null (and nothing changes) when only the root is left.
    async::Task<std::shared_ptr<Page>> PopAsync(bool animated = true);
    // Pops every page above the root; only the top one was shown, so only it disappears.
    async::Task<> PopToRootAsync(bool animated = true);

    Page* ShownChild() const override;

protected:
    // The top page first; then a page above the root is popped.
    bool OnBackButtonPressed() override;
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    void Push(std::shared_ptr<Page> page);
    std::shared_ptr<Page> Pop();
    // The new top appears after the old one disappeared, while this page is shown.
    void ShowTopAfter(Page* previousTop);

    std::vector<std::shared_ptr<Page>> stack_;
};

} // namespace platform::forms
