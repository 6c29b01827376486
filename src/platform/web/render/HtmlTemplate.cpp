/*
 * Fills a page's holes in one pass from left to right, copying the text between them unchanged and
 * escaping what the callback gives for each name.
 */
#include "platform/web/render/HtmlTemplate.h"

#include "platform/core/Errors.h"
#include "platform/web/render/Html.h"

namespace platform::web {

std::string FillTemplate(std::string_view page, const TemplateValues& values) {
    constexpr std::string_view open = "{{";
    constexpr std::string_view close = "}}";
    std::string out;
    out.reserve(page.size());
    std::size_t copied = 0;
    for (auto at = page.find(open); at != std::string_view::npos; at = page.find(open, copied)) {
        const auto end = page.find(close, at + open.size());
        if (end == std::string_view::npos) throw core::ArgumentException("A hole of the page is left open", "page");
        const auto hole = page.substr(at + open.size(), end - at - open.size());
        const auto value = values(hole);
        if (!value) throw core::ArgumentException("No value for the hole " + std::string(hole), "page");
        out.append(page, copied, at - copied);
        AppendEscaped(*value, out);
        // The search goes on behind the hole in the page, not in the output, so a value that
        // itself contains {{ is never taken for a hole.
        copied = end + close.size();
    }
    return out.append(page, copied);
}

} // namespace platform::web
