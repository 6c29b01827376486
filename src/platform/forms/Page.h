#pragma once

#include "platform/async/Task.h"
#include "platform/core/Event.h"
#include "platform/forms/ElementCollection.h"
#include "platform/forms/INavigation.h"
#include "platform/forms/Image.h"
#include "platform/forms/MenuItem.h"
#include "platform/forms/TextElements.h"
#include "platform/forms/VisualElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::forms {

// A screen: a title, a toolbar, the navigation it can do, and the
// appearing and disappearing of its life on screen.
//
// A page appears when it becomes the shown page (the main page, the top of
// a navigation stack that is shown, the current tab, a modal page) and
// disappears when something covers or replaces it; it appears again when it
// comes back to the top. A container page appears before the page it shows
// and disappears after it. Each is raised once per change: a page that is
// shown does not appear again.
class Page : public VisualElement, public WithPadding<Page> {
public:
    KELO_ELEMENT_KIND(Page, VisualElement)

    Page();
    ~Page() override;

    KELO_BINDABLE_PROPERTY(std::string, Title)
    KELO_BINDABLE_PROPERTY(std::shared_ptr<ImageSource>, IconImageSource)

    ElementCollection<ToolbarItem>& ToolbarItems() noexcept { return toolbarItems_; }
    const ElementCollection<ToolbarItem>& ToolbarItems() const noexcept { return toolbarItems_; }

    // Raised after OnAppearing and OnDisappearing.
    core::Event<Page& /*sender*/> Appearing;
    core::Event<Page& /*sender*/> Disappearing;

    // The navigation page this page lives in (the page itself when it is
    // one) and the application's modal stack.
    INavigation& Navigation() const noexcept { return *navigation_; }

    // Whether the page is shown now (it appeared and has not disappeared since).
    bool IsShown() const noexcept { return shown_; }

    // Asks the user through the registered alert presenter (IAlertPresenter).
    // The tasks fail with InvalidOperationException when none is registered.
    // Two buttons: true for accept.
    async::Task<bool> DisplayAlert(std::string title, std::string message, std::string accept, std::string cancel);
    // One button.
    async::Task<> DisplayAlert(std::string title, std::string message, std::string cancel);
    // The text of the chosen button; the cancel text when dismissed.
    async::Task<std::string> DisplayActionSheet(std::string title, std::string cancel, std::string destruction,
                                                std::vector<std::string> buttons);
    // The entered text; nothing when cancelled.
    async::Task<std::optional<std::string>> DisplayPromptAsync(std::string title, std::string message,
                                                               std::string accept = "OK",
                                                               std::string cancel = "Cancel",
                                                               std::string placeholder = {}, int maxLength = -1,
                                                               forms::Keyboard keyboard = forms::Keyboard::Default,
                                                               std::string initialValue = {});

    // The toolkit and containers call these as the page comes and goes.
    void SendAppearing();
    void SendDisappearing();
    // The user asked to go back; true when the page (or the page it shows)
    // handled it.
    bool SendBackButtonPressed();

    // The page this one shows inside itself (a navigation page's top, the
    // current tab), or null.
    virtual Page* ShownChild() const { return nullptr; }

protected:
    virtual void OnAppearing() {}
    virtual void OnDisappearing() {}
    // True to keep the back request from going further. Containers first ask
    // the page they show.
    virtual bool OnBackButtonPressed();

    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    std::unique_ptr<INavigation> navigation_;
    ElementCollection<ToolbarItem> toolbarItems_;
    bool shown_ = false;
};

// A page with one view as its content.
class ContentPage : public Page {
public:
    KELO_ELEMENT_KIND(ContentPage, Page)

    KELO_BINDABLE_PROPERTY(std::shared_ptr<View>, Content)

protected:
    void CollectLogicalChildren(std::vector<Element*>& children) const override;

private:
    static void OnContentChanged(BindableObject& object, const Value& oldValue, const Value& newValue);
};

} // namespace platform::forms
