#pragma once

#include "platform/web/render/Html.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::forms {
class Value;
}

namespace platform::web {

class RenderContext;

// One entry of a row's context menu: an action, or a submenu when it has
// children. Titles are shown as they stand (already localised).
struct MenuEntry {
    std::string Title;
    std::string Symbol;        // symbol-icon name; empty for none
    std::string Id;            // the action's identifier; empty for none
    bool Destructive = false;  // drawn in the destructive colour
    std::string Tint;          // a CSS colour the icon keeps; empty: the menu's colour
    std::function<void()> Run; // what choosing the action does; empty does nothing
    std::vector<MenuEntry> Children;

    bool IsSubmenu() const noexcept { return !Children.empty(); }
};

// What the menu shows above its entries: the row's record at a fixed size.
struct MenuPreview {
    double Width = 0;
    double Height = 0; // 0: the content's own height (an image at its aspect)
    Node Content{"div"};
    std::function<void()> Run; // what tapping the preview does; empty: it is not tappable
};

// Draws a symbol icon by name; nullopt when the name is unknown.
using SymbolDrawer = std::function<std::optional<Node>(std::string_view symbol)>;

// The key a list row is known by in the browser: the item's Id (its record
// key) as text; empty for items without one.
std::string RowKeyOf(const forms::Value& item);

// The "⋯" button of a row with a menu, named as the context says.
Node RowMenuButton(RenderContext& context);

// The context menu that a list shows for one of its rows, while it is open.
// The browser names entries by their path ("2", then "2.1" inside the
// submenu at 2); an open submenu replaces the entries on screen, as on a
// phone. The menu is one per list: opening it for another row replaces it.
class ContextMenu {
public:
    void Open(std::string key, MenuEntry root, std::optional<MenuPreview> preview = std::nullopt);
    void Close() noexcept;
    // Replaces the preview of the open menu (drawn at each render).
    void SetPreview(std::optional<MenuPreview> preview) { preview_ = std::move(preview); }
    bool IsOpen() const noexcept { return open_; }
    // The key of the row the menu was opened for.
    const std::string& Key() const noexcept { return key_; }
    const MenuEntry& Root() const noexcept { return root_; }

    // Chooses the entry at the path: a submenu opens, an action closes the
    // menu and runs. An empty path closes the menu. False (and nothing
    // happens) for a path that names no entry or while the menu is closed.
    // kPreviewPath names the preview when it is tappable.
    bool Choose(std::string_view path);
    static constexpr std::string_view kPreviewPath = "preview";

    // The popover: a backdrop holding the menu (preview, title, entries).
    // Empty when closed.
    std::optional<Node> Draw(const SymbolDrawer& symbols = {}) const;

private:
    const MenuEntry* Find(std::string_view path) const;

    bool open_ = false;
    std::string key_;
    MenuEntry root_;
    std::optional<MenuPreview> preview_;
    std::string submenu_; // the path of the open submenu; empty: the root's entries
};

} // namespace platform::web
