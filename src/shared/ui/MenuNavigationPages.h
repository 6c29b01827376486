#pragma once

#include "platform/async/Task.h"
#include "platform/forms/NavigationPage.h"

#include <memory>
#include <string_view>

// The navigation pages whose pages get pull-down menus in their bars, and
// what those menus ask of a page's view model.
namespace kelo {

// Which of the menu pages a page is; the bar of a menu navigation page
// dresses its toolbar items by the kind of its current page.
enum class MenuPageKind { None = 0, DocumentList = 1, MenuPage = 2, Kind3 = 3, Kind4 = 4, Kind5 = 5, Kind6 = 6, Kind7 = 7 };

class MenuPageKinds {
public:
    static const platform::forms::BindableProperty KindProperty;
    static MenuPageKind Get(const platform::forms::BindableObject& page);
    static void Set(platform::forms::BindableObject& page, MenuPageKind kind);
};

// The toolbar item titles that the bar turns into menus and symbols.
struct MenuToolbarTitles {
    static constexpr std::string_view MenuA = "Documents";
    static constexpr std::string_view ImageI = "Camera";
};

// The document list's menu (the first navigation page's).
class IDocumentMenuActions {
public:
    virtual ~IDocumentMenuActions() = default;
    virtual platform::async::Task<> ImportDocumentAsync() = 0;
    virtual platform::async::Task<> ScanDocumentAsync() = 0;
};

// The menu page's menu (the second navigation page's).
class IMenuPageActions {
public:
    virtual ~IMenuPageActions() = default;
    virtual platform::async::Task<> ShareAsync() = 0;
    virtual platform::async::Task<> EditCaptionAsync() = 0;
    virtual platform::async::Task<> DeleteAsync() = 0;
};

class MenuNavigationPageA : public platform::forms::NavigationPage {
public:
    KELO_ELEMENT_KIND(MenuNavigationPageA, platform::forms::NavigationPage)
    using NavigationPage::NavigationPage;
};

class MenuNavigationPageB : public platform::forms::NavigationPage {
public:
    KELO_ELEMENT_KIND(MenuNavigationPageB, platform::forms::NavigationPage)
    using NavigationPage::NavigationPage;
};

} // namespace kelo
