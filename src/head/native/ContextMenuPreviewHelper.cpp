/*
 * Builds the links and the row preview that go with context menus, and answers the settings action
 * with an alert. Both link methods assemble an address and pass it to Open, which hands it with a
 * shared hold on the opener to a coroutine that logs a failure instead of passing it on. The
 * preview is independent of any instance: it searches the drawn tree for the row by key, copies
 * it, strips and renames the copy, and wraps it in a styled container. The drawn tree is only
 * read.
 */
#include "head/native/ContextMenuPreviewHelper.h"

#include "head/app/LinkOpener.h"
#include "head/app/ThemeColorHelper.h"
#include "platform/core/Log.h"
#include "platform/web/Wire.h"
#include "shared/app/AppResources.h"
#include "shared/services/ILinkOpener.h"
#include "shared/ui/DialogHelper.h"
#include "shared/viewmodels/StartWork.h"

#include <exception>
#include <string>
#include <utility>

namespace kelo::head {

namespace attr = platform::web::wire::attr;
using platform::web::Node;

namespace {

constexpr std::string_view PreviewIdPrefix = "k-preview-";

// Searches depth first and tests a node before its children, so when a key occurs twice the first
// match in document order wins. The pointer leads into the caller's tree and is valid only as long
// as that tree is unchanged.
const Node* FindRow(const Node& node, std::string_view key) {
    if (node.IsText()) return nullptr;
    if (const auto found = node.Find(attr::Key.View()); found && *found == key) return &node;
    for (const Node& child : node.Children())
        if (const Node* row = FindRow(child, key)) return row;
    return nullptr;
}

// The copy's elements get ids and test names of their own: the page keeps
// one element per id, and the row is still on screen under the menu.
void RenameIds(Node& node) {
    if (node.IsText()) return;
    // Only attributes that are present are rewritten, so an element without an id does not gain
    // one. An id "total" becomes "k-preview-total".
    if (const auto id = node.Find("id")) node.Attr("id", std::string(PreviewIdPrefix) + *id);
    if (const auto aid = node.Find(attr::Aid.View())) node.Attr(attr::Aid, std::string(PreviewIdPrefix) + *aid);
    for (Node& child : node.Children()) RenameIds(child);
}

// Opens the link and drops any failure, once logged.
platform::async::Task<> OpenDroppingFailure(std::shared_ptr<ILinkOpener> links, std::string link) {
    try {
        auto opening = links->OpenAsync(std::move(link));
        // Two outcomes count as failure: a false result, logged here, and an exception, logged
        // below with its message.
        if (!co_await opening) platform::core::Log::Warning("A fixed-text link was not opened");
    } catch (const std::exception& error) {
        platform::core::Log::Warning(std::string("A fixed-text link could not be opened: ") + error.what());
    }
}

} // namespace

ContextMenuPreviewHelper::ContextMenuPreviewHelper(std::shared_ptr<ILinkOpener> links) : links_(std::move(links)) {}

// The coroutine takes the opener and the link by value, so neither depends on this helper or the
// caller's string while the opening is pending.
void ContextMenuPreviewHelper::Open(std::string link) { (void)OpenDroppingFailure(links_, std::move(link)); }

void ContextMenuPreviewHelper::OpenLinkWithAffixes(std::string_view text) {
    Open(std::string(LinkPrefix) + PercentEncode(text) + std::string(LinkSuffix));
}

void ContextMenuPreviewHelper::RunAppAction() {
    StartWork(DialogHelper::ShowAlertAsync(AppResources::AppActionText(), AppResources::SiteSettingsText()),
              "explaining the site settings");
}

void ContextMenuPreviewHelper::OpenLinkWithPrefix(std::string_view text) { Open(std::string(LinkPrefix) + PercentEncode(text)); }

std::optional<platform::web::MenuPreview> ContextMenuPreviewHelper::BuildRowPreview(const Node& rows,
                                                                                    std::string_view key, bool flag) {
    // An empty key is turned away before the search, because it would otherwise match a row whose
    // key attribute is empty.
    if (key.empty()) return std::nullopt;
    const Node* row = FindRow(rows, key);
    if (!row) return std::nullopt;
    const HeadColor fill = HeadColor::System(PlatformColour::Fill);
    // The fill colour serves twice: for a set flag, and as the fallback when the palette has no
    // card colour.
    const HeadColor background = flag ? fill : ThemeColorHelper::CellPalette().CardColor.value_or(fill);
    platform::web::MenuPreview preview;
    preview.Width = PreviewWidth;
    preview.Content.Class("k-row-preview").Attr("inert", "");
    preview.Content.Style("background", background.Css()).Style("border-radius", "10px").Style("overflow", "hidden");
    // A full copy, because the steps below remove and rename parts while the original row stays on
    // the page.
    Node lifted = *row;
    // The row without its menu button: the menu is open already.
    std::erase_if(lifted.Children(), [](const Node& part) { return !part.IsText() && part.HasClass("k-row-more"); });
    RenameIds(lifted);
    // RenameIds leaves the key attribute alone, so the row's key gets its prefix here; with the
    // original key, a lookup by key could find the copy instead of the row.
    lifted.Attr(attr::Key, std::string(PreviewIdPrefix) + std::string(key));
    preview.Content.Add(std::move(lifted));
    return preview;
}

} // namespace kelo::head
