#pragma once

#include "platform/forms/BindableObject.h"
#include "platform/web/render/ElementRenderer.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelo::head {

// A bar item title that stands for one of the system's bar items, and how
// that item is drawn: a symbol button, or a space between the buttons.
struct SystemBarItem {
    std::string_view Title;
    int Value;              // the platform's number for the item
    std::string_view Symbol; // empty for the two spaces
};

// Where a page's bar item stands: a leading one before the title (the
// platform's left bar button item), the others after it.
class BarItemPlacement {
public:
    static const platform::forms::BindableProperty IsLeadingProperty;
    static bool IsLeading(const platform::forms::BindableObject& item);
    static void SetIsLeading(platform::forms::BindableObject& item, bool leading);
};

// The system item for a toolbar item title; nothing for any other title.
std::optional<SystemBarItem> SystemItemForTitle(std::string_view title);

// The symbol a tab with the tag shows; empty for tags without one.
std::string_view TabSymbol(int tag);

// The name of a tab icon's selected variant.
std::string SelectedIconName(std::string iconName);

// The fixed identifiers of the bar's pull-down menu actions.
struct MenuActionIds {
    static constexpr std::string_view Import = "kelo.bar.document.import";
    static constexpr std::string_view Scan = "kelo.bar.document.scan";
    static constexpr std::string_view Share = "kelo.bar.page.share";
    static constexpr std::string_view Note = "kelo.bar.page.note";
    static constexpr std::string_view Caption = "kelo.bar.page.caption";
    static constexpr std::string_view DeleteCancel = "kelo.delete.cancel";
    static constexpr std::string_view Delete = "kelo.delete.confirm";
};

// The head's navigation bars (system items, pull-down menus), the tab bar's
// symbols, the menu container with its slide-over menu and popups, and the
// sheets; each over the stock renderer of its kind, which must be
// registered first.
void RegisterNavigationRenderers(platform::web::WebRendererRegistry& registry);

} // namespace kelo::head
