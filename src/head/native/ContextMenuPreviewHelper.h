#pragma once

#include "platform/web/render/ContextMenu.h"
#include "platform/web/render/Html.h"

#include <optional>
#include <string_view>

namespace kelo::head {

// What a row's menu shows of its row while it is open.
class ContextMenuPreviewHelper {
public:
    // The width of the lifted row, in CSS pixels.
    static constexpr double PreviewWidth = 320;

    // The row of the drawn rows whose key is the menu's, lifted above the
    // menu on the theme's cell colour (the platform's fill colour with the
    // flag): a copy that takes no taps and whose ids are its own, so that it
    // never stands for the row itself. Nothing for an empty key or a row
    // that is not drawn; the menu then shows no preview.
    static std::optional<platform::web::MenuPreview> BuildRowPreview(const platform::web::Node& rows,
                                                                     std::string_view key, bool flag);
};

} // namespace kelo::head
