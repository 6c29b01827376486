#pragma once

#include "platform/web/render/ContextMenu.h"
#include "platform/web/render/Html.h"
#include "shared/services/IAppActionService.h"

#include <memory>
#include <optional>
#include <string_view>

namespace kelo {
class ILinkOpener;
}

namespace kelo::head {

// What a row's menu shows of its row while it is open, the links built from
// fixed texts that the shared module opens through it, and the settings
// menu's platform action.
class ContextMenuPreviewHelper final : public IAppActionService {
public:
    static constexpr std::string_view LinkPrefix = "https://";
    static constexpr std::string_view LinkSuffix = "/";

    explicit ContextMenuPreviewHelper(std::shared_ptr<ILinkOpener> links);

    // Prefix, the text, suffix; the text goes %-encoded, so it stays one
    // part of the address. A link that cannot be opened (the opener refuses
    // it, or fails) is logged and dropped: nothing reaches the caller.
    void OpenLinkWithAffixes(std::string_view text);
    // Prefix and the text, encoded as above.
    void OpenLinkWithPrefix(std::string_view text);
    // A page cannot open the browser's own settings, and a private logbook
    // opens no outside page by itself: the owner is told where the browser
    // keeps this site's settings.
    void RunAppAction() override;

    // The width of the lifted row, in CSS pixels.
    static constexpr double PreviewWidth = 320;

    // The row of the drawn rows whose key is the menu's, lifted above the
    // menu on the theme's cell colour (the platform's fill colour with the
    // flag): a copy that takes no taps and whose ids are its own, so that it
    // never stands for the row itself. Nothing for an empty key or a row
    // that is not drawn; the menu then shows no preview.
    static std::optional<platform::web::MenuPreview> BuildRowPreview(const platform::web::Node& rows,
                                                                     std::string_view key, bool flag);

private:
    void Open(std::string link);

    std::shared_ptr<ILinkOpener> links_;
};

} // namespace kelo::head
