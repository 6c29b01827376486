/*
 * Holds a list's open context menu, draws it and carries out what is chosen. Open stores a tree of
 * entries, and Draw shows the children of the root or of the open submenu, giving each button its
 * path. That path comes back to Choose, which looks it up with Find. submenu_ is either empty or
 * the path of an entry in root_; Draw relies on this when it dereferences Find's result without a
 * test.
 */
#include "platform/web/render/ContextMenu.h"

#include "platform/forms/Value.h"
#include "platform/web/Wire.h"
#include "platform/web/render/ElementRenderer.h"

#include <charconv>
#include <utility>

namespace platform::web {

std::string RowKeyOf(const forms::Value& item) {
    forms::Value key;
    // An item without an Id and one whose Id has no text both give an empty key.
    if (!item.TryGetMember("Id", key)) return {};
    return key.ToText().value_or(std::string());
}

Node RowMenuButton(RenderContext& context) {
    Node button("button");
    button.Attr("type", "button").Class("k-row-more").Attr("aria-label", context.RowMenuName()).Attr("aria-haspopup", "menu");
    button.AddText("\u22EF");
    return button;
}

void ContextMenu::Open(std::string key, MenuEntry root, std::optional<MenuPreview> preview) {
    open_ = true;
    key_ = std::move(key);
    root_ = std::move(root);
    preview_ = std::move(preview);
    // The old path belongs to the old tree. If it were kept, it might name nothing in the new one,
    // and Draw would dereference null.
    submenu_.clear();
}

void ContextMenu::Close() noexcept {
    open_ = false;
    key_.clear();
    root_ = MenuEntry{};
    preview_.reset();
    submenu_.clear();
}

const MenuEntry* ContextMenu::Find(std::string_view path) const {
    const MenuEntry* entry = &root_;
    // Each round goes down one level: "2.1" takes child 2 of the root, then child 1 of that. An
    // empty path gives the root itself.
    while (!path.empty()) {
        const auto dot = path.find('.');
        const std::string_view part = path.substr(0, dot);
        std::size_t index = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
        // The whole part must be a number, so "2x" and an empty part are refused, as is an index
        // past the last child.
        if (error != std::errc() || end != part.data() + part.size() || index >= entry->Children.size()) return nullptr;
        entry = &entry->Children[index];
        if (dot == std::string_view::npos) break;
        path = path.substr(dot + 1);
        // Refuses a path that ends in a dot: "2." does not stand for "2".
        if (path.empty()) return nullptr;
    }
    return entry;
}

bool ContextMenu::Choose(std::string_view path) {
    if (!open_) return false;
    if (path.empty()) {
        Close();
        return true;
    }
    if (path == kPreviewPath) {
        // The preview is drawn only beside the root's entries, so it cannot be chosen while a
        // submenu is open.
        if (!preview_ || !preview_->Run || !submenu_.empty()) return false;
        // A copy, because Close destroys preview_ and the function in it.
        auto run = preview_->Run;
        Close();
        run();
        return true;
    }
    const MenuEntry* entry = Find(path);
    if (!entry) return false;
    if (entry->IsSubmenu()) {
        submenu_ = std::string(path);
        return true;
    }
    // Closed before it runs: the action may open another menu or a dialog.
    auto run = entry->Run;
    // Close replaces root_, and entry points into it, so entry must not be used from here on; run
    // is a copy and outlives it.
    Close();
    if (run) run();
    return true;
}

namespace {

namespace attr = wire::attr;

Node Icon(const MenuEntry& entry, const SymbolDrawer& symbols) {
    Node icon("span");
    icon.Class("k-menu-icon").Attr("aria-hidden", "true");
    if (!entry.Symbol.empty()) icon.Attr(attr::Symbol, entry.Symbol);
    if (!entry.Tint.empty()) icon.Style("color", entry.Tint);
    if (symbols && !entry.Symbol.empty()) {
        if (auto glyph = symbols(entry.Symbol)) icon.Add(std::move(*glyph));
    }
    return icon;
}

} // namespace

std::optional<Node> ContextMenu::Draw(const SymbolDrawer& symbols) const {
    if (!open_) return std::nullopt;
    const MenuEntry& shown = *Find(submenu_);
    Node layer("div");
    layer.Class("k-menu-layer").Attr(attr::MenuClose, "");
    Node& menu = layer.Add(Node("div"));
    menu.Class("k-menu").Attr("role", "menu").Attr(attr::Key, key_);
    if (!shown.Title.empty()) menu.Attr("aria-label", shown.Title);
    if (preview_ && submenu_.empty()) {
        Node& preview = menu.Add(Node("div"));
        preview.Class("k-menu-preview").Style("width", CssPx(preview_->Width));
        if (preview_->Height > 0) preview.Style("height", CssPx(preview_->Height));
        // A card that opens its document is one of the menu's items, as a menu
        // holds only items.
        if (preview_->Run) preview.Attr(attr::Path, std::string(kPreviewPath)).Attr("role", "menuitem");
        // The content is copied, not moved, as the same open menu may be drawn again.
        preview.Add(preview_->Content);
    }
    if (!shown.Title.empty()) menu.AddElement("div", shown.Title).Class("k-menu-title");
    // Inside the submenu at "2" the prefix is "2.", so its child 1 gets the path "2.1", which Find
    // resolves from the root.
    const std::string prefix = submenu_.empty() ? std::string() : submenu_ + ".";
    for (std::size_t i = 0; i < shown.Children.size(); ++i) {
        const MenuEntry& entry = shown.Children[i];
        Node& button = menu.Add(Node("button"));
        button.Attr("type", "button").Class("k-menu-entry").Attr("role", "menuitem");
        button.Attr(attr::Path, prefix + std::to_string(i));
        if (!entry.Id.empty()) button.Attr(attr::Action, entry.Id);
        // The entries of a destructive submenu are destructive too.
        if (entry.Destructive || (&shown != &root_ && shown.Destructive)) button.Class("k-destructive");
        if (entry.IsSubmenu()) button.Class("k-submenu").Attr("aria-haspopup", "menu");
        button.AddElement("span", entry.Title).Class("k-menu-text");
        button.Add(Icon(entry, symbols));
    }
    return layer;
}

} // namespace platform::web
